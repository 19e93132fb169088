#pragma once
// Conversions between Unix time (seconds or 100-nanosecond ticks since
// 1970-01-01 00:00 UTC) and local dates, hour-minute-second texts, and binary
// UTC stamps for cache ageing. Local dates follow the C library's zone rules
// (the TZ setting).
#include <cstdint>
#include <string>

#include "core/settings/DateTime.h"

namespace OmbrelClient::Utils {

class TimeUtils {
 public:
  // The current UTC time as 100-ns ticks since 0001-01-01 with bit 62 set:
  // two stamps differ by the elapsed time in 100-ns units.
  static int64_t BinaryStamp();
  // The local wall-clock date of a Unix time. Throws ArgumentOutOfRangeException
  // outside the years 1 to 9999.
  static DateTime ConvertToDate(int64_t unixTimeStamp);
  static DateTime ConvertToDateInTicks(int64_t unixTimeStampInTicks);
  // The Unix seconds of a local date, truncated toward zero.
  static int64_t ConvertToTime(const DateTime& time);
  // The Unix seconds of today's local midnight (on the server clock) plus `time` hours.
  static int64_t ConvertToCurTime(float time);
  // "HH:mm:ss" with at least two digits per field: 360000 gives "100:00:00".
  static std::string ConvertToHMS(int64_t second);
};

}  // namespace OmbrelClient::Utils
