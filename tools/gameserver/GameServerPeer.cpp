/*
 * Runs a scriptable TCP server on one thread of its own. start binds the acceptor, queues the
 * first accept and lets the thread run the io_context; each Session then goes from head to body,
 * to the check and the replies, and back to the next head. Sockets and sessions belong to that
 * thread once it runs, so public methods post such work to it, while the request log and the
 * accept count are shared under the mutex. stop closes everything on the peer's thread and joins
 * it.
 */
#include "tools/gameserver/GameServerPeer.h"

#include <zlib.h>

#include <cstring>
#include <deque>
#include <future>
#include <mutex>
#include <optional>
#include <thread>

#include <asio/buffer.hpp>
#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/post.hpp>
#include <asio/read.hpp>
#include <asio/write.hpp>

#include "engine/base/Exceptions.h"
#include "engine/net/Md5.h"

namespace ombrel::tools {

using asio::ip::tcp;

namespace {
// Length in bytes 0 to 3, flags in 4 to 7, MD5 digest in 8 to 23.
constexpr size_t kClientHead = 24;
constexpr size_t kMaxRequestBody = size_t{1} << 20;

// Widened before the shift, since a byte of 0x80 or more shifted by 24 would not fit in an int.
// The bytes 00 00 01 2C give 300.
uint32_t BigEndian(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// The head of a server packet announcing `length` bytes.
std::vector<uint8_t> Head(uint32_t length, bool compressed, uint8_t luaFlag) {
  return {static_cast<uint8_t>(length >> 24), static_cast<uint8_t>(length >> 16), static_cast<uint8_t>(length >> 8),
          static_cast<uint8_t>(length), 0, static_cast<uint8_t>(compressed ? 1 : 0), luaFlag, 0};
}
}  // namespace

struct GameServerPeer::Impl : std::enable_shared_from_this<Impl> {
  // Each pending operation holds a shared_ptr to its session, so the buffers it uses outlive the
  // call that started it, even after the session has left the list.
  struct Session : std::enable_shared_from_this<Session> {
    Session(Impl* impl, tcp::socket s, int id) : impl(impl), socket(std::move(s)), id(id) {}
    Impl* impl;  // the peer joins its thread before Impl goes
    tcp::socket socket;
    int id;
    uint8_t head[kClientHead] = {};
    std::vector<uint8_t> body;
    std::deque<std::vector<uint8_t>> out;
    bool closeAfterWrite = false;
    bool open = true;

    // async_read completes with the full count or an error, so packets may arrive in any split.
    // The length is checked before the body is allocated, and a head announcing more than 1 MiB
    // closes the connection without an entry in the log.
    void ReadHead() {
      asio::async_read(socket, asio::buffer(head), [self = shared_from_this()](const std::error_code& ec, size_t) {
        if (ec) return self->Close();
        const uint32_t length = BigEndian(self->head);
        if (length > kMaxRequestBody) return self->Close();
        self->body.assign(length, 0);
        if (length == 0) return self->OnPacket();
        asio::async_read(self->socket, asio::buffer(self->body), [self](const std::error_code& ec, size_t) {
          if (ec) return self->Close();
          self->OnPacket();
        });
      });
    }

    void OnPacket() {
      const bool ok = impl->Verify(head, body);
      {
        // Logged before the verdict is acted on, so rejected packets show up too, and before the
        // reply, so whoever has the reply finds its request. The lock ends before Answer, which
        // leaves a responder free to call requests().
        std::lock_guard lock(impl->mutex);
        impl->requests.push_back({id, body, ok});
      }
      if (!ok) return Close();
      const std::string text(body.begin(), body.end());
      // No read is queued, and the session list keeps the socket open. This word and "close" are
      // tested before Answer and so work with a responder too.
      if (text == "stall") return;
      if (text == "close") return Close();
      for (auto& packet : impl->Answer(text, body)) Write(std::move(packet));
      if (text == "close-mid-body") {
        closeAfterWrite = true;
        // A responder may have returned nothing; then no write will complete to do the closing.
        if (out.empty()) Close();
        return;
      }
      ReadHead();
    }

    void Write(std::vector<uint8_t> bytes) {
      if (!open) return;
      out.push_back(std::move(bytes));
      // A size of 1 means nothing was in flight. Otherwise the running write's handler goes on
      // with the queue, as two writes at once on a socket could mix their bytes.
      if (out.size() == 1) WriteFront();
    }
    void WriteFront() {
      asio::async_write(socket, asio::buffer(out.front()), [self = shared_from_this()](const std::error_code& ec,
                                                                                      size_t) {
        // Popped only now, because the write used this buffer until it completed.
        if (!self->out.empty()) self->out.pop_front();
        if (ec) return self->Close();
        if (!self->out.empty()) return self->WriteFront();
        if (self->closeAfterWrite) self->Close();
      });
    }
    // May be called repeatedly: closing aborts the pending operations, whose handlers come back
    // here with an error. The session stays in the list until CountOpen or stop removes it.
    void Close() {
      if (!open) return;
      open = false;
      std::error_code ignored;
      socket.shutdown(tcp::socket::shutdown_both, ignored);
      socket.close(ignored);
    }
  };

