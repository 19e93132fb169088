#pragma once
// The resource folder's registration, called once at start-up by the
// client's registration list (registration/ClientRegistration.h), main thread:
// its manager types, the spawn pools (the pool root and the engine's pool
// component), the statistics component and the template record with the
// engine's type registry (and the Lua loader's bundle operations), and the
// resource classes Lua sees (ResourceManager, VersionManager, the file
// utilities, FileUtils, IOTools). A class path declared twice throws
// InvalidOperationException.
namespace engine::lua {
class Registry;
}

namespace OmbrelClient::Resource {

void RegisterResourcesTypes();
void RegisterResourcesLuaTypes(engine::lua::Registry& r);

}  // namespace OmbrelClient::Resource
