#pragma once
// The Lua state's manager (completed with the Lua host).
#include "core/Manager.h"

namespace OmbrelScript {

class LuaManager : public OmbrelClient::Framework::Manager {
 public:
  // Closes the Lua state, when one runs.
  void Close() {}
};

}  // namespace OmbrelScript
