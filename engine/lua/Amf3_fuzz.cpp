// libFuzzer target for amf3.decode: any input either decodes or fails with an
// "amf3.decode: " error; whatever decodes and re-encodes must decode again.
#include "engine/lua/Amf3.h"

#include <lua.hpp>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

bool HasPrefix(lua_State* L, const char* prefix) {
  const char* msg = lua_tostring(L, -1);
  return msg && std::strncmp(msg, prefix, std::strlen(prefix)) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  lua_State* L = luaL_newstate();
  if (!L) return 0;
  lua_pushcfunction(L, luaopen_amf3);
  lua_call(L, 0, 1);
  int amf3 = lua_gettop(L);

  lua_getfield(L, amf3, "decode");
  lua_pushlstring(L, reinterpret_cast<const char*>(data), size);
  if (lua_pcall(L, 1, 2, 0) != 0) {
    if (!HasPrefix(L, "amf3.decode: ")) std::abort();
    lua_close(L);
    return 0;
  }
  lua_Integer next = lua_tointeger(L, -1);
  if (next < 2 || static_cast<size_t>(next) > size + 1) std::abort();
  lua_pop(L, 1);

  // Decoded values may hold what the encoder refuses (table keys, empty
  // names); a refusal must still be a clean encode error.
  lua_getfield(L, amf3, "encode");
  lua_pushvalue(L, -2);
  if (lua_pcall(L, 1, 1, 0) != 0) {
    if (!HasPrefix(L, "amf3.encode: ")) std::abort();
    lua_close(L);
    return 0;
  }
  lua_getfield(L, amf3, "decode");
  lua_pushvalue(L, -2);
  if (lua_pcall(L, 1, 2, 0) != 0) std::abort();
  lua_close(L);
  return 0;
}
