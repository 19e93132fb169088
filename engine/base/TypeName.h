#pragma once
// Type names: the full name with "." between namespaces and the short name
// without them, as the runtime gives them (OmbrelClient.Framework.Main, Main).
#include <string>
#include <typeinfo>

namespace engine {

std::string Demangle(const char* mangled);
// "OmbrelClient::Framework::Main" as "OmbrelClient.Framework.Main".
std::string FullTypeName(const std::type_info& t);
// The last segment of the full name, template arguments removed.
std::string ShortTypeName(const std::type_info& t);

template <class T>
std::string FullTypeName() {
  return FullTypeName(typeid(T));
}
template <class T>
std::string ShortTypeName() {
  return ShortTypeName(typeid(T));
}

}  // namespace engine
