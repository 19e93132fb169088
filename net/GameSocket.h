#pragma once
// The one game-server connection of the client (one per client context; Lua's
// socket is its only user). Connect, Send, Close, Destroy and Update are
// main-thread calls; the current NetConnection posts its events from the I/O
// thread (PostEvent, into the socket's event queue under its lock) and Update,
// called once per frame by the start-up manager, takes the whole queue and
// handles it on the main thread: state
// changes, the connect and close callbacks of the latest accepted Connect,
// and the packet callback chain ResponseCb. Nothing is handled while the
// socket is idle; the events wait for the next Connect.
//
// Events of a connection other than the current one are dropped when handled,
// so an older connection's late result, packets or close never reach the
// callbacks of a newer one. A packet callback that throws is logged and ends
// that connection as a stream failure does (the close callback runs); the
// rest of the batch is handled.
//
// Outgoing bodies are framed and signed here (MakeLCPacket): an 8-byte head
// (length, then 1, 0, 1, 1), the MD5 of the build's 28-byte message-signing
// code followed by the scrambled body, and the body. The code is never sent
// and never logged.
//
// The socket goes with its client's engine: its connection is closed then,
// and whatever a connection still reports afterwards is dropped (the
// connections share the event queue, not the socket).
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/net/Md5.h"
#include "net/IEventDispatcher.h"
#include "net/NetConnection.h"

namespace OmbrelClient::Net {

class GameSocket : public IEventDispatcher {
 public:
  enum class Status { IDLE = 0, CONNECTING = 1, CONNECTED = 2 };
  using ConnectDelegate = std::function<void(bool connected)>;
  using CloseDelegate = std::function<void()>;
  using ResponseDelegate = engine::Delegate<void(const std::vector<uint8_t>& head, const std::vector<uint8_t>& body)>;

  // The current client's socket, made on first use.
  static GameSocket& getInstance();
  // Closes the current connection without a callback.
  ~GameSocket() override;
  GameSocket(const GameSocket&) = delete;
  GameSocket& operator=(const GameSocket&) = delete;

  // Only when idle: keeps the callbacks, resolves the host and begins
  // connecting; otherwise nothing at all.
  void Connect(const std::string& host, int port, ConnectDelegate onConnect, CloseDelegate onClose);
  // Frames and sends the body when connected; dropped otherwise. A body of
  // 2^31 bytes or more throws ArgumentOutOfRangeException.
  void Send(const std::vector<uint8_t>& message);
  // Closes and forgets the current connection, calls the close callback (also
  // without a connection), then becomes idle.
  void Close();
  // Closes and forgets the current connection without a callback; idle.
  void Destroy();
  // The per-frame pump.
  void Update();
  void PostEvent(NetEvent ev) override;

  // The packet of a body: 24 + n bytes.
  std::vector<uint8_t> MakeLCPacket(const uint8_t* body, size_t n) const;
  std::vector<uint8_t> MakeLCPacket(const std::vector<uint8_t>& body) const {
    return MakeLCPacket(body.data(), body.size());
  }
  // The digest of the signing input of a body (the code, then the scrambled body).
  engine::Md5Digest GetMD5Byte(const uint8_t* body, size_t n) const;

  Status state() const { return mState; }
  size_t pendingEvents() const;

  engine::Event<void(const std::vector<uint8_t>& head, const std::vector<uint8_t>& body)> ResponseCb;
  int32_t handleType = 0;  // nothing reads or sets it
  // Receive limits of the connections made from now on.
  NetConnection::Limits limits;

 private:
  struct Held;
  struct Inbox;
  GameSocket();
  void Handle(NetEvent& ev);
  void FailCurrent();

  Status mState = Status::IDLE;
  std::shared_ptr<NetConnection> mConn;
  ConnectDelegate mConnectCb;
  CloseDelegate mCloseCb;
  std::shared_ptr<Inbox> mInbox;
  std::array<uint8_t, 28> mMessCode{};
  std::array<uint8_t, 8> mHead{};
};

}  // namespace OmbrelClient::Net
