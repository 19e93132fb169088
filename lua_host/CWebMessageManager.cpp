/*
 * Connects Lua functions to the web messages, which have separate model and view listeners.
 * Subscriptions are kept in three lists per client, and each add or remove pairs one list with the
 * matching add or remove operation of WebMessageManager. A removal has to go through the
 * counterpart of the call that subscribed, because it searches only its own list.
 */
#include "lua_host/CWebMessageManager.h"

#include "core/bus/WebMessageManager.h"
#include "core/context/ClientContext.h"

namespace OmbrelScript {

using engine::Variant;
using OmbrelClient::Message::WebMessageManager;

namespace {
// The bridge's three subscription lists, one set per client.
struct Lists : OmbrelClient::ClientContext::Part {
  // listen holds the view subscriptions made with a caller object, view those made without one,
  // and model the model subscriptions.
  CachedListenList listen, view, model;
};
Lists& TheLists() { return OmbrelClient::ClientContext::Of<Lists>(); }
}  // namespace

CachedListenList& CWebMessageManager::cachedListen() { return TheLists().listen; }
CachedListenList& CWebMessageManager::cachedViewListen() { return TheLists().view; }
CachedListenList& CWebMessageManager::cachedModelListen() { return TheLists().model; }

void CWebMessageManager::RegistMessage(int32_t code) { WebMessageManager::RegistMessage(code); }

void CWebMessageManager::AddListener_view(int32_t code, const Variant& callbackLuaFunction) {
  cachedViewListen().Add(&WebMessageManager::AddListener_view, code, callbackLuaFunction, {}, false);
}

void CWebMessageManager::AddListener_viewForClassFunction(int32_t code, const Variant& callbackLuaFunction,
                                                          const Variant& obj) {
  // Registers as a view listener like the plain form but is filed in the list for callers. The
  // true makes the handler pass obj ahead of the message.
  cachedListen().Add(&WebMessageManager::AddListener_view, code, callbackLuaFunction, obj, true);
}

void CWebMessageManager::AddListener_model(int32_t code, const Variant& callbackLuaFunction) {
  cachedModelListen().Add(&WebMessageManager::AddListener_model, code, callbackLuaFunction, {}, false);
}

void CWebMessageManager::RemoveListener_view(int32_t code, const Variant& callbackLuaFunction) {
  // The null caller means that code and function alone decide. Subscriptions made with a caller
  // are in the other list and stay.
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
  // The caller list needs the view operation too, since its handlers were added as view listeners.
  // The model operation would look under the wrong number and leave them on the bus.
  cachedListen().RemoveAll(&WebMessageManager::RemoveListener_view);
  cachedViewListen().RemoveAll(&WebMessageManager::RemoveListener_view);
  cachedModelListen().RemoveAll(&WebMessageManager::RemoveListener_model);
}

}  // namespace OmbrelScript
