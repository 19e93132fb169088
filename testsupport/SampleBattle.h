#pragma once
// SampleBattle: the sample game's 5-against-5 battle set up in a test world,
// for the battle tests of every folder. Main thread only.
//
// Use: make it after the test's ClientWorld (a member declared after the
// world, or a local), then
//   test::SampleBattle sample(world);
//   ASSERT_TRUE(sample.ok()) << world.log().Dump();
//   auto points = sample.LoadScene();              // the MapPoints of "battle_sample", woken
//   ASSERT_TRUE(sample.InitBattleInfo());          // the sample start table into BattleManager
//   sample.Lua("SampleBattle.selfHeros[5] = nil");  // change the sample's data before a start table
//
// The constructor:
//   - configures the editor platform with its packaged and data folders in a
//     temporary folder, packs sample/bundles there, reads the sample's
//     "game_res.txt" and opens the main bundle;
//   - makes "GlobalObject" (kept across scene loads) with the ResourceManager,
//     the LuaManager and the numbered bus (MobaMessageManager, which delivers
//     the queued messages every frame), and "TaskManager" with the task runner;
//   - starts Lua on the sample's scripts (source mode, from a temporary copy
//     of sample/bundles/lua.assetbundle and model.assetbundle): every
//     configuration table ("SysBattleSceneVo" row kSceneId, its
//     "SysBattleRoundVo" waves, "SysHeroMainVo", "SysMonsterMainVo",
//     "SysRobotVo", ...) and the Lua modules the battle calls by name
//     ("BattleManager", "OmbrelSceneManager", "BattleSceneDataTool",
//     "LevelManager", "RobotDataTool", "ModelTools", "SampleBattle");
//   - clears the log and sets the client logger's level to Info.
// Not for use beside another fixture that starts Lua (SampleTablesTest). The
// destructor closes Lua and removes the temporary folders. What the sample's
// Lua modules received is readable through Lua, for instance
// Get("BattleManager.endBattleCalls[1].text") (sample/bundles/lua.assetbundle/BattleManager.lua).
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Variant.h"
#include "testsupport/ClientWorld.h"

namespace engine::lua {
class LuaTable;
}
namespace OmbrelScript {
class LuaManager;
}
namespace OmbrelClient::Battle {
class MapPoints;
}

namespace OmbrelClient::test {

class SampleBattle {
 public:
  // The battle scene's name (and resource id) and its "SysBattleSceneVo" key.
  static constexpr const char* kScene = "battle_sample";
  static constexpr const char* kSceneId = "9001";
  // The "battleconfigId" of the sample start table.
  static constexpr int kBattleConfigId = 90001;

  explicit SampleBattle(ClientWorld& world);
  ~SampleBattle();
  SampleBattle(const SampleBattle&) = delete;
  SampleBattle& operator=(const SampleBattle&) = delete;

  // Whether the set-up above succeeded (the cause is in the world's log).
  bool ok() const { return ok_; }

  // A new start table built by the sample's Lua, "SampleBattle"."StartTable"
  // with the Lua options text (sample/bundles/lua.assetbundle/SampleBattle.lua):
  //   ""                      scene 9001: one round of three waves, the last a boss wave;
  //   "{ pvp = true }"        scene 9002 against the enemy's five heroes;
  //   "{ sceneId = '9003' }"  two rounds of timed waves;
  //   "{ extra = false }", "{ enemy = false }"  without "extra" / "enemyHeros".
  // It holds "info", "battleconfigId", "extra", "selfHeros" (5 heroes,
  // teamindex 1..5, the first the player's own entry) and "enemyHeros" (5
  // heroes). Null when Lua gives none.
  std::shared_ptr<engine::lua::LuaTable> StartTable(const std::string& options = "");
  // BattleManager::InitBattleInfo(StartTable(options)).
  bool InitBattleInfo(const std::string& options = "");
  // Places the battle scene's objects into the active scene (they wake inside
  // the call; Start runs in the next frame) and answers MapPoints::Instance().
  engine::Ref<Battle::MapPoints> LoadScene();

  // Runs Lua text in the sample's state; the chunk's results.
  std::vector<engine::Variant> Lua(const std::string& code);
  // The value of a Lua expression ("return " + expression).
  engine::Variant Get(const std::string& expression);
  // What the sample's Lua "BattleManager" received, one "isPass,text" per
  // call in call order: "endBattleCalls" (EndBattle) or "passRoundCalls".
  std::vector<std::string> BattleResults(const std::string& list = "endBattleCalls");
  const engine::Ref<OmbrelScript::LuaManager>& lua() const { return lua_; }

 private:
  ClientWorld& world_;
  std::string dir_;
  engine::Ref<OmbrelScript::LuaManager> lua_;
  bool ok_ = false;
};

}  // namespace OmbrelClient::test
