#pragma once
// PostEffectX: the static switch of the battle's grey-screen effect on the
// battle camera. The game state machine ends the effect when the game ends
// and in its game-over routine. Main thread only.
//
// A least form: FinishGray only. Placing the grey screen (DoGray, DoGrayBat
// and DoGrayBat1, which add the Gray effect to the battle camera's object and
// keep it in the type-wide field gr) is still missing, so no effect is ever
// placed and FinishGray does what it does before any grey screen was placed:
// nothing.
namespace OmbrelClient::Battle {

class PostEffectX {
 public:
  // Fades the placed grey screen out over 1 s; nothing when none was placed.
  static void FinishGray() {}
};

}  // namespace OmbrelClient::Battle
