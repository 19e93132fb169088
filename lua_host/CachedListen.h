#pragma once
// CachedListen: one Lua subscription of a bus bridge (the message number, the
// function value as Lua passed it, the bus handler made for it and the caller
// table of a class-function subscription), and CachedListenList, a bridge's
// list of them with the three steps every bridge shares: subscribe, remove one
// subscription by the same function (and caller), remove all. The bridges call
// these on the main thread, from Lua; the handlers run in the bus's deliveries.
// A Lua error raised by a subscribed function reaches the bus as a failing
// handler; nothing here catches it.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/bus/MobaMessage.h"
#include "engine/base/Variant.h"

namespace OmbrelScript {

class CachedListen {
 public:
  int32_t code = 0;
  engine::Variant callbackLuaFunction;  // compared by identity on removal
  OmbrelClient::Message::MobaMessageFunc mobaFunc;
  engine::Variant caller;  // null for a plain subscription
  // The state the function belongs to, kept open while the subscription is
  // listed: a reload lets the old state go, and the subscriptions that
  // survive it (the entity bridge's) go on calling into that state.
  std::shared_ptr<void> state;
};

class CachedListenList {
 public:
  using Func = OmbrelClient::Message::MobaMessageFunc;
  using Register = void (*)(int32_t code, Func func);
  using Unregister = void (*)(int32_t code, const Func& func);

  // Nothing unless callbackLuaFunction is a live Lua function. Otherwise a
  // handler calling it with the message (with the caller first when
  // withCaller) is registered under code and remembered. Equal subscriptions
  // are not merged: each is called once per message.
  void Add(Register reg, int32_t code, const engine::Variant& callbackLuaFunction, const engine::Variant& caller,
           bool withCaller);
  // The most recent subscription of code whose function (and, when caller is
  // given, caller) is the same object is taken out and unregistered; nothing
  // when none matches.
  void Remove(Unregister unreg, int32_t code, const engine::Variant& callbackLuaFunction,
              const engine::Variant* caller);
  // Unregisters every subscription in order, then empties the list.
  void RemoveAll(Unregister unreg);

  const std::vector<std::shared_ptr<CachedListen>>& entries() const { return entries_; }
  size_t size() const { return entries_.size(); }

 private:
  std::vector<std::shared_ptr<CachedListen>> entries_;
};

}  // namespace OmbrelScript
