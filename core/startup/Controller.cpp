/*
 * Keeps a map from message names to command types and runs a new command object for each message
 * whose name is registered. The one instance is built on first use and published through an atomic
 * pointer; a separate mutex guards the map.
 */
#include "core/startup/Controller.h"

#include <atomic>
#include <memory>

namespace OmbrelClient::Framework {

namespace {
std::atomic<Controller*> g_instance{nullptr};
std::mutex g_staticSyncRoot;
}  // namespace

Controller::Controller() {}

IController& Controller::Instance() {
  Controller* c = g_instance.load(std::memory_order_acquire);
  if (!c) {
    std::lock_guard lock(g_staticSyncRoot);
    // Another thread may have built the instance while this one waited for the lock. Relaxed order
    // is enough here, since the mutex already orders the two.
    c = g_instance.load(std::memory_order_relaxed);
    if (!c) {
      // Lives for the whole process.
      static struct Holder {
        std::unique_ptr<Controller> p;
      } holder;
      holder.p.reset(new Controller());
      holder.p->InitializeController();
      c = holder.p.get();
      g_instance.store(c, std::memory_order_release);
    }
  }
  return *c;
}

void Controller::InitializeController() { m_commandMap.clear(); }

void Controller::RegisterCommand(const std::string& name, CommandType commandType) {
  std::lock_guard lock(m_syncRoot);
  // Registering a name again replaces its command.
  m_commandMap[name] = std::move(commandType);
}

void Controller::ExecuteCommand(IMessage& message) {
  CommandType type;
  {
    std::lock_guard lock(m_syncRoot);
    auto it = m_commandMap.find(message.Name());
    if (it == m_commandMap.end()) return;
    // Copied, so a command can register or remove commands while it runs without blocking on this
    // mutex.
    type = it->second;
  }
  // Outside the lock: a fresh object of the class serves this send.
  auto obj = type.create();
  if (ICommand* cmd = type.asCommand(obj.get())) cmd->Execute(message);
}

void Controller::RemoveCommand(const std::string& name) {
  std::lock_guard lock(m_syncRoot);
  m_commandMap.erase(name);
}

bool Controller::HasCommand(const std::string& name) {
  std::lock_guard lock(m_syncRoot);
  return m_commandMap.count(name) > 0;
}

}  // namespace OmbrelClient::Framework
