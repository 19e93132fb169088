#pragma once
// Removes the twelve managers again (destroyed at the end of the frame).
#include "core/facade/Controller.h"

namespace OmbrelClient::Framework {

class StopCommand : public ControllerCommand {
 public:
  void Execute(IMessage& message) override;
};

}  // namespace OmbrelClient::Framework
