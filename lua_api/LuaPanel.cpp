/*
 * Keeps a keyed index of a panel's objects and widgets, and gives Lua access to it. A panel walks
 * its object tree depth first, turns object names into slash-joined paths and adds each hit to an
 * insertion-ordered dictionary. Lookups from native code and from Lua then go through that same
 * dictionary, which is shared by pointer. The manager part keeps one recorded instance in the
 * client context and forwards script loading and initialising to its listed panels. The
 * registration at the end fixes the names under which Lua sees the dictionary and the panel.
 */
#include "lua_api/LuaPanel.h"

#include <exception>
#include <string_view>

#include "core/context/ClientContext.h"
#include "core/log/ClientLogger.h"
#include "engine/base/Exceptions.h"
#include "engine/base/TypeRegistry.h"
#include "engine/lua/LuaTable.h"
#include "engine/lua/Registry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Transform.h"
#include "lua_api/LuaHelper.h"
#include "lua_host/LuaManager.h"

using OmbrelClient::ClientContext;

void OrvaneObjectDictionary::Add(const std::string& key, Value value) {
  // This return comes before the resizing, so adding a present key leaves even unequal arrays as
  // they are.
  if (IndexOf(key) >= 0) return;
  // Arrays of unequal lengths (written from outside) are made parallel first.
  keys.resize(size());
  // Entries past the shorter array are lost here: keys a, b, c with one value become a alone, and
  // adding d then gives a, d.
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
  // Throws before touching either array, so a failed write leaves the dictionary unchanged.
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
  // Both arrays lose the same position, which keeps them parallel. Later entries move down by one,
  // so an index obtained earlier from IndexOf may no longer fit its key.
  keys.erase(keys.begin() + i);
  values.erase(values.begin() + i);
}

// A linear, case-sensitive search bounded by the shorter array, so a result other than -1 is a
// valid position in both arrays and callers index without a further check.
int OrvaneObjectDictionary::IndexOf(const std::string& key) const {
  const size_t n = size();
  for (size_t i = 0; i < n; ++i)
    if (keys[i] == key) return static_cast<int>(i);
  return -1;
}

std::shared_ptr<engine::lua::LuaTable> OrvaneObjectDictionary::GetNeedItems(
    const std::shared_ptr<engine::lua::LuaTable>& tblComp) const {
  // A missing table counts as length 1 so that it takes the odd-length path below. An empty table
  // has length 0, passes, and yields an empty result.
  const int n = tblComp ? tblComp->Length() : 1;
  if (n % 2 != 0) {
    ClientLogger::Error("number error");
    return nullptr;
  }
  auto lua = OmbrelClient::Framework::LuaHelper::GetLuaManager();
  auto result = lua ? lua->CreateNewTable() : nullptr;
  if (!result) throw engine::InvalidOperationException("GetNeedItems: no Lua state");
  // Lua positions start at 1 and each pair takes two: with n = 4 the loop visits 1 and 3, reading
  // the pairs (1, 2) and (3, 4).
  for (int i = 1; i < n; i += 2) {
    const std::string name = tblComp->Get(i).ToString();
    const Value item = getItem(tblComp->Get(i + 1).ToString());
    result->Set(std::string_view(name), item ? engine::Variant(item) : engine::Variant());
  }
  return result;
}

