/*
 * Keeps the chosen battle speed level in the client context and writes the matching scale to the
 * engine's clock. A pause zeroes only the engine's scale, so the stored level is what the later
 * battle messages restore from. The speeds are looked up in GlobalSettings at each change, so
 * edited settings take effect the next time a level is applied. The target frame rate is a
 * separate path that shares no state with the speed level.
 */
#include "core/settings/FPSManager.h"

#include "core/bus/BattleMessageManager.h"
#include "core/bus/BattleMessageType.h"
#include "core/context/ClientContext.h"
#include "core/log/ClientLogger.h"
#include "core/settings/GlobalSettings.h"
#include "engine/base/Format.h"
#include "engine/platform/Application.h"
#include "engine/runtime/Time.h"

namespace OmbrelClient::Framework {

using OmbrelClient::Message::BattleMessageManager;
using OmbrelClient::Message::BattleMessageType;
using OmbrelClient::Message::MobaMessage;
using OmbrelClient::Message::MobaMessageFunc;

namespace {

// Subscribing and unsubscribing both loop over this one array, so the two stay matched when a code
// is added. The pause message has its own handler and must stay out.
constexpr int32_t kReapplyMessages[] = {BattleMessageType::Battle_GameStart, BattleMessageType::Battle_GameResume,
                                        BattleMessageType::Battle_GameOver, BattleMessageType::Battle_GameExit,
                                        BattleMessageType::Battle_GameRestart};

// Built anew for adding and for removing from the same method and singleton, so no handler has to
// be stored.
MobaMessageFunc ApplySpeedHandler() { return MobaMessageFunc::bind<&FPSManager::OnApplySpeed>(FPSManager::Instance()); }
MobaMessageFunc PauseHandler() { return MobaMessageFunc::bind<&FPSManager::OnGamePause>(FPSManager::Instance()); }

}  // namespace

void FPSManager::SingletonCreate() {
  // Only the stored level is reset; the engine's scale keeps its value until a message or a
  // SetTimeScale call applies the level.
  mCurrentSpeedLevel() = BattleSpeedLevel::Level1;
  BattleMessageManager::AddListener(BattleMessageType::Battle_GamePause, PauseHandler());
  for (int32_t code : kReapplyMessages) BattleMessageManager::AddListener(code, ApplySpeedHandler());
}

void FPSManager::SingletonDestroy() {
  BattleMessageManager::RemoveListener(BattleMessageType::Battle_GamePause, PauseHandler());
  for (int32_t code : kReapplyMessages) BattleMessageManager::RemoveListener(code, ApplySpeedHandler());
}

void FPSManager::SetTargetFPS(int32_t targetfps) {
  // The singleton exists from its first access, which this is.
  if (!Instance()) return;
  if (!GlobalSettings::isSetApplicationRate() || targetfps == engine::Application::targetFrameRate()) return;
  ClientLogger::Info("=======> SetTargetFPS : " + engine::ToString(targetfps));
  engine::Application::set_targetFrameRate(targetfps);
}

float FPSManager::GetTimeScaleValue(BattleSpeedLevel level) {
  switch (level) {
    case BattleSpeedLevel::LevelSlow: return GlobalSettings::slowSpeed();
    case BattleSpeedLevel::Level2: return GlobalSettings::level2Speed();
    case BattleSpeedLevel::Level3: return GlobalSettings::level3Speed();
    default: return GlobalSettings::level1Speed();
  }
}

void FPSManager::SetTimeScale(BattleSpeedLevel level) {
  const auto index = static_cast<int32_t>(level);
  // Must come before the lookup, which answers level1Speed for unknown levels: index 7 would
  // otherwise set that speed and be stored as the level.
  if (index < 0 || index > 3) return;
  // The lookup throws when no settings exist; as the level is stored afterwards, a failed call
  // leaves both scale and level unchanged.
  engine::Time::set_timeScale(GetTimeScaleValue(level));
  mCurrentSpeedLevel() = level;
}

void FPSManager::OnApplySpeed(const std::shared_ptr<MobaMessage>&) { SetTimeScale(mCurrentSpeedLevel()); }

void FPSManager::OnGamePause(const std::shared_ptr<MobaMessage>&) { engine::Time::set_timeScale(0.0f); }

namespace {
// FPSManager's class-wide fields, one set per client.
struct FPSManagerStatics : ClientContext::Part {
  BattleSpeedLevel mCurrentSpeedLevel = BattleSpeedLevel::Level1;
};
FPSManagerStatics& FPSManagerStaticsOf() { return ClientContext::Of<FPSManagerStatics>(); }
}  // namespace

BattleSpeedLevel& FPSManager::mCurrentSpeedLevel() { return FPSManagerStaticsOf().mCurrentSpeedLevel; }

}  // namespace OmbrelClient::Framework
