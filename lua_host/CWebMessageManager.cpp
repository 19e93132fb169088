#include "lua_host/CWebMessageManager.h"

#include "core/bus/WebMessageManager.h"

namespace OmbrelScript {

using engine::Variant;
using OmbrelClient::Message::WebMessageManager;

namespace {
CachedListenList& Made() { return *new CachedListenList(); }  // one per list and process
}  // namespace

CachedListenList& CWebMessageManager::cachedListen() {
  static CachedListenList& list = Made();
  return list;
}

CachedListenList& CWebMessageManager::cachedViewListen() {
  static CachedListenList& list = Made();
  return list;
}

CachedListenList& CWebMessageManager::cachedModelListen() {
  static CachedListenList& list = Made();
  return list;
}

void CWebMessageManager::RegistMessage(int32_t code) { WebMessageManager::RegistMessage(code); }

void CWebMessageManager::AddListener_view(int32_t code, const Variant& callbackLuaFunction) {
  cachedViewListen().Add(&WebMessageManager::AddListener_view, code, callbackLuaFunction, {}, false);
}

void CWebMessageManager::AddListener_viewForClassFunction(int32_t code, const Variant& callbackLuaFunction,
                                                          const Variant& obj) {
  cachedListen().Add(&WebMessageManager::AddListener_view, code, callbackLuaFunction, obj, true);
}

void CWebMessageManager::AddListener_model(int32_t code, const Variant& callbackLuaFunction) {
  cachedModelListen().Add(&WebMessageManager::AddListener_model, code, callbackLuaFunction, {}, false);
}

void CWebMessageManager::RemoveListener_view(int32_t code, const Variant& callbackLuaFunction) {
  cachedViewListen().Remove(&WebMessageManager::RemoveListener_view, code, callbackLuaFunction, nullptr);
}

void CWebMessageManager::RemoveListener_viewForClassFunction(int32_t code, const Variant& callbackLuaFunction,
                                                             const Variant& obj) {
  cachedListen().Remove(&WebMessageManager::RemoveListener_view, code, callbackLuaFunction, &obj);
}

void CWebMessageManager::RemoveListener_model(int32_t code, const Variant& callbackLuaFunction) {
  cachedModelListen().Remove(&WebMessageManager::RemoveListener_model, code, callbackLuaFunction, nullptr);
}

void CWebMessageManager::RemoveAllCachedListenMessage() {
  cachedListen().RemoveAll(&WebMessageManager::RemoveListener_view);
  cachedViewListen().RemoveAll(&WebMessageManager::RemoveListener_view);
  cachedModelListen().RemoveAll(&WebMessageManager::RemoveListener_model);
}

}  // namespace OmbrelScript
