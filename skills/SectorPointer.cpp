/*
 * Sizes the sector indicator and shows the one of four prepared shapes that matches the requested
 * type. Creation sets the radius and type and then selects; the selected object and renderer are
 * what the later tints work on.
 */
#include "skills/SectorPointer.h"

#include "engine/base/Convert.h"
#include "engine/math/Color32.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace OmbrelClient::Skills {

void SectorPointer::CreateSkillPointer(const std::string& id, float distance, float effectRange1,
                                       float effectRange2) {
  SkillPointer::CreateSkillPointer(id, distance, effectRange1, effectRange2);
  gameObject()->set_name("SectorPointer");
  LayOutAttackRange();
  Radius = effectRange1;
  if (mEffectiveRange) {
    // Scaled evenly on all axes, so the shape's proportions and its angle stay the same at any
    // radius.
    mEffectiveRange->set_localScale(engine::Vector3(Radius, Radius, Radius));
    mEffectiveRange->set_localPosition(engine::Vector3(0, 0, 0));
    mEffectiveRange->set_localRotation(engine::Quaternion::identity);
  }
  // The second range carries the type rather than a length: 2 selects the 30 degree sector.
  sectorType = engine::ToInt32(effectRange2);
  SelectSector();
}

void SectorPointer::SelectSector() {
  const engine::Ref<engine::GameObject> objects[] = {mobjSector20, mobjSector30, mobjSector45, mobjSector60};
  const engine::Ref<engine::SpriteRenderer> renderers[] = {mrendererSector20, mrendererSector30, mrendererSector45,
                                                           mrendererSector60};
  // Leaves before anything is switched, which also keeps the index below within the arrays.
  if (sectorType < 1 || sectorType > 4) return;
  // Types count from 1 and the arrays from 0, in the same order: type 3 gives index 2, the 45
  // degree sector.
  const int chosen = sectorType - 1;
  // All four are visited so that the previously shown sector is hidden.
  for (int i = 0; i < 4; ++i)
    if (objects[i]) objects[i]->SetActive(i == chosen);
  mcurSectorObj = objects[chosen];
  mcurRenderer = renderers[chosen];
}

void SectorPointer::Show() {
  SkillPointer::Show();
  ShowAttackRange();
}

void SectorPointer::Tint(uint8_t alpha) {
  if (mcurRenderer) mcurRenderer->color = engine::Color32(255, 255, 255, alpha);
  if (!mcurSectorObj) return;
  if (auto r = mcurSectorObj->GetComponent<engine::Renderer>())
    if (auto m = r->material()) m->SetColor("_Color", engine::Color(1, 1, 1, 0));
}

void SectorPointer::AlphaChangeTrue() { Tint(60); }
void SectorPointer::AlphaChangeFalse() { Tint(255); }

}  // namespace OmbrelClient::Skills
