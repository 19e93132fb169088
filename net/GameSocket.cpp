#include "net/GameSocket.h"

#include <cstring>

#include "core/context/ClientContext.h"
#include "core/log/ClientLogger.h"
#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "net/MessCode.h"
#include "net/NetPacket.h"
#include "net/UrlIPTypeChecker.h"

namespace OmbrelClient::Net {

static_assert(sizeof(Build::kMessCode) == 28 + 1, "the message-signing code has 28 characters");

// The event queue the connections post to. Each connection shares it, so a
// connection that still completes operations after its socket has gone posts
// into it harmlessly; once closed, it drops what is posted.
struct GameSocket::Inbox : IEventDispatcher {
  mutable std::recursive_mutex lock;
  std::vector<NetEvent> events;
  bool closed = false;

  void PostEvent(NetEvent ev) override {
    std::lock_guard guard(lock);
    if (!closed) events.push_back(std::move(ev));
  }
  std::vector<NetEvent> TakeAll() {
    std::vector<NetEvent> batch;
    std::lock_guard guard(lock);
    batch.swap(events);
    return batch;
  }
  // The queued events (which hold their connections, and so this queue) go
  // now; later ones are dropped.
  void Close() {
    std::vector<NetEvent> dropped;
    std::lock_guard guard(lock);
    closed = true;
    dropped.swap(events);
  }
};

struct GameSocket::Held : ClientContext::Part {
  GameSocket socket;
};

GameSocket& GameSocket::getInstance() { return ClientContext::Of<Held>().socket; }

GameSocket::~GameSocket() {
  Destroy();
  mInbox->Close();
}

GameSocket::GameSocket() : mInbox(std::make_shared<Inbox>()) {
  std::memcpy(mMessCode.data(), Build::kMessCode, mMessCode.size());
  mHead[4] = 1;
  mHead[NetPacket::ZIP_OFFSET] = 0;
  mHead[NetPacket::MULTI_OFFSET] = 1;
  mHead[7] = 1;
}

void GameSocket::Connect(const std::string& host, int port, ConnectDelegate onConnect, CloseDelegate onClose) {
  if (mState != Status::IDLE) return;
  mConnectCb = std::move(onConnect);
  mCloseCb = std::move(onClose);
  mState = Status::CONNECTING;
  ClientLogger::Info("Try connect");
  engine::AddressFamily family = engine::AddressFamily::InterNetwork;
  std::string address = host;
  UrlIPTypeChecker::CheckUrl(family, address);
  mConn = std::make_shared<NetConnection>(mInbox, family, limits);
  mConn->Connect(address, port);
}

void GameSocket::Send(const std::vector<uint8_t>& message) {
  if (mState != Status::CONNECTED || !mConn) return;
  if (message.size() >= NetPacket::kLengthLimit)
    throw engine::ArgumentOutOfRangeException("A game-server message must stay below 2^31 bytes");
  mConn->Send(std::make_shared<const std::vector<uint8_t>>(MakeLCPacket(message)));
}

void GameSocket::Close() {
  if (mConn) {
    mConn->CloseConnection();
    mConn.reset();
  }
  if (mCloseCb) mCloseCb();
  mState = Status::IDLE;
}

void GameSocket::Destroy() {
  if (mConn) {
    mConn->CloseConnection();
    mConn.reset();
  }
  mState = Status::IDLE;
}

void GameSocket::PostEvent(NetEvent ev) { mInbox->PostEvent(std::move(ev)); }

size_t GameSocket::pendingEvents() const {
  std::lock_guard lock(mInbox->lock);
  return mInbox->events.size();
}

void GameSocket::Update() {
  if (mState == Status::IDLE) return;
  std::vector<NetEvent> batch = mInbox->TakeAll();
  for (NetEvent& ev : batch) Handle(ev);
}

void GameSocket::Handle(NetEvent& ev) {
  const bool current = ev.conn && ev.conn == mConn;
  if (ev.type == NetEvent::Type::ReceivePacket && ev.conn && ev.packet)
    ev.conn->PacketHandled(NetPacket::HEAD_LENG + ev.packet->bodyBuffer.size());
  if (!current) return;  // an older connection's report
  switch (ev.type) {
    case NetEvent::Type::ConnectionOK:
      mState = Status::CONNECTED;
      if (mConnectCb) mConnectCb(true);
      break;
    case NetEvent::Type::ConnectFail:
      ClientLogger::Warn("Connent fail: " + ev.message.value_or(""));
      mState = Status::IDLE;
      mConn.reset();
      if (mConnectCb) mConnectCb(false);
      break;
    case NetEvent::Type::ConnectionClose:
      ClientLogger::Warn("The game server's connection ended: " + ev.message.value_or("for no known reason"));
      mState = Status::IDLE;
      mConn.reset();
      if (mCloseCb) mCloseCb();
      break;
    case NetEvent::Type::ReceivePacket:
      if (!ev.packet) break;
      try {
        ResponseCb(ev.packet->headBuffer, ev.packet->bodyBuffer);
      } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("The game server's packet was refused: ") + e.what());
        FailCurrent();
      }
      break;
  }
}

