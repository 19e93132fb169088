#pragma once
// The default time-outs of the web layer, one setting per engine. Every
// request of the web loader (WebRequest) and every download of the download
// client (WebClient) gives up connecting after connectMs and ends with an
// error once no data has arrived for idleMs, counted from the start and from
// each received piece, headers included; so a server that accepts and says
// nothing ends in the caller's error path. A download client's own
// ReadWriteTimeout takes the place of idleMs for its downloads, and its Timeout
// (until the response begins) also bounds connecting. A trickling server that
// sends a byte now and then resets the idle limit, so every transfer also has
// a limit on its whole length: a web loader request without a time-out of its
// own ends after requestTotalMs, a download of the download client after
// downloadTotalMs (a file may be large; a version text is not), with the
// error "Operation timed out after <n> milliseconds". Any thread; a change
// applies to the transfers started after it.
#include <cstdint>

namespace engine {

class WebTimeouts {
 public:
  static constexpr int32_t kDefaultConnectMs = 10000;
  static constexpr int32_t kDefaultIdleMs = 15000;
  static constexpr int32_t kDefaultRequestTotalMs = 60000;
  static constexpr int32_t kDefaultDownloadTotalMs = 600000;

  static int32_t connectMs();
  static int32_t idleMs();
  static int32_t requestTotalMs();
  static int32_t downloadTotalMs();
  // A value of 0 or less is an ArgumentOutOfRangeException: there is always a limit.
  static void set_connectMs(int32_t ms);
  static void set_idleMs(int32_t ms);
  static void set_requestTotalMs(int32_t ms);
  static void set_downloadTotalMs(int32_t ms);
  // Back to the defaults above.
  static void Reset();
};

}  // namespace engine
