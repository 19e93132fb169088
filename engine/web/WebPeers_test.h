#pragma once
// Test peers for the web tests: httplib servers (plain or TLS) on ephemeral
// loopback ports, a self-signed certificate made at test time, a gate that
// holds a handler until the test opens it, and a bounded wait.
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace engine::test {

// Polls until the predicate holds or the limit passes; gives the predicate's last value.
inline bool WaitUntil(const std::function<bool()>& ready, std::chrono::milliseconds limit = std::chrono::seconds(30)) {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (!ready()) {
    if (std::chrono::steady_clock::now() >= until) return ready();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// A handler that announces the whole body and sends it one byte every
// `interval`: a trickle that never lets an idle limit pass. It stops when the
// client has gone.
inline httplib::Server::Handler Trickle(std::string body, std::chrono::milliseconds interval) {
  auto shared = std::make_shared<std::string>(std::move(body));
  return [shared, interval](const httplib::Request&, httplib::Response& res) {
    res.set_content_provider(shared->size(), "application/octet-stream",
                             [shared, interval](size_t offset, size_t, httplib::DataSink& sink) {
                               if (offset >= shared->size()) return false;
                               std::this_thread::sleep_for(interval);
                               return sink.write(shared->data() + offset, 1);
                             });
  };
}

// Runs a server on 127.0.0.1 and a free port until destroyed.
template <class ServerT = httplib::Server>
class PeerServer {
 public:
  template <class... Args>
  explicit PeerServer(Args&&... args) : server_(std::forward<Args>(args)...) {}
  ~PeerServer() { Stop(); }

  ServerT& server() { return server_; }
  void Start() {
    if (!server_.is_valid()) throw std::runtime_error("test server is not valid");
    port_ = server_.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("test server could not bind");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    if (!WaitUntil([this] { return server_.is_running(); })) throw std::runtime_error("test server did not start");
  }
  void Stop() {
    if (!thread_.joinable()) return;
    server_.stop();
    thread_.join();
  }
  int port() const { return port_; }
  std::string Url(const std::string& scheme, const std::string& path) const {
    return scheme + "://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  ServerT server_;
  std::thread thread_;
  int port_ = 0;
};

// Holds handlers until opened (also opened on destruction).
class Gate {
 public:
  ~Gate() { Open(); }
  void Open() {
    std::lock_guard lock(mutex_);
    open_ = true;
    cv_.notify_all();
  }
  // Returns once opened or after the limit.
  void Pass(std::chrono::milliseconds limit = std::chrono::seconds(20)) {
    std::unique_lock lock(mutex_);
    ++waiting_;
    cv_.notify_all();
    cv_.wait_for(lock, limit, [this] { return open_; });
  }
  // Waits until a handler is held.
  bool WaitForVisitor(std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    std::unique_lock lock(mutex_);
    return cv_.wait_for(lock, limit, [this] { return waiting_ > 0; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable cv_;
  bool open_ = false;
  int waiting_ = 0;
};

// A self-signed certificate and its key as PEM files, valid for the given
// subject alternative names ("IP:127.0.0.1", "DNS:localhost").
struct SelfSignedCertificate {
  std::string certFile;
  std::string keyFile;

  static SelfSignedCertificate Make(const std::string& folder, const std::string& name, const std::string& altNames) {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();
    if (!key || !cert) throw std::runtime_error("OpenSSL: cannot make a key");
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600L * 24);
    X509_set_version(cert, 2);
    X509_set_pubkey(cert, key);
    X509_NAME* subject = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(name.c_str()), -1,
                               -1, 0);
    X509_set_issuer_name(cert, subject);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    for (auto [nid, value] : std::vector<std::pair<int, std::string>>{
             {NID_subject_alt_name, altNames}, {NID_basic_constraints, "critical,CA:TRUE"}}) {
      X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
      if (!ext) throw std::runtime_error("OpenSSL: bad extension " + value);
      X509_add_ext(cert, ext, -1);
      X509_EXTENSION_free(ext);
    }
    if (!X509_sign(cert, key, EVP_sha256())) throw std::runtime_error("OpenSSL: cannot sign");

    SelfSignedCertificate out{folder + "/" + name + ".crt", folder + "/" + name + ".key"};
    std::FILE* f = std::fopen(out.certFile.c_str(), "wb");
    PEM_write_X509(f, cert);
    std::fclose(f);
    f = std::fopen(out.keyFile.c_str(), "wb");
    PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr);
    std::fclose(f);
    X509_free(cert);
    EVP_PKEY_free(key);
    return out;
  }
};

}  // namespace engine::test
