#pragma once
// The scene-control folder's registration, called once at start-up by the
// client's registration list (registration/ClientRegistration.h), main thread: the
// behaviours templates carry (the camera root, the effect speed parts) and the classes Lua sees
// from it (OmbrelQualitySetting).
namespace engine::lua {
class Registry;
}

namespace OmbrelClient {

void RegisterSceneControlTypes();
void RegisterSceneControlLuaTypes(engine::lua::Registry& r);

}  // namespace OmbrelClient
