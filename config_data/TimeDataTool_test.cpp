/*
 * Checks the time calculations against a server clock that each test sets by hand. The fixture
 * fixes the local zone to UTC, so that hours and calendar days can be written as offsets from
 * kDay, and restores the zone afterwards. Table-driven cases then compare countdowns, reset hours
 * and day counts, with SCOPED_TRACE naming the failing row.
 */
#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <string>

#include "config_data/TimeDataTool.h"
#include "core/settings/ServerTime.h"
#include "testsupport/ClientWorld.h"

namespace OmbrelClient::Core::Model::test {
namespace {

using Framework::ServerTime;
using T = TimeDataTool;

// Unix seconds of 2026-03-10 00:00 UTC.
constexpr int64_t kDay = 1'773'100'800;

// Runs the test on UTC local dates and puts the zone back afterwards.
class TimeDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Copied into a string at once, because the following setenv may invalidate the pointer from
    // getenv.
    if (const char* old = std::getenv("TZ")) saved_ = old;
    setenv("TZ", "UTC0", 1);
    // The C library takes up the changed TZ with this call.
    tzset();
  }
  void TearDown() override {
    // An empty optional means that TZ was not set before, which differs from being set to an empty
    // text, so it is removed again.
    if (saved_) setenv("TZ", saved_->c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }
  // Writes the clock's tick value directly; it stays there until the next call, so time does not
  // advance during a test.
  void Now(int64_t seconds) { ServerTime::serverTimeInTicks() = seconds * ServerTime::TicksPerSecond; }

  OmbrelClient::test::ClientWorld world;
  std::optional<std::string> saved_;
};

TEST_F(TimeDataTest, RegenerationAndRewardsCountDownOnTheServerClock) {
  Now(kDay + 1000);
  const struct {
    int64_t since;
    // Expected seconds left, with 360 and 1800 second intervals: 400 seconds after the update give
    // power 0 and energy 1400.
    int64_t power, energy;
  } cases[] = {{100, 260, 1700}, {400, 0, 1400}, {360, 0, 1440}, {0, 360, 1800}, {1800, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.since);
    EXPECT_EQ(T::OnePowerTime(kDay + 1000 - c.since), c.power);
    EXPECT_EQ(T::OneEngrgyTime(kDay + 1000 - c.since), c.energy);
  }
  // 900 + 600 - 1000 leaves 500; in the next check 900 + 60 is already past.
  EXPECT_EQ(T::TimeRewardLeftTime(600, kDay + 900), 500);
  EXPECT_EQ(T::TimeRewardLeftTime(60, kDay + 900), 0) << "never negative";
  T::CombatTime() = 75;
  EXPECT_EQ(T::CombatLeftTime(180), 105);
  EXPECT_EQ(T::SecondsToTimes(3725), (std::array<int64_t, 3>{1, 2, 5}));
  EXPECT_EQ(T::SecondsToTimes(90061), (std::array<int64_t, 3>{25, 1, 1}));
  const auto date = T::CurrentDateTime(kDay + 5 * 3600 + 61);
  EXPECT_EQ(date.Year(), 2026);
  EXPECT_EQ(date.Month(), 3);
  EXPECT_EQ(date.Day(), 10);
  EXPECT_EQ(date.Hour(), 5);
  EXPECT_EQ(date.Minute(), 1);
}

TEST_F(TimeDataTest, DailyResetsNeedADayPassedAndTheirHour) {
  const struct {
    int64_t now;
    int64_t last;
    bool at5, at0, at22;
  } cases[] = {
      {kDay + 5 * 3600, kDay - 86400 + 5 * 3600, true, false, false},       // exactly one day, 05:00
      {kDay + 5 * 3600, kDay - 86400 + 5 * 3600 + 1, false, false, false},  // one second short
      {kDay + 5 * 3600 + 3599, kDay - 3 * 86400, true, false, false},        // 05:59
      {kDay + 6 * 3600, kDay - 3 * 86400, false, false, false},              // 06:00
      {kDay + 600, kDay - 86400, false, true, false},                        // 00:10
      {kDay + 22 * 3600 + 5, kDay, false, false, false},                     // same day
      {kDay + 22 * 3600 + 5, kDay - 86400 + 22 * 3600, false, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.now - kDay) + " after " + std::to_string(c.last - kDay));
    // The clock must be set before the three checks, which all read it.
    Now(c.now);
    EXPECT_EQ(T::isReset5Time(c.last), c.at5);
    EXPECT_EQ(T::isReset24Time(c.last), c.at0);
    EXPECT_EQ(T::isReset22Time(c.last), c.at22);
  }
}

TEST_F(TimeDataTest, DaysBetweenCountCalendarDays) {
  // The last case spans a single second but crosses midnight, so it counts as 1.
  const struct {
    int64_t start, end, days;
  } cases[] = {{kDay + 82800, kDay + 86400 + 60, 1},
               {kDay, kDay + 86399, 0},
               {kDay + 3 * 86400 + 10, kDay + 50, -3},
               {kDay - 1, kDay, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.days);
    EXPECT_EQ(T::CheckDaysBetween(c.start, c.end), c.days);
  }
}

}  // namespace
}  // namespace OmbrelClient::Core::Model::test
