#pragma once
// AudioSource: the component that plays an audio clip on its object, as
// state only (nothing is heard headless): the clip, volume, pitch, loop and
// mute settings, and whether it is playing. Main thread only, like every
// component.
//
// Least form: Play and Stop only switch isPlaying; a clip that is not looped
// never ends by itself, and spatial settings, PlayOneShot and the mixer are
// still missing (the audio work fills them in).
#include "engine/assets/AudioClip.h"
#include "engine/base/Ref.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class AudioSource : public Behaviour {
 public:
  Ref<AudioClip> clip;
  float volume = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
  bool mute = false;
  bool playOnAwake = true;

  void Play() { playing_ = true; }
  void Stop() { playing_ = false; }
  bool isPlaying() const { return playing_; }

 private:
  bool playing_ = false;
};

}  // namespace engine
