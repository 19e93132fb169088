#include "engine/web/WebClient.h"

#include <algorithm>

#include "engine/base/Exceptions.h"
#include "engine/web/WebSecurity.h"
#include "engine/web/WebTimeouts.h"
#include "engine/web/WebTransfer.h"

namespace engine {

void WebClient::DownloadFileAsync(const std::string& address, const std::string& fileName) {
  if (address.empty()) throw ArgumentException("WebClient::DownloadFileAsync: the address is empty");
  if (fileName.empty()) throw ArgumentException("WebClient::DownloadFileAsync: the file name is empty");
  if (IsBusy()) throw InvalidOperationException("WebClient does not run two downloads at once");

  auto transfer = std::make_shared<WebTransfer>();
  auto busy = std::make_shared<std::atomic<bool>>(true);
  // The handlers as they are now: the transfer must not reach back into this
  // client, which may be gone before it ends.
  auto progressHandlers = DownloadProgressChanged;
  auto completedHandlers = DownloadFileCompleted;
  transfer->onProgress = [progressHandlers](uint64_t received, uint64_t expected) {
    DownloadProgress p;
    p.bytesReceived = static_cast<int64_t>(received);
    p.totalBytesToReceive = expected > 0 ? static_cast<int64_t>(expected) : -1;
    if (expected > 0) p.progressPercentage = static_cast<int32_t>(std::min<uint64_t>(received * 100 / expected, 100));
    progressHandlers.Invoke(p);
  };
  transfer->onFinished = [completedHandlers, busy](WebTransfer& t) {
    busy->store(false);
    DownloadCompleted c;
    c.error = t.error;
    c.cancelled = t.aborted;
    if (t.error.empty()) c.md5 = t.md5;
    completedHandlers.Invoke(c);
  };

  WebTransferOptions options;
  options.url = address;
  options.outputPath = fileName;
  options.responseTimeoutMs = Timeout > 0 ? Timeout : 0;
  options.connectTimeoutMs = Timeout > 0 ? std::min(Timeout, WebTimeouts::connectMs()) : WebTimeouts::connectMs();
  options.idleTimeoutMs = ReadWriteTimeout > 0 ? ReadWriteTimeout : WebTimeouts::idleMs();
  options.totalTimeoutMs = WebTimeouts::downloadTotalMs();
  options.caFile = WebSecurity::caFile();
  options.digestBody = true;
  options.validateCertificate = WebSecurity::ServerCertificateValidationCallback();
  current_ = transfer;
  busy_ = busy;
  WebTransfer::Start(std::move(transfer), std::move(options));
}

void WebClient::CancelAsync() {
  if (current_) current_->cancelRequested = true;
}

bool WebClient::IsBusy() const { return busy_ && busy_->load(); }

}  // namespace engine
