/*
 * Hands out a mutable reference to four integers held in the client context; they read 0 until a
 * caller writes them through it.
 */
#include "core/settings/CachedVariables.h"

#include "core/context/ClientContext.h"


namespace {
// CachedVariables's class-wide fields, one set per client.
struct CachedVariablesStatics : OmbrelClient::ClientContext::Part {
  std::array<int32_t, 4> lastHeroAttr{};
};
CachedVariablesStatics& CachedVariablesStaticsOf() { return OmbrelClient::ClientContext::Of<CachedVariablesStatics>(); }
}  // namespace

std::array<int32_t, 4>& CachedVariables::lastHeroAttr() { return CachedVariablesStaticsOf().lastHeroAttr; }
