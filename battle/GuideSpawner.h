#pragma once
// GuideSpawner: the spawner of tutorial battles, which the game state machine
// adds instead of a GameSpawner when BattleInfo.isGuide is set.
//
// A least form: it derives GameSpawner unchanged, so it spawns, preloads,
// handles the battle's messages and follows the game state exactly as the
// battle spawner does. Still missing: the tutorial's own per-frame step (it
// neither schedules the victory check nor stops or ends spawning on game over
// or exit) and its views (OpenViews opening "HeroView" and "SkillView" and
// announcing Battle_GameStartUI; CloseViews closing those and
// "BattleEffectView"). Main thread only.
#include "battle/GameSpawner.h"

namespace OmbrelClient::Battle {

class GuideSpawner : public GameSpawner {};

}  // namespace OmbrelClient::Battle
