/*
 * Turns Lua functions into bus handlers and keeps each handler, because the bus is given the same
 * one back on removal. A bridge passes its register or unregister step as a function pointer, so
 * the list is not tied to one bus. Add registers before it lists; Remove and RemoveAll take
 * entries off the list before they unregister.
 */
#include "lua_host/CachedListen.h"

#include "engine/lua/LuaFunction.h"
#include "engine/lua/LuaState.h"
#include "lua_host/LuaBindingManager.h"

namespace OmbrelScript {

using engine::Variant;
using engine::lua::LuaFunction;
using OmbrelClient::Message::MobaMessage;

void CachedListenList::Add(Register reg, int32_t code, const Variant& callbackLuaFunction, const Variant& caller,
                           bool withCaller) {
  if (!callbackLuaFunction.is<std::shared_ptr<LuaFunction>>()) return;
  auto fn = callbackLuaFunction.as<std::shared_ptr<LuaFunction>>();
  if (!fn || fn->IsNull()) return;
  Func handler;
  if (withCaller) {
    // The handler owns fn and the caller, so both stay alive for as long as the bus keeps a copy,
    // even after the entry is gone.
    handler = Func([fn, caller](const std::shared_ptr<MobaMessage>& msg) { fn->Call({caller, Variant(msg)}); });
  } else {
    handler = Func([fn](const std::shared_ptr<MobaMessage>& msg) { fn->Call({Variant(msg)}); });
  }
  reg(code, handler);
  auto entry = std::make_shared<CachedListen>();
  entry->code = code;
  entry->callbackLuaFunction = callbackLuaFunction;
  entry->mobaFunc = std::move(handler);
  entry->caller = withCaller ? caller : Variant();
  // Closing the Lua host closes this state too (it is one of its earlier states).
  if (const auto& lbm = LuaBindingManager::Instance(); lbm && lbm->m_l && lbm->m_l->L() == fn->state())
    entry->state = lbm->m_l;
  entries_.push_back(std::move(entry));
}

void CachedListenList::Remove(Unregister unreg, int32_t code, const Variant& callbackLuaFunction,
                              const Variant* caller) {
  // The last match: one call removes the most recent of equal subscriptions.
  size_t found = entries_.size();
  for (size_t i = 0; i < entries_.size(); ++i) {
    const CachedListen& e = *entries_[i];
    if (e.code != code || !(e.callbackLuaFunction == callbackLuaFunction)) continue;
    if (caller && !(e.caller == *caller)) continue;
    // No break here: with equal entries at 1 and 4, found ends as 4.
    found = i;
  }
  if (found == entries_.size()) return;
  // The local pointer keeps the handler alive after the erase, through the unregister call.
  std::shared_ptr<CachedListen> entry = std::move(entries_[found]);
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(found));
  unreg(entry->code, entry->mobaFunc);
}

void CachedListenList::RemoveAll(Unregister unreg) {
  // Taken first: a handler unregistered here cannot reach this list again.
  std::vector<std::shared_ptr<CachedListen>> taken = std::move(entries_);
  entries_.clear();
  for (const auto& e : taken) unreg(e->code, e->mobaFunc);
}

}  // namespace OmbrelScript
