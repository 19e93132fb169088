#pragma once
// The client's one registration list: every client folder's registration
// functions (declared in <folder>/Registration.h), in folder order. The host
// and the test fixtures call RegisterClient before the first scene loads; it registers every folder's types with the engine's
// type registry and gives the Lua host the folders' Lua classes, so that no
// folder knows the others through registration. The registries are the
// process's, shared by every engine: the first call registers, later calls
// (from any thread) register nothing again.
// A folder's registration that fails (a class path declared twice) throws.
#include <string_view>
#include <vector>

namespace engine::lua {
class Registry;
}

namespace OmbrelClient {

struct FolderRegistration {
  std::string_view folder;
  void (*types)();                            // the type registry; null when the folder has none
  void (*luaTypes)(engine::lua::Registry& r);  // the Lua classes; null when Lua sees none
};

// Every folder that registers something, in folder order.
const std::vector<FolderRegistration>& ClientFolders();

// Every folder's types, and the Lua host's list of Lua classes (RegisterClientLuaTypes).
void RegisterClient();
// Every folder's Lua classes into r, in folder order.
void RegisterClientLuaTypes(engine::lua::Registry& r);

}  // namespace OmbrelClient
