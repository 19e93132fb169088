/*
 * Creates and runs one Lua 5.1 state: it sets up the base environment, runs chunks, and reads and
 * writes globals by dotted path. The constructor builds a shared core and runs Setup, which leaves
 * handlers, path functions and metatables in the Lua registry and their reference numbers in the
 * core. Later calls pass through Checked, push their values on the one stack and go through
 * ProtectedCall, which turns a Lua error into a LuaError; StackRestore then puts the stack back.
 * Script files are read through the core's reader. Close shuts the core without freeing it, so a
 * link that still shares it can tell that the state is gone.
 */
#include "engine/lua/LuaState.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/lua/Amf3.h"
#include "engine/lua/LuaPath.h"
#include "engine/lua/Registry.h"
#include "engine/lua/StateCore.h"

extern "C" {
int luaopen_cjson(lua_State* L);
int luaopen_cjson_safe(lua_State* L);
}

namespace engine::lua {

using detail::StateCore;

namespace {

// The one place that names the AMF3 module's opener (engine/lua/Amf3.cpp).
constexpr LuaState::CFunction kAmf3Opener = &luaopen_amf3;

constexpr int kTracebackFirst = 12;  // frames shown before "..."
constexpr int kTracebackLast = 10;   // frames shown after it

// The value types. Each is its own metatable (methods added by scripts are
// found through __index), constructible as T.New(...) or T(...).
constexpr char kPrelude[] = R"lua(
local setmetatable, fmt, concat = setmetatable, string.format, table.concat

local function valueType(name, fields, defaults)
  local T = {}
  T.__index = T
  T.__name = name
  local n = #fields
  function T.New(...)
    local args, o = {...}, {}
    for i = 1, n do o[fields[i]] = args[i] or defaults[i] end
    return setmetatable(o, T)
  end
  setmetatable(T, {__call = function(_, ...) return T.New(...) end})
  return T, n
end

local function vector(name, fields)
  local T, n = valueType(name, fields, {0, 0, 0, 0})
  local function make(f)
    local o = {}
    for i = 1, n do o[fields[i]] = f(fields[i]) end
    return setmetatable(o, T)
  end
  T.__add = function(a, b) return make(function(k) return a[k] + b[k] end) end
  T.__sub = function(a, b) return make(function(k) return a[k] - b[k] end) end
  T.__unm = function(a) return make(function(k) return -a[k] end) end
  T.__mul = function(a, b)
    if type(a) == "number" then a, b = b, a end
    return make(function(k) return a[k] * b end)
  end
  T.__div = function(a, b) return make(function(k) return a[k] / b end) end
  -- approximate, as the engine's vectors compare
  T.__eq = function(a, b)
    local s = 0
    for i = 1, n do local d = a[fields[i]] - b[fields[i]]; s = s + d * d end
    return s < 1e-10
  end
  T.__tostring = function(v)
    local p = {}
    for i = 1, n do p[i] = fmt("%.1f", v[fields[i]]) end
    return "(" .. concat(p, ", ") .. ")"
  end
  return T
end

local Vector2 = vector("Vector2", {"x", "y"})
local Vector3 = vector("Vector3", {"x", "y", "z"})
local Vector4 = vector("Vector4", {"x", "y", "z", "w"})

local Quaternion = valueType("Quaternion", {"x", "y", "z", "w"}, {0, 0, 0, 0})
Quaternion.__eq = function(a, b) return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w > 1 - 1e-6 end
Quaternion.__tostring = function(q) return fmt("(%.1f, %.1f, %.1f, %.1f)", q.x, q.y, q.z, q.w) end

local Color = valueType("Color", {"r", "g", "b", "a"}, {0, 0, 0, 1})
Color.__eq = function(a, b)
  local dr, dg, db, da = a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a
  return dr * dr + dg * dg + db * db + da * da < 1e-10
end
Color.__tostring = function(c) return fmt("RGBA(%.3f, %.3f, %.3f, %.3f)", c.r, c.g, c.b, c.a) end

_G.Vector2, _G.Vector3, _G.Vector4, _G.Quaternion, _G.Color = Vector2, Vector3, Vector4, Quaternion, Color
return Vector2, Vector3, Vector4, Quaternion, Color
)lua";

// The step function of a Lua coroutine (LuaRoutine): each call resumes it
// once and returns true, kind, value while it runs; false when it ended; false,
// message, traceback when it failed.
constexpr char kStepper[] = R"lua(
local create, resume, status = coroutine.create, coroutine.resume, coroutine.status
local traceback, select, unpack, tostring = debug.traceback, select, unpack, tostring
return function(fn, ...)
  local co = create(fn)
  local args, n = {...}, select("#", ...)
  return function()
    local ok, kind, value
    if args then
      local first = args
      args = nil
      ok, kind, value = resume(co, unpack(first, 1, n))
    else
      ok, kind, value = resume(co)
    end
    if not ok then return false, tostring(kind), traceback(co) end
    if status(co) == "dead" then return false end
    return true, kind or "frame", value
  end
end
)lua";

