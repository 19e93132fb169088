#pragma once
// The component on a Lua panel root and its object index, published to the
// panel's Lua module as "allGo"; and the Lua panel manager, on which the Lua
// host runs its step routines and which hands a new Lua state to the panels
// listed on it. Main thread only.
//
// OrvaneObjectDictionary keeps its keys and values as two parallel arrays in
// insertion order; keys are unique and the first entry of a key wins. Reading
// a missing key with the indexer (Get) logs a warning and gives none; writing
// one (Set) throws engine::Exception; getItem gives none without a log.
#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Behaviour.h"

namespace engine::lua {
class LuaState;
}

class OrvaneObjectDictionary {
 public:
  using Value = engine::Ref<engine::Object>;

  // Parallel, in insertion order (read and write; the lookups walk `keys`).
  std::vector<std::string> keys;
  std::vector<Value> values;

  OrvaneObjectDictionary() = default;
  OrvaneObjectDictionary(const std::string& key, Value value) { Add(key, std::move(value)); }

  // Appends the pair when the key is absent; a present key changes nothing.
  void Add(const std::string& key, Value value);
  void AddWhithoutException(const std::string& key, Value value) { Add(key, std::move(value)); }
  // The indexer: a missing key reads as none with the warning
  // key + " is not exist"; writing one throws key + " Not Exist".
  Value Get(const std::string& key) const;
  void Set(const std::string& key, Value value);
  // The value, or none without a log.
  Value getItem(const std::string& objName) const;
  // Drops the pair; the others keep their order.
  void Remove(const std::string& key);
  int IndexOf(const std::string& key) const;
  bool ContainsKey(const std::string& key) const { return IndexOf(key) >= 0; }
  size_t size() const { return std::min(keys.size(), values.size()); }

  // (key, value) pairs in insertion order.
  class const_iterator {
   public:
    const_iterator(const OrvaneObjectDictionary* d, size_t i) : d_(d), i_(i) {}
    std::pair<const std::string&, const Value&> operator*() const { return {d_->keys[i_], d_->values[i_]}; }
    const_iterator& operator++() {
      ++i_;
      return *this;
    }
    bool operator==(const const_iterator& o) const { return i_ == o.i_; }

   private:
    const OrvaneObjectDictionary* d_;
    size_t i_;
  };
  const_iterator begin() const { return const_iterator(this, 0); }
  const_iterator end() const { return const_iterator(this, size()); }
};

namespace OmbrelScript {

class LuaPanel : public engine::Behaviour {
 public:
  OrvaneObjectDictionary orvaneObjects;
  // Both do nothing in this client.
  void LoadScript(engine::lua::LuaState*) {}
  void InitScript() {}
};

class LuaPanelManager : public engine::Behaviour {
 public:
  std::vector<engine::Ref<LuaPanel>> panels;

  // The recorded manager, or the first one in the loaded scenes (then recorded).
  static engine::Ref<LuaPanelManager> Instance();
  static void LoadPanelScripts(engine::lua::LuaState* newL);
  static void InitPanelScripts();
  void Awake() override { instance_() = engine::Ref<LuaPanelManager>(this); }

 private:
  static engine::Ref<LuaPanelManager>& instance_();
};

}  // namespace OmbrelScript

// Native callers of the client's framework reach them under their own namespace.
namespace OmbrelClient::Framework {
using OmbrelScript::LuaPanel;
using OmbrelScript::LuaPanelManager;
}  // namespace OmbrelClient::Framework
