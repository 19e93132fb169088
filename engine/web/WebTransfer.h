#pragma once
// One transfer of the web layer, shared between its owner (a WebRequest or a
// WebClient, on the main thread) and the worker thread that runs it. The
// worker writes the result fields and then sets `finished`; the owner reads
// them only after it saw `finished`. Nothing else is shared. Sources: http and
// https (libcurl, certificate chain and host name always verified), "file:"
// URLs and "jar:file://<zip>!/<member>" members of a zip archive.
//
// Success is a final 2xx status other than 204 and 205 (which carry no body);
// any other status is an error "<status> <reason>" ("302 Found" for a redirect
// without a Location). Redirects are followed up to kMaxRedirects, only to
// http or https addresses and never from https to http: a redirect elsewhere
// ends the transfer with an error naming the refused address.
//
// Workers are kept for the next transfer, and plain-http connections are kept
// and reused by later transfers to the same server; an https transfer always
// sets up its own connection, so its certificate is checked every time.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/Md5.h"

namespace engine {

struct ServerCertificate;

struct WebTransferOptions {
  std::string url;
  int64_t totalTimeoutMs = 0;     // the whole transfer; 0: none
  int64_t connectTimeoutMs = 0;   // setting up each connection (TCP and TLS); 0: none
  int64_t responseTimeoutMs = 0;  // until the response's status line arrives; 0: none
  // Longest time without received bytes (headers or body), counted from the
  // start of each request of a redirect chain; 0: none.
  int64_t idleTimeoutMs = 0;
  // Empty: the body stays in memory. Otherwise it is written to a temporary
  // file of this transfer beside the path, which replaces the path only when
  // the transfer succeeded; a failed transfer leaves the path as it was.
  std::string outputPath;
  std::string caFile;             // empty: the system's trusted roots
  // The MD5 of the body, fed as the bytes arrive (the result's md5).
  bool digestBody = false;
  // Consulted once per TLS handshake after the chain verified; false rejects.
  std::function<bool(const ServerCertificate&)> validateCertificate;
};

class WebTransfer {
 public:
  static constexpr int kMaxRedirects = 10;

  std::atomic<bool> cancelRequested{false};
  std::atomic<bool> finished{false};
  std::atomic<uint64_t> received{0};
  std::atomic<uint64_t> expected{0};  // 0 while unknown

  // Result, valid once `finished` is set.
  std::string error;  // "" on success
  bool aborted = false;
  int64_t responseCode = 0;
  std::vector<uint8_t> body;  // empty when written to outputPath
  // With digestBody, of a transfer that succeeded: the MD5 of the body kept.
  std::optional<Md5Digest> md5;

  // Called on the worker thread, set before Start: onProgress for the first
  // received piece, then at most every 10 ms and for the last piece (once for
  // a file or archive member), onFinished once at the end, before `finished`
  // is set (not while the process exits).
  std::function<void(uint64_t received, uint64_t expected)> onProgress;
  std::function<void(WebTransfer&)> onFinished;

  // Runs the transfer on a worker thread. The process joins the remaining
  // workers (cancelled) at exit.
  static void Start(std::shared_ptr<WebTransfer> transfer, WebTransferOptions options);

  // The text of a response status: "Not Found" for 404; "" when unknown.
  static std::string ReasonPhrase(int64_t status);
};

}  // namespace engine
