#pragma once
// The rebirth high effect: it gives each unit of its target list a number of
// revivals (the record's first parameter) and a cool-down switch (the second).
// The group action makes one RebirthSubAction per present target and keeps
// none of them: each lives on its own (kept in the live-action list) until it
// ends itself. While a charge is ready the unit is armed (CanReBirth), so its
// fall to zero hit points takes the rebirth branch of the death step, which
// leaves it not alive, stopped and registered and announces Entity_Rebirth.
// The sub-action hears that message for its unit and revives it: 2 s later
// the death pose is released and the stand-up plays, 4 s after that the unit
// is initialised and started again (states cleared, components initialised,
// alive). With a cool-down (second parameter above 0) the unit stays unarmed
// for 60 s after each revival, so a death then is a normal death, whose
// Entity_Death ends the effect; without one it is armed again at once. The
// last revival, a normal death of the unit, or a death without a charge ends
// the effect and disarms the unit. Made and played by the factory's creator
// (effects/DisplacementCreators.cpp); main thread, handlers in the numbered
// bus's per-frame pass and routines in the engine's.
#include <cstdint>
#include <memory>

#include "core/bus/MobaMessage.h"
#include "effects/BaseHighEffAction.h"
#include "engine/runtime/Routine.h"

namespace OmbrelClient::Tasks {
class CoroutineManager;
}

namespace OmbrelClient::Character {

class RebirthSubAction : public BaseHighEffAction {
 public:
  Unit targetUnit;
  int32_t reBirthCount = 0;
  float cdTime = 0;
  float curTime = 0;
  bool isRebirth = false;

  RebirthSubAction();
  void StartHighEff() override;
  void StopHighEff() override;
  void OnDestroy() override;
  void LetGo() override;
  // The handler of the unit's death messages (Entity_Death and Entity_Rebirth).
  void doReBirth(const Message::MobaMessage& message);

 private:
  engine::Routine Rebirth_Coroutinue();
  engine::Routine RebirthCD_Coroutinue();
  void Listen(bool on);

  std::shared_ptr<Tasks::CoroutineManager> tasks_;
  Message::MobaMessageFunc onDeath_, onRebirth_;
  bool listening_ = false;
};

class RebirthAction : public BaseHighEffAction {
 public:
  void doStartHighEffect_Perform() override {}
  void doStartHighEffect_Special() override;
};

}  // namespace OmbrelClient::Character
