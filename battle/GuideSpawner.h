#pragma once
// GuideSpawner: the spawner of tutorial battles, which the game state machine
// adds instead of a GameSpawner when BattleInfo.isGuide is set. It spawns,
// preloads and handles the battle's messages (the same 22 listeners) as the
// battle spawner does, but it does not follow the game state: its per-frame
// step does nothing, so it never schedules the victory check and never stops
// or ends spawning on game over or exit. A tutorial battle ends from outside:
// Battle_Fail, Battle_Action_GameEnd or the game state's exit; spawning ends
// when its object is disabled or destroyed. Main thread only.
#include "battle/GameSpawner.h"

namespace OmbrelClient::Battle {

class GuideSpawner : public GameSpawner {
 public:
  // Nothing: the tutorial's end comes from outside the spawner.
  void UpdateSpawn() override {}
  // Opens the Lua views "HeroView" and "SkillView", then sends Battle_GameStartUI.
  void OpenViews() override;
  // Closes "HeroView", "SkillView" and "BattleEffectView".
  void CloseViews() override;
  void RegisterMsgHandler() override { GameSpawner::RegisterMsgHandler(); }
  void UnRegisterMsgHandler() override { GameSpawner::UnRegisterMsgHandler(); }
};

}  // namespace OmbrelClient::Battle
