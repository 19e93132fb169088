#pragma once
// PlayerControlMgr: the local player's controlled hero and selected target,
// one per client (Singleton). Units, status effects and skills ask it who the
// controlled hero is; the battle's map clear resets it. Both are held as
// references that read as none once their unit's object is destroyed. Main
// thread only; nothing fails.
#include <cstdint>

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
  // The registered unit with that unique id, through the above; nothing for an unknown id.
  void ChangePlayer(int32_t uid);
  // Control to the next living hero of the player's side after the
  // controlled one (wrapping round, the controlled one last; the first
  // candidate when none lives); a lone hero is taken as it is.
  void ChangeNextPlayer();
  void RegisterMsgHandler() {}
  void UnRegisterMsgHandler() {}
  // Announces the target (Battle_Action_SetTarget with its unique id, none
  // for null); then, unless it is null, dead, or already selected and the
  // call is not manual, moves the target mark to it and selects it.
  void SetSelectedTarget(const engine::Ref<Entity>& target, bool isManual);
  // Forgets the selected target without unmarking it.
  void CleanSelectTag() { SelectedTarget = nullptr; }

 private:
  engine::Ref<Entity> mPlayer;
};

}  // namespace OmbrelClient::Character
