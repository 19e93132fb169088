#pragma once
// Input state, kept by the current engine (NoEngineException without one).
// Headless: no device; touches and mouse buttons are injected by the host or
// a test with InjectTouch and InjectMouse and become current at the next
// frame's input phase (BeginFrame, called by the engine's frame loop), so a
// whole frame sees one input state.
// Main thread only.
#include <cstdint>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int32_t fingerId = 0;
  Vector2 position;
  Vector2 deltaPosition;  // since the touch's previous position
  TouchPhase phase = TouchPhase::Began;
};

class Input {
 public:
  // Whether several touches are reported at once (default true).
  static bool multiTouchEnabled();
  static void set_multiTouchEnabled(bool value);

  // Queues a touch event for the next input phase. A Began for a finger that
  // is already down starts it over; Moved, Ended or Canceled for a finger that
  // is not down are ignored. Several events of one finger queued for the same
  // frame become current one frame each, in order.
  static void InjectTouch(int32_t fingerId, TouchPhase phase, Vector2 position);

  // The touches of this frame: fingers that went down, moved, stayed or came up.
  static int32_t touchCount();
  // ArgumentOutOfRangeException outside 0..touchCount-1.
  static Touch GetTouch(int32_t index);
  static const std::vector<Touch>& touches();

  // Queues a press (down) or release of mouse button 0..2 at a screen
  // position; one event per button becomes current per frame, in order.
  // ArgumentOutOfRangeException for another button.
  static void InjectMouse(int32_t button, bool down, Vector2 position);
  // The button went down this frame, is held, went up this frame; false for
  // a button outside 0..2.
  static bool GetMouseButtonDown(int32_t button);
  static bool GetMouseButton(int32_t button);
  static bool GetMouseButtonUp(int32_t button);
  // The position of the last mouse event, in screen pixels with z 0.
  static Vector3 mousePosition();

  // The frame's input phase: drops the touches that ended last frame, marks
  // the others stationary, then applies one queued event per finger and per
  // mouse button.
  static void BeginFrame();
};

}  // namespace engine
