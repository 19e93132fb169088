#pragma once
// Brings up the client: the native window objects, then the twelve managers.
#include "core/facade/Controller.h"

namespace OmbrelClient::Framework {

class StartUpCommand : public ControllerCommand {
 public:
  void Execute(IMessage& message) override;
};

// A command of the command set that no code registers.
class StartBattleCommand : public ControllerCommand {};

}  // namespace OmbrelClient::Framework
