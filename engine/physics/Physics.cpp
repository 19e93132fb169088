#include "engine/physics/Physics.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/base/EngineContext.h"
#include "engine/base/Exceptions.h"
#include "engine/base/TypeRegistry.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Geometry.h"
#include "engine/physics/Placement.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TagManager.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
struct Contact {
  Ref<Collider> a, b;
  // The objects of the sides' rigid bodies when they are other objects than
  // the colliders' own (they hear the messages too).
  Ref<GameObject> aBody, bBody;
};

// An active collider with its shape, placed once for a step.
struct Entry {
  Collider* collider;
  GameObject* object;
  int32_t layer;
  bool reports;  // a character controller, or a collider with a rigid body
  // The object of its rigid body when that is another one; held by the
  // contacts, not here (nothing is destroyed before the contacts are made).
  GameObject* body;
  physics::WorldShape shape;
  Bounds bounds;
};

// A trigger pair by its sides' addresses (lower first) and its place in its
// step's list of pairs.
struct ContactKey {
  const Object* lo;
  const Object* hi;
  uint32_t index;
  bool Less(const ContactKey& o) const {
    std::less<const Object*> less;
    return lo != o.lo ? less(lo, o.lo) : less(hi, o.hi);
  }
  bool operator<(const ContactKey& o) const { return Less(o); }
};

// What the broad phase reads of an entry.
struct SweepEntry {
  float lo[3], hi[3];
  uint32_t index;  // into the entries
  int32_t layer;
  bool trigger, reports;
  const GameObject* object;
};

// A capsule shape's segment and radius, bit for bit; `capsule` is false for
// the other shapes (their answers are not kept).
struct CapsuleKey {
  bool capsule = false;
  uint32_t bits[7] = {};
  explicit CapsuleKey(const physics::WorldShape& s) {
    if (s.box || s.hull || s.empty) return;
    capsule = true;
    const float from[7] = {s.a.x, s.a.y, s.a.z, s.b.x, s.b.y, s.b.z, s.radius};
    for (int i = 0; i < 7; ++i) bits[i] = std::bit_cast<uint32_t>(from[i]);
  }
  bool Same(const CapsuleKey& o) const {
    bool same = capsule && o.capsule;
    for (int i = 0; i < 7; ++i) same &= bits[i] == o.bits[i];
    return same;
  }
};

// Entries beyond which the step keeps no answers (the table grows with the square).
constexpr size_t kMaxKeptEntries = 256;

struct PhysicsPart : EngineContext::Part {
  std::vector<Collider*> colliders;   // registered while enabled on an active object
  std::vector<Rigidbody*> bodies;
  std::array<uint32_t, 32> ignore{};  // bit j of row i: layers i and j ignore each other
  Vector3 gravity{0, -9.81f, 0};
  bool queriesHitTriggers = true;
  std::vector<Contact> contacts;      // trigger pairs overlapping at the last step
  // The colliders of the last step's entries, and its pairs of them as in
  // `pairs`, one per contact: while the entries stay the same colliders in
  // the same order, a step's pairs match the last step's by index.
  std::vector<const Collider*> lastColliders;
  std::vector<uint64_t> lastPairs;
  // The step's working lists, kept between steps for their storage.
  std::vector<Entry> entries;
  std::vector<SweepEntry> sweep;
  // The step's overlapping pairs as (lower entry index << 32 | higher), sorted.
  std::vector<uint64_t> pairs;
  std::vector<std::pair<const GameObject*, Rigidbody*>> bodiesByObject;
  std::vector<Rigidbody*> movers;
  std::vector<Contact> before;        // the last step's pairs while a step sends its messages
  std::vector<ContactKey> had, has;   // their sides' addresses and this step's, when matched by address
  std::vector<uint32_t> from;         // per pair of the step: its place in `before`, or kNew
  std::vector<char> exiting, entering, dropped;
  // The narrow phase of the last step, kept for entries whose shape has not
  // changed since (Overlap depends on the two shapes alone): each entry's
  // capsule (a sphere is one) as it was, and the answers of Overlap(shape x,
  // shape y) asked, by x * count + y (0 not asked, 1 apart, 2 overlapping).
  std::vector<CapsuleKey> capsules, lastCapsules;
  std::vector<uint8_t> overlaps, lastOverlaps;
  std::vector<char> unchanged;
};

