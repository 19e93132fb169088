/*
 * Reads a shader from JSON text, taking its name from the "name" field when there is one and from
 * the caller's default otherwise.
 */
#include "engine/assets/Shader.h"


#include "engine/base/Exceptions.h"
#include "engine/data/JsonConvert.h"

namespace engine {

Ref<Shader> Shader::Parse(std::string_view json, std::string_view sourceName, std::string defaultName) {
  const std::string where(sourceName);
  const nlohmann::json j = ParseJsonText(json, where);
  if (!j.is_object()) throw FormatException(where + ": a shader must be a JSON object");
  std::string name = std::move(defaultName);
  // An absent key keeps defaultName unchecked, even an empty one.
  if (auto it = j.find("name"); it != j.end()) {
    if (!it->is_string() || it->get_ref<const std::string&>().empty())
      throw FormatException(where + ": \"name\" must be a non-empty text");
    name = it->get<std::string>();
  }
  return New<Shader>(std::move(name));
}

}  // namespace engine
