#pragma once
// AnimationRelation: a record tying an animation tag to an event kind and an
// action index; AnimationEventType names the kinds. Plain values; no
// operation of the client reads them.
#include <cstdint>
#include <string>
#include <utility>

enum class AnimationEventType : int32_t { Idle = 1, Move = 2, Run = 3, Attack = 4, Conjure = 5, Hit = 6, Death = 7 };

class AnimationRelation {
 public:
  AnimationRelation(std::string tag, AnimationEventType type, int32_t action_index)
      : tag(std::move(tag)), type(type), action_index(action_index) {}
  std::string tag;
  AnimationEventType type;
  int32_t action_index;
};
