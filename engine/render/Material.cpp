#include "engine/render/Material.h"


namespace engine {

Material::Material(std::string shaderName) : Object("New Material"), shader_(std::move(shaderName)) {}

Ref<Material> Material::Copy(const Material& source) {
  auto copy = std::make_shared<Material>(source.shader_);
  copy->set_name(source.name());
  copy->renderQueue = source.renderQueue;
  copy->CopyPropertiesFromMaterial(source);
  return Ref<Material>(std::move(copy));
}

bool Material::HasProperty(const std::string& name) const {
  return colors_.count(name) || floats_.count(name) || vectors_.count(name) || textures_.count(name);
}

Color Material::GetColor(const std::string& name) const {
  auto it = colors_.find(name);
  return it == colors_.end() ? Color(0, 0, 0, 0) : it->second;
}

float Material::GetFloat(const std::string& name) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? 0.0f : it->second;
}

Vector4 Material::GetVector(const std::string& name) const {
  auto it = vectors_.find(name);
  return it == vectors_.end() ? Vector4() : it->second;
}

Ref<Texture> Material::GetTexture(const std::string& name) const {
  auto it = textures_.find(name);
  return it == textures_.end() ? Ref<Texture>() : it->second;
}

void Material::CopyPropertiesFromMaterial(const Material& source) {
  colors_ = source.colors_;
  floats_ = source.floats_;
  vectors_ = source.vectors_;
  textures_ = source.textures_;
}

}  // namespace engine
