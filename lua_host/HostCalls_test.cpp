// The typed calls from native code into the Lua model, data, game-state and
// network modules: what each passes, which Lua function it calls, and how it
// reads the answer, with and without a Lua state.
#include <gtest/gtest.h>

#include "engine/base/Exceptions.h"
#include "engine/lua/LuaTable.h"
#include "lua_host/LuaDataManager.h"
#include "lua_host/LuaGameManager.h"
#include "lua_host/LuaHost_test.h"
#include "lua_host/LuaModelTools.h"
#include "lua_host/LuaNetworkHelper.h"

namespace OmbrelScript::test {
namespace {

using OmbrelClient::Framework::LuaDataManager;
using OmbrelClient::Framework::LuaGameManager;
using OmbrelClient::Framework::LuaModelTools;
using OmbrelClient::Framework::LuaNetworkHelper;

// Every module function records its call as name(type:value,...) and answers
// what the test put in `answers` under its name.
constexpr char kModules[] = R"lua(
function Main() end
calls = {}
answers = {}
local function recorder(module, name)
  return function(...)
    local parts = {}
    for i = 1, select("#", ...) do
      local v = select(i, ...)
      parts[i] = type(v) .. ":" .. tostring(v)
    end
    table.insert(calls, module .. "." .. name .. "(" .. table.concat(parts, ",") .. ")")
    local a = answers[name]
    if type(a) == "function" then return a() end
    if a == nil then return end
    return a
  end
end
local function module(name, funcs)
  local m = {}
  for _, f in ipairs(funcs) do m[f] = recorder(name, f) end
  _G[name] = m
end
module("ModelTools", {"Get_roleData_X", "Get_heroData_byHeroId", "Get_bossData_X", "Check_Dayanta_LevelPassed",
                      "AddFakeHeroData", "Get_targetHeroId_teamArrayAsListHeroData"})
module("NightExplorTool", {"GetNightExplorHeroData", "GetBattleHeroList"})
module("GameManager", {"GetAutoState", "GetGameSpeed", "SetGameSpeed", "doGamePausing"})
module("DataManager", {"GetItem", "GetTable"})
module("NetworkHelper", {"Tour_DefeatEnd", "PassLevel"})
)lua";

// Runs against kModules, whose recorders log a call before they answer, so a test can check
// arguments and results apart. StartModules must come before Answer and Calls, since both use
// tables that script creates.
class HostCallsTest : public LuaHostTest {
 protected:
  void StartModules() {
    Write("Lobby.lua", kModules);
    ASSERT_TRUE(Start());
  }
  // expr is Lua source wrapped in a function, so it is evaluated afresh at each call and can yield
  // an explicit nil. Answer("GetGameSpeed", "nil") returns one nil result, while a missing entry
  // returns no result at all.
  void Answer(const std::string& func, const std::string& expr) {
    lua->DoString("answers." + func + " = function() return " + expr + " end");
  }
  std::string Calls() {
    std::string text = Eval("table.concat(calls, ' ')").ToString();
    // Emptied after reading, so each Calls() reports just what happened since the one before.
    lua->DoString("calls = {}");
    return text;
  }
};

// Nothing is started here, so no Lua state exists: tables and lists come back null, flags false
// and the game speed 1. The last two calls have no result to check and pass by not throwing.
TEST_F(HostCallsTest, WithoutALuaStateEachKindAnswersItsDefault) {
  EXPECT_FALSE(LuaModelTools::Get_roleData_X());
  EXPECT_FALSE(LuaModelTools::Check_DYT_LevelPassed("12"));
  EXPECT_FALSE(LuaGameManager::GetAutoState(1));
  EXPECT_EQ(LuaGameManager::GetGameSpeed(1), 1);
  EXPECT_FALSE(LuaDataManager::GetDataById("SysHeroMainVo", "1001"));
  EXPECT_FALSE(LuaDataManager::GetDicByType("SysHeroMainVo"));
  LuaNetworkHelper::SendRequest("PassLevel", nullptr);
  LuaGameManager::doGameOver();
}

TEST_F(HostCallsTest, EachCallPassesItsArgumentsToItsFunction) {
  StartModules();
  LuaModelTools::Get_heroData_byHeroId(7);
  // The C++ name differs from the Lua one: this lands in NightExplorTool.GetNightExplorHeroData.
  LuaModelTools::GetBattleHeroDataList();
  // The text is parsed to a number on the way: "305" arrives as number:305.
  LuaModelTools::Check_DYT_LevelPassed("305");
  // Only the third argument changes type: 1301 goes over as a string, the other four as numbers.
  LuaModelTools::AddFakeHeroData(1, 2, 1301, 3, 40);
  LuaModelTools::Get_targetHeroId_teamArrayAsListHeroData(9, 1);
  LuaGameManager::SetGameSpeed(4, 2);
  LuaGameManager::doGamePausing();
  LuaNetworkHelper::SendRequest("Tour_DefeatEnd", nullptr);
  // The vector is spread into separate arguments; the null pointer above gives a call with none.
  LuaNetworkHelper::SendRequest(
      "PassLevel", std::make_shared<std::vector<engine::Variant>>(std::vector<engine::Variant>{"9001", true}));
  // Calls() joins with spaces in call order, so this pins the sequence as well as the arguments.
  EXPECT_EQ(Calls(),
            "ModelTools.Get_heroData_byHeroId(number:7) NightExplorTool.GetNightExplorHeroData() "
            "ModelTools.Check_Dayanta_LevelPassed(number:305) "
            "ModelTools.AddFakeHeroData(number:1,number:2,string:1301,number:3,number:40) "
            "ModelTools.Get_targetHeroId_teamArrayAsListHeroData(number:9,number:1) "
            "GameManager.SetGameSpeed(number:4,number:2) GameManager.doGamePausing() "
            "NetworkHelper.Tour_DefeatEnd() NetworkHelper.PassLevel(string:9001,boolean:true)");
  EXPECT_THROW(LuaModelTools::Check_DYT_LevelPassed("30a"), engine::ArgumentException);
  EXPECT_THROW(LuaModelTools::Check_DYT_LevelPassed(""), engine::ArgumentException);
  EXPECT_EQ(Calls(), "") << "a scene id that is not a number calls nothing";
}

TEST_F(HostCallsTest, AnswersAreReadByTheirKind) {
  StartModules();
  Answer("Get_roleData_X", "{ id = 42 }");
  auto role = LuaModelTools::Get_roleData_X();
  ASSERT_TRUE(role);
  EXPECT_EQ(role->Get("id").ToDouble(), 42);
  Answer("Get_bossData_X", "17");
  EXPECT_FALSE(LuaModelTools::Get_bossData_X()) << "a number where a table is expected";

  struct FlagCase {
    const char* answer;
    bool flag;
  } flags[] = {{"true", true}, {"false", false}, {"1", true}, {"0", false}, {"nil", false}};
  // This flag is read loosely: 1 is true, 0 and nil are false, though Lua itself treats 0 as true.
  for (const auto& c : flags) {
    SCOPED_TRACE(c.answer);
    Answer("Check_Dayanta_LevelPassed", c.answer);
    EXPECT_EQ(LuaModelTools::Check_DYT_LevelPassed("1"), c.flag);
  }

  Answer("GetAutoState", "true");
  EXPECT_TRUE(LuaGameManager::GetAutoState(1));
  // The loose flag above took the same answer as true, but this reader rejects a number.
  Answer("GetAutoState", "1");
  EXPECT_THROW(LuaGameManager::GetAutoState(1), engine::ArgumentException) << "the strict flag must be a boolean";
  Answer("GetGameSpeed", "3");
  EXPECT_EQ(LuaGameManager::GetGameSpeed(1), 3);
  // One nil result converts to 0, whereas no result at all, set up below, falls back to 1. That
  // fallback is also what a client without a Lua state gets.
  Answer("GetGameSpeed", "nil");
  EXPECT_EQ(LuaGameManager::GetGameSpeed(1), 0) << "a nil result";
  lua->DoString("answers.GetGameSpeed = nil");
  EXPECT_EQ(LuaGameManager::GetGameSpeed(1), 1) << "no result";
}

TEST_F(HostCallsTest, DataRowsAndTablesAreNativeAndInvalidKeysNeverReachLua) {
  StartModules();
  Answer("GetItem", "{ name = 'Guard', level = 3 }");
  Answer("GetTable", "{ ['1301'] = {}, ['1302'] = {} }");
  auto row = LuaDataManager::GetDataById("SysHeroMainVo", "1301");
  ASSERT_TRUE(row);
  // Copied into a map because the row's order is not part of the check; level is a number in Lua
  // and compares as the text 3.
  std::map<std::string, std::string> fields;
  for (const auto& [k, v] : *row) fields[k] = v.ToString();
  EXPECT_EQ(fields, (std::map<std::string, std::string>{{"level", "3"}, {"name", "Guard"}}));
  // GetDicByType yields the table's keys, not its rows.
  auto keys = LuaDataManager::GetDicByType("SysHeroMainVo");
  ASSERT_TRUE(keys);
  std::vector<std::string> names;
  for (const auto& k : *keys) names.push_back(k.ToString());
  // Lua's table order is unspecified, so the keys are sorted before the comparison.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"1301", "1302"}));
  EXPECT_EQ(Calls(), "DataManager.GetItem(string:SysHeroMainVo,string:1301) DataManager.GetTable(string:SysHeroMainVo)");

  // Null, empty, "[]", "Null" and "null" all count as no key, for the row id and for the type name
  // alike.
  for (OmbrelClient::Utils::NullableText bad : {OmbrelClient::Utils::NullableText(), OmbrelClient::Utils::NullableText(""),
                                                OmbrelClient::Utils::NullableText("[]"), OmbrelClient::Utils::NullableText("Null"),
                                                OmbrelClient::Utils::NullableText("null")}) {
    SCOPED_TRACE(bad.str());
    EXPECT_FALSE(LuaDataManager::GetDataById("SysHeroMainVo", bad));
    EXPECT_FALSE(LuaDataManager::GetDicByType(bad));
  }
  // The answers set above are still in place, so null came from the key check and not from Lua.
  EXPECT_EQ(Calls(), "");
  Answer("GetItem", "'row'");
  EXPECT_FALSE(LuaDataManager::GetDataById("SysHeroMainVo", "1301")) << "not a table";
}

}  // namespace
}  // namespace OmbrelScript::test
