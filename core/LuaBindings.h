#pragma once
// The core classes that Lua scripts see, under their namespace paths
// ("OmbrelClient.Framework.Main", "OmbrelClient.Utils.StringUtils", ...).

namespace engine::lua {
class Registry;
}

namespace OmbrelClient {

void RegisterCoreLuaTypes(engine::lua::Registry& r);

}  // namespace OmbrelClient
