#pragma once
// The resource subsystem's classes as Lua sees them.
namespace engine::lua {
class Registry;
}

namespace OmbrelClient::Resource {

void RegisterResourcesLuaTypes(engine::lua::Registry& r);

}  // namespace OmbrelClient::Resource
