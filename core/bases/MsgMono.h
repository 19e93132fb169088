#pragma once
// MsgMono: a NewMono that broadcasts named messages to the MsgMono components
// of its object and below, and keeps typed listeners on the type-keyed bus.
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "core/bases/NewMono.h"
#include "core/bus/GameMessage.h"

class MsgMono : public NewMono {
 public:
  // Sends the named message (no receiver required) to the object of every
  // MsgMono of this object and its active descendants. The receivers are
  // fetched on the first broadcast and again only when refreshMonoChildren is
  // set; destroyed ones are skipped.
  void broadCastMsg(const std::string& msg, bool refreshMonoChildren);

  // Registers this component's listener for a message class on the type-keyed
  // bus; a second one for the same class is refused with an error line.
  void addMsgLs(std::type_index type, GameMessageListener action);
  template <class T>
  void addMsgLs(GameMessageListener action) {
    addMsgLs(typeid(T), std::move(action));
  }
  // Drops every listener this component registered. The record is kept, so
  // adding one of those classes again is refused as a duplicate.
  void dropMsgs();

  // Held weakly: this component is among them (see NewMono::_cachedChildren).
  std::vector<std::weak_ptr<MsgMono>> _monoChildren;
  std::unordered_map<std::type_index, GameMessageListener> _msgLs;
};
