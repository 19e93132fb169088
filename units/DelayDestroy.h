#pragma once
// DelayDestroy: destroys its object (or, with isNeedDestroy false, only
// deactivates it) once `delayTime` seconds of scaled game time have passed
// since it started (or since SetCurrentTime), checked every frame; the
// callback runs once when the object is destroyed. The AI's skill warning
// adds it to the warning effect with the warning time; Lua reaches it too.
// A deactivated object keeps its start time: activated again without
// SetCurrentTime, it is deactivated on its next frame. Main thread only.
#include <functional>

#include "engine/scene/Behaviour.h"

namespace OmbrelClient::Character {

class DelayDestroy : public engine::Behaviour {
 public:
  float delayTime = 2.0f;
  bool isNeedDestroy = true;
  std::function<void()> callBack;
  float CurrentTime = 0;

  void Start() override { SetCurrentTime(); }
  void Update() override;
  void OnDestroy() override;
  void SetCurrentTime();
  void setFalse() {}
};

}  // namespace OmbrelClient::Character
