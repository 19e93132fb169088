#pragma once
// The Lua scripts' game-server socket, one per client (ClientContext). Lua connects and
// closes the game socket with Lua callbacks, sends the bodies it builds, and
// gets every received packet through its receive function as (flag, body):
// the flag is head byte 6, the body inflated first when head byte 5 says it
// is compressed. OnOK relays a reply that Lua has decoded to the native
// web-message listeners, at once: the model listeners with the data, then the
// view listeners with the difference data. Main thread only (Lua calls and the
// game socket's pump).
//
// A compressed body whose zlib stream stops before its end (cut short, or
// sync-flushed and never finished) reaches Lua with the bytes inflated so far
// and a warning. A body that does not inflate (damaged, followed by other
// bytes, or above maxInflatedLength) throws out of the packet handler, which
// ends the connection (GameSocket). A packet that arrives while Lua has
// no receive function is logged and skipped; an error of a Lua callback is
// logged and the pump goes on.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Variant.h"

namespace engine::lua {
class LuaFunction;
}

namespace OmbrelClient::Net {

class GameSocket;

class LuaSocket : public std::enable_shared_from_this<LuaSocket> {
 public:
  using LuaFunctionRef = std::shared_ptr<engine::lua::LuaFunction>;

  // The instance, made on first use.
  static std::shared_ptr<LuaSocket> getInstance();
  // Makes the instance; "Singleton Err!" (InvalidOperationException) when it exists.
  static std::shared_ptr<LuaSocket> New();

  void setLuaCallbackOnReceive(LuaFunctionRef luaOnReceieve);
  // Keeps both functions (also when the game socket then ignores the connect)
  // and connects the game socket; its callbacks call the functions kept last.
  void Connect(const std::string& host, int32_t port, LuaFunctionRef onConnectL, LuaFunctionRef onCloseL);
  // Closes the game socket; the close function runs inside the call.
  void Close();
  void send(const engine::Variant::Bytes& msg);
  // The inflated bytes of one zlib stream; IOException when it does not inflate.
  static engine::Variant::Bytes Decompress(const engine::Variant::Bytes& data);
  void OnOK(int32_t code, const engine::Variant& datas, const engine::Variant& diffDatas);

  // The game socket's packet handler.
  void handleResponse(const std::vector<uint8_t>& head, const std::vector<uint8_t>& body);

  // Inflated bodies above this size are refused.
  static constexpr size_t maxInflatedLength = size_t{64} << 20;

 private:
  LuaSocket() = default;
  void CallLua(const LuaFunctionRef& fn, std::vector<engine::Variant> args, const char* what);

  static std::shared_ptr<LuaSocket>& instance();
  GameSocket* socket = nullptr;
  LuaFunctionRef LuaOnReceieve;
  LuaFunctionRef onConnect_LUA;
  LuaFunctionRef onClose_LUA;
};

}  // namespace OmbrelClient::Net
