#pragma once
// A command class as a value: creates a fresh object with its parameterless
// constructor and tells whether that object is a command.
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

namespace OmbrelClient::Framework {

class ICommand;

struct CommandType {
  const std::type_info* type = nullptr;
  std::function<std::shared_ptr<void>()> create;
  std::function<ICommand*(void*)> asCommand;  // null when the class is no command

  template <class T>
  static CommandType Of();

  explicit operator bool() const { return type != nullptr; }
  bool operator==(const CommandType& o) const { return type == o.type || (type && o.type && *type == *o.type); }
};

template <class T>
CommandType CommandType::Of() {
  CommandType c;
  c.type = &typeid(T);
  c.create = [] { return std::static_pointer_cast<void>(std::make_shared<T>()); };
  c.asCommand = [](void* p) -> ICommand* {
    if constexpr (std::is_base_of_v<ICommand, T>) return static_cast<T*>(p);
    else return nullptr;
  };
  return c;
}

}  // namespace OmbrelClient::Framework
