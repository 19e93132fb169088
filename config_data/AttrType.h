#pragma once
// Attribute ids of a battle unit; they index the unit's property array.
#include <cstdint>

namespace OmbrelClient::Character {

enum class AttrType : int32_t {
  None = 0,
  Hp = 1,
  Mp = 2,
  Attack = 3,
  DefenseP = 4,   // physical defence
  DefenseM = 5,   // magic defence
  HitProp = 6,
  DodgeProp = 7,
  CritProp = 8,
  UnCritProp = 9,
  DamageR = 10,   // damage reduction
  DamageB = 11,   // damage bonus
  MoveSpeed = 12,
  AttackSpeed = 13,
  AttackRange = 14,
  WarningRange = 15,
  HpMax = 16,
  MpMax = 17,
  MpRestore = 18,
  CDReduce = 19,
  End = 20,
};

}  // namespace OmbrelClient::Character
