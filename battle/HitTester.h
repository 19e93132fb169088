#pragma once
// HitTester: the base of the testers that report objects entering (hit in),
// leaving (hit out) and crossing an area. With a group it reports only to the
// group; otherwise to its detector and then to its own callbacks, each
// skipped when missing. Without a group or detector from the scene data, the
// first HitDetector on its object or its ancestors becomes its detector when
// it wakes. Main thread only.
#include "core/bases/MobaMono.h"
#include "engine/base/Delegate.h"
#include "engine/base/Ref.h"

namespace engine {
class GameObject;
}
class HitDetector;
class HitGroup;

class HitTester : public MobaMono {
 public:
  using ObjFunc = engine::Delegate<void(const engine::Ref<engine::GameObject>&)>;

  engine::Ref<HitGroup> _hitGroup;
  engine::Ref<HitDetector> _hitDetector;

  void Awake() final { OnWake(); }
  // The wake step of the kinds.
  virtual void OnWake();

  void triggerHitIn(const engine::Ref<engine::GameObject>& go);
  void triggerHitOut(const engine::Ref<engine::GameObject>& go);
  void triggerCross(const engine::Ref<engine::GameObject>& go);

  void set_hitDetector(const engine::Ref<HitDetector>& d) { _hitDetector = d; }
  void set_hit(ObjFunc f) { hit_ = std::move(f); }
  void set_hitIn(ObjFunc f) { hitIn_ = std::move(f); }
  void set_hitOut(ObjFunc f) { hitOut_ = std::move(f); }
  const ObjFunc& hitIn() const { return hitIn_; }
  const ObjFunc& hitOut() const { return hitOut_; }

 private:
  ObjFunc hit_, hitIn_, hitOut_;
};