  explicit Impl(std::string code) : code(std::move(code)), acceptor(context) {}

  std::string code;
  std::function<std::vector<Reply>(const std::vector<uint8_t>&)> responder;
  // Stands before the acceptor and the sessions so that it is destroyed after them, as their
  // sockets depend on it.
  asio::io_context context;
  std::optional<asio::executor_work_guard<asio::io_context::executor_type>> work;
  tcp::acceptor acceptor;
  std::thread thread;
  int port = 0;
  mutable std::mutex mutex;
  std::vector<Request> requests;
  std::vector<std::shared_ptr<Session>> sessions;  // peer thread only
  int accepted = 0;
  int open = 0;

  // Rebuilds the digest the client should have sent: the code followed by the body, with each byte
  // XORed with its successor and the last with the low byte of the length. For the body 61 62 the
  // length is 2, so 61^62 = 03 and 62^02 = 60 follow the code. An empty body leaves the code
  // alone.
  bool Verify(const uint8_t* h, const std::vector<uint8_t>& b) const {
    if (h[4] != 1 || h[5] != 0 || h[6] != 1 || h[7] != 1) return false;
    std::vector<uint8_t> input(code.begin(), code.end());
    const size_t n = b.size();
    for (size_t i = 0; i < n; ++i)
      input.push_back(static_cast<uint8_t>(b[i] ^ (i + 1 < n ? b[i + 1] : static_cast<uint8_t>(n & 0xFF))));
    const engine::Md5Digest digest = engine::Md5(input.data(), input.size());
    return std::memcmp(digest.data(), h + 8, digest.size()) == 0;
  }

  std::vector<std::vector<uint8_t>> Answer(const std::string& text, const std::vector<uint8_t>& body) {
    std::vector<std::vector<uint8_t>> packets;
    auto raw = [&](std::vector<uint8_t> head, const std::vector<uint8_t>& rest) {
      head.insert(head.end(), rest.begin(), rest.end());
      packets.push_back(std::move(head));
    };
    if (responder) {
      for (const Reply& r : responder(body)) packets.push_back(Frame(r));
    } else if (text == "close-mid-body") {
      raw(Head(64, false, 0), std::vector<uint8_t>(10, 'x'));
    } else if (text == "huge-head") {
      raw(Head(0x7FFFFFFF, false, 0), std::vector<uint8_t>(16, 'x'));
    } else if (text == "garbage") {
      packets.push_back(std::vector<uint8_t>(32, 0xFF));
    } else if (text == "bad-zlib") {
      packets.push_back(Frame({Bytes("this is no zlib stream"), true, 0}));
    } else if (text == "truncated-zlib") {
      std::vector<uint8_t> z = Compress(Bytes("a reply whose stream is cut short, a reply whose stream is cut short"));
      // The head will announce the halved size, so the packet itself is whole and just the stream
      // inside is cut.
      z.resize(z.size() / 2);
      packets.push_back(Frame({z, true, 0}));
    } else if (text == "sync-flushed-zlib") {
      packets.push_back(Frame({SyncFlushed(Bytes("a reply that was sync-flushed and never finished")), true, 0}));
    } else if (text == "trailing-zlib") {
      std::vector<uint8_t> z = Compress(Bytes("a reply with bytes behind its stream"));
      z.insert(z.end(), {'x', 'y', 'z'});
      packets.push_back(Frame({z, true, 0}));
    } else {
      const std::vector<uint8_t> echo = Bytes("echo:" + text);
      packets.push_back(Frame({echo, false, 0}));
      packets.push_back(Frame({Compress(echo), true, 1}));
    }
    return packets;
  }

  void Accept() {
    acceptor.async_accept([self = shared_from_this()](const std::error_code& ec, tcp::socket socket) {
      if (ec) return;  // closed by stop
      std::error_code ignored;
      // Sends small writes at once instead of holding them back to merge with later ones.
      socket.set_option(tcp::no_delay(true), ignored);
      int id;
      {
        std::lock_guard lock(self->mutex);
        id = ++self->accepted;
      }
      auto session = std::make_shared<Session>(self.get(), std::move(socket), id);
      self->sessions.push_back(session);
      session->ReadHead();
      self->Accept();
    });
  }

