/*
 * Start-up runs as a one-shot command. AppFacade::StartUp registers it under its name, sends that
 * name and removes it again, and Execute then works on the shared facade. AppInitManager is added
 * last, so the other eleven managers are already there when it wakes.
 */
#include "core/startup/StartUpCommand.h"

#include "audio/AudioManager.h"
#include "core/bus/MobaMessageManager.h"
#include "core/facade/AppFacade.h"
#include "core/settings/ServerTime.h"
#include "core/startup/AppInitManager.h"
#include "core/startup/WebManager.h"
#include "core/tasks/ThreadManager.h"
#include "lua_host/LuaManager.h"
#include "lua_host/TimerManager.h"
#include "lua_host/Util.h"
#include "resources/DownloadManager.h"
#include "resources/ResourceManager.h"
#include "resources/VersionManager.h"
#include "ui/CtrlManager.h"
#include "ui/PanelManager.h"

namespace OmbrelClient::Framework {

void StartUpCommand::Execute(IMessage&) {
  // When this check fails, neither the window objects nor a manager is made.
  if (!OmbrelScript::Util::CheckEnvironment()) return;
  CtrlManager::Instance().InitView();
  auto& f = AppFacade::Instance();
  // Each manager wakes inside its own add, before the next one is added.
  f.AddManager<OmbrelClient::Resource::ResourceManager>();
  f.AddManager<VersionManager>();
  f.AddManager<WebManager>();
  f.AddManager<OmbrelScript::LuaManager>();
  f.AddManager<OmbrelClient::Message::MobaMessageManager>();
  f.AddManager<ServerTime>();
  f.AddManager<PanelManager>();
  f.AddManager<OmbrelScript::TimerManager>();
  f.AddManager<ThreadManager>();
  f.AddManager<DownloadManager>();
  f.AddManager<AudioManager>();
  f.AddManager<AppInitManager>();
}

void AppFacade::StartUp() {
  auto& f = Instance();
  f.RegisterCommand("StartUp", CommandType::Of<StartUpCommand>());
  f.SendMessageCommand("StartUp");
  // The name is registered just for this one send, so a later start registers it afresh.
  f.RemoveMultiCommand({"StartUp"});
}

}  // namespace OmbrelClient::Framework
