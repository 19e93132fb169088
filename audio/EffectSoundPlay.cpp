#include "audio/EffectSoundPlay.h"

#include <memory>

namespace OmbrelClient::Audio {

namespace {

// Holds the component weakly; a run that a later "Play" replaced (its
// generation is no longer the component's) ends at its next step.
engine::Routine SoundRoutine(std::weak_ptr<EffectSoundPlay> weak, uint32_t run, float delay, float exitTime) {
  auto current = [&weak, run]() -> std::shared_ptr<EffectSoundPlay> {
    auto self = weak.lock();
    return self && !self->IsDestroyed() && self->generation() == run ? self : nullptr;
  };
  if (delay > 0) co_yield engine::WaitForSeconds(delay);
  {
    auto self = current();
    if (!self) co_return;
    ++self->playCount;
    self->lastVolume = self->volume * 0.6f;
    if (self->isLoop) self->loopPlaying = true;
  }
  if (exitTime <= 0) co_return;
  co_yield engine::WaitForSeconds(exitTime);
  if (auto self = current()) self->loopPlaying = false;
}

}  // namespace

void EffectSoundPlay::Play() {
  ++generation_;
  auto self = std::static_pointer_cast<EffectSoundPlay>(shared_from_this());
  StartCoroutine(SoundRoutine(self, generation_, delay, exitTime));
}

}  // namespace OmbrelClient::Audio
