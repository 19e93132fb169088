#pragma once
// StartHighEffectAction: turns one started high effect into the action of
// its kind. It plays through the high-effect template; its start step reads
// the record's kind number and calls that kind's factory creator with its
// id, targets and acting unit, keeping the made action as its only
// sub-action (so it ends when the kind action ends). Kinds no longer
// supported log " 已过时,不要配置!不要配置!不要配置！" after their number and make
// nothing; kind 11 and numbers outside 0..67 do nothing. Made and played by
// ActionManager::StartHighEffect; main thread only.
#include "effects/BaseHighEffAction.h"

namespace OmbrelClient::Character {

class StartHighEffectAction : public BaseHighEffAction {
 public:
  engine::Vector3 skillPosition{0, 0, 0};
  EntityListRef targetEntity;

  void StartHighEff() override { doStartHighEffect_Action(); }
  void StopHighEff() override {}
  void doStartHighEffect_Action();
  void LetGo() override;
};

}  // namespace OmbrelClient::Character
