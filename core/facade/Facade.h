#pragma once
// The client's registry of commands and managers. Managers are components
// of the root object "GlobalObject", kept under the short name of their class.
#include <string>
#include <unordered_map>
#include <vector>

#include "core/facade/IMessage.h"
#include "engine/base/Exceptions.h"
#include "engine/base/TypeName.h"
#include "engine/scene/GameObject.h"

namespace OmbrelClient::Framework {

class Facade {
 public:
  virtual ~Facade() = default;

  // The root scene object, found by name when the kept one is missing or destroyed.
  static engine::Ref<engine::GameObject> AppGlobalObject();

  virtual void RegisterCommand(const std::string& name, CommandType commandType);
  virtual void RemoveCommand(const std::string& name);
  virtual bool HasCommand(const std::string& name);
  void RegisterMultiCommand(CommandType commandType, const std::vector<std::string>& names);
  void RemoveMultiCommand(const std::vector<std::string>& names);
  void SendMessageCommand(const std::string& name, engine::Variant body = {});

  // Registers and gives the manager of class T (a component of the root object).
  template <class T>
  engine::Ref<T> AddManager();
  // Registers obj under typeName when that key is free.
  void AddManager(const std::string& typeName, engine::Variant obj);
  // The manager kept under T's short name, or none; InvalidCastException when
  // the kept object is of another class.
  template <class T>
  engine::Ref<T> GetManager() const;
  engine::Variant GetManager(const std::string& typeName) const;
  // Unregisters the manager kept under T's short name, destroying it at the end
  // of the frame when it is a behaviour.
  template <class T>
  void RemoveManager() {
    RemoveManager(engine::ShortTypeName(typeid(T)));
  }
  void RemoveManager(const std::string& typeName);
  size_t ManagerCount() const { return m_Managers().size(); }

 protected:
  Facade() = default;
  virtual void InitFramework();

  IController* m_controller = nullptr;
  static engine::Ref<engine::GameObject>& m_GloblaObject();
  static std::unordered_map<std::string, engine::Variant>& m_Managers();

 private:
  static void LogAddManager(const std::string& key);
};

template <class T>
engine::Ref<T> Facade::AddManager() {
  const std::string key = engine::ShortTypeName(typeid(T));
  LogAddManager(key);
  auto it = m_Managers().find(key);
  if (it != m_Managers().end() && !it->second.isNull()) return it->second.template as<engine::Ref<T>>();
  auto root = AppGlobalObject();
  if (!root) throw engine::NullReferenceException("AddManager " + key + ": the root object \"GlobalObject\" is missing");
  // The component wakes inside AddComponent; it is registered right after.
  auto manager = root->template AddComponent<T>();
  m_Managers()[key] = engine::Variant(manager);
  return manager;
}

template <class T>
engine::Ref<T> Facade::GetManager() const {
  auto it = m_Managers().find(engine::ShortTypeName(typeid(T)));
  if (it == m_Managers().end() || it->second.isNull()) return engine::Ref<T>();
  return it->second.template as<engine::Ref<T>>();
}

}  // namespace OmbrelClient::Framework
