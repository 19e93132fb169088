#include "tools/devserver/DevServer.h"
#include "engine/base/Url.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>
#include <vector>

#include "engine/base/Exceptions.h"

namespace ombrel::tools {
namespace {

namespace fs = std::filesystem;

using engine::PercentDecode;

// A relative path of plain segments: no "..", "." or empty segment, no
// backslash, ':' or NUL.
bool IsPlainRelative(std::string_view path) {
  if (path.empty()) return false;
  for (char c : path)
    if (c == '\\' || c == ':' || c == '\0') return false;
  size_t begin = 0;
  while (begin <= path.size()) {
    size_t end = path.find('/', begin);
    if (end == std::string_view::npos) end = path.size();
    std::string_view segment = path.substr(begin, end - begin);
    if (segment.empty() || segment == "." || segment == "..") return false;
    begin = end + 1;
  }
  return true;
}

bool IsInside(const fs::path& root, const fs::path& candidate) {
  auto r = root.begin(), c = candidate.begin();
  for (; r != root.end(); ++r, ++c) {
    if (c == candidate.end() || *r != *c) return false;
  }
  return true;
}

// The regular file at `path` with every symbolic link resolved, when it lies
// inside the resolved root; std::nullopt otherwise (missing, a folder, or a
// link that leads out of the tree).
std::optional<fs::path> FileInside(const fs::path& root, const fs::path& path) {
  std::error_code ec;
  const fs::path canonicalRoot = fs::canonical(root, ec);
  if (ec) return std::nullopt;
  const fs::path file = fs::canonical(path, ec);
  if (ec || !IsInside(canonicalRoot, file) || !fs::is_regular_file(file, ec)) return std::nullopt;
  return file;
}

// A fixed number of worker threads with a bounded queue of accepted
// connections: when the queue is full the accepting thread waits, so slow
// clients can neither take every worker (there are more workers than a dozen
// of them, and the time-outs below end them) nor grow the queue without end.
class BoundedPool : public httplib::TaskQueue {
 public:
  BoundedPool(size_t workers, size_t queued) : limit_(queued) {
    for (size_t i = 0; i < workers; ++i) threads_.emplace_back([this] { Work(); });
  }
  void enqueue(std::function<void()> fn) override {
    std::unique_lock lock(mutex_);
    space_.wait(lock, [this] { return jobs_.size() < limit_; });
    jobs_.push_back(std::move(fn));
    ready_.notify_one();
  }
  void shutdown() override {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    ready_.notify_all();
    for (auto& t : threads_) t.join();
  }

 private:
  void Work() {
    for (;;) {
      std::function<void()> fn;
      {
        std::unique_lock lock(mutex_);
        ready_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty()) return;
        fn = std::move(jobs_.front());
        jobs_.pop_front();
        space_.notify_one();
      }
      fn();
    }
  }
  const size_t limit_;
  std::mutex mutex_;
  std::condition_variable ready_, space_;
  std::deque<std::function<void()>> jobs_;
  std::vector<std::thread> threads_;
  bool stopping_ = false;
};

constexpr size_t kWorkers = 32;
constexpr size_t kQueuedConnections = 128;
constexpr size_t kChunk = 64 * 1024;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Sends the file in pieces as the client takes them, never whole in memory.
void StreamFile(httplib::Response& res, const fs::path& file, uintmax_t size, const std::string& type) {
  auto in = std::make_shared<std::ifstream>(file, std::ios::binary);
  res.set_content_provider(static_cast<size_t>(size), type,
                           [in](size_t offset, size_t length, httplib::DataSink& sink) {
                             std::vector<char> buf(std::min(length, kChunk));
                             in->seekg(static_cast<std::streamoff>(offset));
                             in->read(buf.data(), static_cast<std::streamsize>(buf.size()));
                             const std::streamsize n = in->gcount();
                             if (n <= 0) return false;  // the file shrank: end the response
                             return sink.write(buf.data(), static_cast<size_t>(n));
                           });
}

std::string ContentType(const fs::path& path) {
  const std::string ext = path.extension().string();
  if (ext == ".txt") return "text/plain; charset=utf-8";
  if (ext == ".json") return "application/json";
  if (ext == ".lua") return "text/plain; charset=utf-8";
  return "application/octet-stream";
}

}  // namespace

struct DevServer::Impl {
  std::unique_ptr<httplib::Server> server;
  std::thread thread;
  std::string root;
  int port = 0;
  mutable std::mutex mutex;
  std::string hotUpdate = "1";
  std::optional<std::pair<std::string, int>> gameServer;

