#include "engine/physics/Physics.h"

#include <algorithm>
#include <array>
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

// An active collider with its shape as kept for the step.
struct Entry {
  Collider* collider;
  GameObject* object;
  int32_t layer;
  bool reports;  // a character controller, or a collider with a rigid body
  // The object of its rigid body when that is another one; held by the
  // contacts, not here (nothing is destroyed before the contacts are made).
  GameObject* body;
  const physics::KeptShape* kept;  // the collider's own, unchanged through the step's placing and pairing
};

// What the pairs of a step were made from, per entry: while every entry is
// the same collider with the same shape (version), layer and flags, and the
// collision matrix is the same, the step's pairs are the last step's.
struct EntrySeen {
  const Collider* collider;
  int32_t id;  // the collider's instance id (an address may name a later collider)
  int32_t layer;
  uint64_t version;
  bool trigger, reports;
  const GameObject* body;  // the entry's body as the contacts hold it
};

// A registered rigid body as the last step saw it.
struct BodySeen {
  const Rigidbody* body;
  int32_t id;
  const GameObject* object;  // null when it took no part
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

// Whether two entries may touch: one branch for the cheap tests (most
// candidates fail one of them), the bounds overlapping on every axis.
[[gnu::always_inline]] inline bool Candidate(const SweepEntry& a, const SweepEntry& b,
                                             const std::array<uint32_t, 32>& ignore) {
  return (a.trigger | b.trigger) & (a.reports | b.reports) & (a.object != b.object) &
         !((ignore[a.layer] >> b.layer) & 1u) & (a.lo[0] <= b.hi[0]) & (a.hi[0] >= b.lo[0]) & (a.lo[1] <= b.hi[1]) &
         (a.hi[1] >= b.lo[1]) & (a.lo[2] <= b.hi[2]) & (a.hi[2] >= b.lo[2]);
}

// Entries beyond which the step keeps no answers (the table grows with the square).
constexpr size_t kMaxKeptEntries = 256;

struct PhysicsPart : EngineContext::Part {
  std::vector<Collider*> colliders;   // registered while enabled on an active object
  std::vector<Rigidbody*> bodies;
  std::array<uint32_t, 32> ignore{};  // bit j of row i: layers i and j ignore each other
  Vector3 gravity{0, -9.81f, 0};
  bool queriesHitTriggers = true;
  std::vector<Contact> contacts;      // trigger pairs overlapping at the last step
  // The entries of the step that last made its pairs, and its pairs of them
  // as in `pairs`, one per contact: while the entries stay the same colliders
  // in the same order, a step's pairs match the last step's by index.
  std::vector<EntrySeen> last;
  std::array<uint32_t, 32> lastIgnore{};
  bool lastDropped = true;  // the last step forgot pairs (or there was none): make the pairs anew
  int lastAxis = -1;        // the sweep's axis then (`sweep` is in its order)
  std::vector<uint64_t> lastPairs;
  // The registered bodies as the last step saw them, and a count raised
  // whenever they differ (colliders keep their rigid body for one count).
  std::vector<BodySeen> bodiesSeen;
  uint64_t bodiesEpoch = 1;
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
  // The narrow phase of the last step that made pairs, kept for entries
  // whose shape has not changed since (Overlap depends on the two shapes
  // alone): the answers of Overlap(shape x, shape y) asked, by x * count + y
  // (0 not asked, 1 apart, 2 overlapping).
  std::vector<uint8_t> overlaps, lastOverlaps;
  std::vector<char> unchanged;
  std::vector<uint32_t> changed;    // the entries changed since the last pairs, when few
  std::vector<SweepEntry> byIndex;  // the broad phase's view of the entries, in their order
  std::vector<uint32_t> triggers;   // the entries that are triggers, in their order
  std::vector<uint32_t> all;        // 0, 1, ... count - 1
  // The trigger messages' ids as of the type registry's generation `messagesOf`
  // (an id changes only with the generation).
  uint32_t messagesOf = 0;
  uint32_t exitId = 0, enterId = 0, stayId = 0;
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

// The collider's object when a query with the mask finds the collider, else null.
GameObject* Queryable(const Collider& c, int32_t mask, bool triggers) {
  if (!c.enabled() || (c.isTrigger && !triggers)) return nullptr;
  GameObject* go = c.gameObject();
  return go && InMask(go->layer(), mask) ? go : nullptr;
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
// The body on the object itself, if any: the first in component order.
Rigidbody* BodyOn(const GameObject* go, const std::vector<BodyOf>& bodies) {
  auto it = std::lower_bound(bodies.begin(), bodies.end(), BodyOf(go, nullptr));
  if (it == bodies.end() || it->first != go) return nullptr;
  if (std::next(it) == bodies.end() || std::next(it)->first != go) return it->second;
  for (const auto& comp : go->components())  // more than one: the first in component order
    for (auto b = it; b != bodies.end() && b->first == go; ++b)
      if (b->second == comp.get()) return b->second;
  return nullptr;
}

// The placement holds the collider's transform chain (walked on past its end
// when deeper than it holds).
Rigidbody* AttachedBody(const physics::Placement& chain, const std::vector<BodyOf>& bodies) {
  if (bodies.empty()) return nullptr;
  auto up = [&chain](int k, const Transform* t) -> const Transform* {
    if (k < chain.depth()) return chain.at(k);
    return chain.complete() ? nullptr : t->parentRaw();
  };
  int k = 0;
  for (const Transform* t = chain.depth() > 0 ? chain.at(0) : nullptr; t; t = up(++k, t))
    if (Rigidbody* b = BodyOn(t->gameObject(), bodies)) return b;
  return nullptr;
}

// The same for a collider whose kept shape holds its whole chain, kept with
// it while neither the chain nor the registered bodies change.
Rigidbody* AttachedBody(const Collider& c, physics::KeptShape& k, const std::vector<BodyOf>& bodies,
                        uint64_t epoch) {
  if (k.depth < 0) return AttachedBody(physics::Placement(c.transform()), bodies);
  if (k.bodyEpoch == epoch && k.bodyPlaced == k.placed) return k.body;
  Rigidbody* found = nullptr;
  for (int d = 0; d < k.depth && !found && !bodies.empty(); ++d)
    found = BodyOn(k.chain[d].transform->gameObject(), bodies);
  k.body = found;
  k.bodyEpoch = epoch;
  k.bodyPlaced = k.placed;
  return found;
}

// Whether the sphere and a kept shape's bounds lie apart by clearly more
// than the exact test's rounding (then the exact test finds them apart too).
bool ClearlyApart(const physics::KeptShape& k, Vector3 p, float r, float probeReach) {
  if (!k.finite || k.shape.hull) return false;
  const float margin = 1e-4f * (1 + probeReach + k.reach);
  const float gx = std::max(k.lo.x - (p.x + r), (p.x - r) - k.hi.x);
  const float gy = std::max(k.lo.y - (p.y + r), (p.y - r) - k.hi.y);
  const float gz = std::max(k.lo.z - (p.z + r), (p.z - r) - k.hi.z);
  return gx > margin || gy > margin || gz > margin;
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
  // The sphere's own reach, for the bounds pre-check's margin.
  const float reach = std::max({std::fabs(position.x), std::fabs(position.y), std::fabs(position.z)}) + probe.radius;
  std::vector<Ref<Collider>> out;
  physics::PlacementCache placements;  // nothing moves while the query places the shapes
  for (Collider* c : World().colliders) {
    GameObject* go = Queryable(*c, layerMask, triggers);
    if (!go) continue;
    const physics::KeptShape& k = c->Kept(&placements, go->transform());
    if (k.shape.empty || ClearlyApart(k, position, probe.radius, reach)) continue;
    if (!physics::Overlap(probe, k.shape)) continue;
    if (out.empty()) out.reserve(16);  // most queries find a few (or none: no storage)
    out.emplace_back(c);
  }
  return out;
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int32_t layerMask,
                                            QueryTriggerInteraction q) {
  std::vector<RaycastHit> out;
  if (direction.sqrMagnitude() <= 0) return out;
  const Vector3 dir = direction.normalized();
  const bool triggers = HitsTriggers(q);
  physics::PlacementCache placements;  // nothing moves while the query places the shapes
  for (Collider* c : World().colliders) {
    if (!Queryable(*c, layerMask, triggers)) continue;
    Vector3 n;
    auto t = physics::RayCast(origin, dir, c->Kept(&placements).shape, n);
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

  // The registered bodies by object, made anew when they are not those the
  // last step saw (a destroyed one takes no part).
  auto& bodies = w.bodiesByObject;
  bool sameBodies = w.bodiesSeen.size() == w.bodies.size();
  for (size_t i = 0; sameBodies && i < w.bodies.size(); ++i) {
    const Rigidbody* b = w.bodies[i];
    const BodySeen& seen = w.bodiesSeen[i];
    sameBodies = seen.body == b && seen.id == b->GetInstanceID() && seen.object == b->gameObject();
  }
  if (!sameBodies) {
    bodies.clear();
    w.bodiesSeen.clear();
    for (Rigidbody* b : w.bodies) {
      const GameObject* go = b->IsDestroyed() ? nullptr : b->gameObject();
      w.bodiesSeen.push_back({b, b->GetInstanceID(), go});
      if (go) bodies.emplace_back(go, b);
    }
    std::sort(bodies.begin(), bodies.end());
    ++w.bodiesEpoch;
  }

  auto& entries = w.entries;
  entries.clear();
  physics::PlacementCache placements;  // nothing moves while the step places the shapes
  for (Collider* c : w.colliders) {
    if (!c->enabled()) continue;
    GameObject* go = c->gameObject();
    if (!go) continue;
    const physics::KeptShape& k = c->Kept(&placements, go->transform());
    // A collider placed at a non-finite point touches nothing (and would
    // break the ordering below).
    if (k.shape.empty || !k.finite) continue;
    Rigidbody* rb = AttachedBody(*c, c->kept_, bodies, w.bodiesEpoch);
    if (k.controller < 0) c->kept_.controller = dynamic_cast<const CharacterController*>(c) != nullptr;
    const bool reports = rb || k.controller;
    // The body's object is the collider's own unless that one is destroyed
    // (then the body side is kept, and hears nothing, as a destroyed object).
    GameObject* body = rb ? rb->gameObject() : nullptr;
    if (body == go && !go->IsDestroyed()) body = nullptr;
    entries.push_back({c, go, go->layer(), reports, body, &k});
  }

  // Whether the entries are the last step's colliders in the same order, and
  // whether also their shapes, layers and flags are: then the pairs are the
  // last step's (unless it forgot some, or the matrix changed).
  const size_t count = entries.size();
  auto& last = w.last;
  const size_t lastCount = last.size();
  bool sameColliders = lastCount == count;
  bool samePairs = sameColliders && !w.lastDropped && w.ignore == w.lastIgnore;
  bool sameBodyObjects = true;  // every entry's body object as the contacts hold it
  for (size_t i = 0; sameColliders && i < count; ++i) {
    const Entry& e = entries[i];
    EntrySeen& seen = last[i];
    sameColliders = seen.collider == e.collider && seen.id == e.collider->GetInstanceID();
    samePairs = samePairs && sameColliders && seen.version == e.kept->version && seen.layer == e.layer &&
                seen.trigger == e.collider->isTrigger && seen.reports == e.reports;
    sameBodyObjects = sameBodyObjects && seen.body == e.body;
    seen.body = e.body;  // the contacts hold it by the end of the step
  }

  if (!samePairs) {
    // Sweep over the bounds along the axis the colliders spread most on; the
    // pairs come out in registration order whichever axis it is. The sweep
    // reads a compact copy of what the broad phase needs.
    int axis = 0;
    if (!entries.empty()) {
      Vector3 lo = entries.front().kept->bounds.center, hi = lo;
      for (const Entry& e : entries)
        lo = Vector3::Min(lo, e.kept->bounds.center), hi = Vector3::Max(hi, e.kept->bounds.center);
      const Vector3 spread = hi - lo;
      axis = spread.z > spread.x ? (spread.z > spread.y ? 2 : 1) : (spread.y > spread.x ? 1 : 0);
    }
    // Ties in registration order (the bounds are finite): a strict order, so
    // any sort gives the one sequence.
    auto before = [axis](const SweepEntry& x, const SweepEntry& y) {
      return x.lo[axis] != y.lo[axis] ? x.lo[axis] < y.lo[axis] : x.index < y.index;
    };
    auto fill = [&](SweepEntry& out, uint32_t i) {
      const Entry& e = entries[i];
      const physics::KeptShape& k = *e.kept;
      out = {{k.lo.x, k.lo.y, k.lo.z}, {k.hi.x, k.hi.y, k.hi.z}, i, e.layer & 31, e.collider->isTrigger, e.reports,
             e.object};
    };
    const bool keep = count <= kMaxKeptEntries;
    auto& pairs = w.pairs;
    pairs.clear();
    // The same colliders, matrix and axis, nothing forgotten, and a few
    // entries changed (shape, layer or flags): the pairs of two unchanged
    // entries are the last ones, and each changed entry is tested against
    // every other, each pair asked in the order the sweep would ask it (the
    // kept answers of the changed entries' pairs are made anew).
    auto& still = w.unchanged;
    auto& changed = w.changed;
    changed.clear();
    bool incremental = sameColliders && keep && !w.lastDropped && w.ignore == w.lastIgnore && axis == w.lastAxis &&
                       w.lastOverlaps.size() == count * count;
    if (incremental) {
      still.assign(count, 0);
      for (size_t i = 0; i < count; ++i) {
        const Entry& e = entries[i];
        const EntrySeen& seen = last[i];
        still[i] = seen.version == e.kept->version && seen.layer == e.layer &&
                   seen.trigger == e.collider->isTrigger && seen.reports == e.reports;
        if (!still[i]) changed.push_back(static_cast<uint32_t>(i));
      }
      incremental = changed.size() * 3 <= count;
    }
    if (incremental) {
      auto& byIndex = w.byIndex;
      byIndex.resize(count);
      for (size_t i = 0; i < count; ++i) fill(byIndex[i], static_cast<uint32_t>(i));
      for (uint64_t pair : w.lastPairs)
        if (still[pair >> 32] && still[pair & 0xffffffffu]) pairs.push_back(pair);
      const size_t keptPairs = pairs.size();
      auto& table = w.lastOverlaps;
      // The kept answers of the changed entries' pairs are of other shapes:
      // all forgotten before any is made anew (with an entry's own cell,
      // which is never asked).
      for (uint32_t c : changed) {
        std::fill_n(table.begin() + static_cast<std::ptrdiff_t>(c * count), count, uint8_t{0});
        for (size_t j = 0; j < count; ++j) table[j * count + c] = 0;
      }
      // A pair needs a trigger: a changed entry that is none is tested
      // against the triggers only.
      auto& triggers = w.triggers;
      triggers.clear();
      for (uint32_t j = 0; j < count; ++j)
        if (byIndex[j].trigger) triggers.push_back(j);
      auto& all = w.all;
      if (all.size() != count) {
        all.resize(count);
        for (uint32_t j = 0; j < count; ++j) all[j] = j;
      }
      for (uint32_t c : changed) {
        const SweepEntry& a = byIndex[c];
        for (uint32_t j : a.trigger ? all : triggers) {
          if (j == c || (!still[j] && j < c)) continue;  // each pair once
          const SweepEntry& b = byIndex[j];
          // Most entries lie apart along x: that test alone first.
          if ((b.lo[0] > a.hi[0]) | (b.hi[0] < a.lo[0]) || !Candidate(a, b, w.ignore)) continue;
          const bool aFirst = before(a, b);
          const uint32_t x = aFirst ? c : j, y = aFirst ? j : c;
          const bool touching = physics::Overlap(entries[x].kept->shape, entries[y].kept->shape);
          table[x * count + y] = touching ? 2 : 1;
          if (touching) pairs.push_back(uint64_t{std::min(c, j)} << 32 | std::max(c, j));
        }
      }
      std::sort(pairs.begin() + static_cast<std::ptrdiff_t>(keptPairs), pairs.end());
      std::inplace_merge(pairs.begin(), pairs.begin() + static_cast<std::ptrdiff_t>(keptPairs), pairs.end());
    } else {
      auto& sweep = w.sweep;
      // The same colliders along the same axis: the last order, nearly sorted,
      // sorted again by insertion (a long way from sorted: sorted anew).
      bool sorted = false;
      if (sameColliders && axis == w.lastAxis && sweep.size() == count) {
        for (SweepEntry& x : sweep) fill(x, x.index);
        size_t moves = 0;
        for (size_t i = 1; i < count && moves <= 4 * count; ++i) {
          if (!before(sweep[i], sweep[i - 1])) continue;
          const SweepEntry x = sweep[i];
          size_t j = i;
          for (; j > 0 && before(x, sweep[j - 1]); --j) sweep[j] = sweep[j - 1];
          sweep[j] = x;
          moves += i - j;
        }
        sorted = moves <= 4 * count;
      }
      if (!sorted) {
        sweep.resize(count);
        for (size_t i = 0; i < count; ++i) fill(sweep[i], static_cast<uint32_t>(i));
        std::sort(sweep.begin(), sweep.end(), before);
      }
      // Which entries have the shape the same entry had at the last step that
      // made pairs (a version names one placement of one collider).
      auto& unchanged = w.unchanged;
      unchanged.assign(count, 0);
      const size_t keptCount = w.lastOverlaps.empty() ? 0 : lastCount;
      for (size_t i = 0; i < count && i < keptCount; ++i) {
        const Entry& e = entries[i];
        const EntrySeen& seen = last[i];
        unchanged[i] = seen.collider == e.collider && seen.id == e.collider->GetInstanceID() &&
                       seen.version == e.kept->version;
      }
      auto& overlaps = w.overlaps;
      overlaps.assign(keep ? count * count : 0, 0);
      auto overlap = [&](uint32_t x, uint32_t y) {
        if (!keep) return physics::Overlap(entries[x].kept->shape, entries[y].kept->shape);
        const uint8_t known = unchanged[x] && unchanged[y] ? w.lastOverlaps[x * keptCount + y] : 0;
        const bool touching = known ? known == 2 : physics::Overlap(entries[x].kept->shape, entries[y].kept->shape);
        overlaps[x * count + y] = touching ? 2 : 1;
        return touching;
      };
      for (size_t oi = 0; oi < sweep.size(); ++oi) {
        const SweepEntry& a = sweep[oi];
        const float reach = a.hi[axis];
        for (size_t oj = oi + 1; oj < sweep.size() && sweep[oj].lo[axis] <= reach; ++oj) {
          const SweepEntry& b = sweep[oj];
          if (!Candidate(a, b, w.ignore) || !overlap(a.index, b.index)) continue;
          pairs.push_back(uint64_t{std::min(a.index, b.index)} << 32 | std::max(a.index, b.index));
        }
      }
      if (keep) w.lastOverlaps.swap(overlaps);
      else w.lastOverlaps.clear();
      std::sort(pairs.begin(), pairs.end());
    }
    w.lastAxis = axis;
    last.resize(count);
    for (size_t i = 0; i < count; ++i) {
      const Entry& e = entries[i];
      last[i] = {e.collider,          e.collider->GetInstanceID(), e.layer, e.kept->version,
                 e.collider->isTrigger, e.reports,                   e.body};
    }
    w.lastIgnore = w.ignore;
  }
  // The step's pairs: this step's sweep, or the last step's list as it is.
  std::vector<uint64_t>& pairs = samePairs ? w.lastPairs : w.pairs;

  // A pair that goes on keeps its contact (and the shares it holds). The last
  // step's contacts hold their sides, so an address names one collider:
  // while the entries are the same colliders in the same order, the pairs
  // match by their entry indices (both lists sorted), and when the pairs are
  // all the same the contacts stay where they are. Otherwise pairs are the
  // same whichever side comes first (a collider enabled again registers anew,
  // after the others): they match by their sides' addresses, lower first, in
  // one merge of the two sorted key lists. The order of the messages never
  // depends on it.
  std::vector<Contact>& before = w.before;
  const ClearOnExit releaseBefore{before};
  auto& exiting = w.exiting;
  auto& entering = w.entering;
  auto& from = w.from;
  bool anyEntering = false;
  if (sameColliders && (samePairs || pairs == w.lastPairs)) {
    exiting.clear();
    entering.assign(pairs.size(), 0);
    for (size_t n = 0; !sameBodyObjects && n < pairs.size(); ++n) {
      Contact& c = w.contacts[n];
      SetBody(c.aBody, entries[pairs[n] >> 32].body);
      SetBody(c.bBody, entries[pairs[n] & 0xffffffffu].body);
    }
  } else {
    before.swap(w.contacts);
    w.contacts.clear();
    exiting.assign(before.size(), 0);
    entering.assign(pairs.size(), 1);
    from.assign(pairs.size(), kNew);
    if (sameColliders) {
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
    }
    w.contacts.reserve(pairs.size());
    for (size_t n = 0; n < pairs.size(); ++n) {
      const Entry& first = entries[pairs[n] >> 32];
      const Entry& second = entries[pairs[n] & 0xffffffffu];
      if (from[n] == kNew) {
        anyEntering = true;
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
  }
  entries.clear();

  // Exits first (in the order the pairs were made), then entries and stays
  // (in registration order). Handlers may destroy or disable colliders: a
  // pair whose side went away meanwhile hears no entry or stay, and a pair
  // that got no entry is forgotten, so that it hears no exit either.
  if (const uint32_t generation = TypeRegistry::Generation(); generation != w.messagesOf) {
    w.exitId = TypeRegistry::MessageId("OnTriggerExit");
    w.enterId = TypeRegistry::MessageId("OnTriggerEnter");
    w.stayId = TypeRegistry::MessageId("OnTriggerStay");
    w.messagesOf = generation;
  }
  const Message exit{"OnTriggerExit", w.exitId};
  const Message enter{"OnTriggerEnter", w.enterId};
  const Message stay{"OnTriggerStay", w.stayId};
  w.lastDropped = true;  // until the messages are all sent (a handler may throw)
  for (size_t i = 0; i < before.size(); ++i)
    if (exiting[i]) SendBoth(before[i], exit);
  auto& dropped = w.dropped;
  const bool anyToSend = anyEntering || stay.id != 0;
  dropped.assign(anyToSend ? w.contacts.size() : 0, 0);
  bool anyDropped = false;
  for (size_t i = 0; anyToSend && i < w.contacts.size(); ++i) {  // handlers never change the list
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
  w.lastDropped = anyDropped;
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