// The order is that of the five values kPrelude returns and of the indexes in valueMeta. Setup
// pairs them by position, so a change to one order needs the same change in the others.
constexpr const char* kValueTypeNames[5] = {"Vector2", "Vector3", "Vector4", "Quaternion", "Color"};

// Follows Lua's allocator contract: a new size of zero frees the block and gives null, and a null
// block with a size allocates. When realloc gives null the old block stays valid and Lua raises a
// memory error. The first argument is the core passed to lua_newstate, unused here.
void* Allocate(void*, void* ptr, size_t, size_t size) {
  if (size == 0) {
    std::free(ptr);
    return nullptr;
  }
  return std::realloc(ptr, size);
}

// Reached only by an unprotected Lua error, which the layer never makes
// (short of running out of memory outside a protected call).
int Panic(lua_State* L) {
  std::fprintf(stderr, "unprotected Lua error: %s\n", lua_tostring(L, -1) ? lua_tostring(L, -1) : "?");
  // If a panic function returns, Lua 5.1 calls exit, which would run static destructors over a
  // half-unwound program; abort stops at the point of failure.
  std::abort();
}

// The size test comes first because the subtraction is unsigned and would wrap for a tail longer
// than the text. An empty tail matches any text, so TracebackHandler tests for that itself.
bool EndsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Walks the call stack from level outwards, one line per frame, and cuts the middle out of a deep
// stack. Started at level 1, it prints frames 1 to 11 and decides at frame 12. If the outermost
// frame is 22, the rest is printed whole; if it is 30, "..." follows and then frames 21 to 30.
std::string BuildTraceback(lua_State* L, int level) {
  std::string out = "stack traceback:";
  lua_Debug ar;
  bool firstPart = true;
  while (lua_getstack(L, level++, &ar)) {
    if (level > kTracebackFirst && firstPart) {
      // The loop condition has already advanced level, so at frame 12 it is 13 and this probes
      // frame 23. When that does not exist, level steps back so that frame 12 is read again and
      // printed instead of being lost to the continue.
      if (!lua_getstack(L, level + kTracebackLast, &ar)) {
        level--;
      } else {
        out += "\n\t...";
        while (lua_getstack(L, level + kTracebackLast, &ar)) level++;
      }
      // Cleared in both cases, so the cut is considered once and the remaining frames print
      // straight through.
      firstPart = false;
      continue;
    }
    lua_getinfo(L, "Snl", &ar);
    out += "\n\t";
    out += ar.short_src;
    out += ":";
    // A C function has no current line (Lua reports -1), so its entry goes without a number.
    if (ar.currentline > 0) out += std::to_string(ar.currentline) + ":";
    if (*ar.namewhat != '\0') out += std::string(" in function '") + ar.name + "'";
    else if (*ar.what == 'm') out += " in main chunk";
    else if (*ar.what == 'C' || *ar.what == 't') out += " ?";
    else out += std::string(" in function <") + ar.short_src + ":" + std::to_string(ar.linedefined) + ">";
  }
  return out;
}