namespace OmbrelScript {

namespace {

// The name an object is indexed under: cut before its first ":", a leading
// "!~" dropped; `indexed` false for another leading "!".
std::string IndexName(const std::string& objectName, bool* indexed) {
  // Without a ":" find gives npos and substr keeps the whole name. The cut comes before the prefix
  // test, so "!~Top:note" ends as "Top", while "!Tmp" keeps its "!" and is reported as not
  // indexed.
  std::string name = objectName.substr(0, objectName.find(':'));
  bool yes = true;
  if (name.rfind("!~", 0) == 0) name.erase(0, 2);
  else if (!name.empty() && name[0] == '!') yes = false;
  if (indexed) *indexed = yes;
  return name;
}

// The widget kinds an indexed object is entered with, in this order.
constexpr const char* kWidgetKinds[] = {
    "UIPanel",  "UILabel",  "UIGrid",   "UITexture",    "UIButton",           "UISprite",         "UIInput",
    "UITable",  "UISlider", "UIToggle", "UIScrollView", "UIBetterScrollView", "UIBetterGridView", "UISimpleWrapGrid"};

}  // namespace

void LuaPanel::Show(bool isShow) { gameObject()->SetActive(isShow); }

void LuaPanel::LoadAllObjects() {
  // The new index is filled aside and swapped in at the end, so an exception on the way leaves the
  // old one in place. Whoever still holds the old pointer keeps the old entries and must fetch the
  // index again.
  auto index = std::make_shared<OrvaneObjectDictionary>();
  SetOrvaneObject(engine::Ref<engine::GameObject>(gameObject()), std::string(), *index, nullptr, false);
  orvaneObjects = std::move(index);
}

void LuaPanel::SetOrvaneObject(const engine::Ref<engine::GameObject>& go, const std::string& path,
                               OrvaneObjectDictionary& god, OrvaneObjectDictionary* notCached, bool allObject) {
  if (!go) throw engine::ArgumentException("go is none");
  // An empty path gets no slash, so top-level keys read "Item" and not "/Item". The object go
  // itself gets no entry; only what lies below it does.
  const std::string prefix = path.empty() ? std::string() : path + "/";
  engine::Transform* tf = go->transform();
  for (int i = 0; i < tf->childCount(); ++i) {
    engine::Ref<engine::GameObject> child(tf->GetChildRaw(i)->gameObject());
    bool indexed = true;
    const std::string childPath = prefix + IndexName(child->name(), &indexed);
    // Recursing before the child's own entry puts descendants first, and doing so ahead of the
    // indexed test lets the children of a "!" object still be entered, under paths such as
    // "!Tmp/Label".
    SetOrvaneObject(child, childPath, god, notCached, allObject);
    if (!indexed) {
      if (notCached) notCached->Add(childPath, OrvaneObjectDictionary::Value(child));
      continue;
    }
    try {
      // With two siblings of one name the first keeps the path, since Add ignores a present key.
      // Children found only under the second still get entries, under the same shared prefix.
      god.Add(childPath, OrvaneObjectDictionary::Value(child));
      for (const char* kind : kWidgetKinds) {
        engine::Ref<engine::Component> widget = child->GetComponent(kind);
        if (!widget) continue;
        // Entered under the component's own class (a derived widget under its name).
        const engine::TypeInfo* type = engine::TypeRegistry::Of(*widget);
        // Names are cut at ":", so a key such as "Top/Icon:UISprite" cannot clash with a path
        // built from object names. If two kinds find the same component, both give the same key
        // and the second Add does nothing.
        god.Add(childPath + ":" + (type ? type->shortName : kind), OrvaneObjectDictionary::Value(widget));
      }
    } catch (const std::exception& e) {
      ClientLogger::Error(std::string("SetOrvaneObject Error : ") + e.what());
    }
  }
}

// Builds the path from right to left while climbing the parents. For Icon under "!~Top" with
// childPath "Leaf" the tail grows from "Leaf" to "Icon/Leaf", then "Top/Icon/Leaf" is returned.
// The index is not consulted, so the path may have no entry or belong to an earlier namesake.
std::string LuaPanel::GetOrvaneObjectPath(const engine::Ref<engine::GameObject>& go,
                                          const std::string& childPath) const {
  if (!go) throw engine::ArgumentException("go is none");
  const engine::Transform* root = transform();
  std::string tail = childPath;
  for (const engine::Transform* t = go->transform(); t; t = t->parentRaw()) {
    const engine::Transform* parent = t->parentRaw();
    const std::string name = IndexName(t->gameObject()->name(), nullptr);
    // The test is on the parent, so the root's own name never enters the path, and passing the
    // root itself ends in the exception below.
    if (parent == root) return tail.empty() ? name : name + "/" + tail;
    tail = tail.empty() ? name : name + "/" + tail;
  }
  throw engine::ArgumentException("GetOrvaneObjectPath: " + go->name() + " is not under the panel " +
                                  gameObject()->name());
}

namespace {
struct LuaPanelManagerStatics : ClientContext::Part {
  engine::Ref<LuaPanelManager> instance_;
};
}  // namespace

// Returns the slot by reference because both Awake and Instance assign through it.
engine::Ref<LuaPanelManager>& LuaPanelManager::instance_() {
  return ClientContext::Of<LuaPanelManagerStatics>().instance_;
}

engine::Ref<LuaPanelManager> LuaPanelManager::Instance() {
  // A search that finds nothing leaves the slot empty, so the next call searches the scenes again.
  if (!instance_()) instance_() = engine::FindObjectOfType<LuaPanelManager>();
  return instance_();
}

void LuaPanelManager::LoadPanelScripts(engine::lua::LuaState* newL) {
  auto m = Instance();
  if (!m || !newL) return;
  // Empty entries in the list are skipped, here and in InitPanelScripts.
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

namespace OmbrelScript {

void RegisterLuaPanelLuaTypes(engine::lua::Registry& r) {
  using Dictionary = OrvaneObjectDictionary;
  using DictionaryPtr = std::shared_ptr<Dictionary>;
  // The quoted names are what Lua scripts call, odd spellings included, so changing one breaks the
  // scripts that use it.
  r.Class<Dictionary>("OrvaneObjectDictionary")
      .Constructor<>()
      .Constructor<std::string, Dictionary::Value>()
      .Method("Add", &Dictionary::Add)
      .Method("AddWhithoutException", &Dictionary::AddWhithoutException)
      .Method("getItem", &Dictionary::getItem)
      .Method("GetNeedItems", &Dictionary::GetNeedItems)
      .Method("Remove", &Dictionary::Remove)
      .Method("IndexOf", &Dictionary::IndexOf)
      .Method("ContainsKey", &Dictionary::ContainsKey)
      .Field("keys", &Dictionary::keys)
      .Field("values", &Dictionary::values)
      .Indexer(&Dictionary::Get, &Dictionary::Set);
  r.Class<LuaPanel>("OmbrelScript.LuaPanel")
      .Base<engine::Component>()
      .Field("splitChar", &LuaPanel::splitChar)
      .Field("luaModelName", &LuaPanel::luaModelName)
      .Property(
          "orvaneObjects", [](const LuaPanel& p) { return p.orvaneObjects; },
          [](LuaPanel& p, DictionaryPtr index) {
            // Refusing none here keeps the rule that a panel's index is never null, which other
            // code may rely on without checking.
            if (!index) throw engine::ArgumentException("orvaneObjects cannot be none");
            p.orvaneObjects = std::move(index);
          })
      .Method("Show", &LuaPanel::Show)
      .Method("InitScript", &LuaPanel::InitScript)
      .Method("OnUnload", &LuaPanel::OnUnload)
      .Method("LoadAllObjects", &LuaPanel::LoadAllObjects)
      .Method("SetOrvaneObject",
              [](LuaPanel& p, engine::Ref<engine::GameObject> go, std::string path, DictionaryPtr god,
                 DictionaryPtr notCached, bool allObject) {
                // The native method takes god by reference, so none has to be refused before the
                // dereference. A missing notCached is allowed and passes on as a null pointer.
                if (!god) throw engine::ArgumentException("god is none");
                p.SetOrvaneObject(go, path, *god, notCached.get(), allObject);
              })
      .Method("GetOrvaneObjectPath", &LuaPanel::GetOrvaneObjectPath);
}

}  // namespace OmbrelScript
