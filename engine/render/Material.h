#pragma once
// Material: a shader name and the named properties a shader reads (colours,
// floats, vectors, textures) and a render queue, as state only. Renderers
// hold materials as shared assets or as their own copies (Renderer.h); code
// that changes the look of one model sets properties on the renderer's own
// copy, code that changes every user sets them on the shared one. A property
// never set reads as its type's zero (black, 0, the zero vector, none) and
// HasProperty says whether it was set. Copying takes every property and the
// shader; destroying a material (engine::Destroy) leaves its holders with a
// reference that reads as none. Main thread only.
#include <map>
#include <string>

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

  bool HasProperty(const std::string& name) const;
  void SetColor(const std::string& name, const Color& value) { colors_[name] = value; }
  Color GetColor(const std::string& name) const;
  void SetFloat(const std::string& name, float value) { floats_[name] = value; }
  float GetFloat(const std::string& name) const;
  void SetVector(const std::string& name, const Vector4& value) { vectors_[name] = value; }
  Vector4 GetVector(const std::string& name) const;
  void SetTexture(const std::string& name, const Ref<Texture>& value) { textures_[name] = value; }
  Ref<Texture> GetTexture(const std::string& name) const;
  // Takes every property of the source (the shader stays).
  void CopyPropertiesFromMaterial(const Material& source);

 private:
  std::string shader_;
  std::map<std::string, Color> colors_;
  std::map<std::string, float> floats_;
  std::map<std::string, Vector4> vectors_;
  std::map<std::string, Ref<Texture>> textures_;
};

}  // namespace engine
