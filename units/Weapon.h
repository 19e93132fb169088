#pragma once
// Weapon: the behaviour on a weapon model that the battle's spawner attaches
// to a unit's bone. It puts the weapon's battle material (index 0, with a
// white colour, no rim, no outline and a 0.5 cutoff) or show material
// (index 1) on the weapon's renderers, as the unit's render manager does for
// the body; waking puts the battle look on. The template sets both arrays;
// Lua reaches SetMaterial and the renderers through the bindings. Main
// thread only; missing materials or renderers change nothing.
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Behaviour.h"
#include "units/MaterialType.h"

namespace engine {
class Material;
class Renderer;
}  // namespace engine

namespace OmbrelClient::Character {

class Weapon : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::Material>> mMaterials;
  std::vector<engine::Ref<engine::Renderer>> mrenders;

  const std::vector<engine::Ref<engine::Renderer>>& mRenders() const { return mrenders; }
  void set_mRenders(std::vector<engine::Ref<engine::Renderer>> v) { mrenders = std::move(v); }

  void Awake() override { SetMaterial(MaterialType::Battle); }
  void SetMaterial(MaterialType type);
};

}  // namespace OmbrelClient::Character