// The error handler of every protected call: keeps the error value and
// records the traceback for the LuaError.
int TracebackHandler(lua_State* L) {
  // Runs at the point of the error, before Lua unwinds, which is why the frames can still be
  // walked. If the message ends with the one left by RememberNestedError, the error came up from
  // an inner protected call whose frames are already gone, so the deeper traceback saved there is
  // used. Only the end is compared because Lua may have put a position in front of the text on the
  // way.
  StateCore* core = StateCore::From(L);
  // A C++ exception, such as a failed allocation, must not travel through Lua's own C frames; the
  // error then goes on with an empty traceback.
  try {
    std::string message = detail::ErrorText(L, 1);
    if (!core->pendingMessage.empty() && EndsWith(message, core->pendingMessage))
      core->lastTraceback = std::move(core->pendingTraceback);
    else
      core->lastTraceback = BuildTraceback(L, 1);
  } catch (...) {
    core->lastTraceback.clear();
  }
  core->ForgetNestedError();
  lua_settop(L, 1);
  return 1;
}

// (path) -> the value at a dotted global path, nil when a segment is missing.
int GetPathFunction(lua_State* L) {
  // The view points into the Lua string at index 1, which stays on the stack for the whole walk
  // and so keeps the bytes alive.
  LuaPath path(detail::ToStringView(L, 1));
  lua_pushvalue(L, LUA_GLOBALSINDEX);
  for (std::string_view segment; path.Next(segment);) {
    int t = lua_type(L, -1);
    // Only tables and userdata are indexed. A string counts as a dead end although Lua code could
    // index it, so a path "s.len" through a string s gives nil. RawValueAtPath follows the same
    // rule, and the two must stay in step.
    if (t != LUA_TTABLE && t != LUA_TUSERDATA) {
      lua_pushnil(L);
      return 1;
    }
    lua_pushlstring(L, segment.data(), segment.size());
    // Honours __index and may therefore run Lua code or raise, so this function has to be run
    // through ProtectedCall.
    lua_gettable(L, -2);
    lua_remove(L, -2);
  }
  return 1;
}

// (path, value): sets the value at a dotted global path, making missing tables.
int SetPathFunction(lua_State* L) {
  std::string_view text = detail::ToStringView(L, 1);
  LuaPath path(text);
  lua_pushvalue(L, LUA_GLOBALSINDEX);
  for (std::string_view segment; path.Next(segment);) {
    lua_pushlstring(L, segment.data(), segment.size());
    // The last segment is assigned in the table reached so far, through __newindex if there is
    // one. For "a.b.c" the loop reads or creates a, then b, and assigns c here.
    if (path.Last()) {
      lua_pushvalue(L, 2);
      lua_settable(L, -3);
      return 0;
    }
    lua_gettable(L, -2);
    int t = lua_type(L, -1);
    if (t == LUA_TNIL) {
      lua_pop(L, 1);
      // The new table is stored in its parent straight away and a copy stays on top as the next
      // parent. With parent, new table, key and copy on the stack, the parent is at -4.
      lua_newtable(L);
      lua_pushlstring(L, segment.data(), segment.size());
      lua_pushvalue(L, -2);
      lua_settable(L, -4);
    } else if (t != LUA_TTABLE && t != LUA_TUSERDATA) {
      // Head is the path up to the segment that blocks the way: setting "flat.inner" while flat is
      // a string reports 'flat', not the whole path.
      std::string_view head = path.Head();
      lua_pushlstring(L, head.data(), head.size());
      return luaL_error(L, "cannot set '%s': '%s' is not a table", lua_tostring(L, 1), lua_tostring(L, -1));
    }
    lua_remove(L, -2);
  }
  return 0;
}

// The searcher needs missing and failed kept apart: after a missing file require may try its other
// loaders, while a file that does not compile must stop the search.
enum LoadStatus { kLoaded = 0, kMissing = 1, kFailed = 2 };

