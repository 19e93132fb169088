/*
 * Converts between Unix time, local calendar dates and display text. Dates are tick counts from
 * the start of the calendar, so conversions shift by the Unix epoch and then by the zone offset
 * that applied at that very instant. One function works from the server's clock and another stamps
 * the device's clock; the rest depend on their argument and the local zone.
 */
#include "core/settings/TimeUtils.h"

#include <chrono>
#include <ctime>

#include "core/settings/ServerTime.h"
#include "engine/base/Convert.h"
#include "engine/base/Exceptions.h"
#include "engine/base/Format.h"

namespace OmbrelClient::Utils {

namespace {

constexpr int64_t kTicksPerSecond = DateTime::TicksPerSecond;
constexpr int64_t kBinaryUtcFlag = int64_t{1} << 62;

// Rounds down where plain division cuts toward zero: for -1 and 10,000,000 the quotient 0 becomes
// -1, the second that really contains that tick.
int64_t FloorDiv(int64_t a, int64_t b) {
  int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// The local zone's offset from UTC in seconds at a Unix instant.
int64_t LocalOffsetSeconds(int64_t unixSeconds) {
  std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm tm{};
  // A failed lookup counts as UTC instead of stopping the conversion.
  if (!localtime_r(&t, &tm)) return 0;
  return tm.tm_gmtoff;
}

int64_t NowUnixTicks() {
  auto now = std::chrono::system_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<1, kTicksPerSecond>>>(now).count();
}

// The server clock's current Unix seconds.
int64_t ServerNowSeconds() { return OmbrelClient::Framework::ServerTime::CurrentTime(); }

}  // namespace

// Calendar ticks of the present lie far below bit 62 (about 4.6e18), so the flag does not disturb
// the count.
int64_t TimeUtils::BinaryStamp() { return (NowUnixTicks() + DateTime::UnixEpochTicks) | kBinaryUtcFlag; }

DateTime TimeUtils::ConvertToDate(int64_t unixTimeStamp) {
  constexpr int64_t kMin = -DateTime::UnixEpochTicks / kTicksPerSecond;
  constexpr int64_t kMax = (DateTime::MaxTicks - DateTime::UnixEpochTicks) / kTicksPerSecond;
  // Checked in seconds, before the multiplication below could overflow 64 bits.
  if (unixTimeStamp < kMin || unixTimeStamp > kMax)
    throw engine::ArgumentOutOfRangeException("The added or subtracted value results in an un-representable DateTime.");
  return ConvertToDateInTicks(unixTimeStamp * kTicksPerSecond);
}

DateTime TimeUtils::ConvertToDateInTicks(int64_t unixTimeStampInTicks) {
  if (unixTimeStampInTicks < -DateTime::UnixEpochTicks ||
      unixTimeStampInTicks > DateTime::MaxTicks - DateTime::UnixEpochTicks)
    throw engine::ArgumentOutOfRangeException("The added or subtracted value results in an un-representable DateTime.");
  int64_t utc = unixTimeStampInTicks + DateTime::UnixEpochTicks;
  // The offset is looked up for the instant itself, so summer time follows the date being
  // converted. In a zone two hours ahead, 7200 s adds 72,000,000,000 ticks.
  int64_t local = utc + LocalOffsetSeconds(FloorDiv(unixTimeStampInTicks, kTicksPerSecond)) * kTicksPerSecond;
  // Past either end of the calendar the local date sticks to that end.
  if (local < 0) local = 0;
  if (local > DateTime::MaxTicks) local = DateTime::MaxTicks;
  return DateTime(local);
}

int64_t TimeUtils::ConvertToTime(const DateTime& time) {
  std::tm tm{};
  tm.tm_year = time.Year() - 1900;
  tm.tm_mon = time.Month() - 1;
  tm.tm_mday = time.Day();
  tm.tm_hour = time.Hour();
  tm.tm_min = time.Minute();
  tm.tm_sec = time.Second();
  // Lets mktime work out whether summer time applies on that date.
  tm.tm_isdst = -1;
  std::time_t seconds = std::mktime(&tm);
  if (seconds == static_cast<std::time_t>(-1)) {
    // -1 is also the valid answer for 1969-12-31 23:59:59 UTC.
    std::time_t probe = -1;
    // Tells the two meanings apart: the instant -1 is turned back into a local date, and only if
    // that equals the input is -1 the true answer.
    std::tm check{};
    if (!localtime_r(&probe, &check) || check.tm_year != time.Year() - 1900 || check.tm_mon != time.Month() - 1 ||
        check.tm_mday != time.Day() || check.tm_hour != time.Hour() || check.tm_min != time.Minute() ||
        check.tm_sec != time.Second())
      throw engine::ArgumentOutOfRangeException("The local date cannot be converted to Unix time.");
  }
  int64_t whole = static_cast<int64_t>(seconds);
  bool fraction = time.Ticks() % kTicksPerSecond != 0;
  // The fraction makes a negative value closer to zero.
  return (whole < 0 && fraction) ? whole + 1 : whole;
}

// Gives the Unix time at which the local clock shows the given hour on the server's current day.
// At 10:20:30 local time with 1.5, it adds 5400 s and takes off 37,230 s, which lands on 01:30:00
// that day.
int64_t TimeUtils::ConvertToCurTime(float time) {
  int64_t now = ServerNowSeconds();
  DateTime date = ConvertToDate(now);
  float hours = time * 60.0f * 60.0f;
  int64_t d = engine::ToInt32(hours);
  return now + d - static_cast<int64_t>(date.Hour()) * 3600 - static_cast<int64_t>(date.Minute()) * 60 - date.Second();
}

// Pads each field to at least two digits: 3661 gives "01:01:01". Hours do not roll over into days,
// so 360,000 gives "100:00:00".
std::string TimeUtils::ConvertToHMS(int64_t second) {
  auto field = [](int64_t v) {
    std::string text = engine::ToString(v);
    return v < 10 ? "0" + text : text;
  };
  return field(second / 3600) + ":" + field(second % 3600 / 60) + ":" + field(second % 60);
}

}  // namespace OmbrelClient::Utils
