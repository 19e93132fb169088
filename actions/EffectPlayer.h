#pragma once
// EffectPlayer: the behaviour every spawned effect object carries. When its
// object wakes it collects the particle systems and line renderers of the
// object's subtree (inactive ones too), for the actions that drive or read
// them (links read the line renderers). The named message "Play" reaches
// it with the effect's sound start and fires the play notice with
// skillNodeId; Stop fires the stop notice. AddEffect parents an object under
// the player's object. Added by the effect action to an effect object that
// lacks one; main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "units/BasePlayer.h"

namespace engine {
class GameObject;
class LineRenderer;
class ParticleSystem;
}  // namespace engine

namespace OmbrelClient::Character {

class EffectPlayer : public BasePlayer {
 public:
  int32_t skillNodeId = 0;
  std::string performid;
  float exitTime = 0;
  std::vector<engine::Ref<engine::ParticleSystem>> mparticleSystems;
  std::vector<engine::Ref<engine::LineRenderer>> mlineRender;
  bool collected = false;  // the two lists were filled (an empty subtree stays empty)

  const std::vector<engine::Ref<engine::ParticleSystem>>& mParticleSystem() const { return mparticleSystems; }
  const std::vector<engine::Ref<engine::LineRenderer>>& mLineRender() const { return mlineRender; }

  void Awake() override;
  void Play() override;
  void Stop() override;
  void AddEffect(const engine::Ref<engine::GameObject>& effect);
};

}  // namespace OmbrelClient::Character
