#pragma once
// Brings up the client: the native window objects, then the twelve managers.
#include "core/Controller.h"

namespace OmbrelClient::Framework {

class StartUpCommand : public ControllerCommand {
 public:
  void Execute(IMessage& message) override;
};

// Defined by the specification's command set; registered by no code.
class StartBattleCommand : public ControllerCommand {};

}  // namespace OmbrelClient::Framework
