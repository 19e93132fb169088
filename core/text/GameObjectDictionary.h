#pragma once
// A text-keyed map of scene objects kept as two parallel arrays in insertion
// order; keys compare exactly.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {
class GameObject;
}

class GameObjectDictionary {
 public:
  GameObjectDictionary() = default;
  GameObjectDictionary(const std::string& key, const engine::Ref<engine::GameObject>& value);

  // First position of the key, or -1.
  int32_t IndexOf(std::string_view key) const;
  bool ContainsKey(std::string_view key) const { return IndexOf(key) != -1; }

  // A present key logs key + " Already Exist" as an engine error (with the
  // value as context) and throws InvalidOperationException with that text.
  void Add(const std::string& key, const engine::Ref<engine::GameObject>& value);
  // Appends when the key is absent; otherwise nothing.
  void AddWhithoutException(const std::string& key, const engine::Ref<engine::GameObject>& value);

  // The indexer: the value, or null for an absent key.
  engine::Ref<engine::GameObject> operator[](std::string_view key) const;
  // Replaces the value of a present key; an absent key throws
  // InvalidOperationException with key + " Not Exist".
  void set(std::string_view key, const engine::Ref<engine::GameObject>& value);

  // Removes the pair, keeping the order of the others; absent keys are ignored.
  void Remove(std::string_view key);

  std::vector<std::string> keys;
  std::vector<engine::Ref<engine::GameObject>> values;
};
