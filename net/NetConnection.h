#pragma once
// One TCP connection to the game server. Connect, Send and CloseConnection
// come from the main thread; the completions of connect, receive and send run
// on the I/O thread and report to the notifier as NetEvents: ConnectionOK or
// ConnectFail, then ReceivePacket for every whole packet, and ConnectionClose
// when the stream fails or the peer closes it (the error path, once per
// failure, with the unsent packets dropped). Made with std::make_shared: the
// pending operations and every event share the connection, and the connection
// shares its notifier, which so outlives the connection's operations.
//
// Bad input is a failure of the stream, never a crash: a head announcing a
// body of maxBodyLength or more bytes (or 2^31 and more) takes the error path
// before anything is allocated, and so does a packet that would make the bytes
// posted but not yet handled (PacketHandled) exceed maxUnhandledBytes.
#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/net/Dns.h"
#include "engine/net/TcpSocket.h"
#include "net/IEventDispatcher.h"

namespace OmbrelClient::Net {

struct NetPacket;

class NetConnection : public std::enable_shared_from_this<NetConnection> {
 public:
  struct Limits {
    size_t maxBodyLength = size_t{16} << 20;
    size_t maxUnhandledBytes = size_t{64} << 20;
  };
  using Packet = std::shared_ptr<const std::vector<uint8_t>>;

  NetConnection(std::shared_ptr<IEventDispatcher> notifier, engine::AddressFamily addressFamily, Limits limits);
  ~NetConnection();
  NetConnection(const NetConnection&) = delete;
  NetConnection& operator=(const NetConnection&) = delete;

  // Begins connecting; a failure to begin is logged with its full text and
  // posts ConnectFail without a message.
  void Connect(const std::string& address, int port);
  // Queues a whole packet; packets leave whole, in call order, one send in
  // flight at a time.
  void Send(Packet packet);
  // Disconnects the socket (failures ignored); posts nothing.
  void CloseConnection();
  // Closes the socket and drops the send queue, once; a disposed connection
  // posts no ConnectionClose.
  void Dispose();
  // The owner has handled a received packet of that many bytes (head and body).
  void PacketHandled(size_t bytes);

  engine::AddressFamily family() const { return mSocket.family(); }

 private:
  void StartReceive();
  void ReceiveHead(std::shared_ptr<NetPacket> packet);
  void ReceiveBody(std::shared_ptr<NetPacket> packet);
  void Delivered(std::shared_ptr<NetPacket> packet);
  void StartSend();  // under the send lock
  void SendRest(Packet packet);
  // Ends the connection once; the close event carries the reason.
  void SetError(std::string reason);
  static std::string ReceiveFailure(const std::optional<engine::SocketError>& error, const char* part,
                                    size_t received);
  void Post(NetEvent::Type type, std::shared_ptr<NetPacket> packet = nullptr,
            std::optional<std::string> message = std::nullopt);

  std::mutex mErrorLock;  // only ever tried, never waited for
  std::recursive_mutex mSendLock;
  engine::TcpSocket mSocket;
  const std::shared_ptr<IEventDispatcher> mNotifier;
  const Limits mLimits;
  std::atomic<bool> mDisposed{false};
  size_t mSendOffset = 0;
  std::deque<Packet> mSendBuffers;
  std::atomic<size_t> mUnhandledBytes{0};
};

}  // namespace OmbrelClient::Net
