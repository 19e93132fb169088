#include "audio/Registration.h"

#include "audio/AudioManager.h"
#include "engine/base/TypeRegistry.h"

namespace OmbrelClient::Framework {

// Registers the audio folder's component types.
void RegisterAudioTypes() {
  engine::TypeRegistry::Class<AudioManager, Manager>("OmbrelClient.Framework.AudioManager");
}

}  // namespace OmbrelClient::Framework
