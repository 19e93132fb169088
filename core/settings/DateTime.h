#pragma once
// A calendar date and time of day without a time-zone mark, as a count of
// 100-nanosecond ticks since 0001-01-01 00:00:00 (years 1 to 9999). The time
// utilities use it for dates on the device's local clock.
#include <compare>
#include <cstdint>
#include <string>

namespace OmbrelClient::Utils {

class DateTime {
 public:
  static constexpr int64_t TicksPerSecond = 10'000'000;
  static constexpr int64_t TicksPerDay = 86'400 * TicksPerSecond;
  // 0001-01-01 to 1970-01-01.
  static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;
  static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999

  constexpr DateTime() = default;
  // Throws ArgumentOutOfRangeException outside 0..MaxTicks.
  explicit DateTime(int64_t ticks);
  // Throws ArgumentOutOfRangeException for a field out of its range.
  DateTime(int32_t year, int32_t month, int32_t day, int32_t hour = 0, int32_t minute = 0, int32_t second = 0,
           int32_t millisecond = 0);

  // The local wall clock now.
  static DateTime Now();

  int64_t Ticks() const { return ticks_; }
  int32_t Year() const;
  int32_t Month() const;
  int32_t Day() const;
  int32_t Hour() const { return static_cast<int32_t>(ticks_ / (3600 * TicksPerSecond) % 24); }
  int32_t Minute() const { return static_cast<int32_t>(ticks_ / (60 * TicksPerSecond) % 60); }
  int32_t Second() const { return static_cast<int32_t>(ticks_ / TicksPerSecond % 60); }
  int32_t Millisecond() const { return static_cast<int32_t>(ticks_ / 10'000 % 1000); }
  // 0 Sunday to 6 Saturday.
  int32_t DayOfWeek() const { return static_cast<int32_t>((ticks_ / TicksPerDay + 1) % 7); }
  // The same date at 00:00.
  DateTime Date() const { return DateTime(ticks_ - ticks_ % TicksPerDay); }

  DateTime AddTicks(int64_t ticks) const { return DateTime(ticks_ + ticks); }

  // "yyyy-MM-dd HH:mm:ss".
  std::string ToString() const;

  friend constexpr bool operator==(const DateTime&, const DateTime&) = default;
  friend constexpr auto operator<=>(const DateTime&, const DateTime&) = default;
  // The difference in ticks.
  friend constexpr int64_t operator-(const DateTime& a, const DateTime& b) { return a.ticks_ - b.ticks_; }

 private:
  int64_t ticks_ = 0;
};

}  // namespace OmbrelClient::Utils