  std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port); }

  nlohmann::ordered_json ServerList(const std::string& groupBase) const {
    auto empty = nlohmann::ordered_json::object();
    if (!IsPlainRelative(groupBase) || groupBase.find('/') != std::string::npos) return empty;
    const auto file = FileInside(root, fs::path(root) / "serverlist" / groupBase / "serverlist.txt");
    if (!file) return empty;
    std::string text = ReadFile(*file);
    if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
    auto parsed = nlohmann::ordered_json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return empty;
    std::lock_guard lock(mutex);
    if (gameServer) {
      for (auto& [name, entry] : parsed.items()) {
        if (!entry.is_object()) continue;
        entry["host"] = gameServer->first;
        entry["port"] = std::to_string(gameServer->second);
      }
    }
    return parsed;
  }

  void Config(const httplib::Request& req, httplib::Response& res) const {
    nlohmann::ordered_json data = nlohmann::ordered_json::object();
    data["cdn"] = BaseUrl() + "/";
    {
      std::lock_guard lock(mutex);
      data["hotUpdate"] = hotUpdate;
    }
    data["serverlist"] = ServerList(req.has_param("groupbase") ? req.get_param_value("groupbase") : "");
    nlohmann::ordered_json reply = nlohmann::ordered_json::object();
    reply["data"] = std::move(data);
    res.set_content(reply.dump(), "application/json");
  }

  void File(const httplib::Request& req, httplib::Response& res) const {
    auto mapped = MapPath(root, req.path);
    if (req.path == "/") mapped = root;  // the root itself: a folder, so not found below
    if (!mapped) {
      res.status = 403;
      res.set_content("Forbidden", "text/plain");
      return;
    }
    // A symbolic link inside the tree must not lead out of it either.
    const auto file = FileInside(root, *mapped);
    std::error_code ec;
    const uintmax_t size = file ? fs::file_size(*file, ec) : 0;
    if (!file || ec) {
      res.status = 404;
      res.set_content("Not Found", "text/plain");
      return;
    }
    StreamFile(res, *file, size, ContentType(*mapped));
  }
};

DevServer::DevServer() : impl_(std::make_unique<Impl>()) {}

DevServer::~DevServer() { stop(); }

std::optional<std::string> DevServer::MapPath(const std::string& root, std::string_view requestPath) {
  if (requestPath.empty() || requestPath.front() != '/') return std::nullopt;
  std::string_view relative = requestPath.substr(1);
  if (!IsPlainRelative(relative)) return std::nullopt;
  // A second decoding must not turn the path into a traversal either.
  if (relative.find('%') != std::string_view::npos && !IsPlainRelative(PercentDecode(relative))) return std::nullopt;
  return (fs::path(root) / fs::path(std::string(relative))).string();
}

void DevServer::set_gameServer(std::string host, int port) {
  std::lock_guard lock(impl_->mutex);
  impl_->gameServer = std::make_pair(std::move(host), port);
}

int DevServer::start(const std::string& rootDir, int port) {
  if (running()) throw engine::InvalidOperationException("The development server is already running on " + baseUrl());
  std::error_code ec;
  if (!fs::is_directory(rootDir, ec)) throw engine::IOException("The content folder " + rootDir + " does not exist");
  if (port < 0 || port > 65535) throw engine::ArgumentOutOfRangeException("Port out of range: " + std::to_string(port));

  auto server = std::make_unique<httplib::Server>();
  server->new_task_queue = [] { return new BoundedPool(kWorkers, kQueuedConnections); };
  // A client that stays silent or stops reading is dropped instead of holding a worker.
  server->set_read_timeout(std::chrono::seconds(3));
  server->set_write_timeout(std::chrono::seconds(5));
  server->set_keep_alive_timeout(2);
  // A response's last small segment goes out at once instead of waiting for
  // the client's delayed acknowledgement of the one before.
  server->set_tcp_nodelay(true);
  server->set_payload_max_length(64 * 1024);
  // Address reuse for a quick restart, but no port sharing: a port that
  // another server listens on must fail to bind.
  server->set_socket_options([](socket_t sock) {
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  });
  Impl* impl = impl_.get();
  impl->root = fs::absolute(rootDir).lexically_normal().string();
  server->Get("/gameapi/openserver/getServerAll",
              [impl](const httplib::Request& req, httplib::Response& res) { impl->Config(req, res); });
  server->Get(".*", [impl](const httplib::Request& req, httplib::Response& res) { impl->File(req, res); });
  if (requestLog) {
    auto log = requestLog;
    server->set_logger([log](const httplib::Request& req, const httplib::Response& res) {
      log(req.method, req.path, res.status);
    });
  }

  int bound = 0;
  if (port == 0) {
    bound = server->bind_to_any_port("127.0.0.1");
  } else if (server->bind_to_port("127.0.0.1", port)) {
    bound = port;
  } else {
    bound = -1;
  }
  if (bound <= 0) throw engine::IOException("Could not listen on 127.0.0.1:" + std::to_string(port));

  impl->port = bound;
  auto listening = std::make_shared<std::atomic<bool>>(false);
  httplib::Server* raw = server.get();
  impl->thread = std::thread([raw, listening] {
    raw->listen_after_bind();
    listening->store(true);
  });
  // The socket already accepts connections; wait until the server loop runs,
  // so that a stop right after start is not lost.
  while (!raw->is_running() && !listening->load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  if (!raw->is_running()) {
    impl->thread.join();
    impl->port = 0;
    throw engine::IOException("The development server on 127.0.0.1:" + std::to_string(bound) + " did not start");
  }
  impl->server = std::move(server);
  return bound;
}

void DevServer::stop() {
  if (!impl_->server) return;
  impl_->server->stop();
  if (impl_->thread.joinable()) impl_->thread.join();
  impl_->server.reset();
  impl_->port = 0;
}

bool DevServer::running() const { return impl_->server != nullptr; }

int DevServer::port() const { return impl_->port; }

std::string DevServer::baseUrl() const { return running() ? impl_->BaseUrl() : std::string(); }

void DevServer::set_hotUpdate(std::string value) {
  std::lock_guard lock(impl_->mutex);
  impl_->hotUpdate = std::move(value);
}

std::string DevServer::hotUpdate() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->hotUpdate;
}

}  // namespace ombrel::tools
