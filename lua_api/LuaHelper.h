#pragma once
// Native helpers of the Lua game interface.
#include <memory>
#include <string>

#include "engine/base/Ref.h"

namespace engine::lua {
class LuaTable;
}
namespace OmbrelScript {
class LuaManager;
}

namespace OmbrelClient::Framework {

class LuaHelper {
 public:
  // The LuaManager registered with the facade, or none.
  static engine::Ref<OmbrelScript::LuaManager> GetLuaManager();
  // "DataManager".GetTable(dataName) / GetItem(dataName, dataId): the first
  // result when it is a Lua table, else none.
  static std::shared_ptr<engine::lua::LuaTable> GetLuaData(const std::string& dataName);
  static std::shared_ptr<engine::lua::LuaTable> GetLuaDataById(const std::string& dataName, const std::string& dataId);
  // Drops the Lua subscriptions of the web, game, battle and UI bus bridges,
  // in that order, before every load and reload of the Lua state; the entity
  // bridge keeps its own.
  static void RemoveAllCachedListenMessage();
};

class LuaModelTools {
 public:
  static std::shared_ptr<engine::lua::LuaTable> Get_roleData_X();
  static std::shared_ptr<engine::lua::LuaTable> Get_heroData_ByTeamIndex(int32_t teamIndex);
};

}  // namespace OmbrelClient::Framework
