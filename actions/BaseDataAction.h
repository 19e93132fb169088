#pragma once
// BaseDataAction: the base of the short-lived actions that apply a change of
// a unit's attributes in battle (WoundAction, DataChangeAction). The factory
// makes, fills and plays one in a single call; all its work happens inside
// Play (doAction, then the start report, which sends nothing for data
// actions). It has no scene node, starts no task and keeps nothing after
// Play. Main thread only; failures are logged by the records it builds.
#include <cstdint>
#include <vector>

#include "actions/BaseAction.h"

namespace OmbrelClient::Character {

class BaseDataAction : public BaseAction {
 public:
  std::vector<int32_t> dataKeys;   // never filled
  std::vector<float> dataValues;   // never filled

  virtual void doAction() = 0;

  void OnPlay() override;
  void OnRecordStart() override {}
  void OnSendStart() override {}
};

}  // namespace OmbrelClient::Character
