#pragma once
// The damage modes of a trigger volume. A skill row keeps the mode as a
// negative first entry of its hit times; Normal otherwise.
#include <cstdint>

namespace OmbrelClient::Character {

enum class ColliderDamageType : int32_t {
  Normal = 0,              // collect units; damage them at the hit times
  Continues = -1,          // collects and damages nothing
  Single = -2,             // damage on entry; the first report ends the volume 0.3 s later
  DontDamage = -3,         // collects and damages nothing
  ContinuesCollider = -4,  // damage each unit on every entry
  HitDetector = -5,        // collects and damages nothing
};

}  // namespace OmbrelClient::Character
