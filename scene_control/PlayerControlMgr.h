#pragma once
// PlayerControlMgr: the local player's controlled hero and selected target,
// one per client (Singleton). Units, status effects and skills ask it who the
// controlled hero is; the battle's map clear resets it. Both are held as
// references that read as none once their unit's object is destroyed. Main
// thread only; nothing fails.
#include "core/context/Singleton.h"
#include "engine/base/Ref.h"

namespace OmbrelClient::Character {

class Entity;

class PlayerControlMgr : public Singleton<PlayerControlMgr> {
 public:
  void SingletonCreate() override {}
  void SingletonDestroy() override {}

  engine::Ref<Entity> SelectedTarget;

  // The controlled hero; none before one is set, after a reset to none and
  // once its object is gone.
  engine::Ref<Entity> GetPlayer() const { return mPlayer; }
  // True without a controlled hero or when it is not alive.
  bool isPlayerDeath() const;
  // Sets the controlled hero without marking, camera or message.
  void ResetPlayer(const engine::Ref<Entity>& player) { mPlayer = player; }
  // Makes a living unit other than the current one the controlled hero: the
  // previous one a plain hero again, the new one the player unit (tag
  // "Player", screen control), followed by the battle camera unless the
  // battle is auto-only, combat role Center, Entity_Host_Changed with its
  // unit id. A unit that was not the player before also gets its control and
  // input locked and switches the battle to automatic play (Battle_Action_AUTO
  // or, when the preference cannot be kept, Battle_Action_AUTO_Close, then
  // UI_Guide_ShowAutoManual false). Null, a dead unit or the current one: nothing.
  void ChangePlayer(const engine::Ref<Entity>& unit, bool moveCameraAtOnce);
  // Forgets the selected target without unmarking it.
  void CleanSelectTag() { SelectedTarget = nullptr; }

 private:
  engine::Ref<Entity> mPlayer;
};

}  // namespace OmbrelClient::Character
