#pragma once
// A material: state only. Its name, the name of its shader, a render queue and
// named properties: floats, colours and vectors (one table, as on the device:
// a colour reads back as a vector and the other way round) and textures.
// Reading a property that was never set gives 0, clear black, a zero vector or
// null. A bundle's material file is JSON:
//   { "name": "Death", "shader": "Hero/Battle", "renderQueue": 3000,
//     "floats": { "_Cutoff": 0.5 }, "colors": { "_Color": [1, 0, 0, 1] },
//     "vectors": { "_Dir": [0, 1, 0, 0] }, "textures": { "_MainTex": "hero_tex" } }
// every member optional; a colour or vector has 3 or 4 numbers (alpha/w 1 or 0);
// textures name texture assets, resolved by the loader (null when not found).
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Texture.h"
#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector4.h"

namespace engine {

class Material : public Object {
 public:
  Material() = default;
  explicit Material(std::string name, std::string shaderName = {})
      : Object(std::move(name)), shaderName_(std::move(shaderName)) {}
  // A new material with the source's name, shader, queue and properties.
  explicit Material(const Material& source);

  const std::string& shaderName() const { return shaderName_; }
  void set_shaderName(std::string value) { shaderName_ = std::move(value); }
  // -1: the shader's own queue.
  int32_t renderQueue() const { return renderQueue_; }
  void set_renderQueue(int32_t value) { renderQueue_ = value; }

  bool HasProperty(std::string_view name) const;
  float GetFloat(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  Color GetColor(std::string_view name) const;
  void SetColor(std::string_view name, Color value);
  Vector4 GetVector(std::string_view name) const;
  void SetVector(std::string_view name, Vector4 value);
  Ref<Texture> GetTexture(std::string_view name) const;
  void SetTexture(std::string_view name, Ref<Texture> value);
  // Names of the texture properties, sorted.
  std::vector<std::string> GetTexturePropertyNames() const;

  using TextureResolver = std::function<Ref<Texture>(const std::string& assetName)>;
  // FormatException (naming `sourceName`) for a malformed file; `defaultName`
  // when the file has no "name".
  static Ref<Material> Parse(std::string_view json, std::string_view sourceName, std::string defaultName,
                             const TextureResolver& textures = {});

 private:
  std::string shaderName_;
  int32_t renderQueue_ = -1;
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, Vector4, std::less<>> vectors_;
  std::map<std::string, Ref<Texture>, std::less<>> textures_;
};

}  // namespace engine
