#pragma once
// Per-role preferences asked of the Lua module "PrefsSettings".
#include <cstdint>

namespace OmbrelClient::Framework {

class PrefsSettings {
 public:
  // The first result of "PrefsSettings.isShowBlood"(roleId) as a bool,
  // converted as every Lua result is (Util.LuaBool: nil false, a number
  // true unless 0, a text parsed as a flag); false when Lua gives no result.
  static bool isShowBlood(int32_t roleId);
  // The first result of "PrefsSettings.GetControlState"(roleId) as a number
  // cut toward zero; 0 when Lua gives no result (or nil).
  static int32_t GetControlState(int32_t roleId);
};

}  // namespace OmbrelClient::Framework
