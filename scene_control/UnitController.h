#pragma once
// UnitController: the base of a unit's touch control, a unit component. Its
// init hook marks it active and its exit hook inactive; its start hook clears
// and its stop hook sets isStop, so a stopped controller takes no input until
// the unit starts again. Every unit tick while active and not stopped, the
// first touch on the screen drives the touch hooks by its phase (began: down,
// ended: up, moved or stationary: move, canceled: nothing); other touches are
// ignored. UpdateMouseControl drives the same hooks from mouse button 0 and
// is left to a desktop caller. The hooks are the subclass's (points in screen
// pixels with z 0, index 0). Called by the unit's component registry, main
// thread; nothing fails.
#include <cstdint>

#include "engine/math/Vector3.h"
#include "units/UnitComponent.h"

namespace OmbrelClient::Character {

class UnitController : public UnitComponent {
 public:
  bool isStop = false;
  bool isActive = false;

  void OnInit() override { isActive = true; }
  void OnStart() override { isStop = false; }
  void OnStop() override { isStop = true; }
  void OnExit() override { isActive = false; }
  void OnUpdate(float deltaTime) override;

  void UpdateMouseControl(float deltaTime);

  virtual void OnTouchDown(const engine::Vector3& /*point*/, int32_t /*index*/) {}
  virtual void OnTouchMove(const engine::Vector3& /*point*/, int32_t /*index*/, float /*deltaTime*/) {}
  virtual void OnTouchUp(const engine::Vector3& /*point*/, int32_t /*index*/) {}
};

}  // namespace OmbrelClient::Character
