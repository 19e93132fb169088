#pragma once
// The platform's HTTP download client: downloads a URL to a file on a
// transfer thread and reports progress and completion on that thread (the
// receiver moves them to the main thread itself). A download keeps running
// when its client is destroyed; the handlers attached when it started get
// its notices. Time-outs are in milliseconds.
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/Event.h"
#include "engine/net/Md5.h"

namespace engine {

class WebTransfer;

struct DownloadProgress {
  int64_t bytesReceived = 0;
  int64_t totalBytesToReceive = -1;  // -1 while the size is unknown
  int32_t progressPercentage = 0;    // received * 100 / total, 0 while unknown
};

struct DownloadCompleted {
  std::string error;  // "" on success; "Request aborted" when cancelled
  bool cancelled = false;
  // On success: the MD5 of the bytes written to the file, taken as they arrived.
  std::optional<Md5Digest> md5;
};

class WebClient {
 public:
  WebClient() = default;
  virtual ~WebClient() = default;
  WebClient(const WebClient&) = delete;
  WebClient& operator=(const WebClient&) = delete;

  // Until the response's status line arrives (connecting included; connecting
  // is also bounded by WebTimeouts::connectMs).
  int32_t Timeout = 100000;
  // Longest time without received data; 0 or less: WebTimeouts::idleMs.
  // The whole download is bounded by WebTimeouts::downloadTotalMs.
  int32_t ReadWriteTimeout = 300000;

  // Both run on the transfer thread.
  Event<void(const DownloadProgress&)> DownloadProgressChanged;
  Event<void(const DownloadCompleted&)> DownloadFileCompleted;

  // Starts downloading `address` (http, https or file URL) to `fileName`. The
  // body goes to a temporary file of this download beside `fileName`, which
  // replaces it only when the download succeeded (see WebTransfer.h); a failed
  // or cancelled download removes its temporary file and leaves `fileName` as
  // it was, so two downloads to one file never spoil each other. The certificate
  // check of WebSecurity applies. A second download while one of this client
  // runs is an InvalidOperationException; an empty address or file name an
  // ArgumentException.
  void DownloadFileAsync(const std::string& address, const std::string& fileName);
  // Cancels this client's running download; its completion reports cancelled.
  void CancelAsync();
  bool IsBusy() const;

 private:
  std::shared_ptr<WebTransfer> current_;
  std::shared_ptr<std::atomic<bool>> busy_;
};

}  // namespace engine
