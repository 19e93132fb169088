/*
 * Gives the audio manager and the effect sound behaviour their text names in the engine's type
 * registry, each together with its base type, in one function that keeps no state.
 */
#include "audio/Registration.h"

#include "audio/AudioManager.h"
#include "audio/EffectSoundPlay.h"
#include "engine/base/TypeRegistry.h"

namespace OmbrelClient::Framework {

// Registers the audio folder's component types.
void RegisterAudioTypes() {
  engine::TypeRegistry::Class<AudioManager, Manager>("OmbrelClient.Framework.AudioManager");
  // The run-time results playCount, lastVolume and loopPlaying are not registered, so they stay
  // outside the field list.
  engine::TypeRegistry::Class<Audio::EffectSoundPlay, engine::Behaviour>("OmbrelClient.Audio.EffectSoundPlay")
      .Field("screenDecay", &Audio::EffectSoundPlay::screenDecay)
      .Field("autoPlay", &Audio::EffectSoundPlay::autoPlay)
      .Field("autoLoad", &Audio::EffectSoundPlay::autoLoad)
      .Field("soundName", &Audio::EffectSoundPlay::soundName)
      .Field("isLoop", &Audio::EffectSoundPlay::isLoop)
      .Field("delay", &Audio::EffectSoundPlay::delay)
      .Field("exitTime", &Audio::EffectSoundPlay::exitTime)
      .Field("volume", &Audio::EffectSoundPlay::volume)
      .Message("Play", &Audio::EffectSoundPlay::Play);
}

}  // namespace OmbrelClient::Framework
