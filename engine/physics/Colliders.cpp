/*
 * Turns collider fields and transforms into world shapes, keeps those shapes between uses, and
 * moves character controllers against them. A request for a shape goes through Kept, which hands
 * back the stored one while the fields and the transform chain are unchanged, and otherwise
 * through Place, which calls the collider's ShapeAt and refreshes the derived bounds. A controller
 * move writes the transform before each contact test, because the shape is read back from it. Mesh
 * loading and the deferred moves of rigid bodies are here as well.
 */
#include <algorithm>
#include <bit>
#include <cmath>
#include <initializer_list>
#include <cstring>
#include <memory>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/base/Exceptions.h"
#include "engine/base/FieldTraits.h"
#include "engine/physics/Geometry.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Placement.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
// Indexed by axis number, 0 x, 1 y, 2 z: the capsule's direction and the box's size components
// rely on this order.
const Vector3 kUnit[3] = {Vector3::right, Vector3::up, Vector3::forward};

float MaxAbs(float a, float b) { return std::max(std::fabs(a), std::fabs(b)); }

uint32_t Bits(float f) { return std::bit_cast<uint32_t>(f); }

// Whether two shapes hold the same floats, bit for bit (a hull's points are
// never compared: such shapes are never the same).
bool SameFloats(const physics::WorldShape& x, const physics::WorldShape& y) {
  // Comparing bits rather than values makes 0.0 and -0.0 differ and lets a NaN equal itself, so a
  // shape holding a NaN does not count as changed on every placement.
  if (x.hull || y.hull || x.box != y.box || x.empty != y.empty) return false;
  const Vector3 xs[] = {x.a, x.b, x.center, x.axis[0], x.axis[1], x.axis[2], x.half};
  const Vector3 ys[] = {y.a, y.b, y.center, y.axis[0], y.axis[1], y.axis[2], y.half};
  bool same = Bits(x.radius) == Bits(y.radius);
  for (int i = 0; i < 7; ++i)
    same &= (Bits(xs[i].x) == Bits(ys[i].x)) & (Bits(xs[i].y) == Bits(ys[i].y)) & (Bits(xs[i].z) == Bits(ys[i].z));
  return same;
}

// Writes without a bound check: the caller's array must have room, and KeptShape::kMaxParams (8)
// is the limit for a collider. The return value is the number written, which is also the next free
// index.
int PutBits(uint32_t* bits, std::initializer_list<float> fields) {
  int n = 0;
  for (float f : fields) bits[n++] = Bits(f);
  return n;
}

// `height` includes the caps, so the segment reaches height / 2 - radius to each side of the
// centre: height 2 and radius 0.5 give 0.5. A height below the diameter, such as 0.8 here, gives 0
// and the capsule becomes a sphere.
physics::WorldShape Capsule(Vector3 c, Vector3 u, float height, float radius) {
  physics::WorldShape s;
  const float halfSegment = std::max(0.0f, height * 0.5f - radius);
  s.a = c - u * halfSegment;
  s.b = c + u * halfSegment;
  s.radius = radius;
  return s;
}
}  // namespace

// ---- Collider

void Collider::OnEnable() { Physics::Register(*this); }
void Collider::OnDisable() { Physics::Unregister(*this); }

Ref<Rigidbody> Collider::attachedRigidbody() const { return GetComponentInParent<Rigidbody>(); }

Bounds Collider::bounds() const { return Kept().bounds; }

physics::WorldShape Collider::worldShape() const { return Kept().shape; }

const physics::KeptShape& Collider::Kept(physics::PlacementCache* placements) const {
  return Kept(placements, transform());
}

const physics::KeptShape& Collider::Kept(physics::PlacementCache* placements, const Transform* t) const {
  physics::KeptShape& k = kept_;
  uint32_t bits[physics::KeptShape::kMaxParams] = {};  // the ones not used stay 0, as kept
  const int params = ShapeParams(bits);
  // The whole array is compared, including unused slots, which works because both sides hold zeros
  // there. A depth of -1 fails this test and forces a new placement.
  if (k.depth >= 0 && t && params == k.params && std::memcmp(bits, k.paramBits, sizeof bits) == 0) {
    // No transform changed, came or went since the chain was last found as
    // it was: it still is. A destroyed level would throw below; a live
    // transform has no destroyed parent (a tree is destroyed children first
    // and takes no new child meanwhile), so only its own level is asked.
    const uint64_t now = Transform::anyChangeStamp();
    if (k.checkedAt == now && k.chain[0].transform == t && !t->IsDestroyed()) return k;
    // Every level of the chain the same transform with the same stamp, and
    // the chain no longer (a destroyed level throws, as a placement does).
    bool same = true;
    // Counts the levels walked, so a chain that lost a parent fails the depth check after the
    // loop, while one that gained a parent fails d < k.depth inside it.
    int d = 0;
    for (const Transform* at = t; same && at; at = at->parentRaw(), ++d)
      same = d < k.depth && k.chain[d].transform == at && k.chain[d].stamp == at->changeStamp();
    if (same && d == k.depth) {
      // The chain is intact although some other transform changed; noting the new global stamp
      // lets the next call skip the walk.
      k.checkedAt = now;
      return k;
    }
  }
  return Place(placements, t, bits, params);
}

