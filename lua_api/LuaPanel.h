#pragma once
// The component on a Lua panel root and its object index, published to the
// panel's Lua module as "allGo"; and the Lua panel manager, on which the Lua
// host runs its step routines and which hands a new Lua state to the panels
// listed on it. Main thread only.
//
// OrvaneObjectDictionary keeps its keys and values as two parallel arrays in
// insertion order; keys are unique and the first entry of a key wins. Reading
// a missing key with the indexer (Get) logs a warning and gives none; writing
// one (Set) throws engine::Exception; getItem gives none without a log. Lua
// holds the panel's index itself (a shared object), so what Lua reads is what
// native code indexed: obj[key] and obj.key for a key that names no member
// are the indexer, with its warning for a missing key.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/SharedObject.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
}
namespace engine::lua {
class LuaState;
class LuaTable;
class Registry;
}  // namespace engine::lua

class OrvaneObjectDictionary : public engine::SharedObject {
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
  // tblComp holds (result name, index key) pairs: a new table of the running
  // Lua state (LuaManager::CreateNewTable) of result name -> getItem(key)
  // (nil for a missing key), both read as text. An odd length logs
  // "number error" and gives none; so does a missing table. Without a Lua
  // state it throws InvalidOperationException.
  std::shared_ptr<engine::lua::LuaTable> GetNeedItems(const std::shared_ptr<engine::lua::LuaTable>& tblComp) const;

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
  std::string splitChar;     // set on the template, for Lua only
  std::string luaModelName;  // the window's Lua module
  // The object index; never null (an empty one at construction; a template's
  // index travels with its clones, pointing at the clone's objects).
  std::shared_ptr<OrvaneObjectDictionary> orvaneObjects = std::make_shared<OrvaneObjectDictionary>();

  // Activates or deactivates the panel's object.
  void Show(bool isShow);
  // Hooks that do nothing in this client.
  void LoadScript(engine::lua::LuaState*) {}
  void InitScript() {}
  void OnUnload() {}

  // Replaces the index with one built from the panel's object tree.
  void LoadAllObjects();
  // Indexes the children of go below `path` into god: an object's path is
  // the names from below go joined by "/", each cut before its first ":";
  // a name starting with "!" is not indexed (its children are, below the
  // "!" name) unless it starts with "!~", which is dropped. Children go in
  // before their parent, then the object and its widget components
  // (path:Kind). Objects not indexed go into notCached when given;
  // allObject is not read. A failure while adding one child is logged as
  // "SetOrvaneObject Error : " + message and the next child follows.
  void SetOrvaneObject(const engine::Ref<engine::GameObject>& go, const std::string& path,
                       OrvaneObjectDictionary& god, OrvaneObjectDictionary* notCached, bool allObject);
  // The index path of go (under the panel root), followed by "/" + childPath
  // when childPath is not empty. Throws ArgumentException for an object that
  // does not lie under the panel root.
  std::string GetOrvaneObjectPath(const engine::Ref<engine::GameObject>& go, const std::string& childPath) const;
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

// The Lua classes of the panel and its index (called by the folder's Lua registration).
void RegisterLuaPanelLuaTypes(engine::lua::Registry& r);

}  // namespace OmbrelScript

// Native callers of the client's framework reach them under their own namespace.
namespace OmbrelClient::Framework {
using OmbrelScript::LuaPanel;
using OmbrelScript::LuaPanelManager;
}  // namespace OmbrelClient::Framework
