#pragma once
// The common last step of the factory's high-effect creators (defined in the
// effects/*Creators.cpp files): the kind's action made with its acting unit,
// target list and id, and played at once. Each creator runs its own checks
// first. Main thread only.
#include <memory>
#include <string>

#include "actions/ActionManager.h"
#include "actions/BaseAction.h"
#include "core/text/StringUtils.h"

namespace OmbrelClient::Character {

// A high-effect id the creators accept.
inline bool ValidHighEffId(const std::string& id) { return Utils::StringUtils::CheckValid(id); }

template <class T>
std::shared_ptr<T> PlayHighEffKind(const std::string& higheff_id, const EntityListRef& targetEntity,
                                   const ActionManager::Unit& actionUnit) {
  auto action = BaseAction::CreateAction<T>();
  action->action_unit = actionUnit;
  action->targetList = targetEntity;
  action->higheffId = higheff_id;
  action->Play();
  return action;
}

}  // namespace OmbrelClient::Character
