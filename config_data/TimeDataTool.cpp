/*
 * Computes countdowns, daily reset checks and calendar-day differences from Unix seconds. The
 * adjustable values live in one struct per client context, and the accessors hand out references
 * to it, so an assignment through them changes what later calls compute. Functions that need the
 * present moment read ServerTime; the others depend on their arguments and the stored values
 * alone.
 */
#include "config_data/TimeDataTool.h"

#include "core/context/ClientContext.h"
#include "core/settings/ServerTime.h"
#include "core/settings/TimeUtils.h"

namespace OmbrelClient::Core::Model {

using Framework::ServerTime;
using Utils::DateTime;
using Utils::TimeUtils;

namespace {

struct TimeDataToolStatics : ClientContext::Part {
  // At the initial 0, CombatLeftTime returns its argument unchanged.
  int32_t CombatTime = 0;
  int32_t powerJiangeTime = 6;
  int32_t energyJiangeTime = 30;
  int32_t MaxPower = 100;
  int32_t MaxEnergy = 30;
};

TimeDataToolStatics& Statics() { return ClientContext::Of<TimeDataToolStatics>(); }

}  // namespace

int32_t& TimeDataTool::CombatTime() { return Statics().CombatTime; }
int32_t& TimeDataTool::powerJiangeTime() { return Statics().powerJiangeTime; }
int32_t& TimeDataTool::energyJiangeTime() { return Statics().energyJiangeTime; }
int32_t& TimeDataTool::MaxPower() { return Statics().MaxPower; }
int32_t& TimeDataTool::MaxEnergy() { return Statics().MaxEnergy; }

int64_t TimeDataTool::CombatLeftTime(int64_t times) { return times - CombatTime(); }

int64_t TimeDataTool::LeftInInterval(int64_t since, int32_t minutes) {
  const int64_t elapsed = ServerTime::CurrentTime() - since;
  // Widened before multiplying, so the product is computed in 64 bits.
  const int64_t interval = static_cast<int64_t>(minutes) * 60;
  // With 6 minutes the interval is 360: 100 seconds elapsed leave 260, while 360 or 400 give 0.
  // Several missed intervals are not counted here.
  if (elapsed >= interval) return 0;
  return interval - elapsed % interval;
}

int64_t TimeDataTool::OnePowerTime(int64_t updatepowertime) { return LeftInInterval(updatepowertime, powerJiangeTime()); }

int64_t TimeDataTool::OneEngrgyTime(int64_t updateenergytime) {
  return LeftInInterval(updateenergytime, energyJiangeTime());
}

std::array<int64_t, 3> TimeDataTool::SecondsToTimes(int64_t seconds) {
  // Hours are not wrapped into days: 90061 gives 25, 1, 1.
  return {seconds / 3600, seconds % 3600 / 60, seconds % 3600 % 60};
}

DateTime TimeDataTool::CurrentDateTime(int64_t seconds) {
  return TimeUtils::ConvertToDateInTicks(seconds * DateTime::TicksPerSecond);
}

bool TimeDataTool::IsResetTime(int64_t last_time, int32_t hour) {
  const DateTime last = TimeUtils::ConvertToDate(last_time);
  const DateTime now = ServerTime::CurrentDateTime();
  // Both tests must hold. The hour test stays true from 05:00:00 to 05:59:59 for hour 5, so
  // repeated calls in that hour keep answering true until the caller passes a newer last_time.
  return now.Ticks() - last.Ticks() >= DateTime::TicksPerDay && now.Hour() == hour;
}

bool TimeDataTool::isReset5Time(int64_t last_time) { return IsResetTime(last_time, 5); }
bool TimeDataTool::isReset24Time(int64_t last_time) { return IsResetTime(last_time, 0); }
bool TimeDataTool::isReset22Time(int64_t last_time) { return IsResetTime(last_time, 22); }

int64_t TimeDataTool::CheckDaysBetween(int64_t startTime, int64_t endTime) {
  // Cutting off the time of day first makes 23:00 to 00:01 the next day count as 1.
  const DateTime start = TimeUtils::ConvertToDate(startTime).Date();
  const DateTime end = TimeUtils::ConvertToDate(endTime).Date();
  return (end.Ticks() - start.Ticks()) / DateTime::TicksPerDay;
}

int64_t TimeDataTool::TimeRewardLeftTime(int64_t configTime, int64_t lastTime) {
  const int64_t left = lastTime + configTime - ServerTime::CurrentTime();
  return left < 0 ? 0 : left;
}

}  // namespace OmbrelClient::Core::Model
