#pragma once
// Material: a shader name and the named properties a shader reads (floats,
// colours, vectors, textures) and a render queue, as state only. Colours and
// vectors share one table, as on the device: a colour reads back as a vector
// and the other way round. Renderers hold materials as shared assets or as
// their own copies (Renderer.h); code that changes the look of one model sets
// properties on the renderer's own copy, code that changes every user sets
// them on the shared one. A bundle's material files are read by MaterialFile
// (engine/assets). A property never set reads as its type's zero (clear black,
// 0, the zero vector, none) and HasProperty says whether it was set. Copying
// takes every property and the shader; destroying a material
// (engine::Destroy) leaves its holders with a reference that reads as none.
// Main thread only.
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector4.h"

namespace engine {

class Texture;

class Material : public Object {
 public:
  explicit Material(std::string shaderName = "Standard");
  // A copy of the source's shader, properties and render queue, named after it.
  static Ref<Material> Copy(const Material& source);

  const std::string& shader() const { return shader_; }
  void set_shader(std::string name) { shader_ = std::move(name); }
  int renderQueue = -1;  // -1: the shader's own queue

  // "_Color", the main colour.
  Color color() const { return GetColor("_Color"); }
  void set_color(const Color& c) { SetColor("_Color", c); }

  bool HasProperty(std::string_view name) const;
  void SetColor(std::string_view name, const Color& value) { SetVector(name, Vector4(value.r, value.g, value.b, value.a)); }
  Color GetColor(std::string_view name) const { return Color(GetVector(name)); }
  void SetFloat(std::string_view name, float value) { floats_.insert_or_assign(std::string(name), value); }
  float GetFloat(std::string_view name) const;
  void SetVector(std::string_view name, const Vector4& value) { vectors_.insert_or_assign(std::string(name), value); }
  Vector4 GetVector(std::string_view name) const;
  void SetTexture(std::string_view name, const Ref<Texture>& value) { textures_.insert_or_assign(std::string(name), value); }
  Ref<Texture> GetTexture(std::string_view name) const;
  // Takes every property of the source (the shader stays).
  void CopyPropertiesFromMaterial(const Material& source);

 private:
  std::string shader_;
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, Vector4, std::less<>> vectors_;
  std::map<std::string, Ref<Texture>, std::less<>> textures_;
};

}  // namespace engine
