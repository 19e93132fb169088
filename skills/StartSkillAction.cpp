/*
 * Turns the in-phase of a cast into the behaviour that fits the skill's logic type. Playing
 * registers the action with the unit's skill manager and starts a coroutine, whose single step
 * calls the virtual Attack_Coroutine that subclasses replace. The behaviour made there becomes a
 * sub-action, and destroying the action withdraws the registration.
 */
#include "skills/StartSkillAction.h"

#include "actions/ActionManager.h"
#include "config_data/SkillData.h"
#include "config_data/SkillTypes.h"
#include "core/log/ClientLogger.h"
#include "skills/SkillManager.h"
#include "units/Entity.h"

namespace OmbrelClient::Skills {

using Character::ActionManager;
using Core::Model::SkillLogicType;

void StartSkillAction::OnPlay() {
  BaseSkillAction::OnPlay();
  doAction();
}

void StartSkillAction::Register(bool on) {
  // Asking for the state already held does nothing, so each add is matched by at most one removal.
  // The flag changes only once a manager is found, so it stays false for a unit without one.
  if (on == registered_ || !action_unit) return;
  auto manager = action_unit->skillManager();
  if (!manager) return;
  registered_ = on;
  if (on) manager->AddAction(skillKey.mSkillID, self());
  else manager->RemoveAction(skillKey.mSkillID, self());
}

void StartSkillAction::doAction() {
  Register(true);
  // The routine gets a weak pointer, so a pending start does not keep the action alive.
  mCoroutineManager()->StartCoroutine(StartRoutine(weak_from_this()), true);
}

engine::Routine StartSkillAction::StartRoutine(std::weak_ptr<Character::BaseAction> weak) {
  // Both checks are needed: the object may be gone, or it may still be held by someone after it
  // was destroyed.
  if (auto a = std::static_pointer_cast<StartSkillAction>(weak.lock()))
    if (!a->isDestroyed()) a->Attack_Coroutine();
  co_return;
}

void StartSkillAction::Attack_Coroutine() {
  if (!skillData) return;
  const auto& unit = action_unit;
  Character::ActionManager::ActionPtr behaviour;
  bool relay = true;
  // Branches that reach the end of the switch only choose the behaviour; connecting and holding it
  // is done once below.
  switch (static_cast<SkillLogicType>(skillData->skill_logic_type)) {
    case SkillLogicType::Attck:
    case SkillLogicType::Skill:
    case SkillLogicType::AnSha:
      behaviour = ActionManager::SimpleSkill(skillKey, unit, targetEntity, targetPosition);
      break;
    case SkillLogicType::TuXi: behaviour = ActionManager::TuXi(skillKey, unit, targetEntity); break;
    case SkillLogicType::SWCR:
      behaviour = ActionManager::MultiSkill(skillKey, unit, targetEntity, targetPosition);
      break;
    case SkillLogicType::RenWu: behaviour = ActionManager::RenWu(skillKey, unit, targetEntity, targetPosition); break;
    case SkillLogicType::SiLingMaiChong: behaviour = ActionManager::SiLingMaiChong(skillKey, unit, targetEntity); break;
    case SkillLogicType::ShanShuo:
      if (!targetPosition) {
        ClientLogger::Error(" ShanShuo Error : No skillPos !!");
        Stop();
        // Without its point the blink has nothing to do: the cast ends (a
        // Force interruption on the next bus pass) instead of running on.
        ActionManager::StopSkill(skillKey, unit, true);
        return;
      }
      behaviour = ActionManager::ShanShuo(skillKey, unit, *targetPosition);
      // The blink's hits and ends are not passed on, but it is still held as a sub-action.
      relay = false;
      break;
    case SkillLogicType::FaLiSheQu: behaviour = ActionManager::FaLiSheQu(skillKey, unit, targetEntity); break;
    case SkillLogicType::JianRengFengBao: behaviour = ActionManager::JianRengFengBao(skillKey, unit); break;
    case SkillLogicType::JinDianLianJie: behaviour = ActionManager::JinDianLianJie(skillKey, unit, targetEntity); break;
    case SkillLogicType::HuoYanBaoHong: behaviour = ActionManager::HuoYanBaoHong(skillKey, unit, targetEntity); break;
    case SkillLogicType::SiWangLianHua: behaviour = ActionManager::SiWangLiHuan(skillKey, unit, targetEntity); break;
    case SkillLogicType::MorphSpecial:
      behaviour = ActionManager::AnMorphSpecialSkill(skillKey, unit, targetEntity);
      break;
    default: return;
  }
  // The cast also yields null for a null behaviour, so one check covers both a failed creation and
  // another action type.
  auto skillAction = std::dynamic_pointer_cast<BaseSkillAction>(behaviour);
  if (!skillAction) return;
  if (relay) {
    auto me = std::static_pointer_cast<BaseSkillAction>(self());
    // The callbacks are connected before the behaviour is added as a sub-action.
    skillAction->OnSkillDamageCallback.Add(SkillDamageCallback::Handler::bind<&BaseSkillAction::OnSkillDamage>(me));
    skillAction->OnSkillEndCallback.Add(
        Character::ActionCallback<const std::shared_ptr<BaseSkillAction>&>::Handler::bind<&BaseSkillAction::OnSkillEnd>(
            me));
  }
  AddAction(skillAction);
}

void StartSkillAction::OnDestroy() {
  // The action leaves the manager before the base tears it down, so the manager does not list a
  // destroyed action.
  Register(false);
  BaseSkillAction::OnDestroy();
}

}  // namespace OmbrelClient::Skills
