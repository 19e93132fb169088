/*
 * Holds four independent millisecond limits for the current engine. They are atomics, so getters
 * and setters on different threads need no lock. Setters validate first, so a refused value leaves
 * the previous limit in place.
 */
#include "engine/web/WebTimeouts.h"

#include <atomic>
#include <string>

#include "engine/base/EngineContext.h"
#include "engine/base/Exceptions.h"

namespace engine {
namespace {

struct TimeoutsPart : EngineContext::Part {
  std::atomic<int32_t> connect{WebTimeouts::kDefaultConnectMs};
  std::atomic<int32_t> idle{WebTimeouts::kDefaultIdleMs};
  std::atomic<int32_t> requestTotal{WebTimeouts::kDefaultRequestTotalMs};
  std::atomic<int32_t> downloadTotal{WebTimeouts::kDefaultDownloadTotalMs};
};
TimeoutsPart& P() { return EngineContext::Of<TimeoutsPart>("WebTimeouts"); }

void Check(const char* what, int32_t ms) {
  // Zero is refused as well as negatives, because the transfer code skips a time-out option that
  // is not above 0. For example, set_idleMs(0) throws "The idle time-out must be above 0 ms, got
  // 0".
  if (ms <= 0) throw ArgumentOutOfRangeException(std::string(what) + " must be above 0 ms, got " + std::to_string(ms));
}

}  // namespace

int32_t WebTimeouts::connectMs() { return P().connect.load(); }

int32_t WebTimeouts::idleMs() { return P().idle.load(); }

int32_t WebTimeouts::requestTotalMs() { return P().requestTotal.load(); }

int32_t WebTimeouts::downloadTotalMs() { return P().downloadTotal.load(); }

void WebTimeouts::set_connectMs(int32_t ms) {
  Check("The connect time-out", ms);
  P().connect.store(ms);
}

void WebTimeouts::set_idleMs(int32_t ms) {
  Check("The idle time-out", ms);
  P().idle.store(ms);
}

void WebTimeouts::set_requestTotalMs(int32_t ms) {
  Check("The request time limit", ms);
  P().requestTotal.store(ms);
}

void WebTimeouts::set_downloadTotalMs(int32_t ms) {
  Check("The download time limit", ms);
  P().downloadTotal.store(ms);
}

void WebTimeouts::Reset() {
  // Four separate stores, not one atomic step: a concurrent reader can see the default connect
  // limit beside the old idle limit.
  P().connect.store(kDefaultConnectMs);
  P().idle.store(kDefaultIdleMs);
  P().requestTotal.store(kDefaultRequestTotalMs);
  P().downloadTotal.store(kDefaultDownloadTotalMs);
}

}  // namespace engine