// Reads and compiles a script through the reader. Pushes the chunk
// (kLoaded) or a message (kMissing, kFailed). For require (module), the
// message of a missing file is the searcher's "\n\tno file '...'" form.
int LoadScript(lua_State* L, int nameIndex, bool module) noexcept {
  // Failures are pushed and reported by status instead of being raised here, because lua_error
  // jumps out without running the destructors of the strings below. The callers raise once those
  // are gone. The catch blocks likewise keep an exception from the reader out of Lua's C frames.
  try {
    StateCore* core = StateCore::From(L);
    std::string name(detail::ToStringView(L, nameIndex));
    std::string file = module ? LuaState::ModuleFileName(name) : LuaState::ScriptFileName(name);
    std::optional<std::string> bytes;
    // With no reader set, every file counts as missing.
    if (core->reader) bytes = core->reader(file);
    if (!bytes) {
      std::string message = module ? "\n\tno file '" + file + "' (script reader)" : "cannot open " + file;
      lua_pushlstring(L, message.data(), message.size());
      return kMissing;
    }
    // The "@" tells Lua that the chunk name is a file name, so messages begin with "Broken.lua:1:"
    // and not with a [string "..."] form.
    std::string chunk = "@" + file;
    if (luaL_loadbuffer(L, bytes->data(), bytes->size(), chunk.c_str()) != 0) {
      if (module) {
        std::string message = "error loading module '" + name + "' from file '" + file + "':\n\t" +
                              detail::ErrorText(L, -1);
        lua_pop(L, 1);
        lua_pushlstring(L, message.data(), message.size());
      }
      return kFailed;
    }
    return kLoaded;
  } catch (const std::exception& e) {
    detail::PushErrorMessage(L, std::string("reading a script failed: ") + e.what());
  } catch (...) {
    detail::PushErrorMessage(L, "reading a script failed");
  }
  return kFailed;
}

int DoFileFunction(lua_State* L) {
  luaL_checkstring(L, 1);
  lua_settop(L, 1);
  if (LoadScript(L, 1, false) != kLoaded) return lua_error(L);
  // The chunk's errors pass on to the protected call around the script. The name stays at index 1
  // below the results, hence the minus one in the count returned.
  lua_call(L, 0, LUA_MULTRET);
  return lua_gettop(L) - 1;
}

int LoadFileFunction(lua_State* L) {
  luaL_checkstring(L, 1);
  lua_settop(L, 1);
  if (LoadScript(L, 1, false) != kLoaded) {
    lua_pushnil(L);
    // Puts nil below the message, giving the nil, message pair that callers of loadfile expect.
    lua_insert(L, -2);
    return 2;
  }
  return 1;
}

int SearcherFunction(lua_State* L) {
  luaL_checkstring(L, 1);
  lua_settop(L, 1);
  int status = LoadScript(L, 1, true);
  // Otherwise one value goes back to require: the compiled chunk, or for a missing file the text
  // that require adds to its own "not found" message.
  if (status == kFailed) return lua_error(L);
  return 1;
}

