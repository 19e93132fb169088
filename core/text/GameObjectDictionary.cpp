#include "core/text/GameObjectDictionary.h"

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"

GameObjectDictionary::GameObjectDictionary(const std::string& key, const engine::Ref<engine::GameObject>& value) {
  Add(key, value);
}

int32_t GameObjectDictionary::IndexOf(std::string_view key) const {
  for (size_t i = 0; i < keys.size(); ++i)
    if (keys[i] == key) return static_cast<int32_t>(i);
  return -1;
}

void GameObjectDictionary::Add(const std::string& key, const engine::Ref<engine::GameObject>& value) {
  if (ContainsKey(key)) {
    std::string text = key + " Already Exist";
    engine::Debug::LogError(text, value.get());
    throw engine::InvalidOperationException(text);
  }
  keys.push_back(key);
  values.push_back(value);
}

void GameObjectDictionary::AddWhithoutException(const std::string& key, const engine::Ref<engine::GameObject>& value) {
  if (ContainsKey(key)) return;
  keys.push_back(key);
  values.push_back(value);
}

engine::Ref<engine::GameObject> GameObjectDictionary::operator[](std::string_view key) const {
  int32_t i = IndexOf(key);
  return i < 0 ? engine::Ref<engine::GameObject>() : values[static_cast<size_t>(i)];
}

void GameObjectDictionary::set(std::string_view key, const engine::Ref<engine::GameObject>& value) {
  int32_t i = IndexOf(key);
  if (i < 0) throw engine::InvalidOperationException(std::string(key) + " Not Exist");
  values[static_cast<size_t>(i)] = value;
}

void GameObjectDictionary::Remove(std::string_view key) {
  int32_t i = IndexOf(key);
  if (i < 0) return;
  keys.erase(keys.begin() + i);
  values.erase(values.begin() + i);
}
