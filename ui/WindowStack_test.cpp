// Windows open into their layers with panel depths, render queue and z, hide
// and show back behind full-screen windows, and are closed all at once.
#include <gtest/gtest.h>

#include "engine/scene/TagManager.h"
#include "ui/Window_test.h"

namespace OmbrelClient::Framework::test {
namespace {

using Strings = std::vector<std::string>;

// Depths are reassigned per layer. Distinct template depths are ranked and spaced 3 apart, so only
// their order survives. A window opening into an occupied layer first has the windows already
// there shifted down to the layer's base, then starts one above their highest panel.
TEST_F(WindowTest, WindowsOfALayerStackTheirPanelDepthsAboveEachOtherInOpenOrder) {
  PanelTemplate("A", {0, 5, 5, 10});
  PanelTemplate("B", {0, 2});
  PanelTemplate("Low", {7, 3});
  auto a = Window(Cfg("A", 3));
  auto b = Window(Cfg("B", 3));
  auto low = Window(Cfg("Low", 2));
  auto keep = Window(Cfg("Keep", 0));

  // The distinct depths 0, 5 and 10 become 301, 304 and 307: the template's gaps of 5 shrink to 3,
  // and the two panels at 5 share 304.
  a->OpenView({});
  EXPECT_EQ(Depths(a), (std::vector<int>{301, 304, 304, 307})) << "equal former depths stay equal";
  // The root carries 7 and its child 3, so the child gets 201 and the root 204: ranking goes by
  // depth and not by place in the hierarchy.
  low->OpenView({});
  EXPECT_EQ(Depths(low), (std::vector<int>{204, 201})) << "another layer starts at its own hundred";
  // A moves down by one, from 301 to 300, which leaves its highest panel at 306. B therefore
  // begins at 307, and its gap of 2 widens to 3.
  b->OpenView({});
  EXPECT_EQ(Depths(a), (std::vector<int>{300, 303, 303, 306})) << "the layer is shifted down to 300 first";
  EXPECT_EQ(Depths(b), (std::vector<int>{307, 310}));
  EXPECT_EQ(Depths(low), (std::vector<int>{204, 201}));
  keep->OpenView({});
  EXPECT_EQ(Depths(keep), std::vector<int>{0}) << "layer 0 keeps the template's depths";

  // The open list runs across layers in open order, so Low stands between A and B although its
  // depths are lower than both.
  EXPECT_EQ(Names(ViewManager::openViewList()), (Strings{"A", "Low", "B", "Keep"}));
  EXPECT_EQ(ViewManager::GetOpenViewListString(), R"(["A","Low","B","Keep"])");
  // Keep has the lowest depth but was opened last: the top window is found by open order, not by
  // depth.
  EXPECT_TRUE(ViewManager::CheckTopView("Keep"));

  // Reopening a closed window stacks it again on top, with a new depth.
  a->CloseView();
  EXPECT_EQ(Names(ViewManager::openViewList()), (Strings{"Low", "B", "Keep"}));
  a->OpenView({});
  EXPECT_EQ(Names(ViewManager::openViewList()), (Strings{"Low", "B", "Keep", "A"}));
  // With A gone, B's 307 and 310 drop back to 300 and 303, so the reopened A starts at 304.
  // Without this shift the depths would climb with each reopening.
  EXPECT_EQ(Depths(b), (std::vector<int>{300, 303}));
  EXPECT_EQ(Depths(a), (std::vector<int>{304, 307, 307, 310}));
}

// Two windows of the same queue class share one starting render queue, and the z type alone
// decides how far the window's root is moved along z.
TEST_F(WindowTest, TheRenderQueueClassAndTheZOfAWindowAreFixedPerClass) {
  auto first = Cfg("First", 1);
  first->queueType = static_cast<int>(ViewRenderQueue::TopUIQueue);
  first->zType = static_cast<int>(ViewZType::HighZ);
  auto second = Cfg("Second", 1);
  second->queueType = static_cast<int>(ViewRenderQueue::TopUIQueue);
  auto a = Window(first);
  auto b = Window(second);
  a->OpenView({});
  b->OpenView({});
  for (auto& v : {std::shared_ptr<IView>(a), std::shared_ptr<IView>(b)}) {
    SCOPED_TRACE(v->viewName());
    auto panel = v->gameObject()->GetComponent<engine::UIPanel>();
    EXPECT_EQ(panel->renderQueue, engine::UIPanel::RenderQueue::StartAt);
    // The second window gets 4001 as well, so the value does not grow with the number of open
    // windows.
    EXPECT_EQ(panel->startingRenderQueue, 4001);
  }
  // HighZ moves the window to z -4, while x and y stay at 0.
  EXPECT_EQ(a->transform()->localPosition(), engine::Vector3(0, 0, -4));
  EXPECT_EQ(a->gameObject()->layer(), engine::LayerMask::NameToLayer("Tessel"));
  EXPECT_EQ(a->gameObject()->name(), "First");
  EXPECT_EQ(a->transform()->parent(), windowRoot->transformRef());
}

TEST_F(WindowTest, AFullScreenWindowHidesTheWindowsBelowAndShowsThemBackWhenItCloses) {
  auto staticCfg = Cfg("Static");
  staticCfg->IsStatic = true;
  auto noBackCfg = Cfg("NoBack");
  noBackCfg->showWhenBack = false;
  auto fullCfg = Cfg("Full");
  fullCfg->IsFullUI = true;
  auto base = Window(Cfg("Base"));
  auto stat = Window(staticCfg);
  auto noBack = Window(noBackCfg);
  auto full = Window(fullCfg);
  for (auto& w : {base, stat, noBack}) w->OpenView({});
  // Drops the steps journaled while the first three windows opened, so the next Take holds only
  // what opening Full causes.
  steps->Take();

  full->OpenView({});
  EXPECT_FALSE(Active(base));
  EXPECT_FALSE(Active(noBack));
  EXPECT_TRUE(Active(stat)) << "static windows are never hidden";
  EXPECT_EQ(Names(ViewManager::openViewList()), (Strings{"Base", "Static", "NoBack", "Full"})) << "hidden windows stay open";
  // The string leaves out hidden windows, so it is shorter than openViewList, which still holds
  // all four.
  EXPECT_EQ(ViewManager::GetOpenViewListString(), R"(["Static","Full"])");
  // Full is initialised before anything is hidden. The walk then goes from the top down, NoBack
  // before Base, and Full registers its handlers only after the others have cancelled theirs.
  EXPECT_EQ(steps->Take(), (Strings{"Full:Init", "NoBack:CancelUpdateHandler", "Base:CancelUpdateHandler",
                                    "Full:RegisterUpdateHandler", "Full:doUpdate", "Full:HandleAfterOpenView"}));

  full->CloseView();
  EXPECT_TRUE(Active(base));
  EXPECT_FALSE(Active(noBack)) << "a window without showWhenBack stays hidden";
  // Base is registered and refreshed again without a second Init or HandleAfterOpenView. NoBack
  // has no steps because it stays hidden, and Full has no Destroy because a plain close keeps the
  // window.
  EXPECT_EQ(steps->Take(), (Strings{"Full:HandleBeforeCloseView", "Full:CancelUpdateHandler", "Base:RegisterUpdateHandler",
                                    "Base:doUpdate"}));
}

TEST_F(WindowTest, ClosingAFullScreenWindowShowsBackOnlyDownToTheNextFullScreenWindow) {
  auto full1Cfg = Cfg("Full1");
  full1Cfg->IsFullUI = true;
  auto full2Cfg = Cfg("Full2");
  full2Cfg->IsFullUI = true;
  auto bottom = Window(Cfg("Bottom"));
  auto full1 = Window(full1Cfg);
  auto middle = Window(Cfg("Middle"));
  auto full2 = Window(full2Cfg);
  for (auto& w : {bottom, full1, middle, full2}) w->OpenView({});
  EXPECT_EQ(ViewManager::GetOpenViewListString(), R"(["Full2"])") << "every window below is hidden, past Full1 too";

  // Showing back goes down through Middle to Full1 and stops there, since Full1 still covers
  // Bottom.
  full2->CloseView();
  EXPECT_EQ(ViewManager::GetOpenViewListString(), R"(["Full1","Middle"])");
  EXPECT_FALSE(Active(bottom));
  // Bottom returns only now. Middle was opened above Full1 and is already visible, so it is
  // unaffected.
  full1->CloseView();
  EXPECT_EQ(ViewManager::GetOpenViewListString(), R"(["Bottom","Middle"])");
}

TEST_F(WindowTest, APopUpTellsTheOpenWindowsWhenItOpensAndCloses) {
  auto popCfg = Cfg("Pop");
  popCfg->IsPop = true;
  auto a = Window(Cfg("A"));
  auto b = Window(Cfg("B"));
  auto pop = Window(popCfg);
  a->OpenView({});
  b->OpenView({});
  // Runs a frame and discards what was posted while A and B opened, so the next call returns only
  // the messages of the pop-up.
  Messages();
  pop->OpenView({});
  // The windows below are told from the top down, B before A, and the pop-up's own notice comes
  // last. Closing keeps the same order with GuideOpen.
  EXPECT_EQ(Messages(), (Strings{"GuideClose:B", "GuideClose:A", "AfterOpen:Pop"}));
  // The question is whether a pop-up lies above the named window: Pop is above A, but nothing is
  // above Pop itself.
  EXPECT_TRUE(ViewManager::HasPopView("A"));
  EXPECT_FALSE(ViewManager::HasPopView("Pop"));
  EXPECT_TRUE(ViewManager::HasPopView("NotOpen")) << "a name that is not open counts the whole list";
  pop->CloseView();
  EXPECT_EQ(Messages(), (Strings{"GuideOpen:B", "GuideOpen:A", "AfterClose:Pop"}));
}

TEST_F(WindowTest, CloseAllForceClosesEveryWindowWhileTheListShrinksUnderTheWalk) {
  // "Closer"'s close force-closes "Three" and closes "Four", so the list
  // shrinks by two below the walk's position at its top; the full-screen
  // window shows the windows below it back while they are being closed.
  auto fullCfg = Cfg("Full");
  fullCfg->IsFullUI = true;
  auto one = Window(Cfg("One"));
  auto two = Window(Cfg("Two"));
  auto full = Window(fullCfg);
  auto three = Window(Cfg("Three"));
  auto four = Window(Cfg("Four"));
  auto closer = Window(Cfg("Closer"));
  for (auto& w : {one, two, full, three, four, closer}) w->OpenView({});
  // The flag limits the nested closes to the first cancel step, so a repeated one would not close
  // Three and Four again.
  bool once = false;
  closer->onCancel = [&] {
    if (once) return;
    once = true;
    four->CloseView();
    three->ForceCloseView();
  };
  // The order of destruction checked below depends on this order, so the test stops here if it
  // differs.
  ASSERT_EQ(Names(ViewManager::allViewList()), (Strings{"One", "Two", "Full", "Three", "Four", "Closer"}));
  steps->Take();

  ViewManager::CloseAll();
  EXPECT_TRUE(ViewManager::allViewList().empty());
  EXPECT_TRUE(ViewManager::openViewList().empty());
  // The test's own pointers keep the views alive after the manager's lists let go of them, so
  // their state can still be read.
  for (auto& w : {one, two, full, three, four, closer}) {
    SCOPED_TRACE(w->viewName());
    EXPECT_FALSE(w->gameObject());
    EXPECT_FALSE(w->isInit);
  }
  Strings destroyed;
  for (auto& line : steps->Take())
    if (line.ends_with(":Destroy")) destroyed.push_back(line);
  // Three is force-closed inside Closer's cancel step and so is destroyed before Closer itself.
  // Four was only closed there, so its Destroy follows later, and the rest go from top to bottom.
  EXPECT_EQ(destroyed, (Strings{"Three:Destroy", "Closer:Destroy", "Four:Destroy", "Full:Destroy", "Two:Destroy",
                                "One:Destroy"}));
  EXPECT_EQ(windowRoot->transform()->childCount(), 0);
}

TEST_F(WindowTest, TheTopWindowSkipsStaticGuideAndMaskWindowsAndTheRefreshWalksBottomToTop) {
  auto staticCfg = Cfg("Hud");
  staticCfg->IsStatic = true;
  std::vector<std::shared_ptr<JournalView>> windows;
  // GuideView and MaskView use the same default settings as Bag and Shop, so only their names can
  // make the top search pass over them. Hud is passed over for its IsStatic flag.
  for (auto& cfg : {Cfg("Bag"), Cfg("Shop"), staticCfg, Cfg("GuideView"), Cfg("MaskView")}) {
    windows.push_back(Window(cfg));
    windows.back()->OpenView({});
  }
  // Stops the test when there is no top window, because the next line dereferences it.
  ASSERT_TRUE(ViewManager::topView());
  EXPECT_EQ(ViewManager::topView()->viewName(), "Shop");
  EXPECT_TRUE(ViewManager::CheckTopView("Shop"));
  EXPECT_FALSE(ViewManager::CheckTopView("MaskView"));
  EXPECT_TRUE(ViewManager::CheckOpenView("Bag"));
  windows[0]->gameObject()->SetActive(false);
  EXPECT_FALSE(ViewManager::CheckOpenView("Bag")) << "an open window whose object is inactive";
  EXPECT_FALSE(ViewManager::CheckOpenView("Nothing"));

  // A refresh that closes the window below it: the walk steps back and still
  // refreshes every window that stays open, once.
  windows[1]->onUpdate = [&] { windows[0]->CloseView(); };
  steps->Take();
  // Shop sits at index 1 when its refresh closes Bag at index 0, which moves Hud from 2 to 1. A
  // walk that simply went on to index 2 would miss Hud.
  ViewManager::Update();
  Strings refreshed;
  for (auto& line : steps->Take())
    if (line.ends_with(":doUpdate")) refreshed.push_back(line);
  // Bag is refreshed although its object is inactive, because it is still in the open list and
  // comes before Shop, whose refresh closes it.
  EXPECT_EQ(refreshed, (Strings{"Bag:doUpdate", "Shop:doUpdate", "Hud:doUpdate", "GuideView:doUpdate", "MaskView:doUpdate"}));
  ViewManager::CloseAll();
  EXPECT_FALSE(ViewManager::topView());
  EXPECT_EQ(ViewManager::GetOpenViewListString(), "[]");
}

}  // namespace
}  // namespace OmbrelClient::Framework::test