// The base set-up, run protected once the state exists.
int Setup(lua_State* L) {
  StateCore* core = StateCore::From(L);
  // Must come first: the replacements further down would be overwritten by the stock functions,
  // and kPrelude and kStepper take string, table, coroutine and debug functions from the globals
  // as they load.
  luaL_openlibs(L);

  // Weak keys: being listed here does not keep a key alive, and its entry goes when the key is
  // collected.
  lua_newtable(L);
  lua_newtable(L);
  lua_pushliteral(L, "k");
  lua_setfield(L, -2, "__mode");
  lua_setmetatable(L, -2);
  core->handleIds = luaL_ref(L, LUA_REGISTRYINDEX);

  // Weak values: the cache finds an object that is still in use but does not keep it from being
  // collected.
  lua_newtable(L);
  lua_newtable(L);
  lua_pushliteral(L, "v");
  lua_setfield(L, -2, "__mode");
  lua_setmetatable(L, -2);
  core->objectCache = luaL_ref(L, LUA_REGISTRYINDEX);

  // These functions are kept by reference because lua_rawgeti pushes them without allocating.
  // lua_pushcfunction makes a closure each time and could raise a memory error outside a protected
  // call.
  lua_pushcfunction(L, TracebackHandler);
  core->traceback = luaL_ref(L, LUA_REGISTRYINDEX);
  lua_pushcfunction(L, GetPathFunction);
  core->getPath = luaL_ref(L, LUA_REGISTRYINDEX);
  lua_pushcfunction(L, SetPathFunction);
  core->setPath = luaL_ref(L, LUA_REGISTRYINDEX);
  lua_pushcfunction(L, detail::BoxEquals);
  core->equals = luaL_ref(L, LUA_REGISTRYINDEX);
  for (int i = 0; i < 3; ++i) {
    lua_pushstring(L, detail::kFrameEvents[i]);
    core->eventNames[i] = luaL_ref(L, LUA_REGISTRYINDEX);
  }

  lua_pushcfunction(L, DoFileFunction);
  lua_setglobal(L, "dofile");
  lua_pushcfunction(L, LoadFileFunction);
  lua_setglobal(L, "loadfile");
  // Slot 1, package.preload, still comes before the reader, and the C library loaders in the later
  // slots stay as they are.
  lua_getglobal(L, "package");
  lua_getfield(L, -1, "loaders");
  lua_pushcfunction(L, SearcherFunction);
  lua_rawseti(L, -2, 2);  // in place of the file-system searcher
  lua_pop(L, 2);
  lua_pushcfunction(L, detail::IsNullFunction);
  lua_setglobal(L, "IsNull");

  // The size leaves out the terminating zero of the literal. The "=" makes Lua show the chunk name
  // as it stands, "(binding)".
  if (luaL_loadbuffer(L, kPrelude, sizeof(kPrelude) - 1, "=(binding)") != 0) return lua_error(L);
  lua_call(L, 0, 5);
  // The last result is on top, so the loop runs backwards: Color goes to index 4 first and Vector2
  // to index 0 last. One copy is stored under its name and luaL_ref pops the other, which uncovers
  // the next type.
  for (int k = 4; k >= 0; --k) {
    lua_pushvalue(L, -1);
    lua_setfield(L, LUA_REGISTRYINDEX, kValueTypeNames[k]);
    core->valueMeta[k] = luaL_ref(L, LUA_REGISTRYINDEX);
  }
  lua_settop(L, 0);
  if (luaL_loadbuffer(L, kStepper, sizeof(kStepper) - 1, "=(coroutine)") != 0) return lua_error(L);
  lua_call(L, 0, 1);
  // What is kept is the function that kStepper returns; calling it with a function and arguments
  // creates the coroutine and gives the step function for it.
  core->stepper = luaL_ref(L, LUA_REGISTRYINDEX);
  return 0;
}

