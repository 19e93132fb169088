#include "engine/web/WebTransfer.h"

#include <algorithm>
#include <arpa/inet.h>
#include <array>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <curl/curl.h>
#include <deque>
#include <filesystem>
#include <mutex>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <optional>
#include <string_view>
#include <system_error>
#include <thread>

#include "engine/base/EngineContext.h"
#include "engine/base/Exceptions.h"
#include "engine/base/Format.h"
#include "engine/base/TextCase.h"
#include "engine/base/Url.h"
#include "engine/net/Md5.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/ZipArchive.h"
#include "engine/web/WebSecurity.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

// Owns libcurl's global state, the connection cache that plain-http transfers
// share and the worker threads. The cache is dropped, closing its connections,
// once no transfer has run for kLinger: transfers that follow one another
// reuse a connection, and no idle connection is held open for long. A worker that finished its transfer waits for
// the next one (up to kMaxIdle wait; the others end), so a transfer starts on
// a thread that is already running instead of a new one. At exit the
// remaining transfers are cancelled and every thread joined before libcurl is
// cleaned up, so no worker outlives what it uses.
class TransferThreads {
 public:
  static constexpr size_t kMaxIdle = 4;
  static constexpr std::chrono::milliseconds kLinger{250};

  TransferThreads() { curl_global_init(CURL_GLOBAL_DEFAULT); }

  ~TransferThreads() {
    // A transfer that ends now may still start a helper on a new worker: join
    // until none is left.
    for (;;) {
      std::vector<Worker> workers;
      {
        std::lock_guard lock(mutex_);
        shuttingDown_ = true;
        for (auto& job : jobs_)
          if (job.transfer) job.transfer->cancelRequested = true;
        for (auto& t : running_)
          if (t) t->cancelRequested = true;
        workers.swap(workers_);
      }
      if (workers.empty()) break;
      wake_.notify_all();
      for (auto& w : workers)
        if (w.thread.joinable()) w.thread.join();
    }
    if (share_) curl_share_cleanup(share_);
    curl_global_cleanup();
  }

  // Runs the body on a worker; `transfer` (none for a helper job) is cancelled at exit.
  void Start(std::shared_ptr<WebTransfer> transfer, std::function<void()> body) {
    {
      std::lock_guard lock(mutex_);
      Reap();
      jobs_.push_back(Job{std::move(transfer), std::move(body)});
      // Every queued transfer has a waiting worker of its own; a second one
      // never waits for the first to end.
      if (jobs_.size() <= idle_) {
        wake_.notify_one();
        return;
      }
      auto exited = std::make_shared<std::atomic<bool>>(false);
      std::thread thread([this, exited] {
        Work();
        exited->store(true, std::memory_order_release);
      });
      workers_.push_back(Worker{std::move(thread), std::move(exited)});
    }
  }

  bool shuttingDown() {
    std::lock_guard lock(mutex_);
    return shuttingDown_;
  }

