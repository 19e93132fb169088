#pragma once
// UBinder: resolves the class names that serialised binary records carry, to
// the program's own registered record classes only; a name the program does
// not register gives null, so a stream cannot make anything else. Any thread
// once registration is done.
#include <string>

#include "engine/base/TypeRegistry.h"

namespace OmbrelClient::Utils {

class UBinder {
 public:
  // The assembly name is ignored.
  static const engine::TypeInfo* BindToType(const std::string& assemblyName, const std::string& typeName);
};

}  // namespace OmbrelClient::Utils
