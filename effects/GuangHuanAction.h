#pragma once
// GuangHuanAction: the aura high effect (kind 9). Its start places the
// action's skill node under the acting unit (the owner) and puts the aura
// behaviour (GuangHuanBehavior) on it; the template's damage, perform and
// attach steps do not run. It ends when the aura ends (the behaviour's end
// destroys it); destroying it destroys the node, which ends the aura. Made
// by ActionManager::Guanghuan; main thread only.
#include "effects/BaseHighEffAction.h"

namespace OmbrelClient::Character {

class GuangHuanAction : public BaseHighEffAction {
 public:
  void StartHighEff() override;
};

}  // namespace OmbrelClient::Character
