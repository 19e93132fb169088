#pragma once
// The physics world of the current engine: the registered colliders, the
// collision matrix of layers, queries on layer masks and the physics step.
//
// The collision matrix comes from the content's "physics.json" (pairs of layer
// names that ignore each other: {"ignore": [["Unit", "Unit"], ...]}); every
// other pair collides. Queries (OverlapSphere, Raycast) take a mask of layers
// and find trigger colliders too unless asked not to; controller moves use
// the matrix between the controller's layer and each collider's.
//
// The step (the frame loop's physics phase, once per fixed step) applies the
// kinematic bodies' pending moves, places every active collider once, then
// finds the overlapping pairs of which at least one is a trigger and at least
// one has a rigid body or is a character controller, on layers that collide.
// It sends the named messages, no receiver required, "OnTriggerExit" for the
// pairs that ended (a collider disabled, deactivated or destroyed ends its
// pairs; only the side still there hears it), then "OnTriggerEnter" for new
// pairs and "OnTriggerStay" for pairs that go on, in the order the colliders
// registered. Each side hears of the other collider on the collider's object
// and, when its rigid body sits on another object (a parent), there too. A
// handler may destroy or disable colliders, bodies and objects: messages for
// a side gone meanwhile are not sent, and a pair that lost a side before its
// entry was heard is forgotten (no exit follows). Volumes that appear
// overlapping, or units that appear inside one, enter at the next step.
// Main thread only; NoEngineException without an engine.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

struct RaycastHit {
  Vector3 point;
  Vector3 normal;
  float distance = 0;
  Ref<Collider> collider;
};

class Physics {
 public:
  static constexpr int32_t kAllLayers = -1;
  static Vector3 gravity();
  static void set_gravity(Vector3 g);
  // Whether queries find triggers when asked with UseGlobal (default true).
  static bool queriesHitTriggers();
  static void set_queriesHitTriggers(bool value);

  static void IgnoreLayerCollision(int32_t layer1, int32_t layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int32_t layer1, int32_t layer2);
  // Reads the matrix from a physics settings file; a missing file leaves every
  // pair colliding. FormatException for a malformed file or an unknown layer name.
  static void LoadSettings(const std::string& file);

  // The active colliders touching the sphere, in registration order.
  static std::vector<Ref<Collider>> OverlapSphere(Vector3 position, float radius, int32_t layerMask = kAllLayers,
                                                  QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  // The nearest hit along the ray within maxDistance; false when none.
  static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = 1e30f,
                      int32_t layerMask = kAllLayers, QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance = 1e30f,
                                            int32_t layerMask = kAllLayers,
                                            QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);

  // The physics step (the engine's physics phase).
  static void Step();

  // The world's registered colliders (engine use: Collider, CharacterController).
  static const std::vector<Collider*>& Registered();

 private:
  friend class Collider;
  friend class Rigidbody;
  static void Register(Collider& c);
  static void Unregister(Collider& c);
  static void Register(Rigidbody& b);
  static void Unregister(Rigidbody& b);
};

}  // namespace engine
