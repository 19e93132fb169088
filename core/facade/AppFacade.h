#pragma once
// The client's facade: the one instance per client (ClientContext), and the
// start-up and stop commands.
#include "core/facade/Facade.h"

namespace OmbrelClient::Framework {

class AppFacade : public Facade {
 public:
  static AppFacade& Instance();
  // Registers the command, sends it once, and removes it again (defined with
  // the commands, in core/startup/StartUpCommand.cpp and StopCommand.cpp).
  static void StartUp();
  static void Stop();

 protected:
  void InitFramework() override { Facade::InitFramework(); }

 private:
  struct Held;
  AppFacade() = default;
};

}  // namespace OmbrelClient::Framework
