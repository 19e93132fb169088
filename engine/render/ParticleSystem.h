#pragma once
// A particle system's state, without simulation or drawing: how long one
// cycle lasts, whether it loops, the lifetime a particle starts with, its
// playback speed and emission rate, whether it plays, emits and still has
// particles alive, and its own time. Template and scene files set the
// settings as fields ("engine.ParticleSystem"); effect code plays, stops and
// clears systems, reads how long an effect shows and sets the speeds.
//
// The system's time runs with the engine's scaled game time times the
// playback speed (so it stands still at time scale 0) and is brought up to
// date whenever it is read or changed; a speed change counts from the next
// read on. A system emits from Play until Stop, or until its cycle ends when
// it does not loop; its particles live `startLifetime` seconds of the
// system's time after their emission. Clear removes the particles alive now;
// Simulate fast-forwards (and pauses) the system. Each operation reaches,
// with withChildren, every particle system below the object too (the child
// systems), inactive ones included. Main thread only, like every component;
// operations on a system whose object is gone change only the system itself.
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

namespace engine {

class ParticleSystem : public Component {
 public:
  float duration = 5.0f;       // seconds of one cycle
  bool loop = true;            // the cycle starts again when it ends
  float startLifetime = 5.0f;  // seconds a particle lives from its emission
  float playbackSpeed = 1.0f;  // factor on the system's own time
  float emissionRate = 10.0f;  // particles emitted per second (a constant rate)

  // Playing: from Play (or a restart) until Stop, or until a system that
  // does not loop has finished its cycle and its last particle has died.
  bool isPlaying() const;
  bool isStopped() const { return !isPlaying() && !isPaused(); }
  bool isPaused() const { return paused_; }
  // Emitting new particles now.
  bool isEmitting() const;
  // Seconds into the current cycle (0 to duration).
  float time() const;
  // Particles alive now (emission rate times the span of live emission).
  int particleCount() const;
  // Whether this system (and, with withChildren, any system below) still
  // emits or has live particles.
  bool IsAlive(bool withChildren = true) const;

  void Play(bool withChildren = true);
  // Ends the emission; the live particles die by their lifetime, or at once
  // with clear.
  void Stop(bool withChildren = true, bool clear = false);
  void Pause(bool withChildren = true);
  // Removes the live particles; emission goes on.
  void Clear(bool withChildren = true);
  // Fast-forwards by t seconds of the system's own time (from its start when
  // restart is set) and leaves the system paused there.
  void Simulate(float t, bool withChildren = true, bool restart = true);

  // This system first, then those below its object in hierarchy order.
  std::vector<Ref<ParticleSystem>> Systems(bool withChildren) const;

 private:
  void Advance() const;
  void PlayOne();
  void StopOne(bool clear);
  double EmissionEnd() const;  // own time at which emission ends (or now)

  mutable double elapsed_ = 0;    // own seconds since the cycle started
  mutable double stamp_ = 0;      // engine game time of the last advance
  bool started_ = false;          // played (or simulated) since the last full stop
  bool emitting_ = false;         // Play was called and no Stop since
  bool paused_ = false;
  double stopAt_ = 0;             // own time of the last Stop
  double clearedAt_ = -1;         // own time of the last Clear
};

}  // namespace engine
