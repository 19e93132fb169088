/*
 * Turns a URL into a transfer that runs elsewhere and a main-thread object that reports on it. Get
 * copies the time-outs and CA file into the options, starts the transfer and registers the request
 * with the frame loop. The worker and the request share only the WebTransfer object: progress and
 * the finished flag are read from it, and its result is moved out once finished is seen.
 * Completion follows either from a true Poll or from Dispose.
 */
#include "engine/web/WebRequest.h"

#include <thread>

#include "engine/assets/Texture2D.h"
#include "engine/base/Exceptions.h"
#include "engine/web/WebSecurity.h"
#include "engine/web/WebTimeouts.h"
#include "engine/web/WebTransfer.h"

namespace engine {

WebRequest::WebRequest(std::string url, int32_t timeout)
    : url_(std::move(url)), timeout_(timeout), transfer_(std::make_shared<WebTransfer>()) {}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url, int32_t timeoutSeconds) {
  if (url.empty()) throw ArgumentException("WebRequest::Get: the URL is empty");
  std::shared_ptr<WebRequest> request(new WebRequest(std::move(url), timeoutSeconds > 0 ? timeoutSeconds : 0));
  WebTransferOptions options;
  options.url = request->url_;
  // The cast comes before the multiplication, so 3000000 s becomes 3000000000 ms instead of
  // overflowing 32 bits. Get has already turned negative values into 0, which selects the general
  // limit.
  options.totalTimeoutMs =
      request->timeout_ > 0 ? static_cast<int64_t>(request->timeout_) * 1000 : WebTimeouts::requestTotalMs();
  options.connectTimeoutMs = WebTimeouts::connectMs();
  options.idleTimeoutMs = WebTimeouts::idleMs();
  options.caFile = WebSecurity::caFile();
  WebTransfer::Start(request->transfer_, std::move(options));
  request->Begin();
  return request;
}

WebRequest::~WebRequest() {
  // Only raises a flag and does not wait for the worker.
  if (transfer_) transfer_->cancelRequested = true;
}

// Moves the body out, so it must run once: after Poll returns true, Complete has to follow before
// the next Poll, or bytes_ would be overwritten with the emptied body.
void WebRequest::TakeResult() {
  WebTransfer& t = *transfer_;
  error_ = t.error;
  responseCode_ = t.responseCode;
  bytes_ = std::move(t.body);
  t.body.clear();
}

bool WebRequest::Poll() {
  if (isDone()) return true;
  if (!transfer_->finished.load(std::memory_order_acquire)) {
    const uint64_t expected = transfer_->expected;
    if (expected > 0) {
      const double p = static_cast<double>(transfer_->received) / static_cast<double>(expected);
      // 512 of 1024 bytes give 0.5; 1024 of 1024 give 0.99, because the transfer has not yet
      // reported its end.
      progress_ = static_cast<float>(p < 1.0 ? p : 0.99);
    }
    return false;
  }
  TakeResult();
  return true;
}

bool WebRequest::Wait(std::chrono::milliseconds limit) {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (!isDone()) {
    if (Poll()) {
      Complete();
      break;
    }
    if (std::chrono::steady_clock::now() >= until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

void WebRequest::Dispose() {
  if (disposed_) return;
  disposed_ = true;
  transfer_->cancelRequested = true;
  bytes_.clear();
  bytes_.shrink_to_fit();
  if (!isDone()) {
    // The error is set before Complete so that completion handlers see it; disposed_ is already
    // true, so text() and bytes() throw inside them.
    error_ = "Request aborted";
    Complete();
  }
}

Ref<Texture2D> WebRequest::texture() const {
  CheckNotDisposed();
  if (!isDone() || !error_.empty() || !Texture2D::ReadHeader(bytes_)) return Ref<Texture2D>();
  return Texture2D::FromImage(url_, bytes_);
}

void WebRequest::CheckNotDisposed() const {
  if (disposed_) throw InvalidOperationException("The web request for " + url_ + " was disposed");
}

const std::vector<uint8_t>& WebRequest::bytes() const {
  CheckNotDisposed();
  return bytes_;
}

std::string WebRequest::text() const {
  CheckNotDisposed();
  if (bytes_.empty()) return {};
  size_t skip = 0;
  // The bytes EF BB BF 7B 7D give "{}"; bytes() still returns the five.
  if (bytes_.size() >= 3 && bytes_[0] == 0xEF && bytes_[1] == 0xBB && bytes_[2] == 0xBF) skip = 3;
  return std::string(reinterpret_cast<const char*>(bytes_.data()) + skip, bytes_.size() - skip);
}

uint64_t WebRequest::downloadedBytes() const { return transfer_->received; }

}  // namespace engine
