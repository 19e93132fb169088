/*
 * Awake caches the transforms and asks the window root for its UI camera; LateUpdate then carries
 * the marker's place from one camera to the other by way of a screen point.
 */
#include "ui/QuillonBaseHud.h"

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UICamera.h"
#include "ui/ViewRoot.h"

void QuillonHudTarget::Awake() { cacheTransform = engine::Ref<engine::Transform>(transform()); }

void QuillonBaseHud::Awake() {
  cacheTransform = engine::Ref<engine::Transform>(transform());
  auto root = OmbrelClient::Framework::ViewRoot::Instance();
  // Without a root, uiCamera keeps the value it was given from outside.
  if (root && root->uiCamera) uiCamera = root->uiCamera->gameObject()->GetComponent<engine::Camera>();
}

void QuillonBaseHud::LateUpdate() {
  if (!target || !target->cacheTransform || !modelCamera || !uiCamera) return;
  const auto screen =
      modelCamera->WorldToScreenPoint(target->cacheTransform->position() + engine::Vector3(offset.x, offset.y, 0));
  const auto world = uiCamera->ScreenToWorldPoint(screen);
  cacheTransform->set_position(engine::Vector3(world.x, world.y, 0));
}
