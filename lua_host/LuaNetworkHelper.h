#pragma once
// LuaNetworkHelper: named requests handed to the Lua module "NetworkHelper",
// which sends them. The call runs the Lua function to completion; without a
// Lua state or the function nothing is sent. Main thread.
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Variant.h"

namespace OmbrelClient::Framework {

class LuaNetworkHelper {
 public:
  // "NetworkHelper".<funcName>(args...); none passes no arguments.
  static void SendRequest(const std::string& funcName, const std::shared_ptr<const std::vector<engine::Variant>>& args);
};

}  // namespace OmbrelClient::Framework
