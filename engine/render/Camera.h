#pragma once
// Camera: a camera's state and its projection, without drawing: perspective
// (vertical field of view) or orthographic (half the view's height), clip
// planes, draw order, the layers it sees and the texture it draws into.
// Scenes and templates set the fields ("engine.Camera"); code finds cameras as
// components and moves them through their transforms. Main thread only, like
// every component.
//
// Points: screen points are pixels from the bottom left of what the camera
// draws (its target texture, else the whole screen); viewport points are the
// same in 0..1; the z of both is the depth along the camera's forward axis in
// world units. A camera covers its whole target (no viewport rectangle).
#include <cstdint>
#include <limits>

#include "engine/base/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class RenderTexture;

// What a camera clears before it draws (state only).
enum class CameraClearFlags : int32_t { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera : public Behaviour {
 public:
  float fieldOfView = 60.0f;     // degrees, vertical
  bool orthographic = false;
  float orthographicSize = 5.0f;  // half the view's height in world units
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  float depth = 0.0f;            // cameras draw in rising depth
  int32_t cullingMask = -1;      // the layers it sees
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  // What it draws into; none: the screen.
  Ref<RenderTexture> targetTexture;

  int pixelWidth() const;
  int pixelHeight() const;
  // Both at once (one look-up of the screen).
  void PixelSize(int& width, int& height) const;
  float aspect() const;

  // Takes the other camera's settings (projection, clip planes, depth,
  // culling mask, target texture); the transform stays.
  void CopyFrom(const Camera& other);

  // A perspective point behind the camera (z < 0) projects mirrored through
  // the centre; a point in the camera's plane (z = 0) has no finite screen
  // position (x and y are not numbers or infinite).
  Vector3 WorldToScreenPoint(const Vector3& position) const;
  Vector3 WorldToViewportPoint(const Vector3& position) const;
  // The world point at the screen or viewport point's depth z.
  Vector3 ScreenToWorldPoint(const Vector3& position) const;
  Vector3 ViewportToWorldPoint(const Vector3& position) const;
  Vector3 ScreenToViewportPoint(const Vector3& position) const;
  Vector3 ViewportToScreenPoint(const Vector3& position) const;
  // The ray through a screen or viewport point (its z ignored): from the
  // point on the near plane, away from the camera's position (perspective) or
  // along the camera's forward axis (orthographic).
  Ray ScreenPointToRay(const Vector3& position) const;
  Ray ViewportPointToRay(const Vector3& position) const;

  // The first enabled camera, in the loaded scenes, on an active object
  // tagged "MainCamera"; none without one.
  static Ref<Camera> main();

 private:
  // Half the view's height at depth z.
  float HalfHeightAt(float z) const;
  // WorldToViewportPoint for the given aspect (read once by callers that also need the size).
  Vector3 ToViewport(const Vector3& position, float aspect) const;
  // The camera's world position, rotation and inverse rotation. They are kept
  // with the transforms of the chain from the camera's transform up and their
  // change stamps, and read anew when any level changed (HUD elements place
  // themselves through the camera every frame while it stands still).
  struct Pose {
    Vector3 position;
    Quaternion rotation, inverse;
  };
  const Pose& WorldPose() const;

  // tan of half the field of view, for the field of view it was computed for
  // (HUD elements place themselves through the camera every frame).
  mutable float tanHalfFov_ = 0.0f;
  mutable float tanHalfFovOf_ = std::numeric_limits<float>::quiet_NaN();  // none yet

  static constexpr int kMaxPoseDepth = 8;  // deeper chains are read anew each time
  struct PoseLevel {
    const Transform* transform = nullptr;
    uint64_t stamp = 0;
  };
  mutable Pose pose_{};
  mutable PoseLevel poseChain_[kMaxPoseDepth];
  mutable int poseDepth_ = -1;  // -1: nothing kept
};

}  // namespace engine
