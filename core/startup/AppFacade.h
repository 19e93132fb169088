#pragma once
// The client's facade: the one instance per client (ClientContext), and the
// start-up and stop commands.
#include "core/startup/Facade.h"

namespace OmbrelClient::Framework {

class AppFacade : public Facade {
 public:
  static AppFacade& Instance();
  // Registers the command, sends it once, and removes it again.
  static void StartUp();
  static void Stop();

 protected:
  void InitFramework() override { Facade::InitFramework(); }

 private:
  struct Held;
  AppFacade() = default;
};

}  // namespace OmbrelClient::Framework
