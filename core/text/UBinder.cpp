#include "core/text/UBinder.h"

namespace OmbrelClient::Utils {

const engine::TypeInfo* UBinder::BindToType(const std::string&, const std::string& typeName) {
  const engine::TypeInfo* t = engine::TypeRegistry::FindByName(typeName);
  return t && t->isRecord && t->recordFactory ? t : nullptr;
}

}  // namespace OmbrelClient::Utils
