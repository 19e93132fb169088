#pragma once
// The development content server: serves a content-server tree from a folder
// over HTTP on loopback and answers the server-configuration request
// "/gameapi/openserver/getServerAll" with this server as the content address.
// The host runs it in-process for development; `ombrel-devserver` runs it alone.
// Requests are served by a fixed pool of workers with read and write
// time-outs; every route answers only from files inside the tree, with
// symbolic links resolved, and files are sent in pieces.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace ombrel::tools {

class DevServer {
 public:
  DevServer();
  // Stops the server and joins its thread.
  ~DevServer();
  DevServer(const DevServer&) = delete;
  DevServer& operator=(const DevServer&) = delete;

  // Serves rootDir on 127.0.0.1:port (0: a free port) and gives the actual
  // port. A missing folder is an engine::IOException, as is a port that cannot
  // be bound; starting a running server an engine::InvalidOperationException.
  int start(const std::string& rootDir, int port = 0);
  // Stops serving and joins the server thread; nothing when not running.
  void stop();
  bool running() const;
  int port() const;
  // "http://127.0.0.1:<port>", without a trailing '/'; "" when not running.
  std::string baseUrl() const;

  // The "hotUpdate" text of the configuration reply; "1" (the update flow runs) unless set.
  void set_hotUpdate(std::string value);
  std::string hotUpdate() const;
  // The game server that the served server lists name: every entry's "host"
  // and "port" become these (port as text), when set. Any thread.
  void set_gameServer(std::string host, int port);

  // Called on a server thread after each request; set before start.
  std::function<void(std::string_view method, std::string_view path, int status)> requestLog;

  // The file that a decoded request path names under root, or std::nullopt
  // for a path that could leave it: "..", "." or empty segments, absolute
  // forms ("//x"), backslashes, ':' or NUL, and the same after one more
  // percent-decoding. Does not test that the file exists.
  static std::optional<std::string> MapPath(const std::string& root, std::string_view requestPath);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace ombrel::tools
