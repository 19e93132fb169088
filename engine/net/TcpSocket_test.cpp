/*
 * Tests TcpSocket against a plain system socket on the loopback address, so only one end of each
 * connection is the code under test. Completions run on the I/O thread and hand their results to
 * the test thread through promises. The test waits for each result before it uses a buffer again
 * or leaves the scope that the callbacks refer to.
 */
#include "engine/net/TcpSocket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>

#include "engine/net/SocketException.h"

namespace engine {
namespace {

// A listening loopback socket that takes one connection at a time.
class Listener {
 public:
  // The zeroed address leaves the port at 0, so the system picks a free one; getsockname then
  // reads it back. Tests running side by side therefore do not collide on a port.
  explicit Listener(bool ipv6) : fd_(::socket(ipv6 ? AF_INET6 : AF_INET, SOCK_STREAM, 0)) {
    sockaddr_storage storage{};
    socklen_t len;
    if (ipv6) {
      auto* a = reinterpret_cast<sockaddr_in6*>(&storage);
      a->sin6_family = AF_INET6;
      a->sin6_addr = in6addr_loopback;
      len = sizeof *a;
    } else {
      auto* a = reinterpret_cast<sockaddr_in*>(&storage);
      a->sin_family = AF_INET;
      a->sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      len = sizeof *a;
    }
    // A failed socket call leaves fd_ at -1, which makes bind fail, so this one check covers it as
    // well.
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&storage), len) != 0 || ::listen(fd_, 4) != 0 ||
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&storage), &len) != 0)
      throw std::runtime_error("no loopback listener");
    port_ = ntohs(ipv6 ? reinterpret_cast<sockaddr_in6*>(&storage)->sin6_port
                       : reinterpret_cast<sockaddr_in*>(&storage)->sin_port);
  }
  ~Listener() { ::close(fd_); }
  int port() const { return port_; }
  // Blocks until a connection arrives. The caller owns the returned descriptor and closes it; a
  // negative value means failure.
  int Accept() { return ::accept(fd_, nullptr, nullptr); }

 private:
  int fd_;
  int port_ = 0;
};

// Records a test failure when the result takes longer than ten seconds. get() uses the future up,
// so each one can be waited for once.
template <class T>
T Wait(std::future<T>& f) {
  EXPECT_EQ(f.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  return f.get();
}

struct Transfer {
  bool error;
  size_t count;
};

TEST(TcpSocket, ConnectsSendsAndReceivesOverBothFamiliesAndReportsTheEndOfTheStream) {
  for (bool ipv6 : {false, true}) {
    SCOPED_TRACE(ipv6 ? "IPv6" : "IPv4");
    Listener listener(ipv6);
    TcpSocket socket(ipv6 ? AddressFamily::InterNetworkV6 : AddressFamily::InterNetwork);
    std::promise<bool> connected;
    auto connectedF = connected.get_future();
    // The system completes the handshake from the listen queue, so connecting does not depend on
    // Accept having been called.
    socket.BeginConnect(ipv6 ? "::1" : "127.0.0.1", listener.port(),
                        [&](const std::optional<SocketError>& e) { connected.set_value(!e); });
    const int peer = listener.Accept();
    ASSERT_GE(peer, 0);
    EXPECT_TRUE(Wait(connectedF));

    const std::string hello = "hello";
    std::promise<Transfer> sent;
    auto sentF = sent.get_future();
    socket.BeginSend(reinterpret_cast<const uint8_t*>(hello.data()), hello.size(),
                     [&](const std::optional<SocketError>& e, size_t n) { sent.set_value({e.has_value(), n}); });
    Transfer s = Wait(sentF);
    EXPECT_FALSE(s.error);
    char got[8] = {};
    // A send may take only part of "hello", so the peer waits for exactly the reported count and
    // the matching prefix is compared.
    EXPECT_EQ(::recv(peer, got, s.count, MSG_WAITALL), static_cast<ssize_t>(s.count));
    EXPECT_EQ(std::string(got, s.count), hello.substr(0, s.count));

    uint8_t buffer[16];
    std::promise<Transfer> received;
    auto receivedF = received.get_future();
    // The receive is begun before the peer sends, so the buffer must stay untouched until Wait
    // returns.
    socket.BeginReceive(buffer, sizeof buffer, [&](const std::optional<SocketError>& e, size_t n) {
      received.set_value({e.has_value(), n});
    });
    ASSERT_EQ(::send(peer, "abc", 3, 0), 3);
    Transfer r = Wait(receivedF);
    EXPECT_FALSE(r.error);
    // TCP keeps no message borders: the three bytes may arrive in pieces, and any non-empty prefix
    // is accepted here.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), r.count), std::string("abc").substr(0, r.count));

    std::promise<Transfer> ended;
    auto endedF = ended.get_future();
    socket.BeginReceive(buffer, sizeof buffer, [&](const std::optional<SocketError>& e, size_t n) {
      ended.set_value({e.has_value(), n});
    });
    // With r.count at 1, the receive just begun gets more of "abc" and not the end of the stream,
    // so another one is needed to see the close.
    if (r.count < 3) {
      // The rest of "abc" first; then the end.
      Transfer rest = Wait(endedF);
      EXPECT_GT(rest.count, 0u);
      // A promise can be set only once, so a new one takes its place before the next receive
      // begins.
      ended = {};
      endedF = ended.get_future();
      socket.BeginReceive(buffer, sizeof buffer, [&](const std::optional<SocketError>& e, size_t n) {
        ended.set_value({e.has_value(), n});
      });
    }
    ::close(peer);
    Transfer end = Wait(endedF);
    EXPECT_FALSE(end.error) << "the peer's close is no error";
    EXPECT_EQ(end.count, 0u);
  }
}

TEST(TcpSocket, DisconnectEndsPendingReceivesAndBadAddressesFailAtOnce) {
  Listener listener(false);
  TcpSocket socket(AddressFamily::InterNetwork);
  std::promise<bool> connected;
  auto connectedF = connected.get_future();
  socket.BeginConnect("127.0.0.1", listener.port(), [&](const std::optional<SocketError>& e) { connected.set_value(!e); });
  const int peer = listener.Accept();
  ASSERT_TRUE(Wait(connectedF));
  uint8_t buffer[4];
  std::promise<Transfer> received;
  auto receivedF = received.get_future();
  socket.BeginReceive(buffer, sizeof buffer, [&](const std::optional<SocketError>& e, size_t n) {
    received.set_value({e.has_value(), n});
  });
  // The receive was posted to the same strand first, so it has started by the time the disconnect
  // closes the socket.
  socket.Disconnect();
  Transfer r = Wait(receivedF);
  EXPECT_TRUE(r.error) << "a receive that the disconnect ends is an error, not the peer's close";
  ::close(peer);

  TcpSocket v4(AddressFamily::InterNetwork);
  // Each call below throws before it posts anything, so this callback never runs and no listener
  // is needed.
  auto ignore = [](const std::optional<SocketError>&) {};
  EXPECT_THROW(v4.BeginConnect("game.example", 80, ignore), SocketException) << "names are resolved before";
  // The text is a valid literal, so it passes parsing and is refused by the family check.
  EXPECT_THROW(v4.BeginConnect("::1", 80, ignore), SocketException) << "another family";
  EXPECT_THROW(v4.BeginConnect("127.0.0.1", 70000, ignore), SocketException);
}

}  // namespace
}  // namespace engine
