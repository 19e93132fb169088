#pragma once
// LuaState: one Lua 5.1 state with the binding layer set up.
//
// Creating it opens the standard libraries and the layer's own base: the
// value types (Vector2, Vector3, Vector4, Quaternion, Color), the global
// IsNull(obj) (true for nil and for destroyed engine objects, which cannot be
// compared with nil in Lua), and dofile, loadfile and require reading through
// the replaceable file reader. cjson and the AMF3 module are opened on request.
//
// Every call into Lua is protected; a Lua error becomes LuaError carrying the
// message and the traceback. Main thread only; calls re-enter freely
// (Lua -> native -> Lua) on the one stack.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Variant.h"
#include "engine/lua/LuaError.h"
#include "engine/lua/LuaFunction.h"
#include "engine/lua/LuaTable.h"

struct lua_State;

namespace engine::lua {

class Registry;
namespace detail {
struct StateCore;
}

class LuaState;

// A link to a state that may go away first: it holds the state's shared core
// (not the state), so it never dangles; get() is null once the state is
// closed or destroyed. What outlives a state (a looper, a routine) holds one.
class LuaStateLink {
 public:
  LuaStateLink() = default;
  LuaState* get() const;
  explicit operator bool() const { return get() != nullptr; }
  LuaState* operator->() const { return get(); }

 private:
  friend class LuaState;
  explicit LuaStateLink(std::shared_ptr<detail::StateCore> core) : core_(std::move(core)) {}
  std::shared_ptr<detail::StateCore> core_;
};

class LuaState {
 public:
  // Reads a Lua file by name ("Lobby.lua", "a/b.lua"); nullopt when there is none.
  using FileReader = std::function<std::optional<std::string>(const std::string& fileName)>;
  using CFunction = int (*)(lua_State*);

  LuaState();
  ~LuaState();
  LuaState(const LuaState&) = delete;
  LuaState& operator=(const LuaState&) = delete;

  // Closes the state; every handle becomes null. Safe to repeat.
  void Close();
  bool IsOpen() const;
  // True while Lua code of this state runs (a native function called from
  // Lua is asking): closing or freeing it now would pull the stack from under
  // the running call, so owners defer that.
  bool IsRunning() const;
  LuaStateLink link() const { return LuaStateLink(core_); }
  // The main thread; null once closed.
  lua_State* L() const;
  // The LuaState that owns L (any thread of it); null when none.
  static LuaState* From(lua_State* L);

  // Runs an opener (a lua_CFunction such as luaopen_x) protected; when
  // loadedName is given, the value it returns is stored in the registry table
  // "_LOADED" under that name, so that require finds it without a file.
  void RunOpener(CFunction opener, std::string_view loadedName = {});
  // cjson and cjson.safe, in "_LOADED".
  void OpenCJson();
  // The AMF3 codec module "amf3".
  void OpenAmf3();

  // The reader used by dofile, loadfile, require and DoFile. The default reads
  // the file system (paths relative to the working directory).
  void SetFileReader(FileReader reader);
  const FileReader& fileReader() const;
  // The file a script name stands for: ".lua" appended when the last path
  // segment has no extension.
  static std::string ScriptFileName(std::string_view name);
  // The file of a module name for require: "." -> "/", then ".lua".
  static std::string ModuleFileName(std::string_view module);

  // Runs Lua text; returns the chunk's results.
  std::vector<Variant> DoString(std::string_view code, const std::string& chunkName = "LuaState.DoString");
  // Runs a file through the reader (ScriptFileName of name); a missing file
  // throws LuaError("cannot open <file>").
  std::vector<Variant> DoFile(const std::string& name);

  // Dotted global paths ("a.b.c"); the lookups honour __index. A missing
  // value, or one of another kind, gives a null pointer.
  std::shared_ptr<LuaFunction> GetFunction(std::string_view path);
  std::shared_ptr<LuaTable> GetTable(std::string_view path);
  Variant GetValue(std::string_view path);
  // Sets the value at a dotted path, creating missing tables along it; a
  // segment that holds a non-table value throws LuaError.
  void SetField(std::string_view path, const Variant& value);
  std::shared_ptr<LuaTable> NewTable();

  // Calls the function at a dotted path (LuaError when there is none).
  std::vector<Variant> Call(std::string_view path, const std::vector<Variant>& args = {});
  std::vector<Variant> Call(const LuaFunction& function, const std::vector<Variant>& args = {});

  // The classes that Lua sees; InstallClasses publishes what was registered.
  Registry& registry();
  void InstallClasses();
  // Runs fn(registry()) and publishes the result.
  template <class F>
  void Register(F&& fn) {
    fn(registry());
    InstallClasses();
  }

  // A full collection (LUA_GCCOLLECT).
  void FullGC();
  // Memory in use, in kilobytes (LUA_GCCOUNT).
  int MemoryKB() const;
  int Top() const;
  void SetTop(int top);

 private:
  lua_State* Checked(const char* operation) const;
  // The value at a dotted global path, converted from the stack.
  template <class Convert>
  auto ValueAtPath(const char* operation, std::string_view path, Convert convert);
  std::shared_ptr<detail::StateCore> core_;
};

}  // namespace engine::lua
