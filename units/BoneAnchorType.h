#pragma once
// The attach points of a unit: the node itself, its centre and top, and the
// bone anchors 3 to 16, which index the unit's bone array.
#include <cstdint>

namespace OmbrelClient::Character {

enum class BoneAnchorType : int32_t {
  None = 0,
  Center = 1,
  Top = 2,
  FootStep = 3,
  Chest = 4,
  Head = 5,
  LeftHand = 6,
  RightHand = 7,
  Weapon = 8,
  LeftFoot = 9,
  RightFoot = 10,
  LeftForearm = 11,
  RightForearm = 12,
  Backbone = 13,
  Neck = 14,
  Weapon2 = 15,
  Duang = 16,
};

}  // namespace OmbrelClient::Character
