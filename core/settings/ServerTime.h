#pragma once
// The client's copy of the game server's clock in 100-ns ticks since
// 1970-01-01 00:00 UTC. Lua sets it; it then advances by the real time that
// passes, independent of the game's time scale. Also holds the running
// battle's elapsed combat time in whole seconds. All state is per client.
#include <cstdint>
#include <memory>

#include "core/facade/Manager.h"
#include "core/settings/DateTime.h"

namespace OmbrelClient::Message {
class MobaMessage;
}

namespace OmbrelClient::Framework {

class ServerTime : public Manager {
 public:
  static constexpr int64_t TicksPerSecond = 10'000'000;

  // Whole seconds since 1970-01-01 00:00 UTC; 0 before the first setting.
  static int64_t CurrentTime() { return serverTimeInTicks() / TicksPerSecond; }
  // The same instant on the device's local clock.
  static OmbrelClient::Utils::DateTime CurrentDateTime();

  static void SetCombatTime(int32_t combatTime) { currentCombatTime() = combatTime; }
  static int32_t GetCombatTime() { return currentCombatTime(); }

  static int64_t& serverTimeInTicks();
  static bool& systemTimeGet();  // set once; the clock advances only then
  static int32_t& currentCombatTime();

  // Wake subscribes to UpdateServerTime and UpdateResetData on the battle
  // facade; destroy unsubscribes; each frame advances the clock.
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // UpdateServerTime: the parameter, converted to a double and cut toward zero,
  // is the server time in seconds. A parameter that is no number throws and
  // leaves the clock as it was.
  void OnUpdateServerTime(const std::shared_ptr<OmbrelClient::Message::MobaMessage>& msg);
  // UpdateResetData: sends UI_ResetData on the UI facade.
  void OnUpdateResetData(const std::shared_ptr<OmbrelClient::Message::MobaMessage>& msg);
};

}  // namespace OmbrelClient::Framework
