#include "audio/AudioManager.h"

namespace OmbrelClient::Framework {

// The bases' accessor of this manager.
engine::Ref<AudioManager> Base::AudioManager() { return CachedManager(m_AudioMgr); }

}  // namespace OmbrelClient::Framework
