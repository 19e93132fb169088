#pragma once
// PostEffectX: the class-wide switch of the battle's grey-screen effect (Gray)
// on the battle camera's object. The game state machine ends the effect when
// the game ends and in its game-over routine; the DoGray* entries place it
// (nothing in the battle calls them). gr is the Gray placed last; once that
// effect is gone with its object, gr counts as absent. Without a battle
// camera object the placing entries do nothing. Main thread only.
#include <string>

#include "engine/base/Ref.h"

class Gray;

namespace OmbrelClient::Battle {

class PostEffectX {
 public:
  // The grey-screen effect placed last (class-wide; null when none or gone).
  static engine::Ref<Gray>& gr();

  // Fades the placed grey screen out over 1 s; nothing when none was placed.
  static void FinishGray();
  // Places a Gray on the battle camera's object unless one is kept, then
  // fades it in over 1 s.
  static void DoGray();
  // Places a new Gray on the battle camera's object (also when one exists)
  // and fades it in.
  static void DoGrayBat();
  // Switches every other camera off, greys the battle camera and answers a
  // trace of what it switched off.
  static std::string DoGrayBat1();
  // Destroys "ViewRoot/UIEffectCamera", raises the battle camera and greys it.
  static void DoGrayBat2();
};

}  // namespace OmbrelClient::Battle
