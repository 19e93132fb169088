#include "core/facade/AppFacade.h"

#include "core/context/ClientContext.h"

namespace OmbrelClient::Framework {

struct AppFacade::Held : ClientContext::Part {
  AppFacade facade;
  Held() { facade.InitFramework(); }
};

AppFacade& AppFacade::Instance() { return ClientContext::Of<Held>().facade; }

// StartUp and Stop stand with their commands in core/startup/.

}  // namespace OmbrelClient::Framework