// A packet the client cannot take ends its connection as a failing stream does.
void GameSocket::FailCurrent() {
  if (!mConn) return;
  mConn->CloseConnection();
  mConn.reset();
  mState = Status::IDLE;
  if (mCloseCb) mCloseCb();
}

engine::Md5Digest GameSocket::GetMD5Byte(const uint8_t* body, size_t n) const {
  // The digest of the signing code followed by the scrambled copy of the
  // body: t[i] = b[i] ^ b[i + 1], t[n - 1] = b[n - 1] ^ (n mod 256). The
  // input is laid out in one buffer of pieces, so that a body that fits
  // (the usual packet) is digested by one call, as MD5 alone would be.
  constexpr size_t kPiece = 4096;
  uint8_t piece[kPiece];
  std::memcpy(piece, mMessCode.data(), mMessCode.size());
  size_t used = mMessCode.size();
  auto scramble = [&](size_t from, size_t count) {
    for (size_t k = 0; k < count; ++k) piece[used + k] = body[from + k] ^ body[from + k + 1];
    used += count;
  };
  if (n == 0) return engine::Md5(piece, used);
  if (used + n <= kPiece) {
    scramble(0, n - 1);
    piece[used++] = static_cast<uint8_t>(body[n - 1] ^ static_cast<uint8_t>(n & 0xFF));
    return engine::Md5(piece, used);
  }
  engine::Md5Builder md5;
  size_t i = 0;
  while (i + 1 < n) {
    const size_t count = std::min(kPiece - used, n - 1 - i);
    scramble(i, count);
    i += count;
    if (used == kPiece) {
      md5.Update(piece, used);
      used = 0;
    }
  }
  piece[used++] = static_cast<uint8_t>(body[n - 1] ^ static_cast<uint8_t>(n & 0xFF));
  md5.Update(piece, used);
  return md5.Final();
}

std::vector<uint8_t> GameSocket::MakeLCPacket(const uint8_t* body, size_t n) const {
  const engine::Md5Digest digest = GetMD5Byte(body, n);
  std::vector<uint8_t> packet(24 + n);
  std::memcpy(packet.data(), mHead.data(), mHead.size());
  packet[0] = static_cast<uint8_t>(n >> 24);
  packet[1] = static_cast<uint8_t>(n >> 16);
  packet[2] = static_cast<uint8_t>(n >> 8);
  packet[3] = static_cast<uint8_t>(n);
  std::memcpy(packet.data() + 8, digest.data(), digest.size());
  if (n) std::memcpy(packet.data() + 24, body, n);
  return packet;
}

}  // namespace OmbrelClient::Net
