#pragma once
// CameraMove: the drag, glide and clamp arithmetic that each free-view camera
// manager owns (the battle, home and general drag cameras). The manager feeds
// it the current drag point (viewport coordinates) once per frame while a
// finger drags, calls Stop at release and then CheckSlide once per frame until
// it answers false; StopSlide when a new touch begins. Drag points are
// projected through the camera at the clip distance; the root moves opposite
// to the finger, glides on with the mean motion of the last frames, damped
// frame-rate independently, and is clamped hard at the bounds widened by the
// scene's spring range (the soft spring-back inside that margin is the
// managers'). The spring range and finger scales are read from the scene's
// MapPoints at each use; a scene without one reads the defaults of an unset
// CameraControlInfo. Main thread only; nothing fails (without a root or a
// camera nothing moves).
#include "engine/base/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

class CameraMove {
 public:
  engine::Ref<engine::Transform> mcameraRoot;
  engine::Ref<engine::Camera> mcamera;
  // World move per frame of glide; also the last drag step's motion.
  engine::Vector3 mmoveDirection;
  // The last three drag points, most recent first; zero means none.
  engine::Vector3 mpriorPoint, mpriorPoint2, mpriorPoint3;
  float mfDistance = 0;
  float mfIncludedAngle = 0;  // kept only
  float mfDampingValue = 0.93f;
  float mfMaxZ = 14, mfMinZ = 6, mfMaxX = 23, mfMinX = -16;
  bool isVertical = false;

  // Gain of the general drag camera's steps.
  static constexpr float kNormalGain = 50;

  void Init(const engine::Ref<engine::Transform>& cameraRoot, const engine::Ref<engine::Camera>& camera);
  void SetClipDistance(float fDistance) { mfDistance = fDistance; }
  void SetIncludedAngle(float angle) { mfIncludedAngle = -angle; }
  // Note the order: the z bounds first, each maximum before its minimum.
  void SetBoundaryValue(float maxZ, float minZ, float maxX, float minX, bool vertical);

  // One drag step each (x, y of the viewport point in 0..1; z ignored):
  // battle and home scenes in the ground plane with the finger scale on x
  // (the home camera's vertical layout in the x-y plane with the arena finger
  // scale on y); the general drag camera with depth for height and gain 50.
  void Operate_Battle(const engine::Vector3& point);
  void Operate_Home(const engine::Vector3& point);
  void Operate_Normal(const engine::Vector3& point);

  // One frame of glide; false when the glide has ended or the root hit the
  // hard bound.
  bool CheckSlide();
  // The hard clamp; true when it moved the root, or without a root.
  bool CheckMoveRange();
  void Stop();
  void StopSlide() { mmoveDirection = engine::Vector3(); }
  // The camera's world point of start minus that of end; zero without a camera.
  engine::Vector3 CalcMoveDirection(const engine::Vector3& startPoint, const engine::Vector3& endPoint) const;

 private:
  enum class Kind { Battle, Home, Normal };
  void Operate(const engine::Vector3& p, Kind kind);
};
