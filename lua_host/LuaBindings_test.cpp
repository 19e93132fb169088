#include <gtest/gtest.h>

#include "engine/lua/LuaError.h"
#include "engine/lua/LuaState.h"
#include "lua_host/AppConst.h"
#include "lua_host/LuaHost_test.h"
#include "lua_host/Registration.h"

namespace OmbrelScript::test {
namespace {

using engine::Variant;
using OmbrelClient::Utils::AppConst;

class LuaBindingsTest : public LuaHostTest {
 protected:
  void SetUp() override {
    LuaHostTest::SetUp();
    Write("Lobby.lua", "Calc = { Add = function(a, b) return a + b end, Nothing = function() end }\nfunction Main() end");
    ASSERT_TRUE(Start());
    lua->state()->SetField("mgr", Variant(lua));
  }
  void TearDown() override {
    AppConst::UserId().clear();
    AppConst::SocketPort() = 0;
    LuaHostTest::TearDown();
  }
};

TEST_F(LuaBindingsTest, LuaSeesTheHostClassesUnderTheirNamespacePaths) {
  struct Case {
    const char* expression;
    Variant expected;
  } cases[] = {
      {"OmbrelClient.Utils.AppConst.GameFrameRate", Variant(30.0)},
      {"OmbrelClient.Utils.AppConst.TimerInterval", Variant(1.0)},
      {"OmbrelClient.Utils.AppConst.LuaByteMode", Variant(0.0)},
      {"OmbrelClient.Utils.AppConst.CompressBundle", Variant(0.0)},
      {"OmbrelClient.Utils.AppConst.AppName", Variant("ombrelclient")},
      {"OmbrelClient.Utils.AppConst.webserver", Variant("gameapi/openserver/getServerAll?")},
      {"OmbrelClient.Utils.AppConst.dataVerison", Variant("1.0.0")},
      {"OmbrelClient.Utils.AppConst.FrameworkRoot", Variant(AppConst::FrameworkRoot())},
      {"OmbrelClient.Utils.AppConst.mixDir", Variant(AppConst::mixDir())},
      {"OmbrelScript.Util.LuaInt(-2.7)", Variant(-2.0)},
      {"OmbrelScript.Util.Int(2.5)", Variant(2.0)},
      {"OmbrelScript.Util.LuaString(1.0)", Variant("1")},
      {"OmbrelScript.Util.Uid('s1_a_42')", Variant("42")},
      {"OmbrelScript.Util.md5('abc')", Variant("900150983cd24fb0d6963f7d28e17f72")},
      {"#OmbrelScript.Util.LuaIntArray({4, 5, 6})", Variant(3.0)},
      {"OmbrelScript.Util.LuaIntArray(5)", Variant()},
      {"OmbrelScript.Util.Random(4, 5)", Variant(4.0)},
      {"OmbrelScript.Util.Random(0.5, 0.5)", Variant(0.5)},
      {"OmbrelScript.Util.CallMethod('Calc', 'Add', {2, 3})[1]", Variant(5.0)},
      {"OmbrelScript.Util.CallMethod('Calc', 'Nope') == nil", Variant(true)},  // no such function: none
      {"OmbrelScript.Util.CallMethod('', 'Add') == nil", Variant(true)},        // no module name: none
      {"#OmbrelScript.Util.CallMethod('Calc', 'Nothing')", Variant(0.0)},        // found, no results
      {"OmbrelScript.Util.CheckEnvironment()", Variant(true)},
      {"mgr:CallFunction('Calc.Add', {1, 2})[1]", Variant(3.0)},
      {"mgr:DoString('return 6 * 7')[1]", Variant(42.0)},
      {"mgr:GetVariable('Calc.Add') == Calc.Add", Variant(true)},
      {"type(mgr:CreateNewTable())", Variant("table")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expression);
    EXPECT_EQ(Eval(c.expression), c.expected);
  }
}

TEST_F(LuaBindingsTest, AppConstSlotsAreWritableAndConstantsAreNot) {
  lua->DoString(R"(
    local C = OmbrelClient.Utils.AppConst
    C.UserId = 'u1'
    C.SocketPort = 9001
  )");
  EXPECT_EQ(AppConst::UserId(), "u1");
  EXPECT_EQ(AppConst::SocketPort(), 9001);
  EXPECT_THROW(lua->DoString("OmbrelClient.Utils.AppConst.AppName = 'x'"), engine::lua::LuaError);
  EXPECT_EQ(AppConst::AppName, "ombrelclient");
  EXPECT_THROW(lua->DoString("OmbrelClient.Utils.AppConst.FrameworkRoot = 'x'"), engine::lua::LuaError);
  struct Constant {
    const char* name;
    double value;
  } constants[] = {{"LuaByteMode", 0}, {"CompressBundle", 0}, {"TimerInterval", 1}, {"GameFrameRate", 30}};
  for (const auto& c : constants) {
    SCOPED_TRACE(c.name);
    const std::string path = std::string("OmbrelClient.Utils.AppConst.") + c.name;
    EXPECT_THROW(lua->DoString(path + " = 99"), engine::lua::LuaError);
    EXPECT_EQ(Eval(path), Variant(c.value)) << "still the build's value";
  }
}

TEST_F(LuaBindingsTest, CjsonAndAmf3AreThereWithoutFiles) {
  EXPECT_EQ(Eval("require('cjson').encode({ 1, 2 })"), Variant("[1,2]"));
  EXPECT_EQ(Eval("require('cjson.safe').decode('{') == nil"), Variant(true));
  EXPECT_EQ(Eval("amf3.decode(amf3.encode('hi'))"), Variant("hi"));
}

}  // namespace
}  // namespace OmbrelScript::test
