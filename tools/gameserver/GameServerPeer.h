#pragma once
// The development game server: a loopback TCP peer that speaks the client's
// packet format. It reads each client packet (24-byte head: length, the flag
// bytes 1, 0, 1, 1 and the MD5 of the signing code with the scrambled body),
// checks the flags and the digest against the code it was given, and closes a
// connection whose packet fails the check. A packet that passes is answered
// with server packets (8-byte head: length, compressed flag at byte 5, Lua
// flag at byte 6): by `responder` when set, otherwise by the commands below.
//
// Commands (the whole body as text), for faults on request:
//   "close-mid-body"  a head announcing 64 bytes, 10 of them, then the close
//   "huge-head"       a head announcing 2^31 - 1 bytes, then a few of them
//   "garbage"         32 bytes of 0xFF: a head announcing 4 GiB
//   "bad-zlib"        a compressed reply that is no zlib stream
//   "truncated-zlib"  a compressed reply whose zlib stream is cut short
//   "trailing-zlib"   a compressed reply with bytes behind its zlib stream
//   "sync-flushed-zlib" a compressed reply written with a sync flush and no
//                     final block
//   "stall"           nothing more is read or sent on this connection
//   "close"           the connection is closed
// Any other body is answered twice with "echo:" and the body: first plain
// with the Lua flag 0, then compressed with the Lua flag 1.
//
// The peer runs on its own thread; every member may be called from any
// thread. responder is set before start and runs on the peer's thread.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ombrel::tools {

class GameServerPeer {
 public:
  struct Reply {
    std::vector<uint8_t> body;  // as it goes on the wire (compressed already when `compressed`)
    bool compressed = false;
    uint8_t luaFlag = 0;
  };
  struct Request {
    int connection = 0;  // 1 for the first connection accepted, and so on
    std::vector<uint8_t> body;
    bool signedOk = false;  // flags and digest as the client makes them
  };

  explicit GameServerPeer(std::string messCode);
  ~GameServerPeer();
  GameServerPeer(const GameServerPeer&) = delete;
  GameServerPeer& operator=(const GameServerPeer&) = delete;

  // Listens on the loopback address (127.0.0.1, or ::1 with ipv6) and gives
  // the port (0: a free one). engine::IOException when it cannot listen.
  int start(int port = 0, bool ipv6 = false);
  void stop();
  int port() const;

  std::vector<Request> requests() const;
  int connectionsAccepted() const;
  // Connections that are still open.
  int openConnections() const;

  // Sends bytes as they are to every open connection: each piece in its own
  // write, with the pause between pieces.
  void SendRaw(const std::vector<std::vector<uint8_t>>& pieces,
               std::chrono::milliseconds pause = std::chrono::milliseconds(0));
  // Closes every open connection.
  void CloseAll();

  // The server packet of a reply: head and body.
  static std::vector<uint8_t> Frame(const Reply& reply);
  // A zlib stream of the bytes.
  static std::vector<uint8_t> Compress(const std::vector<uint8_t>& bytes);
  // A zlib stream of the bytes ended by a sync flush, without its final block.
  static std::vector<uint8_t> SyncFlushed(const std::vector<uint8_t>& bytes);

  std::function<std::vector<Reply>(const std::vector<uint8_t>& body)> responder;

 private:
  struct Impl;
  std::shared_ptr<Impl> impl_;
};

}  // namespace ombrel::tools
