// The window facades Lua sees: Lua windows opened and closed by name through
// "ViewHelper", the native window stack's operations, and the entries that
// show nothing.
#include <gtest/gtest.h>

#include "lua_api/CViewManager.h"
#include "lua_host/ErrorMessages.h"
#include "ui/ViewManager.h"
#include "ui/Window_test.h"

namespace OmbrelClient::Framework::test {
namespace {

using Strings = std::vector<std::string>;

// Lobby.lua stands in for the real lobby script and puts a recorder where ViewHelper would be, so
// the tests see exactly what the native facade passes to Lua. An entry reads
// kind(arguments)#count: opening BagView with 3 and "tab" gives "Open(BagView,3,tab)#3". The count
// comes from select("#"), so a trailing nil would be counted too and show up as the text nil.
class ViewFacadesTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    Write("Lobby.lua", R"lua(
function Main() end
calls = {}
local function record(kind, ...)
  local args = { ... }
  for i = 1, select("#", ...) do args[i] = tostring(args[i]) end
  table.insert(calls, kind .. "(" .. table.concat(args, ",") .. ")#" .. select("#", ...))
end
ViewHelper = {
  OpenView = function(...) record("Open", ...) end,
  CloseView = function(...) record("Close", ...) end,
}
function CallControl() end
)lua");
    ASSERT_TRUE(Start());
  }
  // Returns the journal and then starts a new one, so each expectation covers only the calls since
  // the previous one. The reset is wrapped in a function that is called at once because an
  // assignment is no Lua expression.
  std::string Calls() {
    std::string text = Eval("table.concat(calls, ' ')").ToString();
    Eval("(function() calls = {} end)()");
    return text;
  }
};

TEST_F(ViewFacadesTest, LuaViewsOpenWithTheNameFollowedByTheParametersAndCloseByName) {
  CViewHelper::OpenLuaView("HurtView", {});
  CViewHelper::OpenLuaView("BagView", {engine::Variant(3.0), engine::Variant("tab")});
  CViewHelper::CloseLuaView("HurtView");
  EXPECT_EQ(Calls(), "Open(HurtView)#1 Open(BagView,3,tab)#3 Close(HurtView)#1");

  // The same from Lua through the bound facade.
  Eval("(function() OmbrelScript.CViewHelper.OpenLuaView('ShopView', {1, 'x'}) "
       "OmbrelScript.CViewHelper.OpenLuaView('HurtView', {}) "
       "OmbrelScript.CViewHelper.CloseLuaView('ShopView') "
       "OmbrelScript.CViewHelper.OpenInfoView('missing row', '确定') end)()");
  // Three entries for four calls: OpenInfoView left none. The Lua table {1, 'x'} arrives as
  // separate arguments after the name, and an empty table adds none, hence #3 and #1.
  EXPECT_EQ(Calls(), "Open(ShopView,1,x)#3 Open(HurtView)#1 Close(ShopView)#1");
}

TEST_F(ViewFacadesTest, TheEntriesThatShowNothingReturnAtOnce) {
  CViewHelper::OpenInfoView(engine::Variant("no monster pack 7"), "确定");
  CErrorMessageHelper::OpenErrorMessageView(CErrorMessageDefine::Error_InvalidHigheffID, {engine::Variant("3999")});
  CPopupManager::PopupViewFinish();
  EXPECT_EQ(Calls(), "");
  // The native stack is checked besides the Lua journal, since a window could be opened through
  // either.
  EXPECT_TRUE(ViewManager::openViewList().empty());
}

TEST_F(ViewFacadesTest, LuaReadsAndClosesTheWindowStackAndARestartForgetsTheRememberedWindows) {
  auto bag = Window(Cfg("Bag"));
  auto shop = Window(Cfg("Shop"));
  bag->OpenView({});
  shop->OpenView({});
  EXPECT_EQ(Eval("OmbrelScript.CViewManager.GetOpenViewList()").ToString(), R"(["Bag","Shop"])");
  EXPECT_FALSE(Eval("OmbrelScript.CViewManager.HasPopView('Bag')").as<bool>());

  Eval("(function() OmbrelScript.CViewManager.CloseAllWithoutStatic(1) end)()");
  // Closing this way remembers the two windows it closed, which is what RebuildUI later reopens
  // from.
  EXPECT_EQ(ViewManager::lastSceneViewTypeList().size(), 2u);
  EXPECT_TRUE(ViewManager::openViewList().empty());

  Eval("(function() OmbrelScript.CViewManager.CloseAllWhenRestart() end)()");
  // The restart variant empties that memory, so the RebuildUI below has nothing to work on.
  EXPECT_TRUE(ViewManager::lastSceneViewTypeList().empty());
  Eval("(function() OmbrelScript.CViewManager.RebuildUI() end)()");
  EXPECT_TRUE(ViewManager::openViewList().empty()) << "nothing was left to reopen";

  // Without the restart, the remembered windows come back.
  bag->OpenView({});
  OmbrelScript::CViewManager::CloseAllWithoutStatic(1);
  OmbrelScript::CViewManager::RebuildUI();
  // Only Bag returns: Shop was not opened again after the restart cleared the memory.
  EXPECT_EQ(OmbrelScript::CViewManager::GetOpenViewList(), R"(["Bag"])");
  OmbrelScript::CViewManager::CloseAll();
  EXPECT_EQ(OmbrelScript::CViewManager::GetOpenViewList(), "[]");
}

}  // namespace
}  // namespace OmbrelClient::Framework::test