// Overwrites the stored shape in place, so a reference handed out earlier shows the new values
// afterwards.
const physics::KeptShape& Collider::Place(physics::PlacementCache* placements, const Transform* t,
                                          const uint32_t* bits, int params) const {
  physics::KeptShape& k = kept_;
  // A placement of its own made only when no cache is given (it is large).
  alignas(physics::Placement) unsigned char own[sizeof(physics::Placement)];
  const physics::Placement& placement =
      placements && t ? placements->Of(t) : *std::construct_at(reinterpret_cast<physics::Placement*>(own), t);
  physics::WorldShape shape = ShapeAt(placement);
  ++k.placed;
  // Equal floats leave the bounds and the version alone, so a user of `version` sees no change
  // when an object was moved and put back. A hull never compares equal and raises the version on
  // every placement.
  if (k.version == 0 || !SameFloats(shape, k.shape)) {
    k.shape = std::move(shape);
    k.bounds = physics::ShapeBounds(k.shape);
    k.lo = k.bounds.min();
    k.hi = k.bounds.max();
    // One test covers all six numbers: an infinity or NaN in any of them makes the sum infinite or
    // NaN.
    k.finite = std::isfinite(k.lo.x + k.lo.y + k.lo.z + k.hi.x + k.hi.y + k.hi.z);
    k.reach = std::max({std::fabs(k.lo.x), std::fabs(k.lo.y), std::fabs(k.lo.z), std::fabs(k.hi.x),
                        std::fabs(k.hi.y), std::fabs(k.hi.z)});
    ++k.version;
  }
  // A shape that cannot be checked later is still returned, but marked with depth -1 so that the
  // next use places it again.
  const bool keep = params >= 0 && t && placement.complete() && placement.depth() <= physics::KeptShape::kMaxDepth;
  k.depth = keep ? placement.depth() : -1;
  if (!keep) return k;
  k.params = params;
  std::copy(bits, bits + physics::KeptShape::kMaxParams, k.paramBits);
  for (int d = 0; d < k.depth; ++d) k.chain[d] = {placement.at(d), placement.at(d)->changeStamp()};
  k.checkedAt = Transform::anyChangeStamp();
  return k;
}

int SphereCollider::ShapeParams(uint32_t* bits) const { return PutBits(bits, {center.x, center.y, center.z, radius}); }

int BoxCollider::ShapeParams(uint32_t* bits) const {
  return PutBits(bits, {center.x, center.y, center.z, size.x, size.y, size.z});
}

// The direction is an integer, so it is stored after the floats as its own bits; it must be
// included, or turning the capsule to another axis would leave the old shape in use.
int CapsuleCollider::ShapeParams(uint32_t* bits) const {
  const int n = PutBits(bits, {center.x, center.y, center.z, radius, height});
  bits[n] = static_cast<uint32_t>(direction);
  return n + 1;
}

// Only fields that ShapeAt reads belong here; slopeLimit, for one, affects moves but not the
// shape.
int CharacterController::ShapeParams(uint32_t* bits) const {
  return PutBits(bits, {center.x, center.y, center.z, radius, height});
}

physics::WorldShape SphereCollider::ShapeAt(const physics::Placement& t) const {
  const Vector3 s = t.LossyScale();
  physics::WorldShape w;
  w.a = w.b = t.Point(center);
  // A sphere stays a sphere under uneven scale by taking the largest factor: radius 0.5 with scale
  // (1, -3, 2) gives 1.5.
  w.radius = radius * std::max(std::fabs(s.x), MaxAbs(s.y, s.z));
  return w;
}

physics::WorldShape BoxCollider::ShapeAt(const physics::Placement& t) const {
  const Vector3 s = t.LossyScale();
  const Quaternion r = t.Rotation();
  physics::WorldShape w;
  w.box = true;
  w.center = t.Point(center);
  for (int i = 0; i < 3; ++i) {
    w.axis[i] = r * kUnit[i];
    // The absolute value keeps half extents non-negative under a mirrored scale or negative size;
    // the clamping and slab tests in Geometry.cpp depend on that.
    w.half[i] = std::fabs(size[i] * s[i]) * 0.5f;
  }
  return w;
}

