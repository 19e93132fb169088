/*
 * Ties the lives of its sub-actions to its own. AddAction hooks one shared kind of end handler
 * into each sub, and every notice makes the composite look over its whole list and destroy itself
 * once nothing there is alive. The list holds the subs and their handlers hold the composite, so
 * they keep each other alive until one side lets go.
 */
#include "actions/CompositeAction.h"

#include <algorithm>

#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace OmbrelClient::Character {

CompositeAction::CompositeAction() = default;

CompositeAction::EndHandler CompositeAction::SubEndHandler() {
  // Only the address matters: together with self it gives every handler built here the same
  // identity, so RemoveAction can unhook with a newly made one.
  static const char key = 0;
  auto self = std::static_pointer_cast<CompositeAction>(shared_from_this());
  return EndHandler::WithIdentity([self](const std::shared_ptr<BaseAction>& action) { self->OnSubActionEnd(action); },
                                  self, &key);
}

void CompositeAction::AddAction(const std::shared_ptr<BaseAction>& action) {
  if (!action || action->isDestroyed()) return;
  if (std::find(mActions.begin(), mActions.end(), action) != mActions.end()) return;
  mActions.push_back(action);
  action->OnActionEndCallback.Add(SubEndHandler());
}

void CompositeAction::RemoveAction(const std::shared_ptr<BaseAction>& action) {
  if (!action || action->isDestroyed()) return;
  auto it = std::find(mActions.begin(), mActions.end(), action);
  if (it == mActions.end()) return;
  action->OnActionEndCallback.Remove(SubEndHandler());
  mActions.erase(it);
}

void CompositeAction::AttachSubAction(const std::shared_ptr<BaseAction>& action) {
  if (!action || !mgameObject || !action->mgameObject) return;
  auto* node = action->mgameObject->transform();
  node->SetParent(mgameObject->transform(), true);
  node->set_localPosition(engine::Vector3{0, 0, 0});
  node->set_localRotation(engine::Quaternion::identity);
  AddAction(action);
}

void CompositeAction::StopActions() {
  // A stop hook may change the list: walk a copy.
  auto actions = mActions;
  for (auto& a : actions)
    if (a) a->Stop();
}

void CompositeAction::DestroyActions() {
  for (size_t i = 0; i < mActions.size(); ++i) {
    auto action = mActions[i];  // the destroy may change the list
    if (action && !action->IsAutoDestroy()) action->Destroy();
  }
  mActions.clear();
}

// Null entries count as destroyed, and an empty list gives true.
bool CompositeAction::isActionsDestroyed() const {
  return std::all_of(mActions.begin(), mActions.end(), [](auto& a) { return !a || a->isDestroyed(); });
}

void CompositeAction::OnSubActionEnd(const std::shared_ptr<BaseAction>&) {
  if (isActionsDestroyed()) Destroy();
}

void CompositeAction::OnStop() {
  StopActions();
  BaseAction::OnStop();
}

void CompositeAction::OnDestroy() {
  DestroyActions();
  BaseAction::OnDestroy();
}

// Drops the subs without stopping or destroying them, which breaks the ownership cycle from the
// list's side.
void CompositeAction::LetGo() {
  mActions.clear();
  BaseAction::LetGo();
}

}  // namespace OmbrelClient::Character
