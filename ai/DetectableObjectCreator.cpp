/*
 * Gives an obstacle a DetectableObject whose radius is measured from its solid colliders, then
 * removes itself, as its work is done once Awake has run.
 */
#include "ai/DetectableObjectCreator.h"

#include <algorithm>
#include <cmath>

#include "core/log/ClientLogger.h"
#include "core/text/CommonUtils.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/steer/DetectableObject.h"

namespace OmbrelClient::AI {

void DetectableObjectCreator::Awake() {
  CreateDetectableObject();
  Utils::CommonUtils::DestroyObject(engine::Ref<engine::Object>(static_cast<engine::Object*>(this)));
}

void DetectableObjectCreator::CreateDetectableObject() {
  auto* go = gameObject();
  if (!go) {
    ClientLogger::Error("Obstacle " + name() + " has no colliders");
    return;
  }
  const auto colliders = go->GetComponentsInChildren<engine::Collider>(true);
  const engine::Vector3 origin = transform()->position();
  float r = 0;
  for (const auto& c : colliders) {
    // Triggers do not add to the size; with no other collider the radius stays 0 and the component
    // is still added.
    if (c->isTrigger) continue;
    const auto b = c->bounds();
    const float e = std::max({b.extents.x, b.extents.y, b.extents.z});
    const float d = engine::Vector3::Distance(origin, b.center);
    r = std::max(r, e + d);
  }
  const engine::Vector3 scale = transform()->lossyScale();
  const float s = std::max({scale.x, scale.y, scale.z});
  auto detectable = go->AddComponent<engine::steer::DetectableObject>();
  detectable->center = engine::Vector3();
  // Turns the world size into a local one: 6 at a largest scale of 2 gives 3. A zero scale skips
  // the division.
  detectable->radius = s != 0 ? r / s : r;
}

}  // namespace OmbrelClient::AI