physics::WorldShape CapsuleCollider::ShapeAt(const physics::Placement& t) const {
  const Vector3 s = t.LossyScale();
  // An out-of-range direction is clamped, since it indexes both the scale and kUnit. For direction
  // 1 the other two axes are (1 + 1) % 3 = 2 and (1 + 2) % 3 = 0.
  const int d = std::clamp(direction, 0, 2);
  const float along = std::fabs(s[d]);
  const float across = MaxAbs(s[(d + 1) % 3], s[(d + 2) % 3]);
  return Capsule(t.Point(center), t.Rotation() * kUnit[d], height * along, radius * across);
}

// ---- MeshCollider: the hull of the mesh's corners, placed by the transform.

physics::WorldShape MeshCollider::ShapeAt(const physics::Placement& t) const {
  physics::WorldShape w;
  const Mesh* m = sharedMesh.get();
  // A hull must have at least one point, because the geometry code reads the first one unchecked;
  // a mesh without corners therefore becomes the empty shape.
  if (!convex || !m || m->vertices.empty()) {
    w.empty = true;
    return w;
  }
  w.hull = true;
  w.points.reserve(m->vertices.size());
  for (const Vector3& v : m->vertices) w.points.push_back(t.Point(v));
  // The shape borrows the mesh's triangle list, so it must not be used after the mesh is gone. The
  // indices fit because the points were added in vertex order.
  if (!m->triangles.empty()) w.faces = &m->triangles;
  return w;
}

// ---- Mesh

Bounds Mesh::bounds() const {
  Bounds b;
  if (vertices.empty()) return b;
  Vector3 mn = vertices.front(), mx = mn;
  for (const Vector3& v : vertices) mn = Vector3::Min(mn, v), mx = Vector3::Max(mx, v);
  b.SetMinMax(mn, mx);
  return b;
}

// A missing or null list stays empty. Failures of other kinds while reading the lists are rethrown
// as FormatException, so callers have one type to handle for malformed data.
Ref<Mesh> Mesh::FromVariant(const Variant& v) {
  if (v.kind() != Variant::Kind::Map) throw FormatException("a mesh must be a map of \"vertices\" and \"triangles\"");
  auto mesh = New<Mesh>();
  try {
    if (const Variant* vs = v.find("vertices"); vs && !vs->isNull())
      FieldTraits<std::vector<Vector3>>::Assign(mesh->vertices, *vs);
    if (const Variant* ts = v.find("triangles"); ts && !ts->isNull())
      FieldTraits<std::vector<int32_t>>::Assign(mesh->triangles, *ts);
  } catch (const FormatException&) {
    throw;
  } catch (const std::exception& e) {
    throw FormatException(std::string("malformed mesh: ") + e.what());
  }
  if (mesh->triangles.size() % 3 != 0) throw FormatException("a mesh's triangles must come in threes of corners");
  // Ray casts use these indices on the hull's points without checking them, so bad ones must be
  // stopped here. Triangles without vertices fail too, as no corner number is below 0.
  for (int32_t i : mesh->triangles)
    if (i < 0 || i >= mesh->vertexCount())
      throw FormatException("a mesh triangle names corner " + std::to_string(i) + " of " +
                            std::to_string(mesh->vertexCount()));
  return mesh;
}

Variant Mesh::ToVariant() const {
  VariantMap m;
  m.emplace_back("vertices", FieldTraits<std::vector<Vector3>>::ToVariant(vertices));
  m.emplace_back("triangles", FieldTraits<std::vector<int32_t>>::ToVariant(triangles));
  return Variant(std::move(m));
}

// ---- CharacterController: always upright, whatever the object's rotation.

physics::WorldShape CharacterController::ShapeAt(const physics::Placement& t) const {
  const Vector3 s = t.LossyScale();
  // The offset is scaled but not rotated, so turning the object does not swing an off-centre
  // capsule around.
  const Vector3 c = t.Position() + Vector3::Scale(center, s);
  return Capsule(c, Vector3::up, height * std::fabs(s.y), radius * MaxAbs(s.x, s.z));
}

