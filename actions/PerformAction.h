#pragma once
// PerformAction: plays one perform id. Its play step looks up the records and
// then, by the record's effect type (1 Normal to 14 Darts), makes the one
// concrete perform through the factory, relays the damage that perform
// reports to its own creator, and ends when its last sub-action ends. A
// missing record, an unknown effect type or a failed splash creator make it
// destroy itself at once; any other creator refusal leaves it running with
// no sub-action until its owner destroys it. Made only by
// ActionManager::PlayPerform and PlayPerformMustntLive; main thread only.
#include <memory>
#include <optional>

#include "actions/BasePerformAction.h"
#include "engine/math/Vector3.h"

namespace OmbrelClient::Character {

class PerformAction : public BasePerformAction {
 public:
  EntityListRef targetEntity;
  std::optional<engine::Vector3> targetPosition;
  // The high effect that plays it, or none; held weakly, since it holds this perform.
  std::weak_ptr<BaseAction> highEffAction;

  // The first entry of the list (itself possibly none); none for no list or an empty one.
  engine::Ref<Entity> GetFirstTarget() const;
  // The list exists and is empty.
  bool IsNoTargets() const;
  // Handler shape: destroys this perform.
  void OnActionEnd(const std::shared_ptr<BaseAction>& action);
  using BasePerformAction::OnActionEnd;

  void OnPlay() override;
  void OnRecordStart() override {}
  void doAction() override;

 private:
  // Relays the sub-action's damage here and adds it; a none sub is dropped.
  void Relay(const std::shared_ptr<BaseAction>& sub);
  // From the point, else from the first target, to the acting unit.
  float DistanceToTarget();
};

}  // namespace OmbrelClient::Character
