#include "core/startup/AppFacade.h"

#include "core/startup/StartUpCommand.h"
#include "core/startup/StopCommand.h"

namespace OmbrelClient::Framework {

AppFacade& AppFacade::Instance() {
  static AppFacade* instance = [] {
    auto* f = new AppFacade();  // lives for the whole process
    f->InitFramework();
    return f;
  }();
  return *instance;
}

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
