#pragma once
// The enumerations of perform rows: the animation kind named in "action_id",
// the perform kind of "effect_type" and the placement of "effect_pos_type".
#include <cstdint>

namespace OmbrelClient::Core::Model {

enum class AnimationType : int32_t {
  None = 0, Breath = 1, Move = 2, Damage = 3, Death = 4, HitStun = 5, ComboAttack = 6, Conjure = 7, StandUp = 8,
  Victory = 9, Failure = 10, StopAction = 11, BackHome = 12, Sleep = 13, Roar = 14, Defense = 15, Hit = 16,
  Show = 17,
};

enum class PerformType : int32_t {
  None = 0, Normal = 1, Missile = 2, Link = 3, Bullet = 4, Sputtering = 5, Dragon = 6, Absorb = 7, Parabola = 8,
  MissileBomb = 9, Bomb = 10, Hit = 11, FenLieJian = 12, ChongZhuang = 13, Darts = 14,
};

enum class EffectPosType : int32_t {
  None = 0, AnchorNotFollow = 1, AnchorFollow = 2, DragPos = 3, TargetPos = 4, FollwEx = 5,
};

}  // namespace OmbrelClient::Core::Model
