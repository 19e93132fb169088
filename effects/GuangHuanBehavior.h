#pragma once
// GuangHuanBehavior: the aura on its action's node under the owner unit. Its
// area tester (a RadiusTester of the record's range radius for shape 0, a
// RectTester of width param5 and depth param6 for shape 1, none otherwise)
// reports units entering and leaving; an admitted unit (a character target
// of the record's tag and camp, alive, not listed yet, within maxNum) gets
// the record's data changes, effects, attached high effects and buffs, and
// for each one the owner gets its own attached high effects; a unit that
// leaves gives them back (not when param2 is 1), revertible data changes
// included. The aura ends when param1 seconds have passed (param1 > 0),
// when its owner is gone or dead, at the frame after the first admission
// when param3 is 1 (which also removes the owner), or when its node is
// disabled or destroyed; every end releases the listed units, takes the
// owner's own attached high effects back, calls OnGuangHuanEnd (once) and
// destroys the node. Data changes and attached effects are decided only when
// the owner is simulated here. Made and initialised by GuangHuanAction; main
// thread only. An invalid id destroys the node at once.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "core/bases/MobaMono.h"
#include "engine/base/Ref.h"
#include "units/EntityList.h"

namespace engine {
class GameObject;
}
namespace OmbrelClient::Core::Model {
class HighEffectData;
}
namespace OmbrelClient::Tasks {
class CoroutineManager;
}

namespace OmbrelClient::Character {

class BaseAction;

class GuangHuanBehavior : public MobaMono {
 public:
  using Unit = engine::Ref<Entity>;

  Unit parent;  // the summoner for the camp test; never set here
  Unit self;    // the owner
  bool isActive = false;
  std::shared_ptr<Core::Model::HighEffectData> data;
  std::function<void()> OnGuangHuanEnd;
  float curTime = 0;
  EntityList active_targets;
  std::map<int32_t, std::shared_ptr<BaseAction>> mPlayEffectActions;  // by unique_id
  std::shared_ptr<Tasks::CoroutineManager> mCoroutineManager;
  bool isDestroying = false;

  float exist_time() const;
  bool keep_effect() const;
  bool destroy_flag() const;
  int32_t guangHuanType() const;
  float extraParam1() const;
  float extraParam2() const;

  void Init(const std::string& higheffId, int32_t skill_level, const Unit& owner);
  void hitIn(const engine::Ref<engine::GameObject>& obj);
  void hitOut(const engine::Ref<engine::GameObject>& obj);
  void AddEffects(const Unit& unit);
  void RemoveEffects(const Unit& unit, bool removeFromList);
  void RemoveAllEffects();
  void RevertSelfAttachEffect();

  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  bool OwnerIsMaster() const;
  bool Admits(const engine::Ref<engine::GameObject>& obj) const;
  void End();
  void AssignShape();
  bool ended_ = false;
};

}  // namespace OmbrelClient::Character
