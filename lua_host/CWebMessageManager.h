#pragma once
// CWebMessageManager: Lua's bridge to the web-message relay. Lua installs the
// relay of a server reply code and subscribes to its view (code + 10000) and
// model (code + 5000) listener numbers. Three lists: view subscriptions with a
// caller table (cachedListen), plain view subscriptions (cachedViewListen) and
// model subscriptions (cachedModelListen); the steps are CachedListenList's.
// Main thread, from Lua.
#include <cstdint>

#include "engine/base/Variant.h"
#include "lua_host/CachedListen.h"

namespace OmbrelScript {

class CWebMessageManager {
 public:
  static CachedListenList& cachedListen();
  static CachedListenList& cachedViewListen();
  static CachedListenList& cachedModelListen();

  // The replies of code (and code + 1000) will be relayed.
  static void RegistMessage(int32_t code);
  static void AddListener_view(int32_t code, const engine::Variant& callbackLuaFunction);
  static void AddListener_viewForClassFunction(int32_t code, const engine::Variant& callbackLuaFunction,
                                               const engine::Variant& obj);
  static void AddListener_model(int32_t code, const engine::Variant& callbackLuaFunction);
  static void RemoveListener_view(int32_t code, const engine::Variant& callbackLuaFunction);
  static void RemoveListener_viewForClassFunction(int32_t code, const engine::Variant& callbackLuaFunction,
                                                  const engine::Variant& obj);
  static void RemoveListener_model(int32_t code, const engine::Variant& callbackLuaFunction);
  // cachedListen and cachedViewListen through the view removal, then
  // cachedModelListen through the model removal.
  static void RemoveAllCachedListenMessage();
};

}  // namespace OmbrelScript
