#pragma once
// Native calls into Lua and their helpers.
#include <string>
#include <vector>

#include "engine/base/Variant.h"

namespace OmbrelScript {

class Util {
 public:
  // Whether the environment lets the facade's commands run: always.
  static bool CheckEnvironment() { return true; }
  // Calls the function `func` of the Lua module `module` with the arguments;
  // a missing state, module table or function gives no results and no log.
  static std::vector<engine::Variant> CallMethod(const std::string& module, const std::string& func,
                                                 const std::vector<engine::Variant>& args = {});
};

}  // namespace OmbrelScript
