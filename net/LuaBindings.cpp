#include "engine/lua/Registry.h"
#include "net/LuaSocket.h"
#include "net/OperationResponse.h"
#include "net/Registration.h"

namespace OmbrelClient::Net {

void RegisterNetLuaTypes(engine::lua::Registry& r) {
  using OmbrelClient::Protocol::OperationResponse;
  r.Class<LuaSocket>("OmbrelClient.Net.LuaSocket")
      .StaticMethod("getInstance", &LuaSocket::getInstance)
      .StaticMethod("New", &LuaSocket::New)
      .Method("setLuaCallbackOnReceive", &LuaSocket::setLuaCallbackOnReceive)
      .Method("Connect", &LuaSocket::Connect)
      .Method("Close", &LuaSocket::Close)
      .Method("send", &LuaSocket::send)
      .StaticMethod("Decompress", &LuaSocket::Decompress)
      .Method("OnOK", &LuaSocket::OnOK);
  r.Class<OperationResponse>("OmbrelClient.Protocol.OperationResponse")
      .Constructor<>()
      .Field("OperationCode", &OperationResponse::OperationCode)
      .Field("Parameters", &OperationResponse::Parameters);
}

}  // namespace OmbrelClient::Net
