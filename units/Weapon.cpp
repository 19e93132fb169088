/*
 * Points a weapon's renderers at one of its materials, leaving them unchanged when that slot is
 * absent or null.
 */
#include "units/Weapon.h"

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace OmbrelClient::Character {

void Weapon::SetMaterial(MaterialType type) {
  if (mMaterials.empty()) return;
  if (type == MaterialType::Battle) {
    const auto& battle = mMaterials[0];
    if (!battle) return;
    for (const auto& r : mrenders) {
      if (!r) continue;
      r->set_sharedMaterial(battle);
      // Writes to the material object itself, so whatever else uses it changes too; later passes
      // repeat the same values.
      battle->SetColor("_Color", engine::Color{1, 1, 1, 1});
      battle->SetFloat("_RimWidth", 0);
      battle->SetFloat("_OutlineWidth", 0);
      battle->SetFloat("_Cutoff", 0.5f);
    }
  } else if (type == MaterialType::Show) {
    // With one material, 1 < 2 returns before index 1 is read.
    if (mMaterials.size() < 2 || !mMaterials[1]) return;
    for (const auto& r : mrenders)
      if (r) r->set_sharedMaterial(mMaterials[1]);
  }
}

}  // namespace OmbrelClient::Character
