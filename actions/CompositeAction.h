#pragma once
// CompositeAction: an action that owns sub-actions. Its stop stops them, its
// teardown destroys them (except those flagged IsAutoDestroy, which are only
// dropped), and it destroys itself when the end of a sub-action leaves every
// sub-action destroyed. An empty composite never hears such an end and stays
// until destroyed from outside. The composite does not play its subs: the
// factory already did. Main thread only; see BaseAction for re-entry.
#include <memory>
#include <vector>

#include "actions/BaseAction.h"

namespace OmbrelClient::Character {

class CompositeAction : public BaseAction {
 public:
  CompositeAction();
  explicit CompositeAction(const engine::Ref<engine::GameObject>& ignored) : CompositeAction() { (void)ignored; }

  std::vector<std::shared_ptr<BaseAction>> mActions;

  // Appends a live action not yet held and hooks its end notice.
  virtual void AddAction(const std::shared_ptr<BaseAction>& action);
  void RemoveAction(const std::shared_ptr<BaseAction>& action);
  // Parents the action's node under this node (world placement kept, then
  // local position zero, rotation identity) and adds it; nothing when either
  // side has no node.
  void AttachSubAction(const std::shared_ptr<BaseAction>& action);
  void StopActions();
  // Walks the list by index, reading its length at every step, so subs added
  // during the walk are destroyed too; then empties it.
  void DestroyActions();
  bool isActionsDestroyed() const;
  void OnSubActionEnd(const std::shared_ptr<BaseAction>& action);

  void OnPlay() override {}
  void OnStop() override;
  void OnDestroy() override;
  void LetGo() override;

 private:
  using EndHandler = ActionCallback<const std::shared_ptr<BaseAction>&>::Handler;
  // The handler hooked into a sub's end notice; like every registered
  // handler it holds its action (the composite), until the sub's notices are
  // cleared by its end or the handler is removed.
  EndHandler SubEndHandler();
};

}  // namespace OmbrelClient::Character
