#pragma once
// PlayAnimAction: plays the animation of a perform record on its unit. After
// the record's action delay it asks the unit's animation facade for the
// record's animation type with one of the record's animation indexes, drawn
// at random (the facade's filters apply: a dead unit or a locked animation
// takes nothing); with the record's isEndAction it switches the type off
// again after the record's action time. The action destroys itself when its
// routine ends, and without playing anything when the unit is missing or
// dead when the routine begins, or the record lists no indexes. Made only by
// ActionManager::PlayAnim. Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "actions/BaseAction.h"

namespace OmbrelClient::Character {

class PlayAnimAction : public BaseAction {
 public:
  using DataPtr = std::shared_ptr<Core::Model::PerformData>;

  std::string performId;
  int32_t actionType = 0;  // an AnimationType
  float actionDelayTime = 0;
  float actionTime = 0;
  DataPtr data;

  const DataPtr& mData() const { return data; }
  void set_mData(DataPtr d) { data = std::move(d); }

  void OnPlay() override;
  void OnSendStart() override {}
  void OnStop() override { BaseAction::OnStop(); }
  void OnDestroy() override;

  // The record's single index instead of a random one; nothing starts it.
  engine::Routine PlayAnimRoutine();
};

}  // namespace OmbrelClient::Character
