#pragma once
// BusBridge<Self, Reg, Unreg>: what the Lua bus bridges share. Each bridge
// class has its own subscription list per client (ClientContext, made on
// first use) and subscribes Lua functions with its facade's add and
// remove operations. Called from Lua on the main thread; the load sequence of
// the Lua host removes the subscriptions of the web, game, battle and UI
// bridges at every load and reload.
#include <cstdint>

#include "core/context/ClientContext.h"
#include "engine/base/Variant.h"
#include "lua_host/CachedListen.h"

namespace OmbrelScript {

template <class Self, CachedListenList::Register Reg, CachedListenList::Unregister Unreg>
class BusBridge {
 public:
  static CachedListenList& cachedListen() { return OmbrelClient::ClientContext::Of<List>().list; }
  // The handler calls f(message).
  static void AddListener(int32_t code, const engine::Variant& callbackLuaFunction) {
    cachedListen().Add(Reg, code, callbackLuaFunction, {}, false);
  }
  // The handler calls f(obj, message), so a Lua method gets its object as self.
  static void AddListenerForClassFunction(int32_t code, const engine::Variant& callbackLuaFunction,
                                          const engine::Variant& obj) {
    cachedListen().Add(Reg, code, callbackLuaFunction, obj, true);
  }
  // Matches code and function whatever the caller, so it also takes a
  // class-function subscription.
  static void RemoveListener(int32_t code, const engine::Variant& callbackLuaFunction) {
    cachedListen().Remove(Unreg, code, callbackLuaFunction, nullptr);
  }
  static void RemoveListenerForClassFunction(int32_t code, const engine::Variant& callbackLuaFunction,
                                             const engine::Variant& obj) {
    cachedListen().Remove(Unreg, code, callbackLuaFunction, &obj);
  }
  static void RemoveAllCachedListenMessage() { cachedListen().RemoveAll(Unreg); }

 private:
  struct List : OmbrelClient::ClientContext::Part {
    CachedListenList list;
  };
};

}  // namespace OmbrelScript
