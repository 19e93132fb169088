#pragma once
// The command pattern's interfaces: a message with a name, body and type; a
// command run with a message; the controller mapping names to command classes.
#include <memory>
#include <string>

#include "core/facade/CommandType.h"
#include "engine/base/Variant.h"

namespace OmbrelClient::Framework {

class IMessage {
 public:
  virtual ~IMessage() = default;
  virtual const std::string& Name() const = 0;
  virtual const engine::Variant& Body() const = 0;
  virtual void set_Body(engine::Variant body) = 0;
  virtual const std::string& Type() const = 0;
  virtual void set_Type(std::string type) = 0;
  virtual std::string ToString() const = 0;
};

class ICommand {
 public:
  virtual ~ICommand() = default;
  virtual void Execute(IMessage& message) = 0;
};

class IController {
 public:
  virtual ~IController() = default;
  virtual void RegisterCommand(const std::string& name, CommandType commandType) = 0;
  virtual void ExecuteCommand(IMessage& message) = 0;
  virtual void RemoveCommand(const std::string& name) = 0;
  virtual bool HasCommand(const std::string& name) = 0;
};

}  // namespace OmbrelClient::Framework
