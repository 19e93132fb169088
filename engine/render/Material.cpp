/*
 * Builds and copies materials and looks properties up in three separate tables, so one name can
 * hold a float, a vector and a texture at once.
 */
#include "engine/render/Material.h"

#include "engine/assets/Texture.h"

namespace engine {

Material::Material(std::string shaderName) : Object("New Material"), shader_(std::move(shaderName)) {}

Ref<Material> Material::Copy(const Material& source) {
  auto copy = std::make_shared<Material>(source.shader_);
  copy->set_name(source.name());
  copy->renderQueue = source.renderQueue;
  copy->CopyPropertiesFromMaterial(source);
  return Ref<Material>(std::move(copy));
}

bool Material::HasProperty(std::string_view name) const {
  // Only the key's presence counts, so a property set to zero or to an empty texture is still
  // reported as set.
  return floats_.find(name) != floats_.end() || vectors_.find(name) != vectors_.end() ||
         textures_.find(name) != textures_.end();
}

float Material::GetFloat(std::string_view name) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? 0.0f : it->second;
}

Vector4 Material::GetVector(std::string_view name) const {
  auto it = vectors_.find(name);
  return it == vectors_.end() ? Vector4() : it->second;
}

Ref<Texture> Material::GetTexture(std::string_view name) const {
  auto it = textures_.find(name);
  return it == textures_.end() ? Ref<Texture>() : it->second;
}

void Material::CopyPropertiesFromMaterial(const Material& source) {
  // Whole tables are replaced, not merged: a property that only this material had is gone
  // afterwards.
  floats_ = source.floats_;
  vectors_ = source.vectors_;
  textures_ = source.textures_;
}

}  // namespace engine
