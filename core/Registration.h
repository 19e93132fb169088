#pragma once
// The core folder's registration, called once at start-up by the client's
// registration list (registration/ClientRegistration.h), main thread, before the
// first scene loads and the first Lua state is made. RegisterCoreTypes gives
// the engine's type registry the core's components and records (scene and
// template files, Instantiate and named messages find them by these names);
// RegisterCoreLuaTypes declares the core classes Lua scripts see under their
// namespace paths ("OmbrelClient.Framework.Main", ...). A class path
// declared twice throws InvalidOperationException.
namespace engine::lua {
class Registry;
}

namespace OmbrelClient {

void RegisterCoreTypes();
void RegisterCoreLuaTypes(engine::lua::Registry& r);

}  // namespace OmbrelClient
