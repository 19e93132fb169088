/*
 * Runs a skill warning in two steps. OnTransitIn fixes the point, freezes the unit and shows the
 * effect; CheckTransition holds the state until the time is up, then undoes the freeze and casts.
 * The two share skillPos, waitTimer and skilleffmove, and skillId must be set before entry,
 * because both the row lookup and the cast use it.
 */
#include "ai/Warning.h"

#include "ai/AI.h"
#include "battle/MapManager.h"
#include "config_data/ConfigRow.h"
#include "core/bus/BattleMessageManager.h"
#include "core/bus/BattleMessageType.h"
#include "core/settings/GlobalSettings.h"
#include "engine/math/Quaternion.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Transform.h"
#include "skills/Skill.h"
#include "units/AnimController.h"
#include "units/Entity.h"

namespace OmbrelClient::AI {

namespace {
float GroundHeight() {
  auto& settings = Framework::GlobalSettings::Instance();
  return settings ? settings->GameSetting.sceneGroundHeight : 0.0f;
}
}  // namespace

void Warning::OnTransitIn() {
  auto u = ai_character();
  // Set before the unit check, so that a state entered without a unit still times out and goes to
  // Wait.
  waitTimer = engine::Time::time();
  if (!u) return;
  auto skill = u->getSkillById(skillId);
  // When the unit has no such skill, skillId itself serves as the row's key.
  auto row = Core::Model::ConfigRow::Find("SysSkillMainVo", skill ? skill->skillMainId() : skillId);
  // A missing or non-numeric type counts as 0, which means no effect and no message.
  const int32_t warningType = row && row.Get("warning_type").isNumber() ? row.Int("warning_type") : 0;
  const std::string res = row ? row.Text("warning_res") : std::string();

  auto* t = u->transform();
  const engine::Vector3 forward = t->rotation() * engine::Vector3(0, 0, 1);
  auto target = warningType == 1 ? ai->AttackTarget() : Unit();
  if (target) {
    skillPos = target->transform()->position();
    u->TurnToTarget(std::optional<engine::Vector3>(skillPos), true, false);
  } else {
    // A type-1 warning whose target is gone aims ahead like the other types,
    // so the point is raised once, never again on a later entry.
    skillPos = t->position() + forward;
  }
  skillPos.y += GroundHeight();

  u->StopMove();
  u->EnableAction(false);
  u->SetCanAIControl(true);
  u->SetLockAnimState(true);
  if (auto anim = u->animController()) anim->ForceIdle();

  if (skilleffmove) engine::Destroy(skilleffmove);
  skilleffmove = nullptr;
  auto* map = Battle::MapManager::Instance().get();
  if (warningType > 0 && !res.empty() && res != "[]" && map) {
    auto effect = map->SpawnEffect(res, skillPos, engine::Quaternion::LookRotation(forward));
    if (effect) {
      skilleffmove = engine::Ref<engine::GameObject>(effect->gameObject());
      engine::Destroy(skilleffmove, warningTime);
    }
    // Sent even when SpawnEffect returned nothing; only the type, the resource name and the map
    // decide.
    Message::BattleMessageManager::SendMsg(Message::BattleMessageType::Battle_BossStartWarning, {});
  }
}

AIStateType Warning::CheckTransition() {
  // Entered at 10 s with warningTime 3, the state still holds at 13 s and ends on the first check
  // after that.
  if (engine::Time::time() - waitTimer <= warningTime) return AIStateType::Warning;
  auto u = ai_character();
  if (!u) return AIStateType::Wait;
  u->StopAction("");
  u->EnableAction(true);
  u->SetCanAIControl(true);
  u->SetLockAnimState(false);
  if (skilleffmove && skilleffmove->activeSelf()) skilleffmove->SetActive(false);
  u->Conjure_Force(skillId, Unit(), skillPos);
  return AIStateType::Wait;
}

}  // namespace OmbrelClient::AI
