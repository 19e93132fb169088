#pragma once
// One TCP stream socket of a chosen address family (IPv4 or IPv6), driven
// asynchronously. Begin* calls may come from any thread and return at once;
// their completions run on the engine's I/O thread (one for the process,
// started with the first socket), one at a time per socket and never inside
// the Begin* call. The caller keeps a buffer alive and untouched until its
// completion has run.
//
// A receive that finds the stream closed by the peer completes without an
// error and with a count of 0. Any other failure completes with an error and
// a count of 0. Disconnect makes every pending operation complete with an
// error and closes the socket; later Begin* calls complete with an error.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/net/Dns.h"

namespace engine {

struct SocketError {
  int code = 0;         // the system's error number
  std::string message;  // its text
};

class TcpSocket {
 public:
  using ConnectDone = std::function<void(const std::optional<SocketError>& error)>;
  using TransferDone = std::function<void(const std::optional<SocketError>& error, size_t count)>;

  // Makes the socket; when the system refuses one, BeginConnect throws its
  // failure and every other operation completes with an error.
  explicit TcpSocket(AddressFamily family);
  // Disconnects.
  ~TcpSocket();
  TcpSocket(const TcpSocket&) = delete;
  TcpSocket& operator=(const TcpSocket&) = delete;

  AddressFamily family() const { return family_; }

  // Begins connecting to an address literal of the socket's family. Throws
  // SocketException at once for text that is no such literal, a port outside
  // 0..65535 or a socket the system refused.
  void BeginConnect(const std::string& address, int port, ConnectDone done);
  // Receives up to `size` bytes (at least one unless the stream ends).
  void BeginReceive(uint8_t* buffer, size_t size, TransferDone done);
  // Sends some of the bytes (at least one); the count says how many.
  void BeginSend(const uint8_t* data, size_t size, TransferDone done);
  // Shuts the stream down and closes the socket; failures are ignored.
  void Disconnect();

 private:
  struct Impl;
  std::shared_ptr<Impl> impl_;
  AddressFamily family_;
};

}  // namespace engine
