#pragma once
// Internal to the binding layer (included by its .cpp files only): the data
// shared by a LuaState, its handles and the C functions it installs. It
// outlives the lua_State (handles keep it), and is found from any thread of
// the state through the allocator's user data.
#include <lua.hpp>

#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <unordered_map>

#include "engine/base/Ref.h"
#include "engine/base/Variant.h"
#include "engine/lua/LuaState.h"
#include "engine/lua/Registry.h"

namespace engine::lua {

class LuaHandle;

namespace detail {

// The globals the Lua looper calls, by event: Update 0, LateUpdate 1, FixedUpdate 2.
inline constexpr const char* kFrameEvents[3] = {"Update", "LateUpdate", "FixedUpdate"};

struct StateCore : std::enable_shared_from_this<StateCore> {
  lua_State* L = nullptr;  // the main thread; null once closed
  bool open = false;
  LuaState* owner = nullptr;
  LuaState::FileReader reader;
  std::unique_ptr<Registry> registry;

  // Canonical handles: registry reference -> handle.
  std::unordered_map<int, std::weak_ptr<LuaHandle>> handles;

  // Registry references of the layer's own tables and functions.
  int handleIds = LUA_NOREF;    // weak-keyed: Lua value -> its handle's reference
  int objectCache = LUA_NOREF;  // weak-valued: object identity -> userdata
  int traceback = LUA_NOREF;    // the error handler of protected calls
  int getPath = LUA_NOREF;      // (path) -> value, dotted global lookup
  int setPath = LUA_NOREF;      // (path, value), creating missing tables
  int equals = LUA_NOREF;       // the one __eq of every object metatable
  // The names of the looper's frame events (kFrameEvents) as Lua strings,
  // looked up every frame.
  int eventNames[3] = {LUA_NOREF, LUA_NOREF, LUA_NOREF};
  int stepper = LUA_NOREF;      // (fn, ...) -> the step function of a Lua coroutine (LuaRoutine)
  int valueMeta[5] = {LUA_NOREF, LUA_NOREF, LUA_NOREF, LUA_NOREF, LUA_NOREF};

  // The traceback of the last error caught by a protected call of ours.
  std::string lastTraceback;
  // An error re-raised by a bound function from a nested call, so that the
  // outer call reports the innermost (most complete) traceback.
  // It is consumed by the next error handler; one left over (the error was
  // caught by Lua's pcall or a coroutine) is forgotten when a call starts.
  std::string pendingMessage;
  std::string pendingTraceback;
  void ForgetNestedError() {
    if (pendingMessage.empty()) return;
    pendingMessage.clear();
    pendingTraceback.clear();
  }

  static StateCore* From(lua_State* L) {
    void* ud = nullptr;
    lua_getallocf(L, &ud);
    return static_cast<StateCore*>(ud);
  }
};

// The userdata of a bound native object.
struct Box {
  static constexpr uint64_t kMagic = 0x4f4d42524c424f58ull;
  uint64_t magic = kMagic;
  ClassInfo* cls = nullptr;
  void* ptr = nullptr;               // the object as cls's type
  const void* identity = nullptr;    // the object's address, for == and the cache
  Ref<engine::Object> object;        // engine objects
  Variant value;                     // client objects: the Shared variant that owns it
  engine::SharedObject* poly = nullptr;

  bool IsEngine() const { return cls && cls->engineObject; }
  bool Alive() const { return cls && (!cls->engineObject || object.alive()); }
};

inline Box* ToBox(lua_State* L, int index) {
  // lua_touserdata gives null for everything but userdata; of the light and
  // full ones, only a full userdata has a size (objlen is 0 for a light one),
  // and lua_objlen is never reached for a number (which it would convert).
  auto* b = static_cast<Box*>(lua_touserdata(L, index));
  if (!b || lua_objlen(L, index) != sizeof(Box)) return nullptr;
  return b->magic == Box::kMagic ? b : nullptr;
}

// Handle creation and release, for LuaStack.cpp and the handle classes.
struct HandleAccess {
  // The canonical handle of the function or table at index.
  template <class H>
  static std::shared_ptr<H> Get(lua_State* L, int index);
  static int Ref(const LuaHandle& h) { return h.ref_; }
  static const std::shared_ptr<StateCore>& Core(const LuaHandle& h) { return h.core_; }
  static void Drop(LuaHandle& h);  // unreference, become null
};

template <class H>
std::shared_ptr<H> HandleAccess::Get(lua_State* L, int index) {
  StateCore* core = StateCore::From(L);
  if (!core->open) return nullptr;
  if (index < 0 && index > LUA_REGISTRYINDEX) index = lua_gettop(L) + 1 + index;
  lua_checkstack(L, 4);
  lua_rawgeti(L, LUA_REGISTRYINDEX, core->handleIds);
  lua_pushvalue(L, index);
  lua_rawget(L, -2);
  if (lua_type(L, -1) == LUA_TNUMBER) {
    int ref = static_cast<int>(lua_tointeger(L, -1));
    auto it = core->handles.find(ref);
    if (it != core->handles.end())
      if (auto live = it->second.lock()) {
        lua_pop(L, 2);
        return std::static_pointer_cast<H>(live);
      }
  }
  lua_pop(L, 1);
  lua_pushvalue(L, index);
  int ref = luaL_ref(L, LUA_REGISTRYINDEX);
  lua_pushvalue(L, index);
  lua_pushinteger(L, ref);
  lua_rawset(L, -3);
  lua_pop(L, 1);
  std::shared_ptr<H> handle(new H(core->shared_from_this(), ref));
  core->handles[ref] = handle;
  return handle;
}

// Calls the function below the nargs arguments on top, protected, with the
// traceback handler; on an error restores the stack to below the function and
// throws LuaError.
void ProtectedCall(lua_State* L, int nargs, int nresults);
// The text of the error value at index.
std::string ErrorText(lua_State* L, int index);
// Pushes "<where>: message", where names the Lua code calling the running C
// function (as luaL_error does).
void PushErrorMessage(lua_State* L, const std::string& message);
// Records an error re-raised from a nested call (see StateCore::pending*).
void RememberNestedError(lua_State* L, const std::string& message, const std::string& traceback);

// C functions installed by the state.
int BoxEquals(lua_State* L);
int IsNullFunction(lua_State* L);

}  // namespace detail
}  // namespace engine::lua
