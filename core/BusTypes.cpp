/*
 * Registers the component types of the message bus, the task manager and the server clock under
 * the names by which scenes and templates find them.
 */
#include "core/bases/MobaMono.h"
#include "core/bus/BusTypes.h"
#include "core/bus/MobaMessageManager.h"
#include "core/bus/PushOpenViewMsg.h"
#include "core/settings/ServerTime.h"
#include "core/tasks/TaskManager.h"
#include "engine/base/TypeRegistry.h"

namespace OmbrelClient {

void RegisterBusTypes() {
  using engine::TypeRegistry;
  TypeRegistry::Class<NewMono, engine::Behaviour>("NewMono");
  TypeRegistry::Class<MsgMono, NewMono>("MsgMono");
  TypeRegistry::Class<MobaMono, MsgMono>("MobaMono");
  // Names Manager as its base, as ServerTime does below; RegisterCoreTypes registers Manager just
  // before it calls this function.
  TypeRegistry::Class<Message::MobaMessageManager, Framework::Manager>("OmbrelClient.Message.MobaMessageManager");
  TypeRegistry::Class<PushOpenViewMsg, engine::Behaviour>("PushOpenViewMsg");
  TypeRegistry::Class<Tasks::TaskManager, engine::Behaviour>("OmbrelClient.Tasks.TaskManager");
  TypeRegistry::Class<Framework::ServerTime, Framework::Manager>("OmbrelClient.Framework.ServerTime");
}

}  // namespace OmbrelClient
