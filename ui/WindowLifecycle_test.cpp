// A window's open, refresh, close and destruction, at once or after a delay;
// Lua-driven windows and their steps; the scene-change memory; bad input.
#include <gtest/gtest.h>

#include "engine/scene/Objects.h"
#include "ui/CtrlManager.h"
#include "ui/Window_test.h"

namespace OmbrelClient::Framework::test {
namespace {

using engine::Variant;
using Strings = std::vector<std::string>;

// Follows one window through open, refresh, close and reopen. Its record does not ask for
// destruction, so the object outlives the close and Init appears in the first journal only.
TEST_F(WindowTest, OpeningLoadsInitialisesAndOpensOnceThenRefreshesWithTheNewParameters) {
  auto w = Window(Cfg("Bag"));
  w->OpenView({Variant("first")});
  EXPECT_EQ(steps->Take(), (Strings{"Bag:Init", "Bag:RegisterUpdateHandler", "Bag:doUpdate first", "Bag:HandleAfterOpenView"}));
  EXPECT_TRUE(w->openState);
  EXPECT_TRUE(w->viewParam.empty()) << "the parameters are held only while the open runs";
  EXPECT_EQ(Messages(), Strings{"AfterOpen:Bag"});

  w->OpenView({Variant("second")});
  EXPECT_EQ(steps->Take(), Strings{"Bag:doUpdate second"}) << "an open window is only refreshed";
  EXPECT_EQ(Messages(), Strings{});
  // The refresh must not list the window a second time.
  EXPECT_EQ(ViewManager::openViewList().size(), 1u);

  w->CloseView();
  EXPECT_EQ(steps->Take(), (Strings{"Bag:HandleBeforeCloseView", "Bag:CancelUpdateHandler"}));
  EXPECT_TRUE(w->gameObject()) << "not destroyed on close: kept inactive";
  EXPECT_FALSE(w->IsOpen());
  EXPECT_EQ(Messages(), Strings{"AfterClose:Bag"});
  w->OpenView({Variant("third")});
  EXPECT_EQ(steps->Take(), (Strings{"Bag:RegisterUpdateHandler", "Bag:doUpdate third", "Bag:HandleAfterOpenView"}))
      << "a closed window's object is reused without a second Init";
}

// Each row sets the two destroy flags and the kind of close, then checks the object twice: right
// after the close and once the delay has passed.
TEST_F(WindowTest, AClosedWindowIsDestroyedAtOnceAfterTheDelayOrNotAtAllAsItsConfigurationSays) {
  struct Case {
    const char* name;
    bool isDestroy, isUnloadDelay, forced;
    bool objectAfterClose;
    bool objectAfter15s;
  };
  const Case cases[] = {
      {"kept", false, false, false, true, true},
      {"destroyed at once", true, false, false, false, false},
      {"destroyed after the delay", true, true, false, true, false},
      {"a forced close destroys at once whatever the delay", true, true, true, false, false},
      {"a forced close destroys an undestroyed window too", false, false, true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto cfg = Cfg("Shop");
    cfg->isDestroy = c.isDestroy;
    cfg->isUnloadDelay = c.isUnloadDelay;
    auto w = Window(cfg);
    w->OpenView({});
    // A second reference, held by the test. It must turn empty as well, which shows that the
    // object itself was destroyed and that the window did not merely let go of it.
    auto object = w->gameObject();
    // Empties the journal of the opening steps, so that the last entry read below comes from the
    // close or the delayed destroy.
    steps->Take();
    if (c.forced) w->ForceCloseView();
    else w->CloseView();
    EXPECT_EQ(static_cast<bool>(w->gameObject()), c.objectAfterClose);
    EXPECT_EQ(static_cast<bool>(object), c.objectAfterClose);
    // 451 frames at 30 a second, one more than the 450 of the 15 second delay.
    world.RunFrames(15 * 30 + 1);
    EXPECT_EQ(static_cast<bool>(w->gameObject()), c.objectAfter15s);
    EXPECT_EQ(ViewManager::allViewList().size(), c.objectAfter15s ? 1u : 0u);
    const bool destroyed = !c.objectAfter15s;
    EXPECT_EQ(steps->Take().back() == "Shop:Destroy", destroyed);
    // The kept row still has a loaded window here. Closing it lets the next row start from empty
    // lists, on which the expected size of 1 or 0 depends.
    ViewManager::CloseAll();
  }
}

// Checks both halves of the delay: a reopen stops the running wait, and a later close starts a
// full new one.
TEST_F(WindowTest, ADelayedDestroyWaitsFifteenSecondsOfGameTimeAndAReopenCancelsIt) {
  auto cfg = Cfg("Mail");
  cfg->isDestroy = true;
  cfg->isUnloadDelay = true;
  auto w = Window(cfg);
  w->OpenView({});
  w->CloseView();
  world.RunFrames(10 * 30);
  w->OpenView({});
  EXPECT_TRUE(w->IsOpen()) << "reopened within the delay: the same object";
  // 300 frames before the reopen and 300 after it make 600 since the first close, past the 450 of
  // the delay. A wait that was still running would have destroyed the object by now.
  world.RunFrames(10 * 30);
  EXPECT_TRUE(w->gameObject()) << "the reopen stopped the pending destroy";

  w->CloseView();
  const int64_t closed = world.loop().frameCount();
  // The limit of 600 frames only stops a hanging wait; the exact length is checked below.
  ASSERT_TRUE(world.RunUntil([&] { return !w->gameObject(); }, 20 * 30));
  EXPECT_EQ(world.loop().frameCount() - closed, 15 * 30) << "15 s at 30 frames a second";
  EXPECT_EQ(steps->Take().back(), "Mail:Destroy");
}

// A waiting close has two halves: the window leaves the open list at once, while hiding and
// destroying wait for the stored finish function. The test calls that function itself, in place of
// the window's before-close handling.
TEST_F(WindowTest, AWaitingCloseStaysVisibleUntilItsBeforeCloseHandlingCallsBack) {
  auto cfg = Cfg("Fade");
  cfg->isWaitingBeforeCloseView = true;
  cfg->isDestroy = true;
  auto w = Window(cfg);
  w->OpenView({});
  w->CloseView();
  EXPECT_TRUE(w->IsOpen()) << "the object stays active";
  EXPECT_TRUE(ViewManager::openViewList().empty()) << "but it is off the open list";
  ASSERT_TRUE(w->onHandlerBeforeCloseView);
  w->onHandlerBeforeCloseView();
  // With isDestroy set and no delay, the finish destroys the object at once, so an empty reference
  // shows that it ran.
  EXPECT_FALSE(w->gameObject());
}

// Preloading runs Init and one refresh without parameters, but no register or after-open step and
// no message. The window counts as loaded, not as open, so the later open still runs the whole
// open sequence, without a second Init.
TEST_F(WindowTest, APreloadedWindowIsLoadedHiddenAndItsFirstOpenRunsTheOpenSequence) {
  auto w = Window(Cfg("Pre"));
  w->PreloadView();
  EXPECT_EQ(steps->Take(), (Strings{"Pre:Init", "Pre:doUpdate"}));
  EXPECT_FALSE(Active(w));
  EXPECT_TRUE(ViewManager::openViewList().empty());
  EXPECT_EQ(ViewManager::allViewList().size(), 1u);
  EXPECT_EQ(Messages(), Strings{});
  w->OpenView({});
  EXPECT_EQ(steps->Take(), (Strings{"Pre:RegisterUpdateHandler", "Pre:doUpdate", "Pre:HandleAfterOpenView"}));
  EXPECT_EQ(Messages(), Strings{"AfterOpen:Pre"});
}

TEST_F(WindowTest, AMissingTemplateIsLoggedAndLeavesTheStacksAsTheyWere) {
  auto base = Window(Cfg("Base"));
  base->OpenView({});
  // Plain auto drops the reference that the accessor returns, so these are snapshots and the
  // comparisons below are real.
  const auto openBefore = ViewManager::openViewList();
  const auto allBefore = ViewManager::allViewList();

  // Only a record is made for this window here, and its load fails. The error has to name the
  // template's path so that the missing resource can be found.
  auto missing = std::make_shared<JournalView>(Cfg("Missing"), steps);
  missing->OpenView({});
  EXPECT_FALSE(missing->gameObject());
  EXPECT_EQ(ViewManager::openViewList(), openBefore);
  EXPECT_EQ(ViewManager::allViewList(), allBefore);
  ASSERT_FALSE(Errors().empty());
  EXPECT_NE(Errors().back().find("Prefab/UI/Missing"), std::string::npos) << Errors().back();
  missing->OpenView({});
  EXPECT_TRUE(missing->isSecondOpen) << "later opens load nothing";
  // A close without an object must not disturb the windows that are open.
  missing->CloseView();
  EXPECT_EQ(ViewManager::openViewList(), openBefore);

  // An unknown native window class: logged, nothing registered.
  CtrlManager::Instance().InitView();
  CtrlManager::Instance().AddView("NoSuchView");
  EXPECT_EQ(Errors().back(), " CreateView Error: NoSuchView");
  EXPECT_FALSE(CtrlManager::Instance().GetView("NoSuchView"));
  EXPECT_EQ(ViewManager::openViewList(), openBefore);
}

// Six windows cover the choices: plain native, static, not remembered, native with NoReOpen, and
// Lua-driven without and with NoReOpen. The stub ViewHelper only records the names it is asked to
// open, so Lua-driven windows do not really reopen in this test.
TEST_F(WindowTest, TheSceneChangeCloseRemembersTheOpenWindowsAndTheRebuildReopensThem) {
  Write("Lobby.lua", R"lua(
function Main() end
reopened = {}
ViewHelper = { OpenView = function(name) table.insert(reopened, name) end }
function CallControl() end
)lua");
  ASSERT_TRUE(Start());
  auto staticCfg = Cfg("Static");
  staticCfg->IsStatic = true;
  auto forgetCfg = Cfg("Forget");
  forgetCfg->rememberWhenSceneChanged = false;
  auto nativeNoReOpen = Cfg("NativeNoReOpen");
  nativeNoReOpen->NoReOpen = true;
  auto luaCfg = Cfg("LuaWin");
  luaCfg->useLua = true;
  auto luaNoReOpen = Cfg("LuaNoReOpen");
  luaNoReOpen->useLua = true;
  luaNoReOpen->NoReOpen = true;
  std::vector<std::shared_ptr<JournalView>> windows;
  for (auto& cfg : {Cfg("Native"), staticCfg, forgetCfg, nativeNoReOpen, luaCfg, luaNoReOpen}) {
    windows.push_back(Window(cfg));
    windows.back()->OpenView({});
  }

  ViewManager::CloseAllWithoutStatic(2);
  EXPECT_TRUE(ViewManager::lastSceneViewTypeList().empty()) << "only scene index 1 remembers";
  EXPECT_EQ(Names(ViewManager::openViewList()), Strings{"Static"});
  // The static window is still open and is only refreshed, keeping its place at the bottom; the
  // others are added above it. This is why it comes first in the remembered order although it was
  // created second.
  for (auto& w : windows) w->OpenView({});
  ViewManager::CloseAllWithoutStatic(1);
  EXPECT_EQ(Names(ViewManager::lastSceneViewTypeList()),
            (Strings{"Static", "Native", "NativeNoReOpen", "LuaWin", "LuaNoReOpen"}));
  EXPECT_EQ(Names(ViewManager::openViewList()), Strings{"Static"});

  ViewManager::RebuildUI();
  EXPECT_TRUE(ViewManager::lastSceneViewTypeList().empty());
  // LuaWin is absent because the stub opens nothing, and LuaNoReOpen because it was not asked for
  // at all.
  EXPECT_EQ(Names(ViewManager::openViewList()), (Strings{"Static", "Native", "NativeNoReOpen"}))
      << "native windows reopen whatever NoReOpen says";
  EXPECT_EQ(Eval("table.concat(reopened, ',')").ToString(), "LuaWin") << "Lua-driven ones through ViewHelper";
}

// The stub dispatcher writes each call as module, function and arguments, so the joined string
// shows both the order of the steps and which of them receive the open parameters.
TEST_F(WindowTest, ALuaDrivenWindowRunsItsStepsInItsControllerAndLuaOpensItByNameThroughThePanelManager) {
  Write("Lobby.lua", R"lua(
function Main() end
calls = {}
function CallControl(module, func, ...)
  local args = { ... }
  for i = 1, #args do args[i] = tostring(args[i]) end
  table.insert(calls, module .. "." .. func .. "(" .. table.concat(args, " ") .. ")")
end
opened = {}
function OpenBag(tag)
  local cfg = OmbrelClient.Framework.WindowCfg()
  cfg.viewName = "BagView"
  cfg.url = "Prefab/UI/BagView"
  cfg.loadBundle = false
  cfg.useLua = true
  cfg.layerType = OmbrelClient.Framework.ViewLayer.MiddleLayer
  local pm = OmbrelScript.LuaHelper.GetPanelManager()
  pm:CreatePanel("BagView", cfg, function(go, params) table.insert(opened, go.name .. ":" .. params[1]) end, { tag })
end
)lua");
  ASSERT_TRUE(Start());
  PanelTemplate("BagView", {0});
  // Both opens happen within one frame. The first runs the open sequence with a; the second finds
  // the window open and causes a single Update with b.
  lua->DoString("OpenBag('a') OpenBag('b')");
  EXPECT_EQ(Eval("table.concat(calls, ';')").ToString(),
            "BagView.Init(a);BagView.RegisterUpdateHandler(a);BagView.Update(a);BagView.HandleAfterOpenView();"
            "BagView.Update(b)")
      << "the second open of the frame refreshes the window";
  EXPECT_EQ(Eval("#opened").ToString(), "0") << "the Lua functions wait for the end of the frame";
  world.RunFrames(1);
  // Each waiting function keeps the parameters of its own open, so a is not overwritten by b.
  EXPECT_EQ(Eval("table.concat(opened, ',')").ToString(), "BagView:a,BagView:b");
  auto view = panelManager->GetPanel("BagView");
  ASSERT_TRUE(view);
  // MiddleLayer is 3, so the layer starts at 300 and the first panel in it gets 300 + 1, whatever
  // its depth of 0 in the template.
  EXPECT_EQ(Depths(view), std::vector<int>{301});

  lua->DoString("calls = {} OmbrelScript.LuaHelper.GetPanelManager():ClosePanel('BagView')");
  // Closing an unknown panel must add nothing to the calls compared below.
  lua->DoString("OmbrelScript.LuaHelper.GetPanelManager():ClosePanel('NoSuchPanel')");
  EXPECT_EQ(Eval("table.concat(calls, ';')").ToString(), "BagView.HandleBeforeCloseView();BagView.CancelUpdateHandler()");
  EXPECT_FALSE(view->gameObject()->activeSelf());
}

// One flag is set by the dispatcher and by the creation function alike, so false at the end rules
// out both.
TEST_F(WindowTest, LuaOpeningAWindowWhoseTemplateIsMissingLogsAndCallsNoLua) {
  Write("Lobby.lua", R"lua(
function Main() end
called = false
function CallControl() called = true end
)lua");
  ASSERT_TRUE(Start());
  const auto before = ViewManager::openViewList();
  lua->DoString(R"lua(
local cfg = OmbrelClient.Framework.WindowCfg()
cfg.viewName = "GhostView"
cfg.url = "Prefab/UI/GhostView"
cfg.loadBundle = false
cfg.useLua = true
OmbrelScript.LuaHelper.GetPanelManager():CreatePanel("GhostView", cfg, function() called = true end, {})
)lua");
  // Creation functions wait for the end of the frame, so the flag means something only after
  // frames have run.
  world.RunFrames(2);
  EXPECT_EQ(Eval("tostring(called)").ToString(), "false");
  EXPECT_EQ(ViewManager::openViewList(), before);
  EXPECT_TRUE(ViewManager::allViewList().empty());
  ASSERT_FALSE(Errors().empty());
  EXPECT_NE(Errors().back().find("GhostView"), std::string::npos);
}

// A native window with hideTop also acts on TopView through Lua: 1 closes it, 3 opens it with that
// number, while 0 and 7 leave it alone.
TEST_F(WindowTest, TheTopWindowActionRunsBeforeTheWindowsOwnRegisterStep) {
  Write("Lobby.lua", R"lua(
function Main() end
top = {}
ViewHelper = {
  OpenView = function(name, n) table.insert(top, "open " .. name .. " " .. tostring(n)) end,
  CloseView = function(name) table.insert(top, "close " .. name) end,
}
)lua");
  ASSERT_TRUE(Start());
  struct Case {
    int hideTop;
    const char* expected;
  };
  const Case cases[] = {{0, ""}, {1, "close TopView"}, {3, "open TopView 3"}, {7, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hideTop);
    lua->DoString("top = {}");
    auto cfg = Cfg("Hider");
    cfg->hideTop = c.hideTop;
    auto w = Window(cfg);
    // This hook runs inside the window's own register step, so it sees the calls made up to then.
    // The same check after the open shows that no further call followed, and still fails if the
    // hook never ran and the action was missing.
    w->onRegister = [&] { EXPECT_EQ(Eval("table.concat(top, ';')").ToString(), c.expected) << "before the own step"; };
    w->OpenView({});
    EXPECT_EQ(Eval("table.concat(top, ';')").ToString(), c.expected);
    // Destroys the object, so that the next row loads its window afresh and runs the whole open
    // sequence.
    w->ForceCloseView();
  }
}

}  // namespace
}  // namespace OmbrelClient::Framework::test
