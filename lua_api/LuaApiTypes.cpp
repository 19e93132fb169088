#include "lua_api/Registration.h"

#include <memory>

#include "engine/base/TypeRegistry.h"
#include "engine/base/Variant.h"
#include "lua_api/DamageManager.h"
#include "lua_api/LuaPanel.h"

namespace OmbrelClient::Framework {

// Registers the Lua game interface's component types.
void RegisterLuaApiTypes() {
  using engine::TypeRegistry;
  TypeRegistry::Class<DamageManager, engine::Behaviour>("OmbrelClient.Framework.DamageManager");
  // The index as a map of its entries in their order, so that it is stored
  // with a template and a clone's index points at the clone's objects.
  TypeRegistry::Class<LuaPanel, engine::Behaviour>("OmbrelScript.LuaPanel")
      .Field("splitChar", &LuaPanel::splitChar)
      .Field("luaModelName", &LuaPanel::luaModelName)
      .Property(
          "orvaneObjects",
          [](const LuaPanel& p) {
            engine::VariantMap entries;
            for (const auto& [key, object] : *p.orvaneObjects) entries.emplace_back(key, engine::Variant(object));
            return engine::Variant(std::move(entries));
          },
          [](LuaPanel& p, const engine::Variant& v) {
            auto index = std::make_shared<OrvaneObjectDictionary>();
            if (v.kind() == engine::Variant::Kind::Map)
              for (const auto& [key, object] : v.map())
                index->Add(key, object.objectRef() ? *object.objectRef() : OrvaneObjectDictionary::Value());
            p.orvaneObjects = std::move(index);
          });
  TypeRegistry::Class<LuaPanelManager, engine::Behaviour>("OmbrelScript.LuaPanelManager");
}

}  // namespace OmbrelClient::Framework
