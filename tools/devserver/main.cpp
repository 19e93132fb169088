// ombrel-devserver <root> [port]: serves a content-server tree on loopback
// until interrupted.
#include <csignal>
#include <charconv>
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>

#include "tools/devserver/DevServer.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: ombrel-devserver <root> [port]\n");
    return 2;
  }
  int port = 0;
  if (argc == 3) {
    std::string_view text(argv[2]);
    // from_chars stops at the first character that is no digit, so "80x" parses as 80 and is
    // caught by the end check; "-1" parses and is caught by the range.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), port);
    if (ec != std::errc() || end != text.data() + text.size() || port < 0 || port > 65535) {
      std::fprintf(stderr, "ombrel-devserver: not a port: %s\n", argv[2]);
      return 2;
    }
  }

  // Block the stop signals in every thread; the main thread waits for them.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  // Must come before start: new threads inherit the mask, and a thread without it could take the
  // signal and end the process instead of waking sigwait.
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);

  ombrel::tools::DevServer server;
  server.requestLog = [](std::string_view method, std::string_view path, int status) {
    // A string_view need not end in a zero byte, hence the explicit lengths.
    std::fprintf(stderr, "%.*s %.*s %d\n", static_cast<int>(method.size()), method.data(),
                 static_cast<int>(path.size()), path.data(), status);
  };
  try {
    server.start(argv[1], port);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "ombrel-devserver: %s\n", e.what());
    return 1;
  }
  std::printf("Serving %s at %s/\n", argv[1], server.baseUrl().c_str());
  // Output to a pipe is buffered, and the address would stay unseen during sigwait.
  std::fflush(stdout);
  int received = 0;
  sigwait(&signals, &received);
  server.stop();
  return 0;
}
