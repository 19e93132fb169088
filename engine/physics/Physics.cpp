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
  Ref<GameObject> body;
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

struct PhysicsPart : EngineContext::Part {
  std::vector<Collider*> colliders;   // registered while enabled on an active object
  std::vector<Rigidbody*> bodies;
  std::array<uint32_t, 32> ignore{};  // bit j of row i: layers i and j ignore each other
  Vector3 gravity{0, -9.81f, 0};
  bool queriesHitTriggers = true;
  std::vector<Contact> contacts;      // trigger pairs overlapping at the last step
  // Their sides' addresses, lower first, sorted: which pairs are old at the next step.
  std::vector<ContactKey> contactKeys;
  // The step's working lists, kept between steps for their storage.
  std::vector<Entry> entries;
  std::vector<SweepEntry> sweep;
  std::vector<std::pair<uint32_t, uint32_t>> pairs;
  std::vector<std::pair<const GameObject*, Rigidbody*>> bodiesByObject;
};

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
Rigidbody* AttachedBody(const Collider& c, const std::vector<BodyOf>& bodies) {
  if (bodies.empty()) return nullptr;
  for (const Transform* t = c.transform(); t; t = t->parentRaw()) {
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

void Physics::Step() {
  auto& w = World();
  for (Rigidbody* b : std::vector<Rigidbody*>(w.bodies))
    if (b->isKinematic) b->ApplyPendingMove();

  auto& entries = w.entries;
  entries.clear();
  auto& bodies = w.bodiesByObject;
  bodies.clear();
  for (Rigidbody* b : w.bodies)
    if (!b->IsDestroyed())
      if (const GameObject* go = b->gameObject()) bodies.emplace_back(go, b);
  std::sort(bodies.begin(), bodies.end());
  for (Collider* c : w.colliders) {
    if (!c->enabled()) continue;
    GameObject* go = c->gameObject();
    if (!go) continue;
    physics::WorldShape shape = c->worldShape();
    if (shape.empty) continue;
    const Bounds bounds = physics::ShapeBounds(shape);
    // A collider placed at a non-finite point touches nothing (and would
    // break the ordering below).
    const Vector3 lo = bounds.min(), hi = bounds.max();
    if (!std::isfinite(lo.x + lo.y + lo.z + hi.x + hi.y + hi.z)) continue;
    Rigidbody* rb = AttachedBody(*c, bodies);
    const bool reports = rb || dynamic_cast<const CharacterController*>(c) != nullptr;
    Ref<GameObject> body = rb ? rb->gameObjectRef() : Ref<GameObject>();
    if (body.get() == go) body = Ref<GameObject>();
    entries.push_back({c, go, go->layer(), reports, std::move(body), std::move(shape), bounds});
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
  std::stable_sort(sweep.begin(), sweep.end(), [axis](const SweepEntry& x, const SweepEntry& y) {
    return x.lo[axis] < y.lo[axis];
  });
  auto& pairs = w.pairs;
  pairs.clear();
  for (size_t oi = 0; oi < sweep.size(); ++oi) {
    const SweepEntry& a = sweep[oi];
    const float reach = a.hi[axis];
    for (size_t oj = oi + 1; oj < sweep.size() && sweep[oj].lo[axis] <= reach; ++oj) {
      const SweepEntry& b = sweep[oj];
      if (!(a.trigger || b.trigger) || !(a.reports || b.reports)) continue;
      if (a.object == b.object) continue;
      if ((w.ignore[a.layer] >> b.layer) & 1u) continue;
      if (!(a.lo[0] <= b.hi[0] && a.hi[0] >= b.lo[0] && a.lo[1] <= b.hi[1] && a.hi[1] >= b.lo[1] &&
            a.lo[2] <= b.hi[2] && a.hi[2] >= b.lo[2]))
        continue;
      if (!physics::Overlap(entries[a.index].shape, entries[b.index].shape)) continue;
      pairs.emplace_back(std::min(a.index, b.index), std::max(a.index, b.index));
    }
  }
  std::sort(pairs.begin(), pairs.end());
  std::vector<Contact> now;
  now.reserve(pairs.size());
  for (auto [i, j] : pairs)
    now.push_back({Ref<Collider>(entries[i].collider), Ref<Collider>(entries[j].collider), entries[i].body,
                   entries[j].body});
  entries.clear();  // keeps no object alive between steps

  // Pairs are the same whichever side comes first (a collider enabled again
  // registers anew, after the others): the last step's pairs and this step's
  // are matched by their sides' addresses, lower first, in one merge of the
  // two sorted key lists (the order of the messages never depends on it).
  auto key = [](const Contact& c) {
    const Object* x = c.a.raw();
    const Object* y = c.b.raw();
    return x < y ? ContactKey{x, y, 0} : ContactKey{y, x, 0};
  };
  std::vector<Contact> before = std::move(w.contacts);
  const std::vector<ContactKey> had = std::move(w.contactKeys);
  std::vector<ContactKey> has;
  has.reserve(now.size());
  for (size_t i = 0; i < now.size(); ++i) {
    has.push_back(key(now[i]));
    has.back().index = static_cast<uint32_t>(i);
  }
  std::sort(has.begin(), has.end());
  std::vector<char> exiting(before.size(), 0), entering(now.size(), 1);
  for (size_t i = 0, j = 0; i < had.size() || j < has.size();) {
    if (j == has.size() || (i < had.size() && had[i].Less(has[j]))) {
      exiting[had[i++].index] = 1;
    } else if (i == had.size() || has[j].Less(had[i])) {
      ++j;
    } else {
      entering[has[j++].index] = 0;
      ++i;
    }
  }
  w.contacts = std::move(now);

  // Exits first (in the order the pairs were made), then entries and stays
  // (in registration order). Handlers may destroy or disable colliders: a
  // pair whose side went away meanwhile hears no entry or stay, and a pair
  // that got no entry is forgotten, so that it hears no exit either.
  const Message exit{"OnTriggerExit", TypeRegistry::MessageId("OnTriggerExit")};
  const Message enter{"OnTriggerEnter", TypeRegistry::MessageId("OnTriggerEnter")};
  const Message stay{"OnTriggerStay", TypeRegistry::MessageId("OnTriggerStay")};
  for (size_t i = 0; i < before.size(); ++i)
    if (exiting[i]) SendBoth(before[i], exit);
  std::vector<char> dropped(w.contacts.size(), 0);
  bool anyDropped = false;
  for (size_t i = 0; i < w.contacts.size(); ++i) {  // handlers never change the list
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
    // Indices shift past each dropped pair.
    std::vector<uint32_t> moved(w.contacts.size());
    uint32_t kept = 0;
    for (size_t i = 0; i < w.contacts.size(); ++i) {
      moved[i] = kept;
      if (!dropped[i]) w.contacts[kept++] = std::move(w.contacts[i]);
    }
    w.contacts.resize(kept);
    std::erase_if(has, [&](const ContactKey& k) { return dropped[k.index] != 0; });
    for (auto& k : has) k.index = moved[k.index];
  }
  w.contactKeys = std::move(has);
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
