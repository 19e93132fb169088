#pragma once
// The scene-control folder's registration, called once at start-up by the
// client's registration list (registration/ClientRegistration.h), main thread: the
// classes Lua sees from it (OmbrelQualitySetting).
namespace engine::lua {
class Registry;
}

namespace OmbrelClient {

void RegisterSceneControlLuaTypes(engine::lua::Registry& r);

}  // namespace OmbrelClient
