#pragma once
// TimeDataTool: combat time left, the regeneration of power and energy points,
// daily resets and day counts, all in whole seconds against the server clock
// (ServerTime). Static, main thread; CombatTime is copied in by the battle's
// victory check. The static values are the current client's (ClientContext).
#include <array>
#include <cstdint>

#include "core/settings/DateTime.h"

namespace OmbrelClient::Core::Model {

class TimeDataTool {
 public:
  static int32_t& CombatTime();
  static int32_t& powerJiangeTime();   // minutes between two power points
  static int32_t& energyJiangeTime();  // minutes between two energy points
  static int32_t& MaxPower();
  static int32_t& MaxEnergy();

  static int64_t CombatLeftTime(int64_t times);
  // Seconds to the next power point since the last update; 0 once a whole
  // interval has passed.
  static int64_t OnePowerTime(int64_t updatepowertime);
  static int64_t OneEngrgyTime(int64_t updateenergytime);
  // Hours, minutes and seconds.
  static std::array<int64_t, 3> SecondsToTimes(int64_t seconds);
  // The local date of a Unix time in seconds.
  static Utils::DateTime CurrentDateTime(int64_t seconds);
  // At least one whole day since the Unix time last_time and the current hour
  // is 5 (0, 22).
  static bool isReset5Time(int64_t last_time);
  static bool isReset24Time(int64_t last_time);
  static bool isReset22Time(int64_t last_time);
  // Whole days between the calendar days of two Unix times; negative when the
  // end is earlier.
  static int64_t CheckDaysBetween(int64_t startTime, int64_t endTime);
  // lastTime + configTime - now, not below 0.
  static int64_t TimeRewardLeftTime(int64_t configTime, int64_t lastTime);

 private:
  static int64_t LeftInInterval(int64_t since, int32_t minutes);
  static bool IsResetTime(int64_t last_time, int32_t hour);
};

}  // namespace OmbrelClient::Core::Model
