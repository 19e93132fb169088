/*
 * Keeps a row of like-named child obstacles, evenly spaced and centred, by cloning a template
 * child. OnEnable finds or makes the template and has to come first, as Adjust does nothing
 * without one. Step then settles the count and the spacing; the cur values hold what was last
 * applied, so a step with no change leaves the row alone.
 */
#include "ai/MultiObstacleHelper.h"

#include <vector>

#include "core/log/ClientLogger.h"
#include "engine/math/Quaternion.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Transform.h"

namespace OmbrelClient::Character {

namespace {

engine::Ref<engine::Transform> ChildNamed(engine::Transform* parent, const std::string& name) {
  for (int i = 0; i < parent->childCount(); ++i) {
    auto c = parent->GetChild(i);
    if (c && c->gameObject()->name() == name) return c;
  }
  return nullptr;
}

}  // namespace

void MultiObstacleHelper::OnEnable() {
  template_ = ChildNamed(transform(), sub_obstacle_name);
  if (!template_) {
    auto go = engine::GameObject::Create(sub_obstacle_name);
    go->transform()->SetParent(transform(), false);
    template_ = go->transformRef();
  }
  row_ = template_->parent();
  auto obstacle = template_->gameObject()->GetComponent<engine::NavMeshObstacle>();
  if (!obstacle) obstacle = template_->gameObject()->AddComponent<engine::NavMeshObstacle>();
  obstacle->carving = true;
}

void MultiObstacleHelper::OnDisable() { ClientLogger::Info("MultiObstacleHelper : OnDisable!!"); }

void MultiObstacleHelper::Step() {
  // A count of zero or less is no request: the current count stays.
  if (Num <= 0) Num = curNum;
  Adjust();
}

void MultiObstacleHelper::Adjust() {
  if (!template_) return;
  const bool changed = AdjustNum();
  AdjustInterval(axis, changed);
}

bool MultiObstacleHelper::AdjustNum() {
  // A new axis alone makes or removes no copies, but the result is still true, so that the row is
  // laid out again.
  if (Num == curNum && axis == curAxis) return false;
  if (template_) row_ = template_->parent();
  if (Num > curNum && template_) {
    for (int32_t i = curNum; i < Num; ++i) {
      auto copy = engine::Instantiate(template_->gameObjectRef(), row_.raw());
      copy->set_name(sub_obstacle_name);
      engine::Transform* t = copy->transform();
      t->set_localPosition(engine::Vector3(0, 0, 0));
      t->set_localScale(engine::Vector3(1, 1, 1));
      t->set_localRotation(engine::Quaternion::identity);
    }
  } else if (Num < curNum && row_) {
    // Gathered before the first is destroyed, since each removal shifts the indexes of the
    // children behind it.
    std::vector<engine::Ref<engine::Transform>> doomed;
    for (int i = 0; i < curNum - Num && i < row_->childCount(); ++i) doomed.push_back(row_->GetChild(i));
    for (const auto& t : doomed)
      if (t) engine::DestroyImmediate(t->gameObjectRef());
    // The template went with the front of the row: the first remaining copy takes its place.
    if (!template_ && row_->childCount() > 0) template_ = row_->GetChild(0);
  }
  curNum = Num;
  curAxis = axis;
  return true;
}

void MultiObstacleHelper::AdjustInterval(Axis along, bool changed) {
  if (!changed && curInterval == Interval) return;
  if (!row_) return;
  const int32_t half = Num / 2;
  const bool odd = Num % 2 != 0;
  const int index = static_cast<int>(along);
  for (int k = 0; k < row_->childCount(); ++k) {
    auto child = row_->GetChild(k);
    engine::Vector3 p = child->localPosition();
    // Centres the row on 0. With Interval 2, three children get -2, 0 and 2; four get offsets of
    // -1.5, -0.5, 0.5 and 1.5, so -3, -1, 1 and 3.
    const float offset = odd ? static_cast<float>(k - half) : static_cast<float>(k - half) + 0.5f;
    (index == 0 ? p.x : index == 1 ? p.y : p.z) = offset * Interval;
    child->set_localPosition(p);
  }
  curInterval = Interval;
}

}  // namespace OmbrelClient::Character
