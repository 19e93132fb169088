#pragma once
// The battle-set-up facades Lua calls: CBattleManager hands over the battle
// start table, CLevelManager prepares level data, CTestBattleManager is a test
// entry that does nothing. Static, main thread only; what the forwarded
// operation does with a bad table is what the caller gets.
#include <cstdint>
#include <memory>

namespace engine::lua {
class LuaTable;
}

namespace OmbrelScript {

class CBattleManager {
 public:
  // Fills the current battle description from the start table; starts nothing.
  // False when the table is refused (the cause is logged; the description stays).
  static bool StartBattle(const std::shared_ptr<engine::lua::LuaTable>& param);
};

class CLevelManager {
 public:
  static void InitBattlesConfig();
  // Asks Lua for the opponent role's team every time and hands it to the level manager.
  static void SetEnemyHero(int32_t targetRoleId);
};

class CTestBattleManager {
 public:
  static void SetActorState(int32_t /*type*/, bool /*enable*/) {}
};

}  // namespace OmbrelScript