// An empty file gives an empty string, which runs as an empty chunk; only a file that cannot be
// opened gives nullopt. Binary mode keeps the bytes as they are, which precompiled chunks need.
std::optional<std::string> ReadFromDisk(const std::string& fileName) {
  std::ifstream in(fileName, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Converts the values above base in order and leaves them on the stack. The comparison with base
// keeps a negative count from turning into a huge size.
std::vector<Variant> Results(lua_State* L, int base) {
  int top = lua_gettop(L);
  std::vector<Variant> out;
  out.reserve(static_cast<size_t>(top > base ? top - base : 0));
  for (int i = base + 1; i <= top; ++i) out.push_back(detail::ToVariant(L, i));
  return out;
}

// Runs the chunk on top (loaded above base) and returns its results.
std::vector<Variant> RunChunk(lua_State* L, int base) {
  detail::StackRestore restore{L, base};
  detail::ProtectedCall(L, 0, LUA_MULTRET);
  return Results(L, base);
}

}  // namespace

namespace detail {

// Expects the function and its nargs arguments on top, and replaces them with the results or
// throws with them removed. With top 5 and nargs 2 the function is at 3; the handler goes in at 3
// and moves the function to 4. On success the handler is taken out and the results start at 3; on
// failure the stack is cut to 2.
void ProtectedCall(lua_State* L, int nargs, int nresults) {
  StateCore* core = StateCore::From(L);
  int fn = lua_gettop(L) - nargs;
  // A message left from an earlier call could otherwise match this call's error and give it the
  // wrong traceback.
  core->ForgetNestedError();
  lua_rawgeti(L, LUA_REGISTRYINDEX, core->traceback);
  lua_insert(L, fn);
  if (lua_pcall(L, nargs, nresults, fn) != 0) {
    // Copied before the stack is cut, since the error value lives there.
    std::string message = ErrorText(L, -1);
    std::string traceback = std::move(core->lastTraceback);
    // Lua does not run the handler for a memory error, so a traceback left here would show up on a
    // later, unrelated error.
    core->lastTraceback.clear();
    lua_settop(L, fn - 1);
    throw LuaError(message, std::move(traceback));
  }
  lua_remove(L, fn);
}

// Uses no __tostring, so it runs no script code: error({}) gives "(error object is a table
// value)". The length is taken from Lua so that zero bytes in a message survive. A number is
// turned into a string in place on the stack.
std::string ErrorText(lua_State* L, int index) {
  int t = lua_type(L, index);
  if (t == LUA_TSTRING || t == LUA_TNUMBER) {
    size_t len = 0;
    const char* s = lua_tolstring(L, index, &len);
    return std::string(s, len);
  }
  if (t == LUA_TNIL || t == LUA_TNONE) return "nil";
  return std::string("(error object is a ") + lua_typename(L, t) + " value)";
}

// Puts "source:line: " in front of the message, taken from the function that called the running C
// function. When that caller is not Lua code there is no line, and the message goes out bare.
void PushErrorMessage(lua_State* L, const std::string& message) {
  lua_Debug ar;
  std::string full;
  if (lua_getstack(L, 1, &ar) && lua_getinfo(L, "Sl", &ar) && ar.currentline > 0)
    full = std::string(ar.short_src) + ":" + std::to_string(ar.currentline) + ": ";
  full += message;
  lua_pushlstring(L, full.data(), full.size());
}

// The message must be the text that is raised next, since TracebackHandler recognises the error by
// it.
void RememberNestedError(lua_State* L, const std::string& message, const std::string& traceback) {
  StateCore* core = StateCore::From(L);
  core->pendingMessage = message;
  core->pendingTraceback = traceback;
}

}  // namespace detail

LuaState::LuaState() : core_(std::make_shared<StateCore>()) {
  core_->registry = std::make_unique<Registry>();
  core_->reader = &ReadFromDisk;
  core_->owner = this;
  // The core goes in as the allocator's userdata, before Setup first asks StateCore::From for it.
  lua_State* L = lua_newstate(&Allocate, core_.get());
  if (!L) throw engine::InvalidOperationException("cannot create a Lua state: out of memory");
  lua_atpanic(L, &Panic);
  core_->L = L;
  // Set before Setup runs, because Close does nothing on a core that is not open and the failure
  // path below relies on it.
  core_->open = true;
  lua_pushcfunction(L, &Setup);
  // Runs without a message handler, as the traceback reference is itself made by Setup.
  if (lua_pcall(L, 0, 0, 0) != 0) {
    std::string message = detail::ErrorText(L, -1);
    // A constructor that throws gets no destructor call, so the state is closed by hand. The
    // message was copied out first because closing frees it.
    Close();
    throw LuaError("setting up the Lua state failed: " + message);
  }
}

LuaState::~LuaState() {
  Close();
  // Links may still share the core after this object is gone; they must not find a pointer to it.
  core_->owner = nullptr;
}

void LuaState::Close() {
  StateCore& c = *core_;
  if (!c.open) return;
  // Cleared before anything is released, so a finaliser that comes back here during lua_close
  // returns at once, and Checked turns other calls away.
  c.open = false;
  // handles become null first, so that nothing released during the close
  // (objects finalised by lua_close) touches the state
  c.handles.clear();
  lua_close(c.L);
  c.L = nullptr;
}

bool LuaState::IsOpen() const { return core_->open; }

bool LuaState::IsRunning() const {
  lua_Debug ar;
  // Level 0 of the main thread exists only while some call is active on it. A running coroutine
  // counts too, since the main thread is then inside the resume.
  return core_->open && lua_getstack(core_->L, 0, &ar) != 0;
}

LuaState* LuaStateLink::get() const { return core_ && core_->open ? core_->owner : nullptr; }

lua_State* LuaState::L() const { return core_->open ? core_->L : nullptr; }

LuaState* LuaState::From(lua_State* L) { return L ? StateCore::From(L)->owner : nullptr; }

lua_State* LuaState::Checked(const char* operation) const {
  if (!core_->open)
    throw engine::InvalidOperationException(std::string("LuaState.") + operation + ": the state is closed");
  lua_State* L = core_->L;
  // Outside a C function Lua guarantees no fresh stack room, so each operation reserves
  // LUA_MINSTACK slots before it pushes.
  if (!lua_checkstack(L, LUA_MINSTACK)) throw engine::InvalidOperationException("Lua stack overflow");
  return L;
}

// The opener's single result is at -3 once the table and the key lie above it. Storing it under
// _LOADED, the table scripts see as package.loaded, is what lets require return it without asking
// a loader.
void LuaState::RunOpener(CFunction opener, std::string_view loadedName) {
  lua_State* L = Checked("RunOpener");
  detail::StackRestore restore{L, lua_gettop(L)};
  lua_pushcfunction(L, opener);
  detail::ProtectedCall(L, 0, 1);
  if (!loadedName.empty()) {
    lua_getfield(L, LUA_REGISTRYINDEX, "_LOADED");
    lua_pushlstring(L, loadedName.data(), loadedName.size());
    lua_pushvalue(L, -3);
    lua_rawset(L, -3);
  }
}

void LuaState::OpenCJson() {
  RunOpener(&luaopen_cjson, "cjson");
  RunOpener(&luaopen_cjson_safe, "cjson.safe");
}

void LuaState::OpenAmf3() { RunOpener(kAmf3Opener); }

void LuaState::SetFileReader(FileReader reader) { core_->reader = std::move(reader); }

const LuaState::FileReader& LuaState::fileReader() const { return core_->reader; }

// Only the part after the last slash or backslash is searched for a dot: "Lobby" gives
// "Lobby.lua", "config.json" stays, and "v1.2/Lobby" still gets ".lua".
std::string LuaState::ScriptFileName(std::string_view name) {
  size_t slash = name.find_last_of("/\\");
  std::string_view last = slash == std::string_view::npos ? name : name.substr(slash + 1);
  std::string file(name);
  if (last.find('.') == std::string_view::npos) file += ".lua";
  return file;
}

// Every dot becomes a slash, so "Game.Battle" gives "Game/Battle.lua" and an extension must not be
// passed: "Broken.lua" would give "Broken/lua.lua".
std::string LuaState::ModuleFileName(std::string_view module) {
  std::string file(module);
  for (char& c : file)
    if (c == '.') c = '/';
  return file + ".lua";
}

std::vector<Variant> LuaState::DoString(std::string_view code, const std::string& chunkName) {
  lua_State* L = Checked("DoString");
  int base = lua_gettop(L);
  if (luaL_loadbuffer(L, code.data(), code.size(), chunkName.c_str()) != 0) {
    std::string message = detail::ErrorText(L, -1);
    // A chunk that fails to compile leaves its message on the stack, to be dropped after copying.
    // Nothing has run, so the LuaError carries no traceback.
    lua_settop(L, base);
    throw LuaError(message);
  }
  return RunChunk(L, base);
}

std::vector<Variant> LuaState::DoFile(const std::string& name) {
  lua_State* L = Checked("DoFile");
  std::string file = ScriptFileName(name);
  std::optional<std::string> bytes;
  // The reader is called directly and not from Lua, so an exception it throws reaches the caller
  // unchanged, unlike in the script's dofile.
  if (core_->reader) bytes = core_->reader(file);
  if (!bytes) throw LuaError("cannot open " + file);
  int base = lua_gettop(L);
  std::string chunk = "@" + file;
  if (luaL_loadbuffer(L, bytes->data(), bytes->size(), chunk.c_str()) != 0) {
    std::string message = detail::ErrorText(L, -1);
    lua_settop(L, base);
    throw LuaError(message);
  }
  return RunChunk(L, base);
}

namespace {

// The value at a dotted path as GetPathFunction finds it, read without a
// protected call: from the globals table (on top), each segment by a raw read.
// A raw read gives what an indexing read gives when it finds a value, or when
// the table has no metatable; any other step (a userdata, a missing key in a
// table with a metatable) may run metamethods, so the walk gives up: false,
// with one value left in the table's place, and the caller reads the path
// through the function. On true the value has replaced the table.
bool RawValueAtPath(lua_State* L, std::string_view path) {
  const int top = lua_gettop(L);
  LuaPath segments(path);
  for (std::string_view segment; segments.Next(segment);) {
    const int t = lua_type(L, -1);
    if (t == LUA_TTABLE) {
      lua_pushlstring(L, segment.data(), segment.size());
      lua_rawget(L, -2);
      // lua_getmetatable pushes only when there is a metatable, and cutting back to top drops both
      // it and the nil.
      if (lua_isnil(L, -1) && lua_getmetatable(L, -2)) {
        lua_settop(L, top);
        return false;
      }
      lua_remove(L, -2);
    } else if (t == LUA_TUSERDATA) {
      lua_settop(L, top);
      return false;
    } else {
      // A number, string, nil or the like ends the path with a definite nil; there is no need to
      // ask GetPathFunction.
      lua_pop(L, 1);
      lua_pushnil(L);
      return true;
    }
  }
  return true;
}

}  // namespace

// Tries the raw walk first and, when that gives up, reads the whole path again from the globals
// through GetPathFunction. Starting over is correct because the raw walk runs no metamethods and
// changes nothing. The result is converted before the stack is restored. The return type is
// deduced, so this definition has to come before its users below.
template <class Convert>
auto LuaState::ValueAtPath(const char* operation, std::string_view path, Convert convert) {
  lua_State* L = Checked(operation);
  detail::StackRestore restore{L, lua_gettop(L)};
  lua_pushvalue(L, LUA_GLOBALSINDEX);
  if (RawValueAtPath(L, path)) return convert(L, -1);
  lua_pop(L, 1);
  lua_rawgeti(L, LUA_REGISTRYINDEX, core_->getPath);
  lua_pushlstring(L, path.data(), path.size());
  detail::ProtectedCall(L, 1, 1);
  return convert(L, -1);
}

Variant LuaState::GetValue(std::string_view path) {
  return ValueAtPath("GetValue", path, [](lua_State* L, int i) { return detail::ToVariant(L, i); });
}

std::shared_ptr<LuaFunction> LuaState::GetFunction(std::string_view path) {
  return ValueAtPath("GetFunction", path, [](lua_State* L, int i) { return detail::ToFunction(L, i); });
}

std::shared_ptr<LuaTable> LuaState::GetTable(std::string_view path) {
  return ValueAtPath("GetTable", path, [](lua_State* L, int i) { return detail::ToTable(L, i); });
}

// Goes through the Lua function at once, with no raw attempt, since an assignment may run
// __newindex or raise.
void LuaState::SetField(std::string_view path, const Variant& value) {
  lua_State* L = Checked("SetField");
  detail::StackRestore restore{L, lua_gettop(L)};
  lua_rawgeti(L, LUA_REGISTRYINDEX, core_->setPath);
  lua_pushlstring(L, path.data(), path.size());
  detail::PushVariant(L, value);
  detail::ProtectedCall(L, 2, 0);
}

std::shared_ptr<LuaTable> LuaState::NewTable() {
  lua_State* L = Checked("NewTable");
  detail::StackRestore restore{L, lua_gettop(L)};
  lua_newtable(L);
  // The table leaves the stack on return, so from then on only the handle keeps it.
  return detail::ToTable(L, -1);
}

std::vector<Variant> LuaState::Call(std::string_view path, const std::vector<Variant>& args) {
  // Looked up anew on each call, so a function that a script has replaced takes effect at once.
  auto fn = GetFunction(path);
  if (!fn) throw LuaError("attempt to call '" + std::string(path) + "' (not a function)");
  return fn->Call(args);
}

std::vector<Variant> LuaState::Call(const LuaFunction& function, const std::vector<Variant>& args) {
  return function.Call(args);
}

Registry& LuaState::registry() { return *core_->registry; }

void LuaState::InstallClasses() {
  lua_State* L = Checked("InstallClasses");
  detail::StackRestore restore{L, lua_gettop(L)};
  core_->registry->Install(L);
}

// FullGC, MemoryKB, Top and SetTop do without Checked: on a closed state they do nothing or give 0
// instead of throwing.
void LuaState::FullGC() {
  if (core_->open) lua_gc(core_->L, LUA_GCCOLLECT, 0);
}

int LuaState::MemoryKB() const { return core_->open ? lua_gc(core_->L, LUA_GCCOUNT, 0) : 0; }

int LuaState::Top() const { return core_->open ? lua_gettop(core_->L) : 0; }

void LuaState::SetTop(int top) {
  if (core_->open) lua_settop(core_->L, top);
}

}  // namespace engine::lua