// The early return leaves the flags and velocity of the previous move in place.
CollisionFlags CharacterController::Move(Vector3 motion) {
  GameObject* go = gameObject();
  if (!go || !enabled() || !go->activeInHierarchy()) return CollisionFlags::None;
  Transform* t = go->transform();
  const Vector3 start = t->position();
  // Compared with the y part of a unit contact normal: a limit of 45 degrees gives about 0.707, so
  // a normal with y 0.8 is ground and one with y 0.5 is a side.
  const float groundCos = std::cos(slopeLimit * 3.14159265f / 180.0f);
  CollisionFlags flags = CollisionFlags::None;

  // Sub-steps no longer than half the radius, so that thin obstacles are not
  // passed through; after each, up to four push-outs.
  const float len = motion.magnitude();
  // With a world radius of 0.5 the limit is 0.25, so a move of 1.1 takes five steps of 0.22. The
  // floor of 0.01 prevents a division by zero for a radius of 0. A zero move still takes one step
  // and so resolves existing overlaps.
  const float stepLen = std::max(0.01f, Kept().shape.radius * 0.5f);
  const int steps = std::max(1, static_cast<int>(std::ceil(len / stepLen)));
  const Vector3 step = motion * (1.0f / static_cast<float>(steps));
  const int32_t layer = go->layer();
  std::vector<Collider*> obstacles;
  for (Collider* c : Physics::Registered()) {
    if (c == this || !c->enabled() || c->isTrigger) continue;
    GameObject* other = c->gameObject();
    if (!other || other == go) continue;
    if (Physics::GetIgnoreLayerCollision(layer, other->layer())) continue;
    obstacles.push_back(c);
  }
  Vector3 pos = start;
  for (int i = 0; i < steps; ++i) {
    pos = pos + step;
    // Kept() reads the transform, so the position must be written before the contact tests and
    // again after every push, or the next test would use the old place.
    t->set_position(pos);
    // Pushing out of one obstacle can press the capsule into another, as in a corner, so the
    // obstacles are gone through again until none pushes.
    for (int iter = 0; iter < 4; ++iter) {
      bool moved = false;
      for (Collider* c : obstacles) {
        Vector3 n;
        const Vector3 push = physics::PushOut(Kept().shape, c->Kept().shape, n);
        // PushOut may leave the normal unset when it returns zero, so `n` is read only after this
        // check.
        if (push.sqrMagnitude() <= 0) continue;
        pos = pos + push;
        t->set_position(pos);
        moved = true;
        if (n.y >= groundCos) flags = flags | CollisionFlags::Below;
        else if (n.y <= -groundCos) flags = flags | CollisionFlags::Above;
        else flags = flags | CollisionFlags::Sides;
      }
      if (!moved) break;
    }
  }
  // Contacts from all sub-steps are gathered, so ground touched early in the move counts even if
  // the capsule has left it by the end.
  collisionFlags_ = flags;
  const float dt = Time::deltaTime();
  // Uses the distance really covered, push-outs included, so running into a wall gives less than
  // the requested speed.
  velocity_ = dt > 0 ? (pos - start) * (1.0f / dt) : Vector3::zero;
  return flags;
}

bool CharacterController::SimpleMove(Vector3 speed) {
  GameObject* go = gameObject();
  if (!go || !enabled() || !go->activeInHierarchy()) return false;
  const float dt = Time::deltaTime();
  // In the air the speed builds up over calls: from rest, with gravity -10 and a delta of 0.1, the
  // first call gives -1 and asks for 0.1 down, the second gives -2 and asks for 0.2.
  fallSpeed_ = isGrounded() ? 0.0f : fallSpeed_ + Physics::gravity().y * dt;
  Move(Vector3(speed.x * dt, fallSpeed_ * dt, speed.z * dt));
  if (isGrounded()) fallSpeed_ = 0;
  return isGrounded();
}

// ---- Rigidbody

void Rigidbody::OnEnable() { Physics::Register(*this); }
void Rigidbody::OnDisable() { Physics::Unregister(*this); }

// Only records the target; the transform changes in ApplyPendingMove. A second call before that
// replaces the first.
void Rigidbody::MovePosition(Vector3 position) {
  pendingPosition_ = position;
  hasPosition_ = true;
}

void Rigidbody::MoveRotation(Quaternion rotation) {
  pendingRotation_ = rotation;
  hasRotation_ = true;
}

// Reports a requested position before it is applied, so a caller that adds to position() several
// times does not lose its earlier steps.
Vector3 Rigidbody::position() const { return hasPosition_ ? pendingPosition_ : transform()->position(); }

void Rigidbody::ApplyPendingMove() {
  Transform* t = transform();
  // Without a transform the requests stay pending.
  if (!t) return;
  if (hasPosition_) t->set_position(pendingPosition_);
  if (hasRotation_) t->set_rotation(pendingRotation_);
  hasPosition_ = hasRotation_ = false;
}

}  // namespace engine