constexpr uint32_t kNew = UINT32_MAX;

PhysicsPart& World() { return EngineContext::Of<PhysicsPart>("Physics"); }

bool InMask(int32_t layer, int32_t mask) {
  return layer >= 0 && layer < 32 && (static_cast<uint32_t>(mask) >> layer) & 1u;
}

bool HitsTriggers(QueryTriggerInteraction q) {
  if (q == QueryTriggerInteraction::UseGlobal) return World().queriesHitTriggers;
  return q == QueryTriggerInteraction::Collide;
}

bool Queryable(const Collider& c, int32_t mask, bool triggers) {
  if (!c.enabled() || (c.isTrigger && !triggers)) return false;
  GameObject* go = c.gameObject();
  return go && InMask(go->layer(), mask);
}

// Tells one side of a pair about the other: the collider's object, and the
// object of its rigid body when that is another one. A side that is gone
// hears nothing.
// A trigger message with its id, looked up once a step.
struct Message {
  const char* name;
  uint32_t id;
};

void SendTo(const Ref<Collider>& self, const Ref<GameObject>& body, const Ref<Collider>& other, Message message) {
  if (!self || message.id == 0) return;
  const Variant arg(other);
  if (Ref<GameObject> go = self->gameObjectRef()) go->SendMessage(message.id, message.name, arg);
  if (body && self) body->SendMessage(message.id, message.name, arg);
}

void SendBoth(const Contact& c, Message message) {
  SendTo(c.a, c.aBody, c.b, message);
  SendTo(c.b, c.bBody, c.a, message);
}

// The rigid body a registered collider reports with: the nearest one on its
// object or a parent. A registered collider's parents are all active, and a
// rigid body on an active object is registered, so the registered bodies are
// the only candidates (same answer as Collider::attachedRigidbody). bodies:
// the registered ones by object, sorted.
using BodyOf = std::pair<const GameObject*, Rigidbody*>;
// The placement holds the collider's transform chain (walked on past its end
// when deeper than it holds).
Rigidbody* AttachedBody(const physics::Placement& chain, const std::vector<BodyOf>& bodies) {
  if (bodies.empty()) return nullptr;
  auto up = [&chain](int k, const Transform* t) -> const Transform* {
    if (k < chain.depth()) return chain.at(k);
    return chain.complete() ? nullptr : t->parentRaw();
  };
  int k = 0;
  for (const Transform* t = chain.depth() > 0 ? chain.at(0) : nullptr; t; t = up(++k, t)) {
    const GameObject* go = t->gameObject();
    auto it = std::lower_bound(bodies.begin(), bodies.end(), BodyOf(go, nullptr));
    if (it == bodies.end() || it->first != go) continue;
    if (std::next(it) == bodies.end() || std::next(it)->first != go) return it->second;
    for (const auto& comp : go->components())  // more than one: the first in component order
      for (auto b = it; b != bodies.end() && b->first == go; ++b)
        if (b->second == comp.get()) return b->second;
  }
  return nullptr;
}

}  // namespace

Vector3 Physics::gravity() { return World().gravity; }
void Physics::set_gravity(Vector3 g) { World().gravity = g; }
bool Physics::queriesHitTriggers() { return World().queriesHitTriggers; }
void Physics::set_queriesHitTriggers(bool value) { World().queriesHitTriggers = value; }

void Physics::IgnoreLayerCollision(int32_t layer1, int32_t layer2, bool ignore) {
  if (layer1 < 0 || layer1 >= 32 || layer2 < 0 || layer2 >= 32)
    throw ArgumentException("layer numbers must lie between 0 and 31");
  auto& m = World().ignore;
  const uint32_t b1 = 1u << layer1, b2 = 1u << layer2;
  if (ignore) {
    m[layer1] |= b2;
    m[layer2] |= b1;
  } else {
    m[layer1] &= ~b2;
    m[layer2] &= ~b1;
  }
}