  // The connection cache shared by plain-http transfers, made when first
  // asked for; null when libcurl gave none. Only for a transfer that runs.
  CURLSH* share() {
    std::lock_guard lock(mutex_);
    if (!share_) {
      share_ = curl_share_init();
      if (share_) {
        curl_share_setopt(share_, CURLSHOPT_LOCKFUNC, &TransferThreads::LockShare);
        curl_share_setopt(share_, CURLSHOPT_UNLOCKFUNC, &TransferThreads::UnlockShare);
        curl_share_setopt(share_, CURLSHOPT_USERDATA, this);
        curl_share_setopt(share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_CONNECT);
        curl_share_setopt(share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
      }
    }
    return share_;
  }

 private:
  struct Job {
    std::shared_ptr<WebTransfer> transfer;
    std::function<void()> body;
  };
  struct Worker {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> exited;
  };

  void Work() {
    std::unique_lock lock(mutex_);
    auto woken = [this] { return shuttingDown_ || !jobs_.empty(); };
    for (;;) {
      if (jobs_.empty()) {
        if (shuttingDown_ || idle_ >= kMaxIdle) return;
        ++idle_;
        while (!woken()) {
          if (!share_ || lingering_) {
            wake_.wait(lock, woken);
            continue;
          }
          // One idle worker closes the cache once transfers have stopped for kLinger.
          lingering_ = true;
          wake_.wait_until(lock, lastEnd_ + kLinger, woken);
          lingering_ = false;
          if (!woken() && running_.empty() && Clock::now() >= lastEnd_ + kLinger) {
            curl_share_cleanup(share_);
            share_ = nullptr;
          }
        }
        --idle_;
        continue;
      }
      Job job = std::move(jobs_.front());
      jobs_.pop_front();
      if (shuttingDown_ && job.transfer) job.transfer->cancelRequested = true;
      running_.push_back(job.transfer);
      lock.unlock();
      job.body();
      job.body = nullptr;  // what the body holds goes before the worker waits again
      lock.lock();
      running_.erase(std::find(running_.begin(), running_.end(), job.transfer));
      lastEnd_ = Clock::now();
    }
  }

  // Joins the workers that have returned (their join does not wait).
  void Reap() {
    for (size_t i = workers_.size(); i-- > 0;) {
      if (!workers_[i].exited->load(std::memory_order_acquire)) continue;
      workers_[i].thread.join();
      workers_.erase(workers_.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }

  static void LockShare(CURL*, curl_lock_data data, curl_lock_access, void* userptr) {
    static_cast<TransferThreads*>(userptr)->ShareMutex(data).lock();
  }
  static void UnlockShare(CURL*, curl_lock_data data, void* userptr) {
    static_cast<TransferThreads*>(userptr)->ShareMutex(data).unlock();
  }
  std::mutex& ShareMutex(curl_lock_data data) {
    return shareMutexes_[static_cast<size_t>(data) % shareMutexes_.size()];
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  std::vector<std::shared_ptr<WebTransfer>> running_;
  std::vector<Worker> workers_;
  size_t idle_ = 0;
  bool lingering_ = false;
  Clock::time_point lastEnd_;
  bool shuttingDown_ = false;
  CURLSH* share_ = nullptr;
  std::array<std::mutex, CURL_LOCK_DATA_LAST> shareMutexes_;
};

TransferThreads& Threads() {
  static TransferThreads threads;
  return threads;
}

// The MD5 of a body taken on a worker of its own while the transfer goes on
// receiving: hashing in the receiving thread would add its whole time to the
// transfer's. The pieces are copied over as they arrive, gathered in buffers
// of kWakeBatch (the hasher is woken for a full one, not for each piece); the
// transfer waits when kMaxQueued bytes are still unhashed. Finish hashes what
// the hasher has not taken yet on the calling thread, so the digest does not
// wait for a hasher that is asleep or not yet running. A digest that is
// dropped unfinished ends its job too.
class BodyDigest {
 public:
  static constexpr size_t kMaxQueued = 8u << 20;
  static constexpr size_t kWakeBatch = 32u << 10;

  BodyDigest() : shared_(std::make_shared<Shared>()) {
    Threads().Start(nullptr, [shared = shared_] { Hash(*shared); });
  }
  ~BodyDigest() { Close(); }
  BodyDigest(const BodyDigest&) = delete;
  BodyDigest& operator=(const BodyDigest&) = delete;

  void Add(const char* data, size_t size) {
    std::unique_lock lock(shared_->mutex);
    shared_->space.wait(lock, [this] { return shared_->queued < kMaxQueued || shared_->failed; });
    if (shared_->failed) return;  // Finish gives nothing
    auto& pieces = shared_->pieces;
    if (pieces.empty() || pieces.back().size() + size > kWakeBatch) {
      pieces.emplace_back();
      pieces.back().reserve(std::max(size, kWakeBatch));
    }
    pieces.back().insert(pieces.back().end(), data, data + size);
    shared_->queued += size;
    if (shared_->hasherWaits && shared_->queued >= kWakeBatch) shared_->ready.notify_one();
  }

  // The digest of everything added; none when the hashing failed.
  std::optional<Md5Digest> Finish() {
    Close();
    Shared& s = *shared_;
    std::unique_lock lock(s.mutex);
    for (;;) {
      s.space.wait(lock, [&s] { return !s.busy; });
      if (s.failed) return std::nullopt;
      if (s.pieces.empty()) break;
      if (!HashTaken(s, lock)) return std::nullopt;
    }
    try {
      return s.builder.Final();
    } catch (...) {
      return std::nullopt;
    }
  }

 private:
  struct Shared {
    std::mutex mutex;
    std::condition_variable ready, space;
    std::deque<std::vector<char>> pieces;
    size_t queued = 0;
    Md5Builder builder;  // fed by whoever is busy
    bool busy = false;
    bool hasherWaits = false;
    bool closed = false;
    bool failed = false;
  };

  void Close() {
    std::lock_guard lock(shared_->mutex);
    shared_->closed = true;
    shared_->ready.notify_one();
  }

  // Takes the queued pieces and feeds them to the builder with the lock
  // released; false when that failed (the digest is then lost).
  static bool HashTaken(Shared& s, std::unique_lock<std::mutex>& lock) {
    std::deque<std::vector<char>> taken;
    taken.swap(s.pieces);
    s.busy = true;
    lock.unlock();
    size_t bytes = 0;
    bool ok = true;
    try {
      for (auto& piece : taken) {
        s.builder.Update(piece.data(), piece.size());
        bytes += piece.size();
      }
    } catch (...) {
      ok = false;
    }
    taken.clear();
    lock.lock();
    s.busy = false;
    s.queued -= std::min(s.queued, bytes);
    if (!ok) {
      s.failed = true;
      s.pieces.clear();
      s.queued = 0;
    }
    s.space.notify_all();
    return ok;
  }

  // The hasher: feeds full buffers while the transfer runs; what is left at
  // the close is Finish's.
  static void Hash(Shared& s) {
    std::unique_lock lock(s.mutex);
    while (!s.closed && !s.failed) {
      s.hasherWaits = true;
      s.ready.wait(lock, [&s] { return s.closed || !s.pieces.empty(); });
      s.hasherWaits = false;
      if (s.closed || s.pieces.empty() || s.busy) continue;
      HashTaken(s, lock);
    }
  }

  std::shared_ptr<Shared> shared_;
};

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

using engine::PercentDecode;

// "file:///a/b", "file://localhost/a/b", "file:/a/b" -> "/a/b". The path is
// taken as written; when no such file exists, its percent-decoded form is tried.
std::string FilePathOf(std::string_view url) {
  std::string_view rest = url.substr(5);  // after "file:"
  if (StartsWith(rest, "//")) {
    rest.remove_prefix(2);
    if (StartsWithIgnoreCase(rest, "localhost/")) rest.remove_prefix(9);
  }
  std::string path(rest);
  if (!FileSystem::Exists(path)) {
    std::string decoded = PercentDecode(path);
    if (decoded != path && FileSystem::Exists(decoded)) return decoded;
  }
  return path;
}

void RunLocal(WebTransfer& t, const WebTransferOptions& options, bool jar) {
  try {
    std::vector<uint8_t> bytes;
    if (jar) {
      auto parts = ZipArchive::SplitJarUrl(options.url);
      if (!parts) throw IOException("Malformed jar URL: " + options.url);
      ZipArchive zip = ZipArchive::Open(parts->first);
      auto member = zip.TryRead(parts->second);
      if (!member) throw IOException("Could not find " + parts->second + " in " + parts->first);
      bytes = std::move(*member);
    } else {
      std::string path = FilePathOf(options.url);
      if (FileSystem::DirectoryExists(path)) throw IOException("Could not read " + path + ": it is a folder");
      bytes = FileSystem::ReadAllBytes(path);
    }
    if (t.cancelRequested) {
      t.aborted = true;
      t.error = "Request aborted";
      return;
    }
    t.expected = bytes.size();
    t.received = bytes.size();
    if (!options.outputPath.empty()) {
      FileSystem::WriteAllBytes(options.outputPath, bytes);
    } else {
      t.body = std::move(bytes);
    }
    if (options.digestBody) t.md5 = Md5(bytes.data(), bytes.size());
    if (t.onProgress) t.onProgress(t.received, t.expected);
  } catch (const std::exception& e) {
    t.error = e.what();
  }
}

// ---- http and https --------------------------------------------------------

struct HttpContext {
  WebTransfer* transfer = nullptr;
  const WebTransferOptions* options = nullptr;
  CURL* curl = nullptr;
  std::FILE* out = nullptr;
  BodyDigest* digest = nullptr;  // fed the body as it is kept, when asked for
  bool writeFailed = false;
  int writeErrno = 0;
  Clock::time_point start, lastData;
  Clock::time_point lastProgress;  // of the last onProgress; none yet: the epoch
  uint64_t reported = 0;           // bytes received at the last onProgress
  bool gotStatus = false;
  // A final status that carries no body (204, 205, 304) ends the transfer at
  // its status line: bytes that a server sent with it anyway must not stay on
  // a connection that a later transfer reuses.
  long noBodyStatus = 0;
  std::string reason;
  std::string timeoutText;
  // TLS check of the connection being set up.
  std::string host;
  bool checked = false;
  bool rejected = false;
};

int SslContextIndex() {
  static int index = SSL_CTX_get_ex_new_index(0, nullptr, nullptr, nullptr, nullptr);
  return index;
}

std::string NameText(const X509_NAME* name) {
  if (!name) return "";
  BIO* bio = BIO_new(BIO_s_mem());
  if (!bio) return "";
  X509_NAME_print_ex(bio, name, 0, XN_FLAG_RFC2253);
  char* data = nullptr;
  long n = BIO_get_mem_data(bio, &data);
  std::string text(data ? data : "", n > 0 ? static_cast<size_t>(n) : 0);
  BIO_free(bio);
  return text;
}

bool IsAddress(const std::string& host) {
  unsigned char buf[16];
  return inet_pton(AF_INET, host.c_str(), buf) == 1 || inet_pton(AF_INET6, host.c_str(), buf) == 1;
}

bool NameMatches(X509* cert, const std::string& host) {
  if (!cert || host.empty()) return false;
  if (IsAddress(host)) return X509_check_ip_asc(cert, host.c_str(), 0) == 1;
  return X509_check_host(cert, host.data(), host.size(), 0, nullptr) == 1;
}

// OpenSSL's verdict stands; the validation callback may only add a rejection.
int VerifyCallback(int preverifyOk, X509_STORE_CTX* store) {
  auto* ssl = static_cast<SSL*>(X509_STORE_CTX_get_ex_data(store, SSL_get_ex_data_X509_STORE_CTX_idx()));
  auto* ctx = ssl ? static_cast<HttpContext*>(SSL_CTX_get_ex_data(SSL_get_SSL_CTX(ssl), SslContextIndex())) : nullptr;
  if (!ctx || !ctx->options->validateCertificate) return preverifyOk;
  const int depth = X509_STORE_CTX_get_error_depth(store);
  if (ctx->checked || (preverifyOk && depth != 0)) return preverifyOk;

  X509* leaf = X509_STORE_CTX_get0_cert(store);
  ServerCertificate cert;
  cert.host = ctx->host;
  cert.subject = leaf ? NameText(X509_get_subject_name(leaf)) : "";
  cert.issuer = leaf ? NameText(X509_get_issuer_name(leaf)) : "";
  int errors = 0;
  if (!leaf) errors |= static_cast<int>(SslPolicyErrors::RemoteCertificateNotAvailable);
  if (leaf && !NameMatches(leaf, ctx->host)) errors |= static_cast<int>(SslPolicyErrors::RemoteCertificateNameMismatch);
  if (!preverifyOk) errors |= static_cast<int>(SslPolicyErrors::RemoteCertificateChainErrors);
  cert.policyErrors = static_cast<SslPolicyErrors>(errors);
  ctx->checked = true;
  bool accepted = false;
  try {
    accepted = ctx->options->validateCertificate(cert);
  } catch (...) {
    accepted = false;
  }
  if (!preverifyOk) return 0;
  if (!accepted) {
    ctx->rejected = true;
    X509_STORE_CTX_set_error(store, X509_V_ERR_APPLICATION_VERIFICATION);
    return 0;
  }
  return 1;
}

std::string HostOf(const char* url) {
  std::string host;
  CURLU* u = curl_url();
  if (!u) return host;
  if (curl_url_set(u, CURLUPART_URL, url, 0) == CURLUE_OK) {
    char* h = nullptr;
    if (curl_url_get(u, CURLUPART_HOST, &h, 0) == CURLUE_OK && h) {
      host = h;
      curl_free(h);
    }
  }
  curl_url_cleanup(u);
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  return host;
}

CURLcode SslContextFunction(CURL* curl, void* sslctx, void* userptr) {
  auto* ctx = static_cast<HttpContext*>(userptr);
  char* url = nullptr;
  curl_easy_getinfo(curl, CURLINFO_EFFECTIVE_URL, &url);
  ctx->host = HostOf(url ? url : ctx->options->url.c_str());
  ctx->checked = false;
  auto* sc = static_cast<SSL_CTX*>(sslctx);
  SSL_CTX_set_ex_data(sc, SslContextIndex(), ctx);
  SSL_CTX_set_verify(sc, SSL_VERIFY_PEER, VerifyCallback);
  return CURLE_OK;
}

size_t HeaderCallback(char* data, size_t size, size_t count, void* userptr) {
  auto* ctx = static_cast<HttpContext*>(userptr);
  const size_t n = size * count;
  ctx->lastData = Clock::now();
  std::string_view line(data, n);
  if (StartsWith(line, "HTTP/")) {
    ctx->gotStatus = true;
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
    ctx->reason.clear();
    size_t sp1 = line.find(' ');
    if (sp1 != std::string_view::npos) {
      size_t sp2 = line.find(' ', sp1 + 1);
      if (sp2 != std::string_view::npos) ctx->reason = std::string(line.substr(sp2 + 1));
      const std::string_view code = line.substr(sp1 + 1, sp2 == std::string_view::npos ? std::string_view::npos : sp2 - sp1 - 1);
      if (code == "204" || code == "205" || code == "304") {
        ctx->noBodyStatus = code == "204" ? 204 : code == "205" ? 205 : 304;
        return 0;  // the transfer ends here and its connection is closed
      }
    }
  }
  return n;
}

uint64_t ContentLength(CURL* curl) {
  curl_off_t length = -1;
  if (curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) != CURLE_OK || length < 0) return 0;
  return static_cast<uint64_t>(length);
}

// Whether the response in hand is a redirect that names where to go: its body
// is no part of the result.
bool IsRedirectWithTarget(CURL* curl) {
  long status = 0;
  char* target = nullptr;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  return status >= 300 && status < 400 && curl_easy_getinfo(curl, CURLINFO_REDIRECT_URL, &target) == CURLE_OK &&
         target != nullptr;
}

// Progress goes out for the first piece, then at most every
// kProgressIntervalMs and for the last piece: one report per received piece
// would cost more than the transfer of a small file, and no one shows more.
constexpr int64_t kProgressIntervalMs = 10;

void ReportProgress(HttpContext& ctx, bool ended) {
  WebTransfer& t = *ctx.transfer;
  if (!t.onProgress) return;
  const uint64_t received = t.received, expected = t.expected;
  const auto now = Clock::now();
  const bool last = ended || (expected > 0 && received >= expected);
  if (received == ctx.reported && ctx.lastProgress != Clock::time_point()) return;
  if (!last && ctx.lastProgress != Clock::time_point() &&
      now - ctx.lastProgress < std::chrono::milliseconds(kProgressIntervalMs))
    return;
  ctx.lastProgress = now;
  ctx.reported = received;
  t.onProgress(received, expected);
}

size_t WriteCallback(char* data, size_t size, size_t count, void* userptr) {
  auto* ctx = static_cast<HttpContext*>(userptr);
  WebTransfer& t = *ctx->transfer;
  const size_t n = size * count;
  if (t.cancelRequested) return 0;
  ctx->lastData = Clock::now();
  if (IsRedirectWithTarget(ctx->curl)) return n;
  if (ctx->out) {
    if (std::fwrite(data, 1, n, ctx->out) != n) {
      ctx->writeFailed = true;
      ctx->writeErrno = errno;
      return 0;
    }
  } else {
    t.body.insert(t.body.end(), reinterpret_cast<const uint8_t*>(data), reinterpret_cast<const uint8_t*>(data) + n);
  }
  if (ctx->digest) ctx->digest->Add(data, n);
  ctx->lastData = Clock::now();
  t.received += n;
  t.expected = ContentLength(ctx->curl);
  ReportProgress(*ctx, false);
  return n;
}

// How far curl's own clock may be from ElapsedMs when its time-out fires.
constexpr int64_t kTimerSlackMs = 50;

int64_t ElapsedMs(Clock::time_point since) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - since).count();
}

int ProgressCallback(void* userptr, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto* ctx = static_cast<HttpContext*>(userptr);
  const WebTransferOptions& o = *ctx->options;
  if (ctx->transfer->cancelRequested) return 1;
  if (o.responseTimeoutMs > 0 && !ctx->gotStatus && ElapsedMs(ctx->start) > o.responseTimeoutMs) {
    ctx->timeoutText = "Operation timed out after " + ToString(o.responseTimeoutMs) + " milliseconds waiting for the response";
    return 1;
  }
  if (o.idleTimeoutMs > 0 && ElapsedMs(ctx->lastData) > o.idleTimeoutMs) {
    ctx->timeoutText = "Operation timed out after " + ToString(o.idleTimeoutMs) + " milliseconds without data";
    return 1;
  }
  return 0;
}

// A final status that counts as success: 2xx, except the two that carry no body.
bool IsSuccess(long status) { return status >= 200 && status < 300 && status != 204 && status != 205; }

// Why a redirect from `from` to `to` is not followed; "" when it may be.
std::string RedirectRefusal(const std::string& from, const std::string& to) {
  if (!IsHttpUrl(to)) return "Redirect to an address that is not http or https refused: " + to;
  if (UrlScheme(from) == "https" && UrlScheme(to) != "https") return "Redirect from https to http refused: " + to;
  return {};
}

void RunHttp(WebTransfer& t, const WebTransferOptions& o) {
  CURL* curl = curl_easy_init();
  if (!curl) {
    t.error = "Could not create a transfer handle";
    return;
  }
  HttpContext ctx;
  ctx.transfer = &t;
  ctx.options = &o;
  ctx.curl = curl;
  std::optional<BodyDigest> digest;
  if (o.digestBody) ctx.digest = &digest.emplace();

  // The body goes to this transfer's own file beside the target; it replaces
  // the target only once the transfer succeeded.
  std::string partPath;
  if (!o.outputPath.empty()) {
    try {
      partPath = FileSystem::CreateTempSibling(o.outputPath);
      // Opened without truncation: truncating the new file, even empty, makes
      // the file system write its data out when it is closed.
      ctx.out = std::fopen(partPath.c_str(), "r+b");
      if (!ctx.out) throw IOException(std::strerror(errno));
    } catch (const std::exception& e) {
      t.error = "Could not open " + o.outputPath + " for writing: " + e.what();
      std::error_code ec;
      if (!partPath.empty()) std::filesystem::remove(partPath, ec);
      curl_easy_cleanup(curl);
      return;
    }
  }

  char errorBuffer[CURL_ERROR_SIZE] = {0};
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  // Redirects are followed here, one request at a time, so that each target is checked.
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!o.caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, o.caFile.c_str());
  if (o.validateCertificate) {
    curl_easy_setopt(curl, CURLOPT_SSL_CTX_FUNCTION, SslContextFunction);
    curl_easy_setopt(curl, CURLOPT_SSL_CTX_DATA, &ctx);
  }
  if (o.connectTimeoutMs > 0) curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(o.connectTimeoutMs));
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, HeaderCallback);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &ctx);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteCallback);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &ctx);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, ProgressCallback);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &ctx);

  const Clock::time_point begin = Clock::now();
  std::string url = o.url;
  std::string refusal;
  CURLcode code = CURLE_OK;
  long status = 0;
  for (int redirects = 0;; ++redirects) {
    if (o.totalTimeoutMs > 0) {
      const int64_t left = o.totalTimeoutMs - ElapsedMs(begin);
      if (left <= 0) {
        ctx.timeoutText = "Operation timed out after " + ToString(o.totalTimeoutMs) + " milliseconds";
        break;
      }
      curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(left));
    }
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    // Plain-http connections are kept and reused across transfers; an https
    // transfer sets up its own, so that every one of them is checked by the
    // certificate check that holds when it starts.
    curl_easy_setopt(curl, CURLOPT_SHARE, UrlScheme(url) == "http" ? Threads().share() : nullptr);
    ctx.start = ctx.lastData = Clock::now();
    ctx.gotStatus = false;
    ctx.noBodyStatus = 0;
    code = curl_easy_perform(curl);
    status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    if (ctx.noBodyStatus) {
      code = CURLE_OK;
      status = ctx.noBodyStatus;
    }
    if (code != CURLE_OK || t.cancelRequested || status < 300 || status >= 400) break;
    char* location = nullptr;
    if (curl_easy_getinfo(curl, CURLINFO_REDIRECT_URL, &location) != CURLE_OK || !location) break;
    const std::string target = location;
    if (redirects == WebTransfer::kMaxRedirects) {
      refusal = "Maximum (" + ToString(static_cast<int32_t>(WebTransfer::kMaxRedirects)) + ") redirects followed";
      break;
    }
    refusal = RedirectRefusal(url, target);
    if (!refusal.empty()) break;
    url = target;
  }
  t.responseCode = status;
  if (code == CURLE_OK && !t.cancelRequested) ReportProgress(ctx, true);  // the last piece, when held back

  if (t.cancelRequested) {
    t.aborted = true;
    t.error = "Request aborted";
  } else if (!ctx.timeoutText.empty()) {
    t.error = ctx.timeoutText;
  } else if (ctx.writeFailed) {
    t.error = "Could not write " + o.outputPath + ": " + std::strerror(ctx.writeErrno);
  } else if (code == CURLE_OPERATION_TIMEDOUT && o.totalTimeoutMs > 0 &&
             ElapsedMs(begin) + kTimerSlackMs >= o.totalTimeoutMs) {
    // The limit on the whole transfer (curl's timer may run a little behind
    // this one), said the same way whichever request of a redirect chain it ended.
    t.error = "Operation timed out after " + ToString(o.totalTimeoutMs) + " milliseconds";
  } else if (code != CURLE_OK) {
    t.error = errorBuffer[0] ? std::string(errorBuffer) : std::string(curl_easy_strerror(code));
    if (ctx.rejected) t.error += " (rejected by the certificate validation callback)";
  } else if (!refusal.empty()) {
    t.error = refusal;
  } else if (!IsSuccess(status)) {
    std::string reason = ctx.reason.empty() ? WebTransfer::ReasonPhrase(status) : ctx.reason;
    t.error = ToString(static_cast<int64_t>(status)) + (reason.empty() ? "" : " " + reason);
  }
  curl_easy_cleanup(curl);

  if (ctx.out) {
    const bool closed = std::fclose(ctx.out) == 0;
    std::error_code ec;
    if (t.error.empty() && !closed) t.error = "Could not write " + o.outputPath;
    if (t.error.empty()) {
      std::filesystem::rename(partPath, o.outputPath, ec);
      if (ec) t.error = "Could not write " + o.outputPath + ": " + ec.message();
    }
    if (!t.error.empty()) std::filesystem::remove(partPath, ec);
  }
  if (digest && t.error.empty()) t.md5 = digest->Finish();
}

