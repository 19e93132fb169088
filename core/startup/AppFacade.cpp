/*
 * Holds the facade in a client-context part, initialised as that part is constructed, and lends it
 * to start-up and stop commands that stay registered for one send only.
 */
#include "core/startup/AppFacade.h"

#include "core/bases/ClientContext.h"

#include "core/startup/StartUpCommand.h"
#include "core/startup/StopCommand.h"

namespace OmbrelClient::Framework {

struct AppFacade::Held : ClientContext::Part {
  AppFacade facade;
  // Being nested in AppFacade, Held may use its private constructor and protected InitFramework.
  Held() { facade.InitFramework(); }
};

AppFacade& AppFacade::Instance() { return ClientContext::Of<Held>().facade; }

void AppFacade::StartUp() {
  auto& f = Instance();
  f.RegisterCommand("StartUp", CommandType::Of<StartUpCommand>());
  f.SendMessageCommand("StartUp");
  f.RemoveMultiCommand({"StartUp"});
}

void AppFacade::Stop() {
  auto& f = Instance();
  f.RegisterCommand("Stop", CommandType::Of<StopCommand>());
  f.SendMessageCommand("Stop");
  f.RemoveMultiCommand({"Stop"});
}

}  // namespace OmbrelClient::Framework