bool Physics::GetIgnoreLayerCollision(int32_t layer1, int32_t layer2) {
  if (layer1 < 0 || layer1 >= 32 || layer2 < 0 || layer2 >= 32) return false;
  return (World().ignore[layer1] >> layer2) & 1u;
}

void Physics::LoadSettings(const std::string& file) {
  std::ifstream in(file);
  if (!in) return;
  std::ostringstream ss;
  ss << in.rdbuf();
  nlohmann::json j;
  try {
    j = nlohmann::json::parse(ss.str());
  } catch (const nlohmann::json::exception& e) {
    throw FormatException(file + ": " + e.what());
  }
  if (!j.is_object()) throw FormatException(file + ": physics settings must be a JSON object");
  World().ignore.fill(0);
  if (!j.contains("ignore")) return;
  const auto& pairs = j["ignore"];
  if (!pairs.is_array()) throw FormatException(file + ": \"ignore\" must be an array of layer-name pairs");
  for (const auto& p : pairs) {
    if (!p.is_array() || p.size() != 2 || !p[0].is_string() || !p[1].is_string())
      throw FormatException(file + ": \"ignore\" must be an array of layer-name pairs");
    const int32_t l1 = LayerMask::NameToLayer(p[0].get<std::string>());
    const int32_t l2 = LayerMask::NameToLayer(p[1].get<std::string>());
    if (l1 < 0 || l2 < 0)
      throw FormatException(file + ": unknown layer in pair [\"" + p[0].get<std::string>() + "\", \"" +
                            p[1].get<std::string>() + "\"]");
    IgnoreLayerCollision(l1, l2, true);
  }
}

std::vector<Ref<Collider>> Physics::OverlapSphere(Vector3 position, float radius, int32_t layerMask,
                                                  QueryTriggerInteraction q) {
  physics::WorldShape probe;
  probe.a = probe.b = position;
  probe.radius = std::max(0.0f, radius);
  const bool triggers = HitsTriggers(q);
  std::vector<Ref<Collider>> out;
  for (Collider* c : World().colliders)
    if (Queryable(*c, layerMask, triggers) && physics::Overlap(probe, c->worldShape())) out.emplace_back(c);
  return out;
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int32_t layerMask,
                                            QueryTriggerInteraction q) {
  std::vector<RaycastHit> out;
  if (direction.sqrMagnitude() <= 0) return out;
  const Vector3 dir = direction.normalized();
  const bool triggers = HitsTriggers(q);
  for (Collider* c : World().colliders) {
    if (!Queryable(*c, layerMask, triggers)) continue;
    Vector3 n;
    auto t = physics::RayCast(origin, dir, c->worldShape(), n);
    if (!t || !std::isfinite(*t) || *t > maxDistance) continue;
    out.push_back({origin + dir * *t, n, *t, Ref<Collider>(c)});
  }
  std::stable_sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return out;
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int32_t layerMask,
                      QueryTriggerInteraction q) {
  auto all = RaycastAll(origin, direction, maxDistance, layerMask, q);
  if (all.empty()) return false;
  hit = all.front();
  return true;
}

namespace {
// Points a contact's body reference at the object, taking a share only when
// it names another object than before.
void SetBody(Ref<GameObject>& ref, GameObject* object) {
  if (ref.raw() == object) return;
  ref = object ? Ref<GameObject>(object) : Ref<GameObject>();
}

// Empties a list of the step on every way out, so that no object stays held.
struct ClearOnExit {
  std::vector<Contact>& list;
  ~ClearOnExit() { list.clear(); }
};
}  // namespace

