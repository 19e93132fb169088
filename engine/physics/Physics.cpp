#include "engine/physics/Physics.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/base/EngineContext.h"
#include "engine/base/Exceptions.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Geometry.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TagManager.h"

namespace engine {

namespace {
struct Contact {
  Ref<Collider> a, b;
};

struct PhysicsPart : EngineContext::Part {
  std::vector<Collider*> colliders;   // registered while enabled on an active object
  std::vector<Rigidbody*> bodies;
  std::array<uint32_t, 32> ignore{};  // bit j of row i: layers i and j ignore each other
  Vector3 gravity{0, -9.81f, 0};
  bool queriesHitTriggers = true;
  std::vector<Contact> contacts;      // trigger pairs overlapping at the last step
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

bool ReportsContacts(const Collider& c) {
  return dynamic_cast<const CharacterController*>(&c) != nullptr || c.attachedRigidbody();
}

void SendBoth(const Contact& c, const char* message) {
  // Each side hears of the other; a side gone meanwhile hears nothing.
  if (GameObject* ga = c.a ? c.a->gameObject() : nullptr) ga->SendMessage(message, Variant(c.b));
  if (GameObject* gb = c.b ? c.b->gameObject() : nullptr) gb->SendMessage(message, Variant(c.a));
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
    if (!t || *t > maxDistance) continue;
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

  // The trigger pairs that overlap now, in registration order.
  std::vector<Contact> now;
  const auto& cs = w.colliders;
  for (size_t i = 0; i < cs.size(); ++i) {
    Collider* a = cs[i];
    if (!a->enabled()) continue;
    for (size_t j = i + 1; j < cs.size(); ++j) {
      Collider* b = cs[j];
      if (!b->enabled() || !(a->isTrigger || b->isTrigger)) continue;
      GameObject* ga = a->gameObject();
      GameObject* gb = b->gameObject();
      if (!ga || !gb || ga == gb || GetIgnoreLayerCollision(ga->layer(), gb->layer())) continue;
      if (!ReportsContacts(*a) && !ReportsContacts(*b)) continue;
      const auto sa = a->worldShape(), sb = b->worldShape();
      if (!physics::ShapeBounds(sa).Intersects(physics::ShapeBounds(sb)) || !physics::Overlap(sa, sb)) continue;
      now.push_back({Ref<Collider>(a), Ref<Collider>(b)});
    }
  }
  auto same = [](const Contact& x, const Contact& y) { return x.a == y.a && x.b == y.b; };
  std::vector<Contact> before = std::move(w.contacts);
  w.contacts = now;
  for (auto& c : before)
    if (std::none_of(now.begin(), now.end(), [&](const Contact& n) { return same(n, c); })) SendBoth(c, "OnTriggerExit");
  for (auto& c : now)
    if (std::none_of(before.begin(), before.end(), [&](const Contact& b) { return same(b, c); })) SendBoth(c, "OnTriggerEnter");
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
