/*
 * Converts between calendar fields and one tick count by way of the day-based calendar in
 * std::chrono. Both public constructors with arguments reject bad input by throwing, so the date
 * readers can convert the stored ticks with no checks of their own. Year, Month and Day each go
 * through Civil, and ToString builds its text from the same readers that callers use.
 */
#include "core/settings/DateTime.h"

#include <chrono>

#include "core/settings/TimeUtils.h"
#include "engine/base/Exceptions.h"
#include "engine/base/Format.h"

namespace OmbrelClient::Utils {

namespace {

// Days from 0001-01-01 to 1970-01-01.
constexpr int64_t kDaysToUnixEpoch = 719'162;

// The division drops the time of day, which is right only for ticks of 0 or more. UnixEpochTicks /
// TicksPerDay is 719162, so that value gives day 0, or 1970-01-01.
std::chrono::year_month_day Civil(int64_t ticks) {
  auto days = ticks / DateTime::TicksPerDay - kDaysToUnixEpoch;
  return std::chrono::year_month_day{std::chrono::sys_days{std::chrono::days{days}}};
}

}  // namespace

DateTime::DateTime(int64_t ticks) : ticks_(ticks) {
  if (ticks < 0 || ticks > MaxTicks)
    throw engine::ArgumentOutOfRangeException("Ticks must be between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks.");
}

DateTime::DateTime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second,
                   int32_t millisecond) {
  using namespace std::chrono;
  // Checked before the casts below, so a negative month never reaches the unsigned conversion.
  if (year < 1 || year > 9999 || month < 1 || month > 12)
    throw engine::ArgumentOutOfRangeException("Year, Month, and Day parameters describe an un-representable DateTime.");
  year_month_day ymd{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                     std::chrono::day{static_cast<unsigned>(day < 1 ? 0 : day)}};
  // ok() knows month lengths and leap years: 29 February passes for 2024 and throws for 2023.
  if (day < 1 || !ymd.ok())
    throw engine::ArgumentOutOfRangeException("Year, Month, and Day parameters describe an un-representable DateTime.");
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
    throw engine::ArgumentOutOfRangeException("Hour, Minute, and Second parameters describe an un-representable DateTime.");
  if (millisecond < 0 || millisecond > 999)
    throw engine::ArgumentOutOfRangeException("Millisecond must be between 0 and 999.");
  // Whole days and time of day are summed separately: 1970-01-02 01:00 gives 719163 days plus 3600
  // seconds of 10,000,000 ticks. A millisecond is 10,000 ticks.
  int64_t days = sys_days{ymd}.time_since_epoch().count() + kDaysToUnixEpoch;
  ticks_ = days * TicksPerDay + ((static_cast<int64_t>(hour) * 60 + minute) * 60 + second) * TicksPerSecond +
           static_cast<int64_t>(millisecond) * 10'000;
}

DateTime DateTime::Now() {
  auto now = std::chrono::system_clock::now().time_since_epoch();
  // The count passed on is in 100-nanosecond units since 1970, not since year 1.
  return TimeUtils::ConvertToDateInTicks(std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>>(now).count());
}

int32_t DateTime::Year() const { return static_cast<int32_t>(Civil(ticks_).year()); }
int32_t DateTime::Month() const { return static_cast<int32_t>(static_cast<unsigned>(Civil(ticks_).month())); }
int32_t DateTime::Day() const { return static_cast<int32_t>(static_cast<unsigned>(Civil(ticks_).day())); }

std::string DateTime::ToString() const {
  auto two = [](int32_t v) { return engine::Format(v, "D2"); };
  return engine::Format(Year(), "D4") + "-" + two(Month()) + "-" + two(Day()) + " " + two(Hour()) + ":" + two(Minute()) +
         ":" + two(Second());
}

}  // namespace OmbrelClient::Utils
