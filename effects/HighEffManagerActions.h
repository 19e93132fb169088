#pragma once
// The two actions through which the high-effect manager registers and
// removes effects (made by ActionManager::AddHighEffect and
// ActionManager::RemoveHighEffect). AddHighEffectAction registers the
// effect with each present target's manager while it plays (a missing skill
// point arrives as the zero point) and keeps nothing afterwards;
// RemoveHighEffectAction removes it from its acting unit's manager and
// destroys itself. Main thread only; nothing is reported.
#include <string>

#include "actions/BaseAction.h"
#include "effects/BaseHighEffAction.h"
#include "engine/math/Vector3.h"

namespace OmbrelClient::Character {

class AddHighEffectAction : public BaseHighEffAction {
 public:
  engine::Vector3 skillPosition{0, 0, 0};

  void StartHighEff() override;
  void StopHighEff() override {}
};

class RemoveHighEffectAction : public BaseAction {
 public:
  std::string higheffId;

  void OnPlay() override;
};

}  // namespace OmbrelClient::Character
