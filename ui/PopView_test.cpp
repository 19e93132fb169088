// The native pop-up window: its forms, its buttons reached by injected taps,
// and the registry it is found in.
#include "ui/PopView.h"

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "ui/CtrlManager.h"
#include "ui/UIPopView.h"
#include "ui/Window_test.h"

namespace OmbrelClient::Framework::test {
namespace {

using Strings = std::vector<std::string>;

// Holds the pop-up that the registry made and drives it by touches at the template's button
// positions, so a test reaches a button as a finger would rather than by calling its click method.
class PopViewTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // InitView has to come before Instance, which the assertion expects to be filled by then.
    CtrlManager::Instance().InitView();
    pop = BaseView<PopView>::Instance();
    ASSERT_TRUE(pop) << "the registry made the pop-up";
  }
  // Taps the screen at a point given from the centre of the 1920 x 1080 screen.
  void Tap(float x, float y) {
    // The left button at (-160, -130) is touched at screen point (800, 410). Both phases are
    // injected before the frames run.
    engine::Input::InjectTouch(0, engine::TouchPhase::Began, engine::Vector2(960 + x, 540 + y));
    engine::Input::InjectTouch(0, engine::TouchPhase::Ended, engine::Vector2(960 + x, 540 + y));
    world.RunFrames(2);
  }
  // Looked up through the current object, because a close destroys it and the next show brings
  // another component.
  engine::Ref<UIPopView> Widgets() { return pop->gameObject()->GetComponent<UIPopView>(); }
  static bool Shown(const engine::Ref<engine::UIButton>& b) { return b->gameObject()->activeSelf(); }
  // Button positions in the template.
  static constexpr float kCenter = 0, kLeft = -160, kRight = 160, kButtonsY = -130;

  std::shared_ptr<PopView> pop;
};

TEST_F(PopViewTest, TheOneButtonFormRunsItsCallbackOnATapAndStaysOpenUntilTheCallbackCloses) {
  int taps = 0;
  // Closes on the second tap, so the first one shows that running a callback leaves the pop-up
  // open.
  pop->ShowOneButton("Update?", "OK", [&] {
    if (++taps == 2) pop->CloseView();
  });
  ASSERT_TRUE(pop->IsOpen());
  auto w = Widgets();
  EXPECT_TRUE(Shown(w->popView_CenterButton));
  EXPECT_FALSE(Shown(w->popView_LeftButton));
  EXPECT_FALSE(Shown(w->popView_RightButton));
  EXPECT_EQ(w->popView_ThreeLabel->text, "OK");
  EXPECT_TRUE(w->popView_ShuoMingLabel->text.starts_with(PopView::TitleColorCode()));
  EXPECT_TRUE(w->popView_ShuoMingLabel->text.ends_with("Update?"));
  // 86, 57 and 27 are 56, 39 and 1B in hexadecimal; the alpha is left out.
  EXPECT_EQ(PopView::TitleColorCode(), "[56391B]");

  Tap(kCenter, kButtonsY);
  EXPECT_EQ(taps, 1);
  EXPECT_TRUE(pop->IsOpen()) << "a button with a callback does not close the pop-up";
  Tap(kCenter, kButtonsY);
  EXPECT_EQ(taps, 2);
  EXPECT_FALSE(pop->gameObject()) << "closed by the callback, and destroyed on close";
  // The same spot is tapped once more: with the window gone, the count has to stay at 2.
  Tap(kCenter, kButtonsY);
  EXPECT_EQ(taps, 2);
}

TEST_F(PopViewTest, AButtonWithoutACallbackClosesThePopUp) {
  int left = 0;
  pop->ShowTwoButton("Download?", "Cancel", "Go", [&] { ++left; }, nullptr);
  auto w = Widgets();
  EXPECT_TRUE(Shown(w->popView_LeftButton));
  EXPECT_TRUE(Shown(w->popView_RightButton));
  EXPECT_FALSE(Shown(w->popView_CenterButton));
  EXPECT_EQ((Strings{w->popView_OneLabel->text, w->popView_TwoLabel->text}), (Strings{"Cancel", "Go"}));
  Tap(kLeft, kButtonsY);
  EXPECT_EQ(left, 1);
  EXPECT_TRUE(pop->IsOpen());
  Tap(kRight, kButtonsY);
  EXPECT_FALSE(pop->gameObject());
  EXPECT_EQ(left, 1);

  // The one-button form uses the left callback, so this also shows that the counting one from
  // before was replaced by an empty one.
  pop->ShowOneButton("Again", "OK", nullptr);
  ASSERT_TRUE(pop->IsOpen()) << "loaded again at the next show";
  Tap(kCenter, kButtonsY);
  EXPECT_FALSE(pop->gameObject());
}

TEST_F(PopViewTest, OpeningAboveOtherWindowsSendsTheGuideMessagesAndAnOddParameterCountChangesNothing) {
  auto below = Window(Cfg("Below"));
  below->OpenView({});
  // Takes the messages of the first window's opening out of the way, so the lists below hold what
  // the pop-up causes.
  Messages();
  pop->OpenView({engine::Variant("only"), engine::Variant("two")});
  auto w = Widgets();
  EXPECT_EQ(w->popView_ThreeLabel->text, "确定") << "the template's texts stay";
  EXPECT_TRUE(w->popView_ShuoMingLabel->text.empty());
  EXPECT_EQ(Depths(pop)[0], 501) << "top layer";
  EXPECT_EQ(pop->transform()->localPosition().z, -5);
  EXPECT_EQ(Messages(), (Strings{"GuideClose:Below", "AfterOpen:PopView"}));
  pop->CloseView();
  EXPECT_EQ(Messages(), (Strings{"GuideOpen:Below", "AfterClose:PopView"}));
}

}  // namespace
}  // namespace OmbrelClient::Framework::test