  void CountOpen() {
    std::erase_if(sessions, [](const std::shared_ptr<Session>& s) { return !s->open; });
    std::lock_guard lock(mutex);
    open = static_cast<int>(sessions.size());
  }
};

GameServerPeer::GameServerPeer(std::string messCode) : impl_(std::make_shared<Impl>(std::move(messCode))) {}

GameServerPeer::~GameServerPeer() { stop(); }

int GameServerPeer::start(int port, bool ipv6) {
  if (impl_->thread.joinable()) throw engine::InvalidOperationException("The game server peer is already running");
  // Copied here, so assigning responder afterwards does not change the running peer.
  impl_->responder = responder;
  std::error_code ec;
  const tcp::endpoint endpoint(ipv6 ? asio::ip::make_address("::1") : asio::ip::make_address("127.0.0.1"),
                               static_cast<unsigned short>(port));
  impl_->acceptor.open(endpoint.protocol(), ec);
  if (!ec) impl_->acceptor.set_option(tcp::acceptor::reuse_address(true), ec);
  if (!ec) impl_->acceptor.bind(endpoint, ec);
  if (!ec) impl_->acceptor.listen(asio::socket_base::max_listen_connections, ec);
  if (ec) {
    std::error_code ignored;
    // An acceptor left open would make the next open fail.
    impl_->acceptor.close(ignored);
    throw engine::IOException("The game server peer could not listen on port " + std::to_string(port) + ": " +
                              ec.message());
  }
  // With port 0 the system picked the port, so it is read back.
  impl_->port = impl_->acceptor.local_endpoint().port();
  impl_->Accept();
  impl_->work.emplace(asio::make_work_guard(impl_->context));
  impl_->thread = std::thread([impl = impl_] { impl->context.run(); });
  return impl_->port;
}

void GameServerPeer::stop() {
  if (!impl_->thread.joinable()) return;
  asio::post(impl_->context, [impl = impl_] {
    std::error_code ignored;
    impl->acceptor.close(ignored);
    for (auto& s : impl->sessions) s->Close();
    impl->sessions.clear();
    // The aborted operations complete and let their handlers go; then run returns.
    impl->work.reset();
  });
  // Once this returns, no handler is running and the sockets are closed.
  impl_->thread.join();
}

int GameServerPeer::port() const { return impl_->port; }

std::vector<GameServerPeer::Request> GameServerPeer::requests() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->requests;
}

int GameServerPeer::connectionsAccepted() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->accepted;
}

int GameServerPeer::openConnections() const {
  // Without the thread nobody would run the posted task, and get would wait for ever.
  if (!impl_->thread.joinable()) return 0;
  std::promise<int> result;
  auto future = result.get_future();
  asio::post(impl_->context, [impl = impl_, &result] {
    impl->CountOpen();
    result.set_value(impl->open);
  });
  return future.get();
}

void GameServerPeer::SendRaw(const std::vector<std::vector<uint8_t>>& pieces, std::chrono::milliseconds pause) {
  for (size_t i = 0; i < pieces.size(); ++i) {
    if (i && pause.count()) std::this_thread::sleep_for(pause);
    // The task holds its own copy of the piece, as the call can return before it is written. The
    // pause is spent on the caller's thread, so the peer keeps serving.
    asio::post(impl_->context, [impl = impl_, piece = pieces[i]] {
      for (auto& s : impl->sessions) s->Write(piece);
    });
  }
}

void GameServerPeer::CloseAll() {
  asio::post(impl_->context, [impl = impl_] {
    for (auto& s : impl->sessions) s->Close();
  });
}

std::vector<uint8_t> GameServerPeer::Frame(const Reply& reply) {
  std::vector<uint8_t> packet = Head(static_cast<uint32_t>(reply.body.size()), reply.compressed, reply.luaFlag);
  packet.insert(packet.end(), reply.body.begin(), reply.body.end());
  return packet;
}

std::vector<uint8_t> GameServerPeer::SyncFlushed(const std::vector<uint8_t>& bytes) {
  z_stream z{};
  if (deflateInit(&z, Z_BEST_COMPRESSION) != Z_OK) throw engine::IOException("zlib could not compress");
  // deflateBound is meant for a finished stream; the 64 bytes leave room for the flush marker.
  std::vector<uint8_t> out(deflateBound(&z, static_cast<uLong>(bytes.size())) + 64);
  z.next_in = const_cast<Bytef*>(bytes.data());
  z.avail_in = static_cast<uInt>(bytes.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  const int ret = deflate(&z, Z_SYNC_FLUSH);
  out.resize(out.size() - z.avail_out);
  deflateEnd(&z);
  // A flush ends with Z_OK, whereas Z_STREAM_END would mean a finished stream. Checked after
  // deflateEnd so that the state is freed on failure too.
  if (ret != Z_OK) throw engine::IOException("zlib could not compress");
  return out;
}

std::vector<uint8_t> GameServerPeer::Compress(const std::vector<uint8_t>& bytes) {
  uLongf size = compressBound(static_cast<uLong>(bytes.size()));
  std::vector<uint8_t> out(size);
  // size goes in as the room available and comes back as the length written, hence the resize.
  if (compress2(out.data(), &size, bytes.data(), static_cast<uLong>(bytes.size()), Z_BEST_COMPRESSION) != Z_OK)
    throw engine::IOException("zlib could not compress");
  out.resize(size);
  return out;
}

}  // namespace ombrel::tools