void Physics::Step() {
  auto& w = World();
  w.movers.assign(w.bodies.begin(), w.bodies.end());
  for (Rigidbody* b : w.movers)
    if (b->isKinematic) b->ApplyPendingMove();

  auto& entries = w.entries;
  entries.clear();
  auto& bodies = w.bodiesByObject;
  bodies.clear();
  for (Rigidbody* b : w.bodies)
    if (!b->IsDestroyed())
      if (const GameObject* go = b->gameObject()) bodies.emplace_back(go, b);
  std::sort(bodies.begin(), bodies.end());
  physics::PlacementCache placements;  // nothing moves while the step places the shapes
  for (Collider* c : w.colliders) {
    if (!c->enabled()) continue;
    GameObject* go = c->gameObject();
    if (!go) continue;
    const physics::Placement& placement = placements.Of(go->transform());
    physics::WorldShape shape = c->ShapeAt(placement);
    if (shape.empty) continue;
    const Bounds bounds = physics::ShapeBounds(shape);
    // A collider placed at a non-finite point touches nothing (and would
    // break the ordering below).
    const Vector3 lo = bounds.min(), hi = bounds.max();
    if (!std::isfinite(lo.x + lo.y + lo.z + hi.x + hi.y + hi.z)) continue;
    Rigidbody* rb = AttachedBody(placement, bodies);
    const bool reports = rb || dynamic_cast<const CharacterController*>(c) != nullptr;
    // The body's object is the collider's own unless that one is destroyed
    // (then the body side is kept, and hears nothing, as a destroyed object).
    GameObject* body = rb ? rb->gameObject() : nullptr;
    if (body == go && !go->IsDestroyed()) body = nullptr;
    entries.push_back({c, go, go->layer(), reports, body, std::move(shape), bounds});
  }

  // Sweep over the bounds along the axis the colliders spread most on; the
  // pairs come out in registration order whichever axis it is. The sweep
  // reads a compact copy of what the broad phase needs.
  int axis = 0;
  if (!entries.empty()) {
    Vector3 lo = entries.front().bounds.center, hi = lo;
    for (const Entry& e : entries) lo = Vector3::Min(lo, e.bounds.center), hi = Vector3::Max(hi, e.bounds.center);
    const Vector3 spread = hi - lo;
    axis = spread.z > spread.x ? (spread.z > spread.y ? 2 : 1) : (spread.y > spread.x ? 1 : 0);
  }
  auto& sweep = w.sweep;
  sweep.clear();
  for (size_t i = 0; i < entries.size(); ++i) {
    const Entry& e = entries[i];
    const Vector3 lo = e.bounds.min(), hi = e.bounds.max();
    sweep.push_back({{lo.x, lo.y, lo.z}, {hi.x, hi.y, hi.z}, static_cast<uint32_t>(i), e.layer & 31,
                     e.collider->isTrigger, e.reports, e.object});
  }
  // Ties in registration order (the bounds are finite).
  std::sort(sweep.begin(), sweep.end(), [axis](const SweepEntry& x, const SweepEntry& y) {
    return x.lo[axis] != y.lo[axis] ? x.lo[axis] < y.lo[axis] : x.index < y.index;
  });
  // Which entries have the shape the same entry had at the last step.
  const size_t count = entries.size();
  const size_t lastCount = w.lastCapsules.size();
  const bool keep = count <= kMaxKeptEntries;
  auto& capsules = w.capsules;
  auto& unchanged = w.unchanged;
  capsules.clear();
  unchanged.assign(count, 0);
  for (size_t i = 0; i < count; ++i) {
    capsules.emplace_back(entries[i].shape);
    unchanged[i] = i < lastCount && capsules[i].Same(w.lastCapsules[i]);
  }
  auto& overlaps = w.overlaps;
  overlaps.assign(keep ? count * count : 0, 0);
  auto overlap = [&](uint32_t x, uint32_t y) {
    if (!keep) return physics::Overlap(entries[x].shape, entries[y].shape);
    const uint8_t known = unchanged[x] && unchanged[y] ? w.lastOverlaps[x * lastCount + y] : 0;
    const bool touching = known ? known == 2 : physics::Overlap(entries[x].shape, entries[y].shape);
    overlaps[x * count + y] = touching ? 2 : 1;
    return touching;
  };
  auto& pairs = w.pairs;
  pairs.clear();
  for (size_t oi = 0; oi < sweep.size(); ++oi) {
    const SweepEntry& a = sweep[oi];
    const float reach = a.hi[axis];
    for (size_t oj = oi + 1; oj < sweep.size() && sweep[oj].lo[axis] <= reach; ++oj) {
      const SweepEntry& b = sweep[oj];
      // One branch for the cheap tests (most candidates fail one of them).
      const bool candidate = (a.trigger | b.trigger) & (a.reports | b.reports) & (a.object != b.object) &
                             !((w.ignore[a.layer] >> b.layer) & 1u) & (a.lo[0] <= b.hi[0]) & (a.hi[0] >= b.lo[0]) &
                             (a.lo[1] <= b.hi[1]) & (a.hi[1] >= b.lo[1]) & (a.lo[2] <= b.hi[2]) & (a.hi[2] >= b.lo[2]);
      if (!candidate || !overlap(a.index, b.index)) continue;
      pairs.push_back(uint64_t{std::min(a.index, b.index)} << 32 | std::max(a.index, b.index));
    }
  }
  if (keep) {
    w.lastCapsules.swap(capsules);
    w.lastOverlaps.swap(overlaps);
  } else {
    w.lastCapsules.clear();
    w.lastOverlaps.clear();
  }
  std::sort(pairs.begin(), pairs.end());

  // A pair that goes on keeps its contact (and the shares it holds). The last
  // step's contacts hold their sides, so an address names one collider:
  // while the entries are the same colliders in the same order, the pairs
  // match by their entry indices (both lists sorted). Otherwise pairs are the
  // same whichever side comes first (a collider enabled again registers anew,
  // after the others): they match by their sides' addresses, lower first, in
  // one merge of the two sorted key lists. The order of the messages never
  // depends on it.
  std::vector<Contact>& before = w.before;
  before.swap(w.contacts);
  w.contacts.clear();
  const ClearOnExit releaseBefore{before};
  auto& exiting = w.exiting;
  auto& entering = w.entering;
  auto& from = w.from;
  exiting.assign(before.size(), 0);
  entering.assign(pairs.size(), 1);
  from.assign(pairs.size(), kNew);
  auto& last = w.lastColliders;
  bool sameEntries = last.size() == entries.size();
  for (size_t i = 0; sameEntries && i < entries.size(); ++i) sameEntries = last[i] == entries[i].collider;
  if (sameEntries) {
    const auto& had = w.lastPairs;
    for (size_t i = 0, j = 0; i < had.size() || j < pairs.size();) {
      if (j == pairs.size() || (i < had.size() && had[i] < pairs[j])) {
        exiting[i++] = 1;
      } else if (i == had.size() || pairs[j] < had[i]) {
        ++j;
      } else {
        entering[j] = 0;
        from[j++] = static_cast<uint32_t>(i++);
      }
    }
  } else {
    auto key = [](const Object* x, const Object* y, size_t index) {
      return std::less<const Object*>()(x, y) ? ContactKey{x, y, static_cast<uint32_t>(index)}
                                              : ContactKey{y, x, static_cast<uint32_t>(index)};
    };
    auto& had = w.had;
    auto& has = w.has;
    had.clear();
    has.clear();
    for (size_t n = 0; n < before.size(); ++n) had.push_back(key(before[n].a.raw(), before[n].b.raw(), n));
    for (size_t n = 0; n < pairs.size(); ++n)
      has.push_back(key(entries[pairs[n] >> 32].collider, entries[pairs[n] & 0xffffffffu].collider, n));
    std::sort(had.begin(), had.end());
    std::sort(has.begin(), has.end());
    for (size_t i = 0, j = 0; i < had.size() || j < has.size();) {
      if (j == has.size() || (i < had.size() && had[i].Less(has[j]))) {
        exiting[had[i++].index] = 1;
      } else if (i == had.size() || has[j].Less(had[i])) {
        ++j;
      } else {
        entering[has[j].index] = 0;
        from[has[j++].index] = had[i++].index;
      }
    }
    last.clear();
    for (const Entry& e : entries) last.push_back(e.collider);
  }
  w.contacts.reserve(pairs.size());
  for (size_t n = 0; n < pairs.size(); ++n) {
    const Entry& first = entries[pairs[n] >> 32];
    const Entry& second = entries[pairs[n] & 0xffffffffu];
    if (from[n] == kNew) {
      w.contacts.push_back({Ref<Collider>(first.collider), Ref<Collider>(second.collider),
                            first.body ? Ref<GameObject>(first.body) : Ref<GameObject>(),
                            second.body ? Ref<GameObject>(second.body) : Ref<GameObject>()});
      continue;
    }
    Contact& c = w.contacts.emplace_back(std::move(before[from[n]]));
    if (c.a.raw() != first.collider) std::swap(c.a, c.b), std::swap(c.aBody, c.bBody);
    SetBody(c.aBody, first.body);
    SetBody(c.bBody, second.body);
  }
  w.lastPairs.swap(pairs);  // this step's storage is the last step's list
  entries.clear();

  // Exits first (in the order the pairs were made), then entries and stays
  // (in registration order). Handlers may destroy or disable colliders: a
  // pair whose side went away meanwhile hears no entry or stay, and a pair
  // that got no entry is forgotten, so that it hears no exit either.
  const Message exit{"OnTriggerExit", TypeRegistry::MessageId("OnTriggerExit")};
  const Message enter{"OnTriggerEnter", TypeRegistry::MessageId("OnTriggerEnter")};
  const Message stay{"OnTriggerStay", TypeRegistry::MessageId("OnTriggerStay")};
  for (size_t i = 0; i < before.size(); ++i)
    if (exiting[i]) SendBoth(before[i], exit);
  auto& dropped = w.dropped;
  dropped.assign(w.contacts.size(), 0);
  bool anyDropped = false;
  for (size_t i = 0; i < w.contacts.size(); ++i) {  // handlers never change the list
    if (!entering[i] && stay.id == 0) continue;  // a stay no type answers: nothing to send
    const Contact& c = w.contacts[i];
    if (!c.a || !c.b || !c.a->isActive() || !c.b->isActive()) {
      if (entering[i]) dropped[i] = anyDropped = true;
      continue;
    }
    const Message message = entering[i] ? enter : stay;
    SendTo(c.a, c.aBody, c.b, message);
    if (!c.a || !c.b || !c.a->isActive() || !c.b->isActive()) {
      if (entering[i]) dropped[i] = anyDropped = true;  // the first side's handler ended the pair
      continue;
    }
    SendTo(c.b, c.bBody, c.a, message);
  }
  if (anyDropped) {
    size_t kept = 0;
    for (size_t i = 0; i < w.contacts.size(); ++i) {
      if (dropped[i]) continue;
      if (kept != i) {
        w.contacts[kept] = std::move(w.contacts[i]);
        w.lastPairs[kept] = w.lastPairs[i];
      }
      ++kept;
    }
    w.contacts.resize(kept);
    w.lastPairs.resize(kept);
  }
}

const std::vector<Collider*>& Physics::Registered() { return World().colliders; }

void Physics::Register(Collider& c) {
  auto* context = EngineContext::Current();
  if (!context || c.registered_) return;
  context->Get<PhysicsPart>().colliders.push_back(&c);
  c.registered_ = true;
}

void Physics::Unregister(Collider& c) {
  if (!c.registered_) return;
  c.registered_ = false;
  auto* context = EngineContext::Current();
  auto* part = context ? context->Find<PhysicsPart>() : nullptr;
  if (!part) return;
  auto& v = part->colliders;
  v.erase(std::remove(v.begin(), v.end(), &c), v.end());
}

void Physics::Register(Rigidbody& b) {
  if (auto* context = EngineContext::Current()) context->Get<PhysicsPart>().bodies.push_back(&b);
}

void Physics::Unregister(Rigidbody& b) {
  auto* context = EngineContext::Current();
  auto* part = context ? context->Find<PhysicsPart>() : nullptr;
  if (!part) return;
  auto& v = part->bodies;
  v.erase(std::remove(v.begin(), v.end(), &b), v.end());
}

}  // namespace engine
