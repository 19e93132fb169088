/*
 * Keeps two parallel lists, the material slots and a flag for each slot, which must stay the same
 * length. Setters store shared entries and clear the flag; the material getters go through Own,
 * which copies on first use.
 */
#include "engine/render/Renderer.h"

#include "engine/scene/Objects.h"

namespace engine {

Ref<Material> Renderer::sharedMaterial() const { return slots_.empty() ? Ref<Material>() : slots_.front(); }

void Renderer::set_sharedMaterial(const Ref<Material>& m) {
  if (slots_.empty()) {
    slots_.push_back(m);
    owned_.push_back(false);
    return;
  }
  slots_[0] = m;
  owned_[0] = false;
}

void Renderer::set_sharedMaterials(std::vector<Ref<Material>> list) {
  slots_ = std::move(list);
  owned_.assign(slots_.size(), false);
}

// The slot must exist. An empty slot stays empty and unowned. The flag stops a second copy, so "
// (Instance)" is added once.
Ref<Material> Renderer::Own(size_t slot) {
  if (!owned_[slot] && slots_[slot]) {
    slots_[slot] = Material::Copy(*slots_[slot]);
    slots_[slot]->set_name(slots_[slot]->name() + " (Instance)");
    owned_[slot] = true;
  }
  return slots_[slot];
}

Ref<Material> Renderer::material() { return slots_.empty() ? Ref<Material>() : Own(0); }

std::vector<Ref<Material>> Renderer::materials() {
  std::vector<Ref<Material>> out;
  for (size_t i = 0; i < slots_.size(); ++i) out.push_back(Own(i));
  return out;
}

// Shared entries are left alone, since other renderers may hold them.
void Renderer::OnDestroy() {
  for (size_t i = 0; i < slots_.size(); ++i)
    if (owned_[i] && slots_[i]) engine::DestroyImmediate(slots_[i]);
}

}  // namespace engine
