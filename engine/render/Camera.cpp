#include "engine/render/Camera.h"

#include <cmath>

#include "engine/math/Quaternion.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

Vector3 Camera::WorldToScreenPoint(const Vector3& position) const {
  const Transform* t = transform();
  // The point in the camera's frame: x right, y up, z forward (scale ignored).
  const Vector3 local = Quaternion::Inverse(t->rotation()) * (position - t->position());
  const float halfHeight = std::tan(fieldOfView * 0.5f * 3.14159265358979f / 180.0f);
  const float ndcX = local.x / (local.z * halfHeight * aspect());
  const float ndcY = local.y / (local.z * halfHeight);
  return Vector3((ndcX * 0.5f + 0.5f) * static_cast<float>(pixelWidth()),
                 (ndcY * 0.5f + 0.5f) * static_cast<float>(pixelHeight()), local.z);
}

Ref<Camera> Camera::main() {
  for (auto& go : GameObject::FindGameObjectsWithTag("MainCamera")) {
    auto cam = go->GetComponent<Camera>();
    if (cam && cam->enabled()) return cam;
  }
  return Ref<Camera>();
}

}  // namespace engine
