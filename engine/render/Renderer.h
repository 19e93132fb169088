#pragma once
// Renderer: whether something of the object is drawn and with which
// materials, as state only (nothing is drawn headless). Templates set
// `enabled` ("engine.Renderer"); effect and unit code switch it to show or
// hide and change the materials.
//
// A renderer holds a list of material slots. The shared materials are the
// assets as assigned (several renderers may hold the same one); reading
// `material` or `materials` gives the renderer its own copy of each slot's
// material the first time (later reads give the same copies, and a copy's
// changes reach this renderer only). Assigning a shared material or a
// material replaces the slot's entry as given. The renderer destroys the
// copies it made when it is destroyed. Main thread only, like every component.
#include <vector>

#include "engine/base/Ref.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace engine {

class Renderer : public Component {
 public:
  bool enabled = true;
  // Whether it casts and receives shadows (state only).
  bool castShadows = true;
  bool receiveShadows = true;
  // Set when StaticBatchingUtility::Combine took it into a static batch.
  bool isPartOfStaticBatch = false;

  // The first slot's material as held; none without slots.
  Ref<Material> sharedMaterial() const;
  // Sets the first slot (made when there is none).
  void set_sharedMaterial(const Ref<Material>& m);
  const std::vector<Ref<Material>>& sharedMaterials() const { return slots_; }
  void set_sharedMaterials(std::vector<Ref<Material>> list);

  // The first slot's own copy (made on first read); none without slots.
  Ref<Material> material();
  void set_material(const Ref<Material>& m) { set_sharedMaterial(m); }
  // Every slot's own copy.
  std::vector<Ref<Material>> materials();
  void set_materials(std::vector<Ref<Material>> list) { set_sharedMaterials(std::move(list)); }

  void OnDestroy() override;

 private:
  Ref<Material> Own(size_t slot);
  std::vector<Ref<Material>> slots_;
  std::vector<bool> owned_;  // whether the slot holds this renderer's own copy
};

}  // namespace engine
