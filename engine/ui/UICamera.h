#pragma once
// UICamera: turns the frame's touches into UI events. The first enabled UI
// camera (mainCamera) maps a screen point to its own plane (pixels from the
// screen centre, through the camera object's transform), hits the topmost
// raycast-target widget there (highest panel depth, then widget depth, then
// the one made last) and sends that widget's object the named messages:
// a touch going down "OnPress"(true), moving while down "OnDrag"(delta),
// coming up "OnPress"(false) and, when it comes up over the object it went
// down on, "OnClick". A touch going down also makes the hit object (or none)
// the selected object. Runs in the camera's Update on the main thread; the
// state is the current engine's.
#include <cstdint>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class GameObject;

class UICamera : public Behaviour {
 public:
  // Whether this camera handles touches (default true).
  bool useTouch = true;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // The first enabled UI camera, or null.
  static Ref<UICamera> mainCamera();
  // The object of the topmost raycast-target widget at the screen point, or null.
  static Ref<GameObject> Raycast(Vector2 screenPoint);
  // The point of the camera's plane under a screen point.
  Vector3 ScreenToWorldPoint(Vector2 screenPoint) const;

  // The object the last touch went down on (null when it hit nothing).
  static Ref<GameObject> selectedObject();
  static void set_selectedObject(const Ref<GameObject>& go);
  // The object under the touch being handled, and that touch's finger
  // (-100 outside event handling).
  static Ref<GameObject> hoveredObject();
  static int32_t currentTouchID();
  // Whether any touch is down on a UI object.
  static bool isPressingUI();
};

}  // namespace engine
