#include "lua_api/LuaPanel.h"

#include "core/context/ClientContext.h"
#include "core/log/ClientLogger.h"
#include "engine/base/Exceptions.h"
#include "engine/scene/Objects.h"

using OmbrelClient::ClientContext;

void OrvaneObjectDictionary::Add(const std::string& key, Value value) {
  if (IndexOf(key) >= 0) return;
  // Arrays of unequal lengths (written from outside) are made parallel first.
  keys.resize(size());
  values.resize(size());
  keys.push_back(key);
  values.push_back(std::move(value));
}

OrvaneObjectDictionary::Value OrvaneObjectDictionary::Get(const std::string& key) const {
  const int i = IndexOf(key);
  if (i < 0) {
    ClientLogger::Warn(key + " is not exist");
    return Value();
  }
  return values[static_cast<size_t>(i)];
}

void OrvaneObjectDictionary::Set(const std::string& key, Value value) {
  const int i = IndexOf(key);
  if (i < 0) throw engine::Exception(key + " Not Exist");
  values[static_cast<size_t>(i)] = std::move(value);
}

OrvaneObjectDictionary::Value OrvaneObjectDictionary::getItem(const std::string& objName) const {
  const int i = IndexOf(objName);
  return i < 0 ? Value() : values[static_cast<size_t>(i)];
}

void OrvaneObjectDictionary::Remove(const std::string& key) {
  const int i = IndexOf(key);
  if (i < 0) return;
  keys.erase(keys.begin() + i);
  values.erase(values.begin() + i);
}

int OrvaneObjectDictionary::IndexOf(const std::string& key) const {
  const size_t n = size();
  for (size_t i = 0; i < n; ++i)
    if (keys[i] == key) return static_cast<int>(i);
  return -1;
}

namespace OmbrelScript {

namespace {
struct LuaPanelManagerStatics : ClientContext::Part {
  engine::Ref<LuaPanelManager> instance_;
};
}  // namespace

engine::Ref<LuaPanelManager>& LuaPanelManager::instance_() {
  return ClientContext::Of<LuaPanelManagerStatics>().instance_;
}

engine::Ref<LuaPanelManager> LuaPanelManager::Instance() {
  if (!instance_()) instance_() = engine::FindObjectOfType<LuaPanelManager>();
  return instance_();
}

void LuaPanelManager::LoadPanelScripts(engine::lua::LuaState* newL) {
  auto m = Instance();
  if (!m || !newL) return;
  for (auto& p : m->panels)
    if (p) p->LoadScript(newL);
}

void LuaPanelManager::InitPanelScripts() {
  auto m = Instance();
  if (!m) return;
  for (auto& p : m->panels)
    if (p) p->InitScript();
}

}  // namespace OmbrelScript
