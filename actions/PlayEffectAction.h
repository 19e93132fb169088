#pragma once
// PlayEffectAction: shows the particle effect of one perform record. It makes
// an effect node, spawns the record's effect template into it, places the
// node by the record's position type (once at a bone, attached to a bone, at
// the given point, or following the unit in 0.033 s steps), waits the
// record's effect delay, shows the node, starts the effect's sound unless
// the sound limit holds it back, optionally hides or dissolves the unit's
// body, and ends after the record's effect time (an effect object with no
// effect time stays until its owner, its unit's stop, a stop or an
// interruption ends it). Made only by ActionManager::PlayEffect, which sets
// the fields and plays it at once.
//
// The action joins its unit's effect list when it plays and leaves it when
// it is destroyed. An interruption of the unit's skill (Entity_Skill_
// Interrupted) destroys the effect while it still waits its delay and its
// perform is among that skill's start actions. Stop fades: the action is
// destroyed after the record's particle close time (0.2 s when that is 0).
// Destroying it despawns the effect object and node and starts the record's
// end perform on the same unit. Main thread only; nothing is reported (an
// effect template that does not load is logged by the map's spawner).
#include <cstdint>
#include <memory>
#include <string>

#include "actions/BaseAction.h"
#include "core/bus/MobaMessage.h"
#include "engine/base/Ref.h"
#include "engine/math/Vector3.h"

class HitDetector;

namespace engine {
class Transform;
}
namespace OmbrelClient::Tasks {
class Task;
}

namespace OmbrelClient::Character {

class DamageAction;
class EffectPlayer;

class PlayEffectAction : public BaseAction {
 public:
  using DataPtr = std::shared_ptr<Core::Model::PerformData>;

  PlayEffectAction() = default;
  explicit PlayEffectAction(const engine::Ref<engine::GameObject>& ignored) : BaseAction(ignored) {}

  std::string performId;
  engine::Vector3 effectPosition;  // the point of DragPos; zero when the factory got none
  engine::Vector3 effectRoation;   // Euler angles (degrees) of DragPos; zero when none
  bool isPlayed = false;           // the delay has passed and the effect shows
  DataPtr data;
  engine::Ref<engine::Transform> effectTrans;
  engine::Ref<EffectPlayer> mEffectPlayer;
  std::shared_ptr<BaseAction> damageAction;  // the damage volume using the effect's own collider
  std::shared_ptr<Tasks::Task> FollowTargetTask;
  engine::Ref<HitDetector> hitDetector;

  // The sound limit's switch, enemy threshold and random range, shared by
  // every effect of the client (read from Lua: see IsTriggerPlaySoundLimit).
  static bool& m_isAtiveSoundLimit();
  static int32_t& m_CountEnemyLimit();
  static int32_t& m_MaxRandomLimit();
  // "PlaySoundLimit.IsActive" as a bool, read again on every call.
  static bool IsAtiveSoundLimit();
  // "PlaySoundLimit.CountEnemy" / "PlaySoundLimit.MaxRandom" truncated to an
  // int, read on first use and kept while not 0.
  static int32_t CountEnemyLimit();
  static int32_t MaxRandomLimit();

  const DataPtr& Data() const { return data; }
  void set_Data(DataPtr d) { data = std::move(d); }
  const engine::Ref<engine::Transform>& GetEffectTrans() const { return effectTrans; }
  bool IsHaveParticleCloseTime() const;
  void AttachDamageAction(const std::shared_ptr<BaseAction>& action) { damageAction = action; }

  void OnCreate() override;
  void OnPlay() override;
  // A stop fades; the stop that destroying runs first does not (the
  // teardown would end the fade before its first step).
  void OnStop() override {
    if (!isEnding()) Fade();
  }
  void OnDestroy() override;
  void OnRecordStart() override {}
  // Plays the record's end perform on the same unit (unless switched off).
  virtual void ShowDestroyEffect();
  // Whether destroying the action starts the end perform; the unit's effect
  // list switches it off for effects that join its destroy pass.
  void SetShowDestroyEffect(bool on) { showDestroyEffect_ = on; }

  // Starts the fade: destroyed after the particle close time (0.2 s without).
  void Fade();
  // "Play" to the effect object when it is active and the limit allows.
  void PlaySound();
  // True when the limit is on, more enemies are spawned than the threshold,
  // the unit is the player's hero and a draw in [0, MaxRandomLimit) is not 0.
  bool IsTriggerPlaySoundLimit();
  engine::Ref<engine::Transform> SpawnEffect(const std::string& effectId, engine::Transform* root);
  void DespawnEffect(const engine::Ref<engine::Transform>& t);
  void UpdatePosition();
  void TryHideSelf();
  void TryDissolve();
  void TryRemoveSelf();
  // With an attached damage action: the first hit detector below the node
  // reports its entries and exits to the damage action's volume.
  void AttachSelfCollider();
  void _AttachSelfCollider(const engine::Ref<HitDetector>& detector, const std::shared_ptr<DamageAction>& damage);

 private:
  void doAction();
  void OnInterrupted(const std::shared_ptr<Message::MobaMessage>& msg);
  Message::MobaMessageFunc interruptListener_;
  bool listening_ = false;
  bool showDestroyEffect_ = true;
};

}  // namespace OmbrelClient::Character
