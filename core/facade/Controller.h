#pragma once
// The client's one controller (ClientContext): maps command names to command classes and runs
// a fresh command object for each message sent by name.
#include <mutex>
#include <string>
#include <unordered_map>

#include "core/facade/IMessage.h"

namespace OmbrelClient::Framework {

class Controller : public IController {
 public:
  static IController& Instance();

  void RegisterCommand(const std::string& name, CommandType commandType) override;
  void ExecuteCommand(IMessage& message) override;
  void RemoveCommand(const std::string& name) override;
  bool HasCommand(const std::string& name) override;

 protected:
  struct Held;
  Controller();
  virtual void InitializeController();

  std::unordered_map<std::string, CommandType> m_commandMap;
  std::mutex m_syncRoot;
};

// Base of the commands; its Execute does nothing.
class ControllerCommand : public ICommand {
 public:
  void Execute(IMessage&) override {}
};

}  // namespace OmbrelClient::Framework
