#pragma once
// EffectSoundPlay: the sound behaviour that effect templates carry. The
// named message "Play" (sent by the effect action when the effect shows)
// restarts its sound routine: after `delay` seconds of game time the sound
// `soundName` starts (looping when isLoop), at volume `volume` x 0.6; a
// looping sound stops `exitTime` seconds later (0 or less: it loops on) and
// when the component is destroyed. A "Play" within the delay of an earlier
// one replaces it, so the sound starts once. Deactivating the object ends
// the routine. Main thread only.
//
// A least form: the audio manager's sources are not in this build, so the
// component keeps what it would request (how many sounds it started, the
// last volume, whether its looping sound plays) instead of playing them.
// Missing: loading the clip, the request to the audio manager and the
// source that follows the effect.
#include <cstdint>
#include <string>

#include "engine/runtime/Routine.h"
#include "engine/scene/Behaviour.h"

namespace OmbrelClient::Audio {

class EffectSoundPlay : public engine::Behaviour {
 public:
  bool screenDecay = true;
  bool autoPlay = true;
  bool autoLoad = true;
  std::string soundName;
  bool isLoop = false;
  float delay = 0;
  float exitTime = 0;
  float volume = 0.5f;

  // What the routine requested so far.
  int32_t playCount = 0;
  float lastVolume = 0;
  bool loopPlaying = false;

  void Play();
  void OnDestroy() override { loopPlaying = false; }
  // Counts the "Play"s: only the run of the last one acts.
  uint32_t generation() const { return generation_; }

 private:
  uint32_t generation_ = 0;
};

}  // namespace OmbrelClient::Audio
