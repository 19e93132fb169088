#pragma once
// The runtime's web loader: a GET of an http, https, "file:" or
// "jar:file://<zip>!/<member>" URL, run on a worker thread. It is an
// asynchronous operation polled by the frame loop: a routine that yields it
// resumes in the update phase of the frame after the transfer ended, and
// isDone, error, text and bytes change only then, on the main thread.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/runtime/AsyncOperation.h"

namespace engine {

class Texture2D;
class WebTransfer;

class WebRequest : public AsyncOperation {
 public:
  // Starts the transfer and registers the request with the running frame loop.
  // timeoutSeconds > 0 ends the whole transfer with an error after that long,
  // otherwise WebTimeouts::requestTotalMs does; the connect and idle
  // time-outs of WebTimeouts always apply. An empty URL
  // is an ArgumentException.
  static std::shared_ptr<WebRequest> Get(std::string url, int32_t timeoutSeconds = 0);

  // Cancels a transfer still in flight; the worker finishes on its own.
  ~WebRequest() override;
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  const std::string& url() const { return url_; }
  int32_t timeout() const { return timeout_; }
  // "" until done and on success (a final 2xx other than 204 and 205, see
  // WebTransfer.h for redirects). HTTP failures read "404 Not Found";
  // connection, name-resolution and TLS failures give the transfer layer's
  // message; file and archive failures name the file.
  const std::string& error() const { return error_; }
  // The body (also for an HTTP failure's reply); empty until done. After
  // Dispose both throw InvalidOperationException.
  const std::vector<uint8_t>& bytes() const;
  // The body as UTF-8 text, without a leading byte-order mark.
  std::string text() const;
  // The body as a texture of the image's size (PNG or JPEG), named after the
  // URL; null until done, after an error, and for a body that is no image.
  // After Dispose it throws InvalidOperationException.
  Ref<Texture2D> texture() const;
  // Final HTTP status; 0 for file and archive URLs and when no reply came.
  int64_t responseCode() const { return responseCode_; }
  uint64_t downloadedBytes() const;

  // Cancels the transfer and releases the body. A request not yet done
  // completes at once with the error "Request aborted".
  void Dispose();
  bool isDisposed() const { return disposed_; }

  // Blocks until the transfer ended or the limit passed; when it ended, the
  // request completes on the calling thread. For code without a frame loop.
  bool Wait(std::chrono::milliseconds limit);

  bool Poll() override;

 private:
  WebRequest(std::string url, int32_t timeout);
  void TakeResult();
  void CheckNotDisposed() const;

  std::string url_;
  int32_t timeout_ = 0;
  std::shared_ptr<WebTransfer> transfer_;
  std::string error_;
  std::vector<uint8_t> bytes_;
  int64_t responseCode_ = 0;
  bool disposed_ = false;
};

}  // namespace engine
