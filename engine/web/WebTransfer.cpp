#include "engine/web/WebTransfer.h"
#include "engine/base/Url.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string_view>
#include <system_error>
#include <thread>

#include "engine/base/Exceptions.h"
#include "engine/base/Format.h"
#include "engine/base/TextCase.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/ZipArchive.h"
#include "engine/web/WebSecurity.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

// Owns libcurl's global state and the worker threads. At exit the remaining
// transfers are cancelled and their threads joined before libcurl is cleaned
// up, so no worker outlives what it uses.
class TransferThreads {
 public:
  TransferThreads() { curl_global_init(CURL_GLOBAL_DEFAULT); }

  ~TransferThreads() {
    std::vector<Worker> workers;
    {
      std::lock_guard lock(mutex_);
      shuttingDown_ = true;
      workers.swap(workers_);
    }
    for (auto& w : workers) w.transfer->cancelRequested = true;
    for (auto& w : workers)
      if (w.thread.joinable()) w.thread.join();
    curl_global_cleanup();
  }

  void Start(std::shared_ptr<WebTransfer> transfer, std::function<void()> body) {
    std::lock_guard lock(mutex_);
    Reap();
    auto exited = std::make_shared<std::atomic<bool>>(false);
    std::thread thread([body = std::move(body), exited] {
      body();
      exited->store(true, std::memory_order_release);
    });
    workers_.push_back(Worker{std::move(thread), std::move(transfer), std::move(exited)});
  }

  bool shuttingDown() {
    std::lock_guard lock(mutex_);
    return shuttingDown_;
  }

 private:
  struct Worker {
    std::thread thread;
    std::shared_ptr<WebTransfer> transfer;
    std::shared_ptr<std::atomic<bool>> exited;
  };

  // Joins the workers that have returned (their join does not wait).
  void Reap() {
    for (size_t i = workers_.size(); i-- > 0;) {
      if (!workers_[i].exited->load(std::memory_order_acquire)) continue;
      workers_[i].thread.join();
      workers_.erase(workers_.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }

  std::mutex mutex_;
  std::vector<Worker> workers_;
  bool shuttingDown_ = false;
};

TransferThreads& Threads() {
  static TransferThreads threads;
  return threads;
}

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
  bool writeFailed = false;
  int writeErrno = 0;
  Clock::time_point start, lastData;
  bool gotStatus = false;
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
  ctx->lastData = Clock::now();
  t.received += n;
  t.expected = ContentLength(ctx->curl);
  if (t.onProgress) t.onProgress(t.received, t.expected);
  return n;
}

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

  // The body goes to this transfer's own file beside the target; it replaces
  // the target only once the transfer succeeded.
  std::string partPath;
  if (!o.outputPath.empty()) {
    try {
      partPath = FileSystem::CreateTempSibling(o.outputPath);
      ctx.out = std::fopen(partPath.c_str(), "wb");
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
    ctx.start = ctx.lastData = Clock::now();
    ctx.gotStatus = false;
    code = curl_easy_perform(curl);
    status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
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

  if (t.cancelRequested) {
    t.aborted = true;
    t.error = "Request aborted";
  } else if (!ctx.timeoutText.empty()) {
    t.error = ctx.timeoutText;
  } else if (ctx.writeFailed) {
    t.error = "Could not write " + o.outputPath + ": " + std::strerror(ctx.writeErrno);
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
  auto body = [transfer, options = std::move(options)] { Run(transfer, options); };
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
