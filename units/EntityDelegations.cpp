// The unit's one-line operations over its own components (its timers): each
// forwards the call, or answers its fallback without the component. The
// operations over the components of the folders above (skills, movement and
// AI) are defined with them: skills/EntitySkills.cpp, ai/EntityMovement.cpp.
#include "engine/scene/Objects.h"
#include "units/CrickTime.h"
#include "units/Entity.h"

namespace OmbrelClient::Character {

using Unit = engine::Ref<Entity>;

// ---- per-skill timers

void Entity::SetCDTime(const std::string& skill_id, float cd_time) {
  if (crickTime) crickTime->SetSkillCDTime(skill_id, cd_time);
}
float Entity::GetCDTime(const std::string& skill_id) { return crickTime ? crickTime->GetSkillCDtime(skill_id) : 0.0f; }
void Entity::SetPublicCDTime(float cd_time) {
  if (!crickTime) return;
  for (const auto& id : skills) crickTime->SetPublicCD(id, cd_time);
}
float Entity::GetPublicCDTime(const std::string& skill_id) {
  return crickTime ? crickTime->GetPublicCD(skill_id) : 0.0f;
}

// ---- events

void Entity::onTargetSelected() { broadCastMsg("onUpdateMoveTarget", false); }

// ---- targets

Unit Entity::FakeAttackTarget() const {
  Unit t(mfakeAttackTarget.lock());
  return t && t->isLive() ? t : Unit();
}

}  // namespace OmbrelClient::Character
