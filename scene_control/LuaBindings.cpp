/*
 * Exposes the quality setting to Lua with a constructor and InitLevel; Init is not bound, so
 * scripts pass an explicit level.
 */
#include "engine/lua/Registry.h"
#include "scene_control/OmbrelQualitySetting.h"
#include "scene_control/Registration.h"

namespace OmbrelClient {

void RegisterSceneControlLuaTypes(engine::lua::Registry& r) {
  r.Class<OmbrelQualitySetting>("OmbrelQualitySetting")
      .Constructor<>()
      .StaticMethod("InitLevel", &OmbrelQualitySetting::InitLevel);
}

}  // namespace OmbrelClient
