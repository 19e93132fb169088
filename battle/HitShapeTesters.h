#pragma once
// The shapes of the area testers, each answering whether a hit object's
// position (o) lies in the area around the tester's position (p); a
// comparison with a value that is not a number answers Out.
// - RadiusTester: out when |o.x - p.x| or |o.z - p.z| exceeds the radius,
//   else in when the 3-D distance is below it.
// - SphereTester: in when o lies strictly inside the box of half side radius
//   (tested along z, y, x) and the 3-D distance is below the radius.
// - RectTester: in when o in the tester's local frame (position, rotation,
//   scale) has -halfWidth < x < halfWidth and -halfHeight < z < halfHeight.
// - PolyTester: in when the unsigned ground-plane angles between the vectors
//   from o to consecutive corners (closing the loop) total at least 358
//   degrees; out with fewer than two corners or a corner that is gone.
// Main thread only.
#include <string>
#include <vector>

#include "battle/InOutTester.h"
#include "engine/math/Vector3.h"

class RadiusTester : public InOutTester {
 public:
  float radius_ = 1;
  float radius() const { return radius_; }
  void set_radius(float r) { radius_ = r; }
  InOut getCurrState(HitObj& obj) override;
};

class RectTester : public InOutTester {
 public:
  float halfWidth_ = 2, halfHeight_ = 3;
  void setWidth(float width) { halfWidth_ = width * 0.5f; }
  void setHeight(float height) { halfHeight_ = height * 0.5f; }
  float halfWidth() const { return halfWidth_; }
  float halfHeight() const { return halfHeight_; }
  InOut getCurrState(HitObj& obj) override;
};

class SphereTester : public InOutTester {
 public:
  float radius_ = 0.2f;
  float radius() const { return radius_; }
  InOut getCurrState(HitObj& obj) override;
};

// A corner of a polygon tester; the link to the next corner is kept for the
// scene tools, the test reads the tester's array.
class PolyTesterDot : public MobaMono {
 public:
  engine::Ref<PolyTesterDot> nextDot_;
  const engine::Ref<PolyTesterDot>& nextDot() const { return nextDot_; }
  void set_nextDot(const engine::Ref<PolyTesterDot>& d) { nextDot_ = d; }
};

class PolyTester : public InOutTester {
 public:
  std::vector<engine::Ref<PolyTesterDot>> dots_;
  const std::vector<engine::Ref<PolyTesterDot>>& dots() const { return dots_; }
  void set_dots(std::vector<engine::Ref<PolyTesterDot>> d) { dots_ = std::move(d); }
  InOut getCurrState(HitObj& obj) override;

  // The angle in degrees between the two vectors flattened to the ground.
  static float getFlattenAngle(engine::Vector3 v1, engine::Vector3 v2);
  // "index:{0} v1:{1} v2:{2} angle:{3}" through the developers' log.
  static void log(engine::Vector3 v1, engine::Vector3 v2, int32_t idx, float angle);
};
