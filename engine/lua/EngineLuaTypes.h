#pragma once
// The engine classes Lua sees: objects, scene objects and transforms.
namespace engine::lua {

class Registry;
void RegisterEngineLuaTypes(Registry& r);

}  // namespace engine::lua
