/*
 * Shutdown is a one-shot command like start-up: AppFacade::Stop registers it, sends its name and
 * removes it, and Execute takes the managers off the shared facade one type at a time.
 * AppInitManager, added last, goes first; the others leave mostly in the order they were added,
 * not in reverse.
 */
#include "core/startup/StopCommand.h"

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
#include "ui/PanelManager.h"

namespace OmbrelClient::Framework {

void StopCommand::Execute(IMessage&) {
  // When this check fails, the managers all stay registered.
  if (!OmbrelScript::Util::CheckEnvironment()) return;
  auto& f = AppFacade::Instance();
  f.RemoveManager<AppInitManager>();
  f.RemoveManager<OmbrelClient::Resource::ResourceManager>();
  f.RemoveManager<VersionManager>();
  f.RemoveManager<WebManager>();
  f.RemoveManager<OmbrelScript::LuaManager>();
  f.RemoveManager<OmbrelClient::Message::MobaMessageManager>();
  f.RemoveManager<ServerTime>();
  f.RemoveManager<PanelManager>();
  f.RemoveManager<AudioManager>();  // before the timer manager, unlike the start-up order
  f.RemoveManager<OmbrelScript::TimerManager>();
  f.RemoveManager<ThreadManager>();
  f.RemoveManager<DownloadManager>();
}

void AppFacade::Stop() {
  auto& f = Instance();
  f.RegisterCommand("Stop", CommandType::Of<StopCommand>());
  f.SendMessageCommand("Stop");
  // Removing the name again lets each later stop register it anew.
  f.RemoveMultiCommand({"Stop"});
}

}  // namespace OmbrelClient::Framework
