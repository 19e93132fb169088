#pragma once
// A particle system's state, without simulation or drawing: how long one
// cycle lasts, whether it loops, the lifetime a particle starts with, its
// playback speed and emission rate, and whether it plays. Template and scene
// files set all but the last as fields ("engine.ParticleSystem"); effect code
// reads them to know how long an effect shows and sets the speeds. Main
// thread only, like every component; Play and Stop on a system whose object
// is gone change only the system itself.
#include "engine/scene/Component.h"

namespace engine {

class ParticleSystem : public Component {
 public:
  float duration = 5.0f;       // seconds of one cycle
  bool loop = true;            // the cycle starts again when it ends
  float startLifetime = 5.0f;  // seconds a particle lives from its emission
  float playbackSpeed = 1.0f;  // factor on the system's own time
  float emissionRate = 10.0f;  // particles emitted per second (a constant rate)

  bool isPlaying() const { return playing_; }
  bool isStopped() const { return !playing_; }
  // This system and, with withChildren, every particle system below its
  // object, inactive ones included.
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true);

 private:
  void SetPlaying(bool playing, bool withChildren);
  bool playing_ = false;
};

}  // namespace engine
