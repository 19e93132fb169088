#include "core/WebManager.h"

#include "core/AppInitManager.h"

namespace OmbrelClient::Framework {

// The configuration reader lands with the resource subsystem; until then the
// start-up chain stops here.
void WebManager::LoadFromLocal(const engine::Ref<AppInitManager>&) {}

}  // namespace OmbrelClient::Framework
