#include "core/facade/Controller.h"

#include <memory>

#include "core/context/ClientContext.h"

namespace OmbrelClient::Framework {

struct Controller::Held : ClientContext::Part {
  Controller controller;
  Held() { controller.InitializeController(); }
};

Controller::Controller() {}

IController& Controller::Instance() { return ClientContext::Of<Held>().controller; }

void Controller::InitializeController() { m_commandMap.clear(); }

void Controller::RegisterCommand(const std::string& name, CommandType commandType) {
  std::lock_guard lock(m_syncRoot);
  m_commandMap[name] = std::move(commandType);
}

void Controller::ExecuteCommand(IMessage& message) {
  CommandType type;
  {
    std::lock_guard lock(m_syncRoot);
    auto it = m_commandMap.find(message.Name());
    if (it == m_commandMap.end()) return;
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
