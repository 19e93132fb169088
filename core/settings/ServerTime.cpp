/*
 * Keeps a running copy of the server's time: a battle message sets it, and each frame then adds
 * the real time that has passed. The tick count, the flag that lets it run and the combat time
 * live in the client context and not in the component, so they outlast it. A second message is
 * passed on to the UI bus as a request to reset data.
 */
#include "core/settings/ServerTime.h"

#include "core/bus/BattleMessageManager.h"
#include "core/bus/BattleMessageType.h"
#include "core/bus/UIMessageManager.h"
#include "core/bus/UIMessageType.h"
#include "core/context/ClientContext.h"
#include "core/settings/TimeUtils.h"
#include "engine/base/Convert.h"
#include "engine/runtime/Time.h"

namespace OmbrelClient::Framework {

using OmbrelClient::Message::BattleMessageManager;
using OmbrelClient::Message::BattleMessageType;
using OmbrelClient::Message::MobaMessage;
using OmbrelClient::Message::MobaMessageFunc;

OmbrelClient::Utils::DateTime ServerTime::CurrentDateTime() {
  return OmbrelClient::Utils::TimeUtils::ConvertToDateInTicks(serverTimeInTicks());
}

void ServerTime::Awake() {
  BattleMessageManager::AddListener(BattleMessageType::UpdateServerTime,
                                    MobaMessageFunc::bind<&ServerTime::OnUpdateServerTime>(this));
  BattleMessageManager::AddListener(BattleMessageType::UpdateResetData,
                                    MobaMessageFunc::bind<&ServerTime::OnUpdateResetData>(this));
}

// Each listener is removed with a new binding of the same method and object as in Awake, so the
// two lists must stay in step.
void ServerTime::OnDestroy() {
  BattleMessageManager::RemoveListener(BattleMessageType::UpdateServerTime,
                                       MobaMessageFunc::bind<&ServerTime::OnUpdateServerTime>(this));
  BattleMessageManager::RemoveListener(BattleMessageType::UpdateResetData,
                                       MobaMessageFunc::bind<&ServerTime::OnUpdateResetData>(this));
}

void ServerTime::Update() {
  // Until a first server time has arrived, there is nothing to advance from.
  if (!systemTimeGet()) return;
  // The frame's real time in ticks, computed in float; its fraction of a tick is dropped.
  const float ticks = engine::Time::unscaledDeltaTime() * 10000000.0f;
  // A 16 ms frame adds 0.016 * 10,000,000 = 160,000 ticks. Float holds every whole number only up
  // to 16,777,216, so a frame longer than about 1.68 s is counted slightly coarser than single
  // ticks.
  serverTimeInTicks() += engine::ToInt64(ticks);
}

void ServerTime::OnUpdateServerTime(const std::shared_ptr<MobaMessage>& msg) {
  if (!msg) return;
  // The conversion comes before any write, so when it throws, both the clock and its flag keep
  // their values.
  const int64_t seconds = engine::ToInt64(msg->Param().ToDouble());
  serverTimeInTicks() = seconds * TicksPerSecond;
  // Set last, once the clock holds a real time; nothing in this class clears it again.
  systemTimeGet() = true;
}

void ServerTime::OnUpdateResetData(const std::shared_ptr<MobaMessage>& msg) {
  if (!msg) return;
  // The incoming parameter is not passed on; receivers get an empty one.
  OmbrelClient::Message::UIMessageManager::SendMsg(OmbrelClient::Message::UIMessageType::UI_ResetData,
                                                   engine::Variant(), 0.0f);
}

namespace {
// ServerTime's class-wide fields, one set per client.
struct ServerTimeStatics : ClientContext::Part {
  int64_t serverTimeInTicks = 0;
  bool systemTimeGet = false;
  int32_t currentCombatTime = 0;
};
ServerTimeStatics& ServerTimeStaticsOf() { return ClientContext::Of<ServerTimeStatics>(); }
}  // namespace

int64_t& ServerTime::serverTimeInTicks() { return ServerTimeStaticsOf().serverTimeInTicks; }
bool& ServerTime::systemTimeGet() { return ServerTimeStaticsOf().systemTimeGet; }
int32_t& ServerTime::currentCombatTime() { return ServerTimeStaticsOf().currentCombatTime; }

}  // namespace OmbrelClient::Framework
