#pragma once
// ShaderType: the names of the two shaders of a unit's look: the petrified
// grey mask and the normal unit shader. Read-only constants.
namespace OmbrelClient::Character {

class ShaderType {
 public:
  static constexpr const char* GRAY_SHADER = "Transparent/GrayMask";
  static constexpr const char* RIM_SHADER = "Hero/Battle";
};

}  // namespace OmbrelClient::Character
