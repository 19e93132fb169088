/*
 * Exercises the native helpers that Lua scripts also reach as OmbrelScript.Util: calls by module
 * and function name, variable access, value conversion, object lookup, hashing and click handlers.
 * Tests that need a running script call StartWith first; it writes the script as Lobby.lua, starts
 * the host and empties the log. They then drive Util from native code, from Lua, or from both in
 * turn, and read the outcome back with Eval, GetTable or the log. The last test uses another
 * fixture, SampleTablesTest, because its helper depends on configuration tables.
 */
#include "lua_host/Util.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/Exceptions.h"
#include "engine/base/Random.h"
#include "engine/lua/LuaError.h"
#include "engine/lua/LuaState.h"
#include "engine/lua/LuaTable.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UISprite.h"
#include "config_data/SampleTables_test.h"
#include "lua_host/LuaHost_test.h"

namespace OmbrelScript::test {
namespace {

using engine::Variant;
using engine::lua::LuaError;

// Calc serves plain calls, while NotATable, Empty and G provoke lookups that find no function.
// Outer calls back into native code, which enters Lua again, and A holds both a table field and a
// number field for the dotted-name checks.
const char* kModules = R"(
Calc = {
  Add = function(a, b) return a + b end,
  Pair = function() return 'x', true end,
  Nothing = function() end,
  Fail = function() error('boom') end,
}
NotATable = 5
Empty = {}
Outer = {}
function Outer.Run(n) return OmbrelScript.Util.CallMethod('Inner', 'Twice', { n })[1] + 1 end
function Outer.Deep(n)
  if n == 0 then return 0 end
  return OmbrelScript.Util.CallMethod('Outer', 'Deep', { n - 1 })[1] + 1
end
function Outer.FailInside() return OmbrelScript.Util.CallMethod('Calc', 'Fail') end
Inner = {}
function Inner.Twice(n) return n * 2 end
BattleSetting = { movement = 3 }
A = { b = { c = 1 }, n = 4 }
G = 'top'
)";

class UtilTest : public LuaHostTest {
 protected:
  // The log is cleared last, so that entries written during start-up cannot count in a test's own
  // log checks.
  void StartWith(const std::string& lobby) {
    Write("Lobby.lua", lobby);
    ASSERT_TRUE(Start());
    world.log().Clear();
  }
};

TEST_F(UtilTest, CallMethodGivesTheResultsAndNothingForWhatLuaDoesNotHave) {
  StartWith(kModules);
  struct Case {
    const char* module;
    const char* func;
    std::vector<Variant> args;
    std::vector<Variant> results;
  } cases[] = {
      {"Calc", "Add", {Variant(2), Variant(3)}, {Variant(5.0)}},
      {"Calc", "Pair", {}, {Variant("x"), Variant(true)}},
      {"Calc", "Nothing", {}, {}},
      {"Calc", "Missing", {}, {}},
      {"Missing", "Add", {}, {}},
      {"NotATable", "Add", {}, {}},
      {"Empty", "x", {}, {}},
      {"G", "len", {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.module) + "." + c.func);
    EXPECT_EQ(Util::CallMethod(c.module, c.func, c.args), c.results);
  }
  // This must stand before the calls with an empty module name, which do write to the log.
  EXPECT_TRUE(world.log().entries().empty()) << "nothing is logged: " << world.log().Dump();

  EXPECT_TRUE(Util::CallMethod("", "Add").empty());
  EXPECT_EQ(world.log().Count("CallMethod Error : module is None!", static_cast<int>(engine::LogType::Error)), 1u);
  // Three more calls join the one above, and the log has not been cleared in between, hence the
  // total of 4.
  for (auto call : {&Util::CallMethodT, &Util::CallViewFunc, &Util::CallControlFunc}) call("", "Add", {});
  EXPECT_EQ(world.log().Count("CallMethod Error : module is None!"), 4u) << "the same check in every call by name";
}

// The error arrives as a native exception carrying both the script's message and the Lua
// traceback; it is not turned into an empty result as a failed lookup is.
TEST_F(UtilTest, ALuaErrorInsideTheCalledFunctionReachesTheCaller) {
  StartWith(kModules);
  try {
    Util::CallMethod("Calc", "Fail");
    FAIL() << "no error";
  } catch (const LuaError& e) {
    EXPECT_NE(std::string(e.what()).find("boom"), std::string::npos);
    EXPECT_NE(e.traceback().find("stack traceback:"), std::string::npos);
  }
}

TEST_F(UtilTest, CallsReEnterLuaThroughNativeCodeOnOneStack) {
  StartWith(kModules);
  // Run passes 20 to Inner.Twice, takes the first result, 40, and adds 1, giving 41.
  EXPECT_EQ(Util::CallMethod("Outer", "Run", {Variant(20)}), std::vector<Variant>{Variant(41.0)});
  // Each level calls itself with n - 1 through native code and adds 1 on the way back, so Deep(40)
  // returns 40 only if no level loses its arguments or its result.
  EXPECT_EQ(Util::CallMethod("Outer", "Deep", {Variant(40)}), std::vector<Variant>{Variant(40.0)})
      << "forty nested Lua -> native -> Lua calls";
  try {
    Util::CallMethod("Outer", "FailInside");
    FAIL() << "no error";
  } catch (const LuaError& e) {
    EXPECT_NE(std::string(e.what()).find("boom"), std::string::npos) << "the innermost error reaches the outer caller";
  }
  // An ordinary call after the error shows that unwinding through several Lua and native layers
  // left the state usable.
  EXPECT_EQ(Util::CallMethod("Calc", "Add", {Variant(1), Variant(1)}), std::vector<Variant>{Variant(2.0)})
      << "the stack is sound after the nested failure";
}

// The dispatchers are the Lua globals CallView and CallControl. Each receives the module name,
// then the function name, then the arguments spread out one by one rather than as a table.
TEST_F(UtilTest, DispatchersGetTheModuleTheFunctionAndTheArguments) {
  StartWith("function Main() end\nfunction CallView(...) viewArgs = { ... } end");
  Util::CallViewFunc("Login", "Awake");
  auto args = lua->GetTable("viewArgs");
  ASSERT_TRUE(args);
  EXPECT_EQ(args->ToArray(), (engine::VariantArray{Variant("Login"), Variant("Awake")}));
  Util::CallViewFunc("Login", "OnClick", {Variant(1), Variant(2)});
  EXPECT_EQ(lua->GetTable("viewArgs")->ToArray(),
            (engine::VariantArray{Variant("Login"), Variant("OnClick"), Variant(1.0), Variant(2.0)}));
  Util::CallControlFunc("Login", "Show");  // no controller dispatcher: nothing
  EXPECT_TRUE(lua->GetVariable("controlArgs").isNull());

  // The new script defines only CallControl. After the reload the earlier viewArgs must be gone
  // and CallViewFunc must find no dispatcher, so a null viewArgs shows that neither old global
  // survived.
  Write("Lobby.lua", "function Main() end\nfunction CallControl(...) controlArgs = { ... } end");
  lbm().reload();
  Util::CallViewFunc("Login", "Awake");
  Util::CallControlFunc("Bag", "Show", {Variant("x")});
  EXPECT_EQ(lua->GetTable("controlArgs")->ToArray(),
            (engine::VariantArray{Variant("Bag"), Variant("Show"), Variant("x")}));
  EXPECT_TRUE(lua->GetVariable("viewArgs").isNull());
}

TEST_F(UtilTest, CallMethodTRunsTheModuleFileWhenItsTableIsMissingOrHasNoArrayPartAndGivesNothing) {
  // "ModT or {}" keeps the existing table when the file runs again, so loads counts the runs
  // instead of starting over.
  Write("ModT.lua", "ModT = ModT or {}\nModT.loads = (ModT.loads or 0) + 1\nfunction ModT.Get() return 7 end");
  Write("Seq.lua", "Seq.loads = Seq.loads + 1");
  // Seq has one array element, so its length is 1 and its file must not run. Its loads therefore
  // stays 0, while Get is still called and sets got.
  StartWith("Seq = { 1, loads = 0 }\nfunction Seq.Get() got = true return 1 end");
  Util::CallMethodT("ModT", "Get");
  EXPECT_EQ(Eval("ModT.loads").ToDouble(), 1) << "missing table: the file ran";
  Util::CallMethodT("ModT", "Get");
  EXPECT_EQ(Eval("ModT.loads").ToDouble(), 2) << "named fields only: length 0, so the file runs again";
  Util::CallMethodT("Seq", "Get");
  EXPECT_EQ(Eval("Seq.loads").ToDouble(), 0);
  EXPECT_TRUE(Eval("got").as<bool>());
}

// A name is cut at its dots and at most two pieces count: the first is a global, the second a
// field of it. A missing global, or one that is no table, gives null when a field is asked for.
TEST_F(UtilTest, VariablesByDottedNameAndSetVariable) {
  StartWith(kModules);
  EXPECT_EQ(Util::GetVariable("BattleSetting.movement"), Variant(3.0));
  EXPECT_EQ(Util::GetVariable("G"), Variant("top"));
  EXPECT_EQ(Util::GetVariable("A.n.ignored"), Variant(4.0)) << "pieces after the second are ignored";
  auto b = Util::GetVariable("A.b.c");
  ASSERT_TRUE(b.is<std::shared_ptr<engine::lua::LuaTable>>()) << "A.b.c reads field b of table A";
  EXPECT_EQ(b.as<std::shared_ptr<engine::lua::LuaTable>>()->Get("c"), Variant(1.0));
  EXPECT_TRUE(Util::GetVariable("Missing.x").isNull());
  EXPECT_TRUE(Util::GetVariable("G.x").isNull());

  Util::SetVariable("BattleSetting", "speed", Variant(2));
  EXPECT_EQ(Eval("BattleSetting.speed"), Variant(2.0));
  // Writing to a table that does not exist is silently dropped, so a script must create the table
  // before native code sets fields in it.
  Util::SetVariable("Nope", "x", Variant(1));
  EXPECT_TRUE(Eval("Nope").isNull()) << "no table is made";
  EXPECT_EQ(Util::GetVariable("Nope.x"), Variant());
}

// LuaInt cuts toward zero, while Int and Long round to the nearest integer with ties going to the
// even one: 2.5 gives 2 and 3.5 gives 4. Null counts as 0 or as an empty text.
TEST_F(UtilTest, ConversionsOfLuaValues) {
  struct Case {
    Variant in;
    int32_t luaInt;
    int32_t rounded;
    std::string text;
  } cases[] = {
      {Variant(2.7), 2, 3, "2.7"},          {Variant(-2.7), -2, -3, "-2.7"}, {Variant(3.9), 3, 4, "3.9"},
      {Variant(-3.9), -3, -4, "-3.9"},      {Variant(2.5), 2, 2, "2.5"},     {Variant(3.5), 3, 4, "3.5"},
      {Variant(1.0), 1, 1, "1"},            {Variant(true), 1, 1, "True"},   {Variant(), 0, 0, ""},
      {Variant("42"), 42, 42, "42"},        {Variant(int64_t{7}), 7, 7, "7"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in.ToString());
    EXPECT_EQ(Util::LuaInt(c.in), c.luaInt);
    EXPECT_EQ(Util::Int(c.in), c.rounded);
    EXPECT_EQ(Util::Long(c.in), c.rounded);
    EXPECT_EQ(Util::LuaString(c.in), c.text);
  }
  EXPECT_EQ(Util::LuaInt(Variant("7.9")), 7) << "a text is parsed as a number, then truncated";
  EXPECT_THROW(Util::Int(Variant("7.9")), engine::FormatException) << "Int parses texts as integers";
  EXPECT_THROW(Util::LuaInt(Variant("seven")), engine::FormatException);
  // 3e9 is above the 32-bit maximum of 2147483647, so Int throws instead of wrapping; Long has
  // room for it.
  EXPECT_THROW(Util::Int(Variant(3e9)), engine::OverflowException);
  EXPECT_EQ(Util::Long(Variant(3e9)), 3000000000LL);

  EXPECT_FLOAT_EQ(Util::LuaFloat(Variant(0.1)), 0.1f);
  EXPECT_EQ(Util::LuaFloat(Variant()), 0.0f);
  // Float keeps two decimals with ties to even. 0.125 and 0.375 are exact in binary, so they are
  // true ties: 12.5 hundredths become 12 and 37.5 become 38. The double nearest to 1.225 lies
  // slightly above the tie and goes up to 1.23.
  for (auto [in, out] : {std::pair{0.125, 0.12f}, {0.375, 0.38f}, {1.225, 1.23f}, {2.0, 2.0f}, {-0.125, -0.12f}})
    EXPECT_EQ(Util::Float(Variant(in)), out) << in;
  EXPECT_EQ(Util::Float(Variant("0.375")), 0.38f);

  // Null is false, a number is true unless it is zero, and a text must spell true or false in
  // whatever letter case; other texts throw.
  EXPECT_FALSE(Util::LuaBool(Variant()));
  EXPECT_TRUE(Util::LuaBool(Variant("tRUe")));
  EXPECT_FALSE(Util::LuaBool(Variant("False")));
  EXPECT_TRUE(Util::LuaBool(Variant(0.5)));
  EXPECT_FALSE(Util::LuaBool(Variant(0.0)));
  EXPECT_THROW(Util::LuaBool(Variant("yes")), engine::FormatException);
}

// Only the sequence part is read, each element is cut toward zero, and named fields are left out.
// An empty table gives an empty vector, whereas a value that is no table gives nullopt, so callers
// can tell them apart.
TEST_F(UtilTest, LuaIntArrayOfTablesOnly) {
  StartWith("function Main() end");
  EXPECT_EQ(Util::LuaIntArray(Eval("{4, 5.9, -6.9}")), (std::vector<int32_t>{4, 5, -6}));
  EXPECT_EQ(Util::LuaIntArray(Eval("{}")), std::vector<int32_t>{});
  EXPECT_EQ(Util::LuaIntArray(Eval("{1, 2, x = 3}")), (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(Util::LuaIntArray(Variant(5)), std::nullopt);
  EXPECT_EQ(Util::LuaIntArray(Variant()), std::nullopt);
}

TEST_F(UtilTest, ObjectAndTextHelpers) {
  // The tree is UIRoot/Panel with Button and an inactive Label side by side under Panel.
  auto ui = engine::GameObject::Create("UIRoot");
  auto panel = engine::GameObject::Create("Panel");
  panel->transform()->SetParent(ui->transform());
  auto button = engine::GameObject::Create("Button");
  button->transform()->SetParent(panel->transform());
  auto label = engine::GameObject::Create("Label");
  label->transform()->SetParent(panel->transform());
  label->SetActive(false);

  EXPECT_EQ(Util::GetGameObjectPath(button), "/UIRoot/Panel/Button");
  EXPECT_EQ(Util::GetGameObjectPath(ui), "/UIRoot");
  EXPECT_EQ(Util::Child(ui, "Panel/Button"), button);
  EXPECT_EQ(Util::Child(panel->transformRef(), "Label"), label) << "inactive children are found";
  // Child follows a path from the given object and does not search deeper levels, so Button is
  // found only as Panel/Button.
  EXPECT_FALSE(Util::Child(ui, "Button"));
  EXPECT_EQ(Util::Peer(button, "Label"), label);
  EXPECT_FALSE(Util::Peer(ui, "Panel")) << "a root object has no parent to search from";
  EXPECT_EQ(Util::Get<engine::Transform>(ui, "Panel/Button"), button->transformRef());

  // Destruction is deferred: the references stay valid until a frame has run and then test as
  // false. Panel itself is kept, as only its children are cleared.
  Util::ClearChild(panel->transformRef());
  EXPECT_TRUE(button) << "destroyed at the end of the frame";
  world.RunFrames(1);
  EXPECT_FALSE(button);
  EXPECT_FALSE(label);
  EXPECT_TRUE(panel);

  // The result is what follows the last underscore: "s1_a_42" gives "42", a text without one comes
  // back whole, and a trailing one leaves nothing.
  for (auto [in, out] : {std::pair{"s1_a_42", "42"}, {"42", "42"}, {"a_", ""}})
    EXPECT_EQ(Util::Uid(in), out) << in;

  EXPECT_EQ(Util::md5("abc"), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(Util::md5(""), "d41d8cd98f00b204e9800998ecf8427e");
  // The file holds the same three bytes as the text hashed above, so both digests must agree.
  Write("data.bin", "abc");
  EXPECT_EQ(Util::md5file(dir + "/data.bin"), "900150983cd24fb0d6963f7d28e17f72");
  try {
    Util::md5file(dir + "/missing.bin");
    FAIL() << "no failure";
  } catch (const engine::Exception& e) {
    // rfind with position 0 can match only at the start, which makes this a prefix check.
    EXPECT_EQ(std::string(e.what()).rfind("md5file() fail, error:", 0), 0u) << e.what();
    EXPECT_NE(std::string(e.what()).find("missing.bin"), std::string::npos);
  }
}

TEST_F(UtilTest, RandomRangesAndLogDevice) {
  // A fixed seed makes the drawn sequence repeatable. The integer range excludes its upper bound,
  // so Random(4, 5) can only be 4, while the float range may include it.
  engine::Random::InitState(7);
  for (int i = 0; i < 200; ++i) {
    int32_t n = Util::Random(3, 6);
    EXPECT_TRUE(n >= 3 && n < 6) << n;
    float f = Util::Random(0.5f, 1.5f);
    EXPECT_TRUE(f >= 0.5f && f <= 1.5f) << f;
  }
  EXPECT_EQ(Util::Random(4, 5), 4);
  EXPECT_GT(Util::GetTime(), 1600000000000LL) << "milliseconds since 1970";

  Util::LogDevice("where am I");
  auto entries = world.log().entries();
  ASSERT_FALSE(entries.empty());
  const std::string& m = entries.back().message;
  EXPECT_EQ(m.rfind("where am I\r\n\r\n FileName=", 0), 0u) << m;
  size_t frames = 0;
  // p is left at each match and then moved one character on; without that step the search would
  // find the same match forever.
  for (size_t p = 0; (p = m.find(" FileName=", p)) != std::string::npos; ++p) ++frames;
  EXPECT_EQ(frames, 7u) << "the first seven frames";
}

TEST_F(UtilTest, ClearMemoryCollectsLuaGarbage) {
  StartWith("function Main() end");
  lua->DoString("big = {} for i = 1, 20000 do big[i] = { i } end");
  auto* state = lua->state();
  ASSERT_NE(state, nullptr);
  // Measured while the 20000 small tables are still reachable through big. Only after the global
  // is set to nil can a collection free them, so the order of these steps matters.
  int before = state->MemoryKB();
  lua->DoString("big = nil");
  Util::ClearMemory();
  EXPECT_LT(state->MemoryKB(), before);
}

// The sprite's raycastTarget and the UICamera let the simulated tap hit the button. A native
// handler is added before the Lua ones to show that AddClick appends and does not replace.
TEST_F(UtilTest, AddClickAddsLuaHandlersToTheObjectsListenerAndIsMousePosOnUiAsksForASelectedObject) {
  StartWith("function Main() end\nclicks = {}");
  auto button = engine::GameObject::Create("Button");
  auto sprite = button->AddComponent<engine::UISprite>();
  sprite->raycastTarget = true;
  auto camera = engine::GameObject::Create("UICamera");
  camera->AddComponent<engine::UICamera>();
  int native = 0;
  engine::UIEventListener::Get(button)->onClick.Add([&](const engine::Ref<engine::GameObject>&) { ++native; });
  lua->DoString("function Mark(tag) return function() table.insert(clicks, tag) end end");
  // The calls go through Lua, so that a Lua function really is converted into a native click
  // handler.
  auto util = [&](const std::string& call) { lua->DoString("OmbrelScript.Util." + call); };
  lua->state()->SetField("button", Variant(button));
  util("AddClick(button, Mark('a'))");
  util("AddClick(button, Mark('b'))");
  EXPECT_EQ(button->GetComponents<engine::UIEventListener>().size(), 1u) << "the listener is added once";
  EXPECT_FALSE(Eval("OmbrelScript.Util.IsMousePosOnUI(Vector3(0, 0, 0))").as<bool>());

  // A tap on the button's centre (the screen's centre).
  engine::Input::InjectTouch(0, engine::TouchPhase::Began, engine::Vector2(960, 540));
  engine::Input::InjectTouch(0, engine::TouchPhase::Ended, engine::Vector2(960, 540));
  world.RunFrames(2);
  EXPECT_EQ(Eval("table.concat(clicks, ',')").ToString(), "a,b");
  EXPECT_EQ(native, 1) << "earlier handlers stay";
  EXPECT_TRUE(Util::IsMousePosOnUI(engine::Vector3(5000, 5000, 0))) << "the position is not looked at";
  // Touching an empty spot drops the selection, so the next check is false even though it passes
  // the button's own position.
  engine::Input::InjectTouch(0, engine::TouchPhase::Began, engine::Vector2(10, 10));
  world.RunFrames(1);
  EXPECT_FALSE(Util::IsMousePosOnUI(engine::Vector3(960, 540, 0)));
  EXPECT_THROW(Util::AddClick(engine::Ref<engine::GameObject>(), nullptr), engine::NullReferenceException);
}

}  // namespace
}  // namespace OmbrelScript::test

namespace OmbrelClient::Core::Model::test {
namespace {

TEST_F(SampleTablesTest, ShowGuideViewShowsOnlyForcedGuideSteps) {
  Lua("shown = {} GuideViewCtrl = { Show = function(id, done) table.insert(shown, id) done() end } finished = 0");
  Lua("for _, id in ipairs({ 'g1001', 'g1002' }) do "
      "OmbrelScript.Util.ShowGuideView(id, function() finished = finished + 1 end) end");
  EXPECT_EQ(lua->DoString("return table.concat(shown, ',')")[0].ToString(), "g1001") << "g1002 is no forced step";
  EXPECT_EQ(lua->DoString("return finished")[0].ToString(), "1");
}

}  // namespace
}  // namespace OmbrelClient::Core::Model::test
