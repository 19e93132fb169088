/*
 * Checks LuaBehaviour against a small Lua dispatcher that journals each call with the frame it
 * came in. Tests create an inactive object through View, then Wake it, so the module name is set
 * before Awake runs. Lua has no frame counter of its own here: SyncFrame and Frames write the
 * global frame that the journal reads. The last test runs without a Lua host at all.
 */
#include "lua_host/LuaBehaviour.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/lua/LuaFunction.h"
#include "engine/lua/LuaState.h"
#include "engine/lua/LuaTable.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "lua_api/LuaPanel.h"
#include "lua_host/LuaHost_test.h"
#include "ui/ObjectsHelper.h"

namespace OmbrelScript::test {
namespace {

using engine::Variant;

// CallView journals "module.func@frame"; at "Awake" it also notes what the
// module table held then. The module Login records the order of its fields.
const char* kLobby = R"(
views = {}
order = {}
Login = setmetatable({}, { __newindex = function(t, k, v) order[#order + 1] = k; rawset(t, k, v) end })
function CallView(module, func, ...)
  local args = { ... }
  local line = module .. '.' .. func .. '@' .. frame
  if func == 'Awake' and type(_G[module]) ~= 'table' then
    line = line .. '(' .. type(_G[module]) .. ')'
  elseif func == 'Awake' then
    local m = _G[module]
    line = line .. '(' .. tostring(args[1] == m.gameObject) .. ',' .. tostring(m.transform ~= nil) .. ',' ..
           tostring(m.parentID) .. ')'
  end
  views[#views + 1] = line
end
function Main() end
)";

class LuaBehaviourTest : public LuaHostTest {
 protected:
  // An inactive object carrying the behaviour, as a template makes it; it
  // wakes when activated.
  engine::Ref<LuaBehaviour> View(const std::string& name, const std::string& module, bool panel = false) {
    auto go = engine::GameObject::Create(name);
    go->SetActive(false);
    if (panel) {
      auto p = go->AddComponent<OmbrelClient::Framework::LuaPanel>();
      // The object itself serves as its only index entry, which lets a test compare allGo.Title
      // with gameObject.
      p->orvaneObjects->Add("Title", engine::Ref<engine::Object>(go));
    }
    auto b = go->AddComponent<LuaBehaviour>();
    b->luaModelName = module;
    return b;
  }
  void Wake(const engine::Ref<LuaBehaviour>& b) {
    // The journal needs the current number, as Awake runs inside SetActive.
    SyncFrame();
    b->gameObject()->SetActive(true);
  }
  void SyncFrame() { lua->DoString("frame = " + std::to_string(engine::Time::frameCount())); }
  // Frames one by one, with the Lua side told the frame number.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      // The count goes up when the frame runs, so Lua is told the next number beforehand: at 7 it
      // is set to 8.
      lua->DoString("frame = " + std::to_string(engine::Time::frameCount() + 1));
      world.RunFrames(1);
    }
  }
  std::vector<std::string> List(const std::string& name) {
    std::vector<std::string> out;
    auto t = lua->GetTable(name);
    for (int i = 1; t && i <= t->Length(); ++i) out.push_back(t->Get(i).ToString());
    return out;
  }
  std::string F(int64_t frame) { return "@" + std::to_string(frame); }
};

TEST_F(LuaBehaviourTest, WakeStartClickAndDestroyReachTheModule) {
  Write("Lobby.lua", kLobby);
  ASSERT_TRUE(Start());
  // A UI camera and a raycast-target sprite on the view, so that a tap clicks it.
  auto uiRoot = engine::GameObject::Create("UIRoot");
  uiRoot->AddComponent<engine::UIPanel>();
  auto cam = engine::GameObject::Create("Camera");
  cam->transform()->SetParent(uiRoot->transform(), false);
  cam->AddComponent<engine::UICamera>();
  auto view = View("LoginView", "Login");
  view->transform()->SetParent(uiRoot->transform(), false);
  auto sprite = view->gameObject()->AddComponent<engine::UISprite>();
  sprite->SetDimensions(100, 50);
  sprite->raycastTarget = true;

  // Taken before waking, since Awake runs at once, with no frame in between.
  const int64_t woke = engine::Time::frameCount();
  Wake(view);
  const std::string pageId = Eval("Login.parentID").ToString();
  EXPECT_EQ(pageId.size(), 12u);
  // SetPageID has tied the id to the view's object, so the id leads back to it.
  EXPECT_EQ(OmbrelClient::Framework::ObjectsHelper::GetPageRoot(pageId), view->gameObjectRef());
  EXPECT_EQ(List("views"), std::vector<std::string>{"Login.Awake" + F(woke) + "(true,true," + pageId + ")"})
      << "the fields are set before Awake, which gets the object";
  // Login's __newindex fires only for a key not yet present, so each field appears at its first
  // assignment. allGo is absent, because this view has no LuaPanel.
  EXPECT_EQ(List("order"), (std::vector<std::string>{"gameObject", "transform", "parentID"}));

  // Start comes with the first frame after waking, not with the wake itself.
  Frames(1);
  const int64_t started = engine::Time::frameCount();
  // A click takes a press and a release at the same point, here one frame apart; the module hears
  // of it in the frame of the release.
  engine::Input::InjectTouch(0, engine::TouchPhase::Began, engine::Vector2(960, 540));
  Frames(1);
  engine::Input::InjectTouch(0, engine::TouchPhase::Ended, engine::Vector2(960, 540));
  Frames(1);
  const int64_t clicked = engine::Time::frameCount();

  // Counted before the destruction so that a routine already running does not disturb the
  // comparison.
  const size_t routines = panels->GetComponent<OmbrelClient::Framework::LuaPanelManager>()->RunningCoroutineCount();
  // Deferred: OnDestroy comes in the frame run next.
  engine::Destroy(view->gameObjectRef());
  Frames(1);
  const int64_t destroyed = engine::Time::frameCount();
  EXPECT_EQ(panels->GetComponent<OmbrelClient::Framework::LuaPanelManager>()->RunningCoroutineCount(), routines)
      << "no click functions: no release routine";

  EXPECT_EQ(List("views"), (std::vector<std::string>{"Login.Awake" + F(woke) + "(true,true," + pageId + ")",
                                                     "Login.Start" + F(started), "Login.OnClick" + F(clicked),
                                                     "Login.OnDestroy" + F(destroyed)}));
  EXPECT_EQ(world.log().ErrorCount(), 0u) << world.log().Dump();
}

TEST_F(LuaBehaviourTest, ClickFunctionsOfADestroyedViewLiveToTheEndOfThatFrame) {
  Write("Lobby.lua", kLobby);
  ASSERT_TRUE(Start());
  auto view = View("LoginView", "Login");
  Wake(view);
  // Gives the Lua chunk a global through which it reaches AddFunc.
  lbm().m_l->SetField("view", Variant(view));
  // Held by the handles only: once released, Lua may collect them.
  lua->DoString(R"(
view:AddFunc(function() end)
view:AddFunc(function() end)
)");
  ASSERT_EQ(view->buttons.size(), 2u);
  // Kept here so the handles can be examined after buttons is emptied.
  const auto first = view->buttons[0];
  const auto second = view->buttons[1];

  // OnDestroy runs inside this call, so the frame number set by Wake still holds.
  engine::DestroyImmediate(view->gameObjectRef());
  EXPECT_EQ(List("views").back(), "Login.OnDestroy@" + std::to_string(engine::Time::frameCount()));
  EXPECT_TRUE(view->buttons.empty()) << "emptied at once";
  EXPECT_FALSE(first->IsNull() || second->IsNull()) << "still callable in the frame of the destruction";
  EXPECT_NO_THROW(first->Call({}));
  // Finishing one frame lets DelayClear pass its end-of-frame wait and release both.
  world.RunFrames(1);
  EXPECT_TRUE(first->IsNull());
  EXPECT_TRUE(second->IsNull());
}

TEST_F(LuaBehaviourTest, PanelIndexIsPublishedBeforeThePageId) {
  Write("Lobby.lua", kLobby);
  ASSERT_TRUE(Start());
  auto view = View("LoginView", "Login", true);
  Wake(view);
  EXPECT_EQ(List("order"), (std::vector<std::string>{"gameObject", "transform", "allGo", "parentID"}));
  EXPECT_EQ(Eval("Login.allGo.Title == Login.gameObject").ToString(), "True");
}

TEST_F(LuaBehaviourTest, PublishingFailuresAreLoggedAndAwakeStillDispatched) {
  // Broken is a number, so setting a field on it fails inside Publish.
  Write("Lobby.lua", std::string(kLobby) + "Broken = 5\n");
  ASSERT_TRUE(Start());
  auto broken = View("BrokenView", "Broken");
  Wake(broken);
  auto errors = Errors();
  ASSERT_EQ(errors.size(), 1u);
  // Only the beginning is compared; the rest is the exception's text.
  EXPECT_EQ(errors[0].rfind("Error :  BrokenView Broken\n", 0), 0u) << errors[0];
  EXPECT_EQ(List("views").back(), "Broken.Awake@" + std::to_string(engine::Time::frameCount()) + "(number)")
      << "Awake reaches the dispatcher with the object";

  // A module that does not exist yet is made, so its fields are there before it runs.
  auto fresh = View("FreshView", "Screens.Fresh");
  // Neither part of the dotted name has a table yet; publishing creates both.
  Wake(fresh);
  // False means the object is there: Eval gives the Lua boolean as capitalised text.
  EXPECT_EQ(Eval("Screens.Fresh.gameObject == nil").ToString(), "False");
}

// Built on a bare ClientWorld, so Instance() is null and Awake returns after its log line. The
// frame and the destruction that follow must log nothing more.
TEST(LuaBehaviourWithoutLua, WakeBeforeLuaStartsOnlyLogs) {
  OmbrelClient::test::ClientWorld world;
  auto go = engine::GameObject::Create("LoginView");
  go->SetActive(false);
  auto view = go->AddComponent<LuaBehaviour>();
  view->luaModelName = "Login";
  go->SetActive(true);
  world.RunFrames(1);
  engine::DestroyImmediate(go);
  std::vector<std::string> messages;
  for (auto& e : world.log().entries()) messages.push_back(e.message);
  EXPECT_EQ(messages, std::vector<std::string>{"还没有启动lua环境!!"});
}

}  // namespace
}  // namespace OmbrelScript::test
