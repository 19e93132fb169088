#pragma once
// A shader: state only, its name ("Hero/Battle"). A bundle's shader file is
// JSON {"name": "Hero/Battle"}; without "name" the shader takes the file's name.
#include <string>
#include <string_view>

#include "engine/base/Object.h"
#include "engine/base/Ref.h"

namespace engine {

class Shader : public Object {
 public:
  Shader() = default;
  explicit Shader(std::string name) : Object(std::move(name)) {}

  // FormatException (naming `sourceName`) for anything but such a JSON object.
  static Ref<Shader> Parse(std::string_view json, std::string_view sourceName, std::string defaultName);
};

}  // namespace engine
