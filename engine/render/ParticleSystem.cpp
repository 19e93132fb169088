#include "engine/render/ParticleSystem.h"

#include "engine/scene/GameObject.h"

namespace engine {

void ParticleSystem::Play(bool withChildren) { SetPlaying(true, withChildren); }
void ParticleSystem::Stop(bool withChildren) { SetPlaying(false, withChildren); }

void ParticleSystem::SetPlaying(bool playing, bool withChildren) {
  playing_ = playing;
  GameObject* go = gameObject();
  if (!withChildren || !go) return;
  for (auto& system : go->GetComponentsInChildren<ParticleSystem>(true))
    if (system) system->playing_ = playing;
}

}  // namespace engine
