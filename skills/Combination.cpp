/*
 * Builds a line of pieces and cuts it short when one is hit. Each piece reports to its line
 * through Stop with its own index, and OnSpawned resets isStop before LayOut, which would
 * otherwise place nothing.
 */
#include "skills/Combination.h"

#include <string>

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/TagManager.h"
#include "engine/scene/Transform.h"

namespace OmbrelClient::Skills {

void Combination::OnSpawned() {
  isStop = false;
  for (auto& unit : CombinationUnitList)
    if (unit && unit->gameObject()) engine::Destroy(unit->gameObjectRef());
  CombinationUnitList.clear();
  LayOut();
}

void Combination::LayOut() {
  if (!piece) return;
  const int32_t layer = engine::LayerMask::NameToLayer("SkillObstacle");
  for (int32_t i = 0; i < count && !isStop; ++i) {
    auto copy = engine::Instantiate(piece, transform()->position(), transform()->rotation());
    copy->set_name(copy->name() + std::to_string(i));
    if (layer >= 0) copy->set_layer(layer);
    copy->transform()->SetParent(transform(), true);
    auto unit = copy->AddComponent<CombinationUnit>();
    unit->Init(engine::Ref<Combination>(this), i);
    copy->transform()->set_localPosition({0, 0, width * static_cast<float>(i)});
    CombinationUnitList.push_back(unit);
  }
}

// Stop(2) on five pieces destroys 2, 3 and 4; a negative index destroys the whole line. Entries
// stay in the list until the next OnSpawned, hence the gameObject() checks.
void Combination::Stop(int32_t index) {
  isStop = true;
  for (size_t i = index < 0 ? 0 : static_cast<size_t>(index); i < CombinationUnitList.size(); ++i)
    if (auto& unit = CombinationUnitList[i]; unit && unit->gameObject()) engine::Destroy(unit->gameObjectRef());
}

void CombinationUnit::Init(const engine::Ref<Combination>& o, int32_t i) {
  owner = o;
  index = i;
}

void CombinationUnit::OnTriggerEnter(const engine::Ref<engine::Collider>& other) {
  if (!other || !other->CompareTag("DangBan")) return;
  if (auto line = owner.lock()) line->Stop(index);
  // Needed when the line is already gone; otherwise Stop has dealt with this piece and the check
  // avoids a second destroy.
  if (gameObject()) engine::Destroy(gameObjectRef());
}

}  // namespace OmbrelClient::Skills
