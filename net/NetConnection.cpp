/*
 * Runs one TCP stream as a chain of asynchronous steps: a connect starts the receive loop, which
 * reads a head, then its body, posts the packet and begins again. Sending is a second chain that
 * works through a queue one packet at a time. Each pending step holds a shared reference to the
 * connection, which keeps it alive until the step completes. Failures of either chain meet in
 * SetError, and the count of unhandled bytes links the receive loop to the owner, which must
 * report each packet it has dealt with.
 */
#include "net/NetConnection.h"

#include <string_view>

#include "engine/base/Log.h"
#include "net/NetPacket.h"

namespace OmbrelClient::Net {

NetConnection::NetConnection(std::shared_ptr<IEventDispatcher> notifier, engine::AddressFamily addressFamily,
                             Limits limits)
    : mSocket(addressFamily), mNotifier(std::move(notifier)), mLimits(limits) {}

NetConnection::~NetConnection() { mDisposed = true; }

// shared_from_this needs a shared owner, so nothing may be posted from the constructor or the
// destructor.
void NetConnection::Post(NetEvent::Type type, std::shared_ptr<NetPacket> packet, std::optional<std::string> message) {
  mNotifier->PostEvent(NetEvent{type, shared_from_this(), std::move(packet), std::move(message)});
}

void NetConnection::Connect(const std::string& address, int port) {
  try {
    mSocket.BeginConnect(address, port, [self = shared_from_this()](const std::optional<engine::SocketError>& error) {
      if (error) {
        self->CloseConnection();
        self->Post(NetEvent::Type::ConnectFail, nullptr, error->message);
        return;
      }
      // Posted before the first read begins, so no packet event can come ahead of it.
      self->Post(NetEvent::Type::ConnectionOK);
      self->StartReceive();
    });
  } catch (const std::exception& e) {
    engine::Debug::LogError(e.what());
    Post(NetEvent::Type::ConnectFail);
  }
}

void NetConnection::StartReceive() { ReceiveHead(std::make_shared<NetPacket>()); }

void NetConnection::ReceiveHead(std::shared_ptr<NetPacket> packet) {
  uint8_t* at = packet->headBuffer.data() + packet->headOffset;
  const size_t rest = NetPacket::HEAD_LENG - packet->headOffset;
  mSocket.BeginReceive(at, rest, [self = shared_from_this(), packet](const std::optional<engine::SocketError>& error,
                                                                     size_t n) {
    // 0 bytes: the peer has closed the stream, a reset as any other failure.
    if (error || n == 0) return self->SetError(ReceiveFailure(error, "a packet head", packet->headOffset));
    // A read may return fewer bytes than asked for. The offset moves on and the same packet asks
    // for the remainder, until the head is whole.
    packet->headOffset += n;
    if (packet->headOffset < NetPacket::HEAD_LENG) return self->ReceiveHead(packet);
    const size_t length = NetPacket::BodyLength(packet->headBuffer.data());
    // Refused before anything is allocated: a length no packet can have
    // (garbage), a body too large to hold, or one the main thread has not
    // room for yet.
    if (length >= NetPacket::kLengthLimit)
      return self->SetError("a packet head announces " + std::to_string(length) +
                            " bytes, no length a packet can have (garbage on the stream)");
    if (length > self->mLimits.maxBodyLength)
      return self->SetError("a packet head announces " + std::to_string(length) + " bytes, above the limit of " +
                            std::to_string(self->mLimits.maxBodyLength));
    const size_t waiting = self->mUnhandledBytes.load();
    // With the default limit of 67108864, a packet of 1000 bytes is refused when 67108000 are
    // waiting, as the sum is 67109000.
    if (waiting + NetPacket::HEAD_LENG + length > self->mLimits.maxUnhandledBytes)
      return self->SetError("a packet of " + std::to_string(NetPacket::HEAD_LENG + length) + " bytes with " +
                            std::to_string(waiting) + " bytes not yet handled is above the limit of " +
                            std::to_string(self->mLimits.maxUnhandledBytes));
    packet->Decode(self->mLimits.maxBodyLength);
    if (length == 0) return self->Delivered(packet);  // an empty body is a packet too
    self->ReceiveBody(packet);
  });
}

// The target is the size of bodyBuffer, so the head must have been decoded first. An empty body
// never gets here, since a read of 0 bytes would pass for a closed stream.
void NetConnection::ReceiveBody(std::shared_ptr<NetPacket> packet) {
  uint8_t* at = packet->bodyBuffer.data() + packet->bodyOffset;
  const size_t rest = packet->bodyBuffer.size() - packet->bodyOffset;
  mSocket.BeginReceive(at, rest, [self = shared_from_this(), packet](const std::optional<engine::SocketError>& error,
                                                                     size_t n) {
    if (error || n == 0) return self->SetError(ReceiveFailure(error, "a packet body", packet->bodyOffset));
    packet->bodyOffset += n;
    if (packet->bodyOffset < packet->bodyBuffer.size()) return self->ReceiveBody(packet);
    self->Delivered(packet);
  });
}

void NetConnection::Delivered(std::shared_ptr<NetPacket> packet) {
  // Counted before posting, because the owner may handle the packet at once on its own thread.
  // Subtracting first would stop at 0, and the late addition would then never be taken off.
  mUnhandledBytes += NetPacket::HEAD_LENG + packet->bodyBuffer.size();
  Post(NetEvent::Type::ReceivePacket, std::move(packet));
  StartReceive();
}

void NetConnection::PacketHandled(size_t bytes) {
  size_t now = mUnhandledBytes.load();
  // Retries when the other thread changed the count in between, and stops at 0 instead of wrapping
  // round: 12 handled out of 10 leaves 0.
  while (!mUnhandledBytes.compare_exchange_weak(now, now >= bytes ? now - bytes : 0)) {
  }
}

void NetConnection::Send(Packet packet) {
  std::lock_guard lock(mSendLock);
  mSendBuffers.push_back(std::move(packet));
  // A packet stays at the front until its last byte is sent, so a size of 1 means that nothing was
  // in flight. With more, the running send's completion picks up the next one.
  if (mSendBuffers.size() == 1) StartSend();
}

void NetConnection::StartSend() {
  if (mSendBuffers.empty()) return;
  mSendOffset = 0;
  SendRest(mSendBuffers.front());
}

// The completion keeps its packet: the error path may clear the queue while
// the socket still reads from it.
void NetConnection::SendRest(Packet packet) {
  const uint8_t* at = packet->data() + mSendOffset;
  const size_t rest = packet->size() - mSendOffset;
  mSocket.BeginSend(at, rest, [self = shared_from_this(), packet](const std::optional<engine::SocketError>& error,
                                                                  size_t n) {
    if (error) return self->SetError("sending failed: " + error->message);
    self->mSendOffset += n;
    if (self->mSendOffset < packet->size()) return self->SendRest(packet);
    std::lock_guard lock(self->mSendLock);
    // The queue may have been cleared and refilled meanwhile, so only the packet just sent is
    // removed, recognised by its pointer.
    if (!self->mSendBuffers.empty() && self->mSendBuffers.front() == packet) self->mSendBuffers.pop_front();
    self->StartSend();
  });
}

std::string NetConnection::ReceiveFailure(const std::optional<engine::SocketError>& error, const char* part,
                                          size_t received) {
  if (error) return "receiving failed: " + error->message;
  // Closing between two packets is an ordinary end. Closing before the first body byte still
  // counts as inside a packet, as its head has already come.
  if (received == 0 && std::string_view(part) == "a packet head") return "the server closed the connection";
  return std::string("the server closed the connection inside ") + part + " after " + std::to_string(received) +
         " bytes";
}

void NetConnection::SetError(std::string reason) {
  // When receive and send fail at the same time on two threads, the second gives up here instead
  // of waiting, and one close event results.
  std::unique_lock errorLock(mErrorLock, std::try_to_lock);
  if (!errorLock.owns_lock()) return;
  CloseConnection();
  if (mDisposed) return;
  {
    std::lock_guard lock(mSendLock);
    mSendBuffers.clear();
  }
  Post(NetEvent::Type::ConnectionClose, nullptr, std::move(reason));
}

void NetConnection::CloseConnection() { mSocket.Disconnect(); }

void NetConnection::Dispose() {
  // The flag is set before the socket closes, so an operation that fails because of the closing
  // finds it in SetError and posts nothing.
  if (mDisposed.exchange(true)) return;
  CloseConnection();
  std::lock_guard lock(mSendLock);
  mSendBuffers.clear();
}

}  // namespace OmbrelClient::Net