void Run(const std::shared_ptr<WebTransfer>& transfer, const WebTransferOptions& options) {
  WebTransfer& t = *transfer;
  try {
    if (StartsWithIgnoreCase(options.url, "jar:")) {
      RunLocal(t, options, true);
    } else if (StartsWithIgnoreCase(options.url, "file:")) {
      RunLocal(t, options, false);
    } else {
      RunHttp(t, options);
    }
  } catch (const std::exception& e) {
    if (t.error.empty()) t.error = e.what();
  }
  if (t.onFinished && !Threads().shuttingDown()) {
    try {
      t.onFinished(t);
    } catch (...) {
      // A handler's failure must not end the process from a worker thread.
    }
  }
  t.finished.store(true, std::memory_order_release);
}

}  // namespace

void WebTransfer::Start(std::shared_ptr<WebTransfer> transfer, WebTransferOptions options) {
  if (!transfer) throw ArgumentException("WebTransfer::Start: no transfer");
  // The transfer's handlers run on a worker with the requesting engine current.
  auto body = EngineContext::Bind([transfer, options = std::move(options)] { Run(transfer, options); });
  Threads().Start(transfer, std::move(body));
}

std::string WebTransfer::ReasonPhrase(int64_t status) {
  switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 202: return "Accepted";
    case 204: return "No Content";
    case 205: return "Reset Content";
    case 206: return "Partial Content";
    case 301: return "Moved Permanently";
    case 300: return "Multiple Choices";
    case 302: return "Found";
    case 303: return "See Other";
    case 304: return "Not Modified";
    case 307: return "Temporary Redirect";
    case 308: return "Permanent Redirect";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 409: return "Conflict";
    case 410: return "Gone";
    case 413: return "Payload Too Large";
    case 416: return "Range Not Satisfiable";
    case 429: return "Too Many Requests";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    case 504: return "Gateway Timeout";
    default: return "";
  }
}

}  // namespace engine
