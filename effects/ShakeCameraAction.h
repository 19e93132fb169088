#pragma once
// ShakeCameraAction: the camera-shake kind of high effect (kind 21). While
// one shake runs (the class-wide flag, cleared by the battle's start
// routine) another is refused. A shake moves the battle camera every frame on
// a circle in world X and Y around its place: the record's param1 is the
// starting radius, shrinking linearly to 0; param2 the angle in radians the
// offset turns through; param3 the duration in seconds. It starts a frame
// after it plays, destroys itself when done, and its stop (or destruction)
// puts the camera back to its local position of the start and clears the
// flag. The record's damage, performs and attachments are not applied.
// A duration that is not a positive number gives no shake: the action ends
// at its first step, without moving the camera.
//
// Made by the factory's ShakeCamera creator; not kept by the dispatcher, so
// the running shake keeps itself until it ends. Main thread only; without a
// battle camera the shake runs its time and moves nothing.
#include <memory>

#include "effects/BaseHighEffAction.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/Routine.h"

namespace OmbrelClient::Character {

class ShakeCameraAction : public BaseHighEffAction {
 public:
  // Whether a camera shake is in progress; false when the client starts.
  static bool& isShakeCamera();

  engine::Vector3 orgLocalPosition;
  engine::Vector3 orgPosition;

  bool IsInState() const override { return isShakeCamera(); }
  void SetState() override;
  void StartHighEff() override;
  void StopHighEff() override;
  void RevertState() override;
  void OnDestroy() override;

 private:
  static engine::Routine Shake(std::weak_ptr<ShakeCameraAction> weak);
  // Seconds of shake: the record's param3.
  float Duration() const;
};

}  // namespace OmbrelClient::Character
