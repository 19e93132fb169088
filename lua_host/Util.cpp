#include "lua_host/Util.h"

namespace OmbrelScript {

std::vector<engine::Variant> Util::CallMethod(const std::string&, const std::string&,
                                              const std::vector<engine::Variant>&) {
  // No Lua state runs yet: the call gives none.
  return {};
}

}  // namespace OmbrelScript
