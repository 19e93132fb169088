#pragma once
// The movement scripts of two heroes' skill effects, which shove the units
// they sweep over out of the effect's path. A trigger part (child object with
// a trigger box) offers each unit that enters it while the part is young to
// the counting behaviour of its parent; the counting behaviour keeps the
// first part that caught each unit, and once DelayTime has passed since the
// batch's first catch it moves every caught unit's object sideways (right of
// the part's forward when the unit is on that side or straight ahead, else
// left) by half the part's width x (1 - |side|) plus half the unit's
// controller radius, then starts a new batch. The home base and objects
// without a unit are never moved; the first kind also skips units behind the
// head piece of an obstacle line. The kinds differ only in their constants.
// Main thread only.
#include <utility>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

namespace OmbrelClient::Skills {

class SkillMoveCount : public engine::Behaviour {
 public:
  float DelayTime = 0;
  float mTimeElapsed = 0;
  bool mTimeElaspedOpen = false;
  // Caught unit object -> the part object that caught it, in catch order.
  std::vector<std::pair<engine::Ref<engine::GameObject>, engine::Ref<engine::GameObject>>> mMoveEntityMap;

  void Start() override;
  void Update() override;
  void AddCollider(const engine::Ref<engine::GameObject>& EntityObj, const engine::Ref<engine::GameObject>& colObj);

 protected:
  explicit SkillMoveCount(float delay, bool behindFilter) : DelayTime(delay), behindFilter_(behindFilter) {}

 private:
  bool behindFilter_;
};

class ShenNiuSkill01MoveCount : public SkillMoveCount {
 public:
  ShenNiuSkill01MoveCount() : SkillMoveCount(0.5f, true) {}
};

class DeMaSkill04MoveCount : public SkillMoveCount {
 public:
  DeMaSkill04MoveCount() : SkillMoveCount(0.01f, false) {}
};

template <class Count, int WindowMs, bool ResetOnSwitch>
class SkillMoveUnit : public engine::Behaviour {
 public:
  float mLiveTime = 0;

  void Start() override { mLiveTime = 0; }
  void Update() override;
  void OnEnable() override {
    if (ResetOnSwitch) mLiveTime = 0;
  }
  void OnDisable() override {
    if (ResetOnSwitch) mLiveTime = 0;
  }
  void OnTriggerEnter(const engine::Ref<engine::Collider>& other);
};

using ShenNiuSkill01MoveUnit = SkillMoveUnit<ShenNiuSkill01MoveCount, 500, false>;
using DeMaSkill04MoveUnit = SkillMoveUnit<DeMaSkill04MoveCount, 200, true>;

}  // namespace OmbrelClient::Skills
