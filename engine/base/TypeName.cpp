/*
 * Turns the compiler's type names into dotted ones: demangle, replace "::" by ".", and for the
 * short form cut template arguments and namespaces.
 */
#include "engine/base/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {

std::string Demangle(const char* mangled) {
  int status = 0;
  // The buffer comes from malloc, hence std::free as deleter.
  std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  return status == 0 && d ? std::string(d.get()) : std::string(mangled);
}

std::string FullTypeName(const std::type_info& t) {
  std::string s = Demangle(t.name());
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == ':' && i + 1 < s.size() && s[i + 1] == ':') {
      out += '.';
      ++i;
    } else {
      out += s[i];
    }
  }
  return out;
}

std::string ShortTypeName(const std::type_info& t) {
  std::string full = FullTypeName(t);
  // Drop template arguments, then take the last namespace segment.
  auto lt = full.find('<');
  // Arguments can hold dots themselves: "a.Box<b.Item>" becomes "a.Box", then "Box".
  std::string head = lt == std::string::npos ? full : full.substr(0, lt);
  auto dot = head.rfind('.');
  return dot == std::string::npos ? head : head.substr(dot + 1);
}

}  // namespace engine
