/*
 * Turns finger points into movement of the camera root. While a finger drags, an Operate call
 * moves the root by the world distance between the last two points and keeps an averaged
 * direction; after the drag, repeated CheckSlide calls let the root glide on in that direction
 * until it fades or meets the limit. Both paths end in CheckMoveRange. Init must supply root and
 * camera first, since without them nothing moves.
 */
#include "scene_control/CameraMove.h"

#include <cmath>

#include "battle/CameraControlInfo.h"
#include "battle/MapPoints.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Transform.h"

using engine::Vector3;

namespace {

using OmbrelClient::Battle::CameraControlInfo;
using OmbrelClient::Battle::MapPoints;

// The scene's camera control data at each use; the defaults without MapPoints.
float SpringRange() {
  auto points = MapPoints::Instance();
  return points ? points->GetSpringRange() : CameraControlInfo().springRange;
}
float FingerMoveScale() {
  auto points = MapPoints::Instance();
  return points ? points->GetFingerMoveScale() : CameraControlInfo().fingerMoveScale;
}
float ArenaFingerMoveScale() {
  auto points = MapPoints::Instance();
  return points ? points->GetJJCFingerMoveScale() : CameraControlInfo().fingerJJCMoveScale;
}

bool IsZero(const Vector3& v) { return v.x == 0 && v.y == 0 && v.z == 0; }

}  // namespace

void CameraMove::Init(const engine::Ref<engine::Transform>& cameraRoot, const engine::Ref<engine::Camera>& camera) {
  mcameraRoot = cameraRoot;
  mcamera = camera;
}

void CameraMove::SetBoundaryValue(float maxZ, float minZ, float maxX, float minX, bool vertical) {
  mfMaxZ = maxZ;
  mfMinZ = minZ;
  mfMaxX = maxX;
  mfMinX = minX;
  isVertical = vertical;
}

void CameraMove::Operate_Battle(const Vector3& point) { Operate(Vector3(point.x, point.y, mfDistance), Kind::Battle); }
void CameraMove::Operate_Home(const Vector3& point) { Operate(Vector3(point.x, point.y, mfDistance), Kind::Home); }
void CameraMove::Operate_Normal(const Vector3& point) { Operate(Vector3(point.x, 0, point.y), Kind::Normal); }

void CameraMove::Operate(const Vector3& p, Kind kind) {
  // A zero point means "none yet", so the first call after Stop only stores its point and moves
  // nothing.
  if (!IsZero(mpriorPoint)) {
    const Vector3 d = CalcMoveDirection(mpriorPoint, p);
    mmoveDirection = d;
    Vector3 move;
    switch (kind) {
      case Kind::Battle: move = Vector3(d.x * FingerMoveScale(), 0, d.z); break;
      case Kind::Home:
        move = isVertical ? Vector3(d.x, d.y * ArenaFingerMoveScale(), 0) : Vector3(d.x * FingerMoveScale(), 0, d.z);
        break;
      case Kind::Normal: move = Vector3(d.x * kNormalGain, 0, d.z * kNormalGain); break;
    }
    if (mcameraRoot) mcameraRoot->set_position(mcameraRoot->position() + move);
  }
  // The glide direction is smoothed over up to three calls: the distance from three points back
  // times 0.33, or from two back times 0.5, is the mean step per call. With a single earlier point
  // the raw step stands.
  if (!IsZero(mpriorPoint3)) mmoveDirection = CalcMoveDirection(mpriorPoint3, p) * 0.33f;
  else if (!IsZero(mpriorPoint2)) mmoveDirection = CalcMoveDirection(mpriorPoint2, p) * 0.5f;
  mpriorPoint3 = mpriorPoint2;
  mpriorPoint2 = mpriorPoint;
  mpriorPoint = p;
  CheckMoveRange();
}

bool CameraMove::CheckMoveRange() {
  if (!mcameraRoot) return true;
  Vector3 local = mcameraRoot->localPosition();
  bool clamped = false;
  if (local.x > mfMaxX + SpringRange()) {
    local.x = mfMaxX + SpringRange();
    mcameraRoot->set_localPosition(local);
    clamped = true;
  } else if (local.x < mfMinX - SpringRange()) {
    local.x = mfMinX - SpringRange();
    mcameraRoot->set_localPosition(local);
    clamped = true;
  }
  // Refers into local, so the writes below change y or z there; the Z limits bound the height when
  // isVertical is set.
  float& second = isVertical ? local.y : local.z;
  if (second > mfMaxZ + SpringRange()) {
    second = mfMaxZ + SpringRange();
    mcameraRoot->set_localPosition(local);
    clamped = true;
  } else if (second < mfMinZ - SpringRange()) {
    second = mfMinZ - SpringRange();
    mcameraRoot->set_localPosition(local);
    clamped = true;
  }
  return clamped;
}

bool CameraMove::CheckSlide() {
  if (std::fabs(mmoveDirection.x) < 0.01f && std::fabs(mmoveDirection.z) < 0.01f) return false;
  // Scaled to 60 frames per second: with a damping value of 0.9 a frame of 1/60 s loses 10 percent
  // and one of 1/30 s loses 20.
  mmoveDirection -= mmoveDirection * ((1 - mfDampingValue) * (engine::Time::deltaTime() * 60));
  if (mcameraRoot) {
    const Vector3 step = isVertical ? mmoveDirection : Vector3(mmoveDirection.x, 0, mmoveDirection.z);
    mcameraRoot->set_position(mcameraRoot->position() + step);
  }
  return !CheckMoveRange();
}

void CameraMove::Stop() {
  // The points are forgotten but mmoveDirection stays, which lets CheckSlide glide on after the
  // drag.
  mpriorPoint = Vector3();
  mpriorPoint2 = Vector3();
  mpriorPoint3 = Vector3();
}

Vector3 CameraMove::CalcMoveDirection(const Vector3& startPoint, const Vector3& endPoint) const {
  if (!mcamera) return Vector3();
  // Start minus end, so the root moves against the finger and the scene appears to follow it.
  return mcamera->ViewportToWorldPoint(startPoint) - mcamera->ViewportToWorldPoint(endPoint);
}
