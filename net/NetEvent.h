#pragma once
// One report of a connection to its owner, posted from any thread and
// handled on the main thread: the connect result, the close of the stream, or
// a received packet. The event shares the connection that posted it.
#include <memory>
#include <optional>
#include <string>

namespace OmbrelClient::Net {

class NetConnection;
struct NetPacket;

struct NetEvent {
  enum class Type { ConnectFail = 0, ConnectionOK = 1, ConnectionClose = 2, ReceivePacket = 3 };
  Type type = Type::ConnectFail;
  std::shared_ptr<NetConnection> conn;
  std::shared_ptr<NetPacket> packet;   // ReceivePacket
  // ConnectFail: the failure's text, when there is one; ConnectionClose: why
  // the stream ended (the server's close, a failure, a refused head).
  std::optional<std::string> message;
};

}  // namespace OmbrelClient::Net
