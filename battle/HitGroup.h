#pragma once
// HitGroup: gathers the reports of several testers so that its detector hears
// of each object once: in once, out once and only after in, crossed once.
// Disabling the group (or its object) forgets all three, so every object can
// be reported again. Its detector is the scene data's, or else the first
// HitDetector on its object or its ancestors when it wakes; without one the
// group only records. Main thread only.
#include <unordered_set>

#include "core/bases/MobaMono.h"
#include "engine/base/Ref.h"

namespace engine {
class GameObject;
}
class HitDetector;

class HitGroup : public MobaMono {
 public:
  using ObjSet = std::unordered_set<engine::Ref<engine::GameObject>>;
  engine::Ref<HitDetector> _hitDetector;
  ObjSet _crossedObjs, _hitInObjs, _hitOutObjs;

  void Awake() override;
  void OnDisable() override;

  void triggerHitIn(const engine::Ref<engine::GameObject>& go);
  void triggerHitOut(const engine::Ref<engine::GameObject>& go);
  void triggerCrossFunc(const engine::Ref<engine::GameObject>& go);
};
