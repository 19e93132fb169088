#include "core/facade/Facade.h"

#include "core/context/ClientContext.h"
#include "core/facade/Controller.h"
#include "core/facade/Message.h"
#include "core/log/ClientLogger.h"
#include "core/text/CommonUtils.h"
#include "engine/scene/Behaviour.h"

namespace OmbrelClient::Framework {

engine::Ref<engine::GameObject> Facade::AppGlobalObject() {
  if (!m_GloblaObject()) m_GloblaObject() = engine::GameObject::Find("GlobalObject");
  return m_GloblaObject();
}

void Facade::InitFramework() {
  if (!m_controller) m_controller = &Controller::Instance();
}

void Facade::RegisterCommand(const std::string& name, CommandType commandType) {
  m_controller->RegisterCommand(name, std::move(commandType));
}

void Facade::RemoveCommand(const std::string& name) { m_controller->RemoveCommand(name); }

bool Facade::HasCommand(const std::string& name) { return m_controller->HasCommand(name); }

void Facade::RegisterMultiCommand(CommandType commandType, const std::vector<std::string>& names) {
  for (auto& n : names) RegisterCommand(n, commandType);
}

void Facade::RemoveMultiCommand(const std::vector<std::string>& names) {
  for (auto& n : names) RemoveCommand(n);
}

void Facade::SendMessageCommand(const std::string& name, engine::Variant body) {
  Message message(name, std::move(body));
  m_controller->ExecuteCommand(message);
}

void Facade::LogAddManager(const std::string& key) { ClientLogger::Info("====> AddManager : " + key); }

void Facade::AddManager(const std::string& typeName, engine::Variant obj) {
  auto it = m_Managers().find(typeName);
  if (it != m_Managers().end()) return;
  m_Managers().emplace(typeName, std::move(obj));
}

engine::Variant Facade::GetManager(const std::string& typeName) const {
  auto it = m_Managers().find(typeName);
  return it == m_Managers().end() ? engine::Variant() : it->second;
}

void Facade::RemoveManager(const std::string& typeName) {
  auto it = m_Managers().find(typeName);
  if (it == m_Managers().end()) return;
  engine::Variant kept = std::move(it->second);
  m_Managers().erase(it);
  if (kept.is<engine::Ref<engine::Behaviour>>())
    OmbrelClient::Utils::CommonUtils::DestroyObject(kept.as<engine::Ref<engine::Behaviour>>());
}

namespace {
// Facade's class-wide fields, one set per client.
struct FacadeStatics : ClientContext::Part {
  engine::Ref<engine::GameObject> m_GloblaObject;
  std::unordered_map<std::string, engine::Variant> m_Managers;
};
FacadeStatics& FacadeStaticsOf() { return ClientContext::Of<FacadeStatics>(); }
}  // namespace

engine::Ref<engine::GameObject>& Facade::m_GloblaObject() { return FacadeStaticsOf().m_GloblaObject; }
std::unordered_map<std::string, engine::Variant>& Facade::m_Managers() { return FacadeStaticsOf().m_Managers; }

}  // namespace OmbrelClient::Framework
