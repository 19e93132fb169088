/*
 * Relays a named message through SendMessage to the objects of the cached MsgMono components, and
 * keeps a copy of each accepted typed listener so that dropMsgs can hand the same ones back to
 * MessageManager.
 */
#include "core/bases/MsgMono.h"

#include "core/bus/MessageManager.h"
#include "debug/PelkDebug.h"

void MsgMono::broadCastMsg(const std::string& msg, bool refreshMonoChildren) {
  if (_monoChildren.empty() || refreshMonoChildren) {
    _monoChildren.clear();
    if (engine::GameObject* go = gameObject())
      for (auto& c : go->GetComponentsInChildren<MsgMono>()) _monoChildren.push_back(c.shared());
  }
  if (_monoChildren.empty()) return;
  // A receiver may change the array (a refreshing broadcast of its own): walk a copy.
  const auto receivers = _monoChildren;
  for (auto& weak : receivers) {
    engine::Ref<MsgMono> child(weak.lock());
    if (!child) continue;
    if (engine::GameObject* target = child->gameObject())
      target->SendMessage(msg, engine::SendMessageOptions::DontRequireReceiver);
  }
}

void MsgMono::addMsgLs(std::type_index type, GameMessageListener action) {
  if (_msgLs.count(type)) {
    PelkDebug::error("add duplicated ls!");
    return;
  }
  // The copy for the record must come first, because the move below may leave action empty.
  _msgLs.emplace(type, action);
  MessageManager::addMsgLs(type, std::move(action));
}

void MsgMono::dropMsgs() {
  for (auto& [type, listener] : _msgLs) MessageManager::dropLs(listener);
}
