#pragma once
// ShanShuoAction: the blink (logic type ShanShuo), made by the start action
// through ActionManager::ShanShuo with its own blink point. Its play starts
// the blink routine: it plays start actions 0 (animation and effect) and 1
// (effect) on the caster as sub-actions, moves the caster to the layer
// "ChongZhuang" and disables its acting, then every 0.02 s moves it through
// its collider by 10 x frame time of its remaining ground distance to the
// walkable point nearest the blink point, until it is within 0.2 of it or
// 0.2 s are counted (0.02 per step); then it gives back the caster's acting
// and layer and plays start action 2 on it. Stopped or destroyed before that,
// it gives them back at once. Hits and ends pass as in the base. Main thread.
#include <memory>
#include <optional>

#include "actions/BaseSkillAction.h"
#include "engine/runtime/Routine.h"
#include "skills/HeroSkillReactions.h"

namespace OmbrelClient::Skills {

class ShanShuoAction : public Character::BaseSkillAction {
 public:
  // The blink point (distinct from the inherited target point).
  std::optional<engine::Vector3> targetPosition;

  void OnPlay() override;
  void doAction() override;

 protected:
  void OnStop() override;

 private:
  static engine::Routine Blink(std::weak_ptr<Character::BaseAction> weak);
  CasterHold hold_;
};

}  // namespace OmbrelClient::Skills
