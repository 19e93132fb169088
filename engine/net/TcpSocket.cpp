/*
 * Drives TCP sockets with asio on a single I/O thread that starts with the first socket. Each
 * Begin call binds its completion to the current engine and posts the work to the socket's strand,
 * where the operation starts and its completion later runs. Disconnect is posted the same way, so
 * it takes its turn after operations begun earlier from the same thread. Handlers share ownership
 * of Impl, which therefore outlives its TcpSocket while work is pending.
 */
#include "engine/net/TcpSocket.h"

#include <asio/bind_executor.hpp>
#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/post.hpp>
#include <asio/strand.hpp>
#include <thread>

#include "engine/base/EngineContext.h"
#include "engine/net/SocketException.h"

namespace engine {

namespace {

// The process's I/O thread, shared by every engine; each completion runs with
// the engine that started the operation current. Its context is never freed: sockets that outlive
// the service at process exit still close against it (stopped, not gone).
// The destructor stops the thread and joins it, so no completion runs while
// the process's static objects are destroyed.
asio::io_context* gContext = nullptr;

class IoService {
 public:
  // The work guard keeps run() from returning while no operation is pending. It is declared before
  // the thread, so the context already exists when the thread asks for it.
  IoService() : work_(asio::make_work_guard(Context())), thread_([] { Context().run(); }) {}
  ~IoService() {
    work_.reset();
    Context().stop();
    if (thread_.joinable()) thread_.join();
  }
  static asio::io_context& Context() {
    // The hint 1 tells asio that one thread runs this context.
    if (!gContext) gContext = new asio::io_context(1);
    return *gContext;
  }

 private:
  asio::executor_work_guard<asio::io_context::executor_type> work_;
  std::thread thread_;
};

asio::io_context& Service() {
  static IoService service;
  return IoService::Context();
}

SocketError ErrorOf(const std::error_code& ec) { return {ec.value(), ec.message()}; }

}  // namespace

// The strand is declared before the socket, which is built on it; handlers of one socket never
// overlap.
struct TcpSocket::Impl : std::enable_shared_from_this<Impl> {
  explicit Impl(asio::io_context& ctx) : strand(asio::make_strand(ctx)), socket(strand) {}
  asio::strand<asio::io_context::executor_type> strand;
  asio::ip::tcp::socket socket;
  // Written only in the constructor, before anything is posted, so BeginConnect may read it
  // outside the strand.
  std::optional<SocketError> openError;
};

TcpSocket::TcpSocket(AddressFamily family) : impl_(std::make_shared<Impl>(Service())), family_(family) {
  std::error_code ec;
  impl_->socket.open(family == AddressFamily::InterNetworkV6 ? asio::ip::tcp::v6() : asio::ip::tcp::v4(), ec);
  if (ec) {
    impl_->openError = ErrorOf(ec);
    return;
  }
  // Turns off the delay that gathers small writes; a failure here is ignored and the socket stays
  // usable.
  impl_->socket.set_option(asio::ip::tcp::no_delay(true), ec);
}

TcpSocket::~TcpSocket() { Disconnect(); }

// The checks throw on the caller's thread before anything is posted, so done never runs after a
// throw.
void TcpSocket::BeginConnect(const std::string& address, int port, ConnectDone done) {
  if (impl_->openError) throw SocketException(impl_->openError->message, impl_->openError->code);
  std::error_code ec;
  const asio::ip::address ip = asio::ip::make_address(address, ec);
  if (ec) throw SocketException("An invalid IP address was specified: " + address, ec.value());
  if (ip.is_v6() != (family_ == AddressFamily::InterNetworkV6))
    throw SocketException("The address " + address + " is not of the socket's address family");
  if (port < 0 || port > 65535) throw SocketException("Port out of range: " + std::to_string(port));
  const asio::ip::tcp::endpoint endpoint(ip, static_cast<unsigned short>(port));
  // Posting, unlike dispatching, never runs the work inside this call, even when the caller is
  // itself a completion on this strand.
  asio::post(impl_->strand, [impl = impl_, endpoint, done = EngineContext::Bind(std::move(done))]() mutable {
    impl->socket.async_connect(endpoint, asio::bind_executor(impl->strand, [impl, done = std::move(done)](
                                                                                 const std::error_code& ec) {
                                 if (ec) done(ErrorOf(ec));
                                 else done(std::nullopt);
                               }));
  });
}

void TcpSocket::BeginReceive(uint8_t* buffer, size_t size, TransferDone done) {
  asio::post(impl_->strand, [impl = impl_, buffer, size, done = EngineContext::Bind(std::move(done))]() mutable {
    impl->socket.async_read_some(
        asio::buffer(buffer, size),
        asio::bind_executor(impl->strand, [impl, done = std::move(done)](const std::error_code& ec, size_t n) {
          // The peer's orderly close arrives as eof and is reported as no error with a count of 0.
          if (ec == asio::error::eof) done(std::nullopt, 0);
          else if (ec) done(ErrorOf(ec), 0);
          else done(std::nullopt, n);
        }));
  });
}

void TcpSocket::BeginSend(const uint8_t* data, size_t size, TransferDone done) {
  asio::post(impl_->strand, [impl = impl_, data, size, done = EngineContext::Bind(std::move(done))]() mutable {
    // One write may take fewer bytes than offered; the caller sends the rest from the count
    // onwards.
    impl->socket.async_write_some(
        asio::buffer(data, size),
        asio::bind_executor(impl->strand, [impl, done = std::move(done)](const std::error_code& ec, size_t n) {
          if (ec) done(ErrorOf(ec), 0);
          else done(std::nullopt, n);
        }));
  });
}

void TcpSocket::Disconnect() {
  // The handler holds impl and not the TcpSocket, because the destructor calls this too.
  asio::post(impl_->strand, [impl = impl_] {
    std::error_code ignored;
    // Shutting down an unconnected socket fails; ignoring that lets the close below still run and
    // cancel pending operations.
    impl->socket.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    impl->socket.close(ignored);
  });
}

}  // namespace engine
