// The factory's buff creators (declared with the factory in
// actions/ActionManager.h, defined beside the buff actions they make, since
// actions/ is below effects/). Each runs its checks, makes the action, fills
// it from the inputs and plays it; a refused check gives none, silently.
#include "actions/ActionManager.h"
#include "core/text/StringUtils.h"
#include "effects/AddBuffAction.h"
#include "effects/RemoveBuffAction.h"
#include "effects/StartBuffAction.h"
#include "units/Entity.h"

namespace OmbrelClient::Character {

namespace {
bool Valid(const std::string& id) { return Utils::StringUtils::CheckValid(id); }
}  // namespace

ActionManager::ActionPtr ActionManager::AddBuff(const std::string& buff_id, int32_t skill_level,
                                                const Unit& targetUnit, const Unit& casterUnit, bool IsC2P) {
  if (!Valid(buff_id) || !IsTargetUnitValid(targetUnit)) return nullptr;
  auto action = BaseAction::CreateAction<AddBuffAction>();
  action->buffId = buff_id;
  action->skill_level = skill_level;
  action->targetUnit = targetUnit;
  action->action_unit = casterUnit;
  action->is_c2p = IsC2P;
  action->Play();
  return action;
}

ActionManager::ActionPtr ActionManager::StartBuff(const std::string& buff_id, int32_t skill_level,
                                                  const Unit& actionUnit, bool IsC2P) {
  if (!IsTargetUnitValid(actionUnit) || !Valid(buff_id)) return nullptr;
  auto action = BaseAction::CreateAction<StartBuffAction>();
  action->buffId = buff_id;
  action->skill_level = skill_level;
  action->action_unit = actionUnit;
  action->is_c2p = IsC2P;
  action->Play();
  return action;
}

ActionManager::ActionPtr ActionManager::RemoveBuff(const std::string& buff_id, const Unit& targetUnit,
                                                   const Unit& casterUnit, int32_t reduce_layers, bool IsC2P) {
  if (!targetUnit || !Valid(buff_id)) return nullptr;
  auto action = BaseAction::CreateAction<RemoveBuffAction>();
  action->buffId = buff_id;
  action->targetUnit = targetUnit;
  action->action_unit = casterUnit;
  action->reduce_layers = reduce_layers;
  action->is_c2p = IsC2P;
  action->Play();
  return action;
}

}  // namespace OmbrelClient::Character
