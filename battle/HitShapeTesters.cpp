/*
 * Decides for each tester shape whether a hit object's position counts as inside. The circle,
 * sphere and rectangle first fetch both positions through Positions and answer Out when either
 * transform is missing; the polygon reads its corners' transforms instead of its own. Each answer
 * is worked out afresh, with nothing remembered between calls.
 */
#include "battle/HitShapeTesters.h"

#include <cmath>

#include "battle/HitObj.h"
#include "debug/PelkDebug.h"
#include "engine/base/Format.h"
#include "engine/scene/Transform.h"

namespace {
using InOut = InOutTester::InOut;

// The positions of the object and the tester, when both are there.
bool Positions(const NewMono& tester, HitObj& obj, engine::Vector3& o, engine::Vector3& p) {
  engine::Transform* ot = obj.transform();
  engine::Transform* pt = tester.transform();
  if (!ot || !pt) return false;
  o = ot->position();
  p = pt->position();
  return true;
}
}  // namespace

InOut RadiusTester::getCurrState(HitObj& obj) {
  engine::Vector3 o, p;
  if (!Positions(*this, obj, o, p)) return InOut::Out;
  // The box test ignores height, but the distance below includes it. With radius 1, an offset of
  // 0.8 in both x and z passes here, then fails at a distance of about 1.13.
  if (std::fabs(o.x - p.x) > radius_ || std::fabs(o.z - p.z) > radius_) return InOut::Out;
  return engine::Vector3::Distance(p, o) < radius_ ? InOut::In : InOut::Out;
}

InOut SphereTester::getCurrState(HitObj& obj) {
  engine::Vector3 o, p;
  if (!Positions(*this, obj, o, p)) return InOut::Out;
  const float r = radius_;
  const bool inside = p.z - r < o.z && o.z < p.z + r && p.y - r < o.y && o.y < p.y + r && p.x - r < o.x &&
                      o.x < p.x + r && engine::Vector3::Distance(p, o) < r;
  return inside ? InOut::In : InOut::Out;
}

InOut RectTester::getCurrState(HitObj& obj) {
  engine::Vector3 o, p;
  if (!Positions(*this, obj, o, p)) return InOut::Out;
  // The local frame includes scale: at a world x scale of 2, a halfWidth_ of 2 reaches 4 world
  // units to each side.
  const engine::Vector3 l = transform()->InverseTransformPoint(o);
  const bool inside = -halfWidth_ < l.x && l.x < halfWidth_ && -halfHeight_ < l.z && l.z < halfHeight_;
  return inside ? InOut::In : InOut::Out;
}

float PolyTester::getFlattenAngle(engine::Vector3 v1, engine::Vector3 v2) {
  return engine::Vector3::Angle({v1.x, 0, v1.z}, {v2.x, 0, v2.z});
}

void PolyTester::log(engine::Vector3 v1, engine::Vector3 v2, int32_t idx, float angle) {
  const engine::Variant args[] = {engine::Variant(idx), engine::Variant(v1), engine::Variant(v2),
                                  engine::Variant(angle)};
  PelkDebug::log(engine::FormatComposite("index:{0} v1:{1} v2:{2} angle:{3}", args));
}

InOut PolyTester::getCurrState(HitObj& obj) {
  engine::Transform* ot = obj.transform();
  const size_t n = dots_.size();
  if (!ot || n < 2) return InOut::Out;
  const engine::Vector3 o = ot->position();
  std::vector<engine::Vector3> v;
  v.reserve(n);
  for (const auto& dot : dots_) {
    if (!dot || !dot->transform()) return InOut::Out;
    engine::Vector3 d = dot->transform()->position() - o;
    d.y = 0;
    v.push_back(d);
  }
  // From the centre of a square the four angles of 90 add up to 360, so In. A point outside that
  // sees the square under 60 degrees gets twice that, 120, so Out.
  float total = 0;
  for (size_t i = 0; i + 1 < n; ++i) total += engine::Vector3::Angle(v[i], v[i + 1]);
  total += engine::Vector3::Angle(v[n - 1], v[0]);
  return total >= 358.0f ? InOut::In : InOut::Out;
}
