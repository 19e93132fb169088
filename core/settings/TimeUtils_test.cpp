/*
 * Checks the Unix-time conversions of TimeUtils and the calendar arithmetic of DateTime, mostly
 * against fixed expected values. Cases whose answer depends on the local zone first build a
 * ScopedTimeZone, which swaps the process-wide TZ setting and puts it back on leaving the scope,
 * so results do not depend on the machine's own zone. The server-clock case also creates a test
 * world before it sets the clock. The binary stamp is compared with the real system clock, hence
 * with a tolerance.
 */
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <limits>
#include <string>

#include "core/settings/ServerTime.h"
#include "core/settings/TimeUtils.h"
#include "engine/base/Exceptions.h"
#include "engine/test/World.h"

namespace OmbrelClient::Utils {
namespace {

// Runs a case under a POSIX TZ rule (no zone database needed) and restores
// the process's zone afterwards.
class ScopedTimeZone {
 public:
  // The old value is copied into a string because setenv may invalidate the pointer that getenv
  // returned. had_ records whether TZ existed at all, since an unset TZ and an empty one are
  // different settings.
  explicit ScopedTimeZone(const char* tz) {
    if (const char* old = std::getenv("TZ")) {
      had_ = true;
      saved_ = old;
    }
    setenv("TZ", tz, 1);
    // Makes the C library take over the new TZ value; changing the environment alone need not
    // affect later conversions.
    tzset();
  }
  ~ScopedTimeZone() {
    if (had_) setenv("TZ", saved_.c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }
  ScopedTimeZone(const ScopedTimeZone&) = delete;
  ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

 private:
  bool had_ = false;
  std::string saved_;
};

// POSIX offsets are what must be added to local time to reach UTC, so the sign is reversed: CST-8
// is eight hours ahead of UTC and EST5 is five hours behind.
constexpr const char* kUtcPlus8 = "CST-8";
constexpr const char* kUtcMinus5 = "EST5";
// Daylight time runs from the second Sunday of March to the first Sunday of November.
constexpr const char* kNewYorkRules = "EST5EDT,M3.2.0,M11.1.0";

TEST(TimeUtils, UnixSecondsToLocalDateAndBack) {
  struct Case {
    const char* tz;
    int64_t unix;
    DateTime local;
  };
  // Each pair is checked in both directions. In the last one 36500 days are taken from 1970; the
  // century from 1870 holds 24 leap days, 36524 days in all, so the date lands 24 days after 1
  // January 1870.
  const Case cases[] = {
      {kUtcPlus8, 0, DateTime(1970, 1, 1, 8, 0, 0)},
      {kUtcMinus5, 0, DateTime(1969, 12, 31, 19, 0, 0)},
      {"UTC0", 1625140800, DateTime(2021, 7, 1, 12, 0, 0)},
      // The offset is the zone's at that instant: daylight time in July only.
      {kNewYorkRules, 1625140800, DateTime(2021, 7, 1, 8, 0, 0)},
      {kNewYorkRules, 1609502400, DateTime(2021, 1, 1, 7, 0, 0)},
      {kUtcPlus8, -86400LL * 365 * 100, DateTime(1870, 1, 25, 8, 0, 0)},
  };
  for (const auto& c : cases) {
    ScopedTimeZone zone(c.tz);
    EXPECT_EQ(TimeUtils::ConvertToDate(c.unix), c.local) << c.tz << " " << c.unix << " got "
                                                         << TimeUtils::ConvertToDate(c.unix).ToString();
    EXPECT_EQ(TimeUtils::ConvertToTime(c.local), c.unix) << c.tz << " " << c.local.ToString();
  }
}

TEST(TimeUtils, TicksKeepTheirFractionAndTimeTruncatesTowardZero) {
  ScopedTimeZone zone("UTC0");
  DateTime later = TimeUtils::ConvertToDateInTicks(15'000'000);
  EXPECT_EQ(later, DateTime(1970, 1, 1, 0, 0, 1).AddTicks(5'000'000));
  EXPECT_EQ(TimeUtils::ConvertToTime(later), 1);
  // Half a second before the epoch: the date borrows from the previous second and keeps a positive
  // fraction, 23:59:59 plus 5,000,000 ticks.
  DateTime earlier = TimeUtils::ConvertToDateInTicks(-5'000'000);
  EXPECT_EQ(earlier, DateTime(1969, 12, 31, 23, 59, 59).AddTicks(5'000'000));
  EXPECT_EQ(TimeUtils::ConvertToTime(earlier), 0) << "-0.5 s truncates to 0";
  EXPECT_EQ(TimeUtils::ConvertToTime(DateTime(1969, 12, 31, 23, 59, 59)), -1) << "-1 is a real answer";
}

TEST(TimeUtils, DatesOutsideTheCalendarFail) {
  ScopedTimeZone zone("UTC0");
  EXPECT_THROW(TimeUtils::ConvertToDate(std::numeric_limits<int64_t>::max()), engine::ArgumentOutOfRangeException);
  // One second before 0001-01-01 00:00:00, the earliest valid date, which the next check accepts.
  EXPECT_THROW(TimeUtils::ConvertToDate(-62135596801LL), engine::ArgumentOutOfRangeException);
  EXPECT_EQ(TimeUtils::ConvertToDate(-62135596800LL), DateTime(1, 1, 1));
  EXPECT_THROW(TimeUtils::ConvertToDateInTicks(std::numeric_limits<int64_t>::min()),
               engine::ArgumentOutOfRangeException);
}

TEST(TimeUtils, CurTimeIsTodaysLocalMidnightOnTheServerClockPlusHours) {
  ScopedTimeZone zone(kUtcPlus8);
  engine::test::World world;
  // 2021-07-01 03:30:15 UTC is 11:30:15 local; local midnight is 2021-06-30 16:00 UTC.
  Framework::ServerTime::serverTimeInTicks() = 1625110215LL * 10'000'000;
  // 11:30:15 is 41415 seconds after midnight, and 1625110215 - 41415 = 1625068800.
  const int64_t midnight = 1625068800;
  EXPECT_EQ(TimeUtils::ConvertToCurTime(0.0f), midnight);
  EXPECT_EQ(TimeUtils::ConvertToCurTime(5.0f), midnight + 5 * 3600);
  EXPECT_EQ(TimeUtils::ConvertToCurTime(5.5f), midnight + 5 * 3600 + 1800);
  EXPECT_EQ(TimeUtils::ConvertToCurTime(-1.0f), midnight - 3600);
}

TEST(TimeUtils, HoursMinutesSecondsText) {
  struct Case {
    int64_t seconds;
    const char* text;
  };
  // 3725 is 1 h, 2 min and 5 s. For -5 the hours and minutes are 0 and the seconds field is -5,
  // which gets its leading zero in front of the sign.
  const Case cases[] = {
      {0, "00:00:00"},        {59, "00:00:59"},    {3725, "01:02:05"},
      {360000, "100:00:00"},  {36000, "10:00:00"}, {-5, "00:00:0-5"},  // a negative field is below 10 too
  };
  for (const auto& c : cases) EXPECT_EQ(TimeUtils::ConvertToHMS(c.seconds), c.text) << c.seconds;
}

TEST(TimeUtils, BinaryStampIsUtcTicksSinceYearOneWithTheUtcFlag) {
  constexpr int64_t kFlag = int64_t{1} << 62;
  int64_t first = TimeUtils::BinaryStamp();
  int64_t second = TimeUtils::BinaryStamp();
  EXPECT_NE(first & kFlag, 0);
  EXPECT_EQ(first & (int64_t{1} << 63), 0);
  EXPECT_GE(second - first, 0) << "differences are elapsed 100-ns units";
  auto now = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  // The flag bit must be masked off before the epoch is subtracted, or the result would be far too
  // large.
  int64_t stampSeconds = ((first & ~kFlag) - DateTime::UnixEpochTicks) / DateTime::TicksPerSecond;
  EXPECT_NEAR(static_cast<double>(stampSeconds), static_cast<double>(now), 5.0);
}

TEST(DateTime, CalendarFields) {
  DateTime epoch(DateTime::UnixEpochTicks);
  EXPECT_EQ(epoch, DateTime(1970, 1, 1));
  EXPECT_EQ(epoch.DayOfWeek(), 4) << "a Thursday";
  DateTime d(2024, 2, 29, 23, 59, 58, 250);
  EXPECT_EQ(d.Year(), 2024);
  EXPECT_EQ(d.Month(), 2);
  EXPECT_EQ(d.Day(), 29);
  EXPECT_EQ(d.Hour(), 23);
  EXPECT_EQ(d.Minute(), 59);
  EXPECT_EQ(d.Second(), 58);
  EXPECT_EQ(d.Millisecond(), 250);
  EXPECT_EQ(d.Date(), DateTime(2024, 2, 29));
  EXPECT_EQ(d.ToString(), "2024-02-29 23:59:58");
  // 2024 is a leap year, so 29 February lies between the two dates.
  EXPECT_EQ(DateTime(2024, 3, 1) - DateTime(2024, 2, 28), 2 * DateTime::TicksPerDay);
  // The last representable tick is one tick short of year 10000.
  EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59).AddTicks(9'999'999).Ticks(), DateTime::MaxTicks);

  EXPECT_THROW(DateTime(2023, 2, 29), engine::ArgumentOutOfRangeException);
  EXPECT_THROW(DateTime(2023, 13, 1), engine::ArgumentOutOfRangeException);
  EXPECT_THROW(DateTime(0, 1, 1), engine::ArgumentOutOfRangeException);
  EXPECT_THROW(DateTime(2023, 1, 1, 24), engine::ArgumentOutOfRangeException);
  EXPECT_THROW(DateTime(-1), engine::ArgumentOutOfRangeException);
}

}  // namespace
}  // namespace OmbrelClient::Utils
