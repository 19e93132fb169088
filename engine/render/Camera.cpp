/*
 * Converts points between world, viewport and screen space and builds rays from them. A world
 * point is turned into the camera's frame with the kept world pose, divided by the view's half
 * extents at its depth and shifted into 0..1; the way back multiplies by the same extents. Screen
 * forms scale by the pixel size of the target texture or the screen. The pose and the tangent are
 * refreshed inside const methods, so even a projection may write to the camera.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include "engine/math/Quaternion.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

int Camera::pixelWidth() const { return targetTexture ? targetTexture->width() : Screen::width(); }
int Camera::pixelHeight() const { return targetTexture ? targetTexture->height() : Screen::height(); }
void Camera::PixelSize(int& width, int& height) const {
  if (targetTexture) {
    width = targetTexture->width();
    height = targetTexture->height();
  } else {
    Screen::Size(width, height);
  }
}
float Camera::aspect() const {
  int w = 0, h = 0;
  PixelSize(w, h);
  return static_cast<float>(w) / static_cast<float>(h);
}

// The target texture is shared, not duplicated. The kept tangent needs no reset: HalfHeightAt
// compares it with the copied fieldOfView at the next use.
void Camera::CopyFrom(const Camera& other) {
  fieldOfView = other.fieldOfView;
  orthographic = other.orthographic;
  orthographicSize = other.orthographicSize;
  nearClipPlane = other.nearClipPlane;
  farClipPlane = other.farClipPlane;
  depth = other.depth;
  cullingMask = other.cullingMask;
  clearFlags = other.clearFlags;
  targetTexture = other.targetTexture;
}

float Camera::HalfHeightAt(float z) const {
  if (orthographic) return orthographicSize;
  // The kept angle starts as NaN, which equals nothing, so the first perspective call computes the
  // tangent.
  if (fieldOfView != tanHalfFovOf_) {
    tanHalfFov_ = std::tan(fieldOfView * 0.5f * 3.14159265358979f / 180.0f);
    tanHalfFovOf_ = fieldOfView;
  }
  // At 90 degrees the tangent is 1, so depth 2 gives a half height of 2. A negative z gives a
  // negative one, which mirrors points behind the camera.
  return z * tanHalfFov_;
}

const Camera::Pose& Camera::WorldPose() const {
  const Transform* t = transform();
  // Every level the same transform with the same stamp, and the chain no
  // longer: a transform's stamp also rises when its parent changes.
  int d = 0;
  bool same = poseDepth_ >= 0;
  for (const Transform* at = t; same && at; at = at->parentRaw(), ++d)
    same = d < poseDepth_ && poseChain_[d].transform == at && poseChain_[d].stamp == at->changeStamp();
  // The depth must match too: a camera moved from under two parents to the root matches no further
  // than level 0 but has 3 levels kept.
  if (same && d == poseDepth_) return pose_;
  pose_.position = t->position();
  pose_.rotation = t->rotation();
  pose_.inverse = Quaternion::Inverse(pose_.rotation);
  d = 0;
  for (const Transform* at = t; at; at = at->parentRaw(), ++d) {
    if (d == kMaxPoseDepth) {
      // Too deep to keep, and the levels stored so far are only part of the chain, so nothing
      // counts as kept. The pose itself is right for this call.
      poseDepth_ = -1;
      return pose_;
    }
    // The pointer is only compared later, never followed, so it may outlive its transform.
    poseChain_[d] = {at, at->changeStamp()};
  }
  poseDepth_ = d;
  return pose_;
}

Vector3 Camera::WorldToViewportPoint(const Vector3& position) const { return ToViewport(position, aspect()); }

Vector3 Camera::ToViewport(const Vector3& position, float aspect) const {
  const Pose& pose = WorldPose();
  // The point in the camera's frame: x right, y up, z forward (scale ignored).
  const Vector3 local = pose.inverse * (position - pose.position);
  const float halfHeight = HalfHeightAt(local.z);
  // From -1 at the left edge to 1 at the right. With orthographicSize 5 and aspect 2, a local x of
  // -10 gives -1 and so viewport x 0.
  const float ndcX = local.x / (halfHeight * aspect);
  const float ndcY = local.y / halfHeight;
  return Vector3(ndcX * 0.5f + 0.5f, ndcY * 0.5f + 0.5f, local.z);
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& position) const {
  const float halfHeight = HalfHeightAt(position.z);
  // Undoes ToViewport: 0..1 becomes -1..1, then is scaled by the half extents at depth z.
  const Vector3 local((position.x * 2 - 1) * halfHeight * aspect(), (position.y * 2 - 1) * halfHeight, position.z);
  const Pose& pose = WorldPose();
  return pose.position + pose.rotation * local;
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& position) const {
  int w = 0, h = 0;
  PixelSize(w, h);
  return Vector3(position.x / static_cast<float>(w), position.y / static_cast<float>(h), position.z);
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& position) const {
  return Vector3(position.x * static_cast<float>(pixelWidth()), position.y * static_cast<float>(pixelHeight()),
                 position.z);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& position) const {
  // The target's size once; the same sums as
  // ViewportToScreenPoint(WorldToViewportPoint(position)).
  int w = 0, h = 0;
  PixelSize(w, h);
  const Vector3 v = ToViewport(position, static_cast<float>(w) / static_cast<float>(h));
  return Vector3(v.x * static_cast<float>(w), v.y * static_cast<float>(h), v.z);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& position) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(position));
}

Ray Camera::ViewportPointToRay(const Vector3& position) const {
  const Vector3 origin = ViewportToWorldPoint(Vector3(position.x, position.y, nearClipPlane));
  if (orthographic) return Ray(origin, transform()->forward());
  // In perspective, the camera's position and the near-plane point fix the direction;
  // nearClipPlane must not be 0, or the two coincide and no direction is left.
  return Ray(origin, origin - transform()->position());
}

Ray Camera::ScreenPointToRay(const Vector3& position) const {
  return ViewportPointToRay(ScreenToViewportPoint(position));
}

Ref<Camera> Camera::main() {
  // Searched anew at each call. Tagged objects without a camera, or with a disabled one, are
  // passed over.
  for (auto& go : GameObject::FindGameObjectsWithTag("MainCamera")) {
    auto cam = go->GetComponent<Camera>();
    if (cam && cam->enabled()) return cam;
  }
  return Ref<Camera>();
}

}  // namespace engine
