/*
 * Derives emission, life and particle counts from a few times on each system's own clock; no
 * particle is stored. Advance brings that clock up to engine time, and operations call it before
 * they change state, so that time already passed counts under the old state. The public operations
 * walk the list from Systems and apply the change to each entry.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"

namespace engine {

std::vector<Ref<ParticleSystem>> ParticleSystem::Systems(bool withChildren) const {
  std::vector<Ref<ParticleSystem>> out;
  auto self = std::static_pointer_cast<ParticleSystem>(std::const_pointer_cast<Object>(shared_from_this()));
  out.emplace_back(self);
  GameObject* go = gameObject();
  if (!withChildren || !go || go->IsDestroyed()) return out;
  // This system already heads the list, so it is skipped here; a second entry would make Simulate
  // move it twice.
  for (auto& system : go->GetComponentsInChildren<ParticleSystem>(true))
    if (system && system.raw() != this) out.push_back(system);
  return out;
}

void ParticleSystem::Advance() const {
  const double now = Time::timeAsDouble();
  if (started_ && !paused_ && now > stamp_) elapsed_ += (now - stamp_) * std::max(0.0f, playbackSpeed);
  // The stamp moves even while paused or not started, so that time is not added on resuming.
  stamp_ = now;
}

double ParticleSystem::EmissionEnd() const {
  double end = elapsed_;
  if (!emitting_) end = std::min(end, stopAt_);
  if (!loop) end = std::min(end, static_cast<double>(std::max(0.0f, duration)));
  return end;
}

bool ParticleSystem::isEmitting() const {
  Advance();
  return started_ && emitting_ && (loop || elapsed_ < duration);
}

bool ParticleSystem::isPlaying() const {
  if (!started_ || paused_) return false;
  if (!emitting_) return false;
  if (loop) return true;
  return IsAlive(false);
}

float ParticleSystem::time() const {
  Advance();
  if (!started_ || duration <= 0) return 0;
  if (loop) return static_cast<float>(std::fmod(elapsed_, static_cast<double>(duration)));
  return static_cast<float>(std::min(elapsed_, static_cast<double>(duration)));
}

int ParticleSystem::particleCount() const {
  Advance();
  if (!started_) return 0;
  const double end = EmissionEnd();
  // Particles alive now were emitted within the last startLifetime seconds: at 12 s with a
  // lifetime of 5, the window opens at 7, or later if a Clear came after that.
  double begin = std::max(0.0, elapsed_ - static_cast<double>(startLifetime));
  begin = std::max(begin, clearedAt_);
  if (end <= begin) return 0;
  // The small subtraction keeps a rounding error from adding a particle: 5.0000000001 still gives
  // 5, not 6.
  const double count = std::ceil((end - begin) * std::max(0.0f, emissionRate) - 1e-9);
  if (!(count > 0)) return 0;  // also a lifetime that is not a number
  return count >= static_cast<double>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                        : static_cast<int>(count);
}

bool ParticleSystem::IsAlive(bool withChildren) const {
  for (auto& system : Systems(withChildren)) {
    const ParticleSystem& s = *system;
    s.Advance();
    if (!s.started_) continue;
    if (s.emitting_ && (s.loop || s.elapsed_ < s.duration)) return true;
    const double end = s.EmissionEnd();
    if (end > s.clearedAt_ && s.elapsed_ < end + s.startLifetime) return true;
  }
  return false;
}

void ParticleSystem::PlayOne() {
  Advance();
  // Resuming keeps the elapsed time; the restart below is for a system never started, stopped or
  // finished. A running one just goes on.
  if (paused_) {
    paused_ = false;
    emitting_ = true;
    return;
  }
  if (!started_ || !emitting_ || (!loop && elapsed_ >= duration)) {
    elapsed_ = 0;
    clearedAt_ = -1;
    stopAt_ = 0;
  }
  started_ = true;
  emitting_ = true;
}

void ParticleSystem::StopOne(bool clear) {
  Advance();
  // Lifting the pause lets the clock run on, so the remaining particles can die.
  paused_ = false;
  // A repeated Stop keeps the first stop time; a later one would lengthen the particles' life.
  if (emitting_) stopAt_ = elapsed_;
  emitting_ = false;
  if (clear) clearedAt_ = elapsed_;
}

void ParticleSystem::Play(bool withChildren) {
  for (auto& s : Systems(withChildren)) s->PlayOne();
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
  for (auto& s : Systems(withChildren)) s->StopOne(clear);
}

void ParticleSystem::Pause(bool withChildren) {
  for (auto& s : Systems(withChildren)) {
    s->Advance();
    if (s->started_) s->paused_ = true;
  }
}

void ParticleSystem::Clear(bool withChildren) {
  for (auto& s : Systems(withChildren)) {
    s->Advance();
    s->clearedAt_ = s->elapsed_;
  }
}

void ParticleSystem::Simulate(float t, bool withChildren, bool restart) {
  for (auto& s : Systems(withChildren)) {
    s->Advance();
    if (restart || !s->started_) {
      s->elapsed_ = 0;
      s->clearedAt_ = -1;
      s->stopAt_ = 0;
      s->emitting_ = true;
    }
    s->started_ = true;
    // The time is added as given, without the playback speed; a negative t adds nothing.
    s->elapsed_ += std::max(0.0f, t);
    s->paused_ = true;
  }
}

}  // namespace engine
