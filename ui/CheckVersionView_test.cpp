// The update screen on its shipped template: each message's display change,
// its pop-ups and their buttons, and the bar animation, frame by frame.
#include <gtest/gtest.h>

#include "core/bus/GameMessageManager.h"
#include "core/bus/GameMessageType.h"
#include "core/settings/GlobalVariables.h"
#include "engine/platform/Application.h"
#include "ui/CheckVersionView.h"
#include "ui/CtrlManager.h"
#include "ui/PopView.h"
#include "ui/UICheckVersionView.h"
#include "ui/UIPopView.h"
#include "ui/Window_test.h"

namespace OmbrelClient::Framework::test {
namespace {

using OmbrelClient::Message::GameMessageManager;
using OmbrelClient::Message::GameMessageType;
using engine::Variant;
using engine::VariantArray;

// Opens the real window through the registry for each test and talks to it over the bus, so
// subscription, delivery and display are tested together.
class CheckVersionViewTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // The path below Resources is the url in the window's configuration, so the template must be
    // in place before OpenView.
    std::filesystem::copy_file(engine::test::World::ContentDir() + "/Resources/Prefab/UI/CheckVersionView.prefab.json",
                               resources + "/Prefab/UI/CheckVersionView.prefab.json");
    // InitView creates the window object through its registered factory; Instance() is read only
    // after that.
    CtrlManager::Instance().InitView();
    screen = CheckVersionView::Instance();
    ASSERT_TRUE(screen) << "the registry made the screen";
    screen->OpenView({});
    ASSERT_TRUE(screen->IsOpen());
    w = screen->gameObject()->GetComponent<UICheckVersionView>();
    // The tests dereference these widgets without checks, so a template that lacks one has to stop
    // the test here.
    ASSERT_TRUE(w && w->layer2_Tips_Label && w->layer2_Progress && w->layer2_Progress_Label && w->layer2_Count_Label);
  }
  // Sends the message on the bus and runs the frame that delivers it.
  void Send(int32_t id, Variant param = {}) {
    // SendMsg only queues the message. Without the frame that follows, the checks would still see
    // the old display.
    GameMessageManager::SendMsg(id, std::move(param));
    world.RunFrames(1);
  }
  std::string Tip() { return w->layer2_Tips_Label->text; }
  // The pop-up's message after its title colour.
  std::string PopMessage() {
    // No pop-up, or a closed one, reads as an empty message, so a comparison with an expected text
    // fails instead of dereferencing null.
    auto pop = PopView::Instance();
    if (!pop || !pop->IsOpen()) return "";
    std::string text = pop->gameObject()->GetComponent<UIPopView>()->popView_ShuoMingLabel->text;
    const std::string colour = PopView::TitleColorCode();
    // rfind with position 0 can match only at the start, which makes it a prefix test. A missing
    // colour is returned as a readable text that no expected message equals.
    if (text.rfind(colour, 0) != 0) return "no title colour: " + text;
    while (text.rfind(colour, 0) == 0) text.erase(0, colour.size());
    return text;
  }
  bool Active(const engine::Ref<engine::GameObject>& o) { return o->activeSelf(); }

  std::shared_ptr<CheckVersionView> screen;
  engine::Ref<UICheckVersionView> w;
};

// The cases sit on both sides of the 1000 KB switch. 1000 * 1024 bytes is the first size in
// megabytes, 1000 / 1024 = 0.98; one byte less is 999.999 KB, which rounds to 1000.00 but keeps
// the smaller unit.
TEST_F(CheckVersionViewTest, TheDownloadQuestionGivesTheSizeInKilobytesOrMegabytes) {
  struct Case {
    int64_t bytes;
    const char* size;
  } cases[] = {{500 * 1024, "500.00KB"}, {1024 * 1024, "1.00MB"}, {1000 * 1024, "0.98MB"}, {1000 * 1024 - 1, "1000.00KB"}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.size);
    Send(GameMessageType::RequestDownload, Variant(VariantArray{Variant(c.bytes), Variant(int32_t{3})}));
    EXPECT_EQ(PopMessage(), std::string("本次需要下载") + c.size + "数据,是否继续？");
    EXPECT_FALSE(PopView::Instance()->winCfg()->useLua) << "the native pop-up";
    EXPECT_TRUE(Active(w->Layer1));
    // Closed after each case, so the next message has to open the pop-up again and its text cannot
    // be a leftover.
    PopView::Instance()->CloseView();
  }
}

// Follows the confirmation round: the button closes the pop-up at once, while StartDownload
// arrives with the next frame, both at this extra listener and at the screen.
TEST_F(CheckVersionViewTest, ConfirmingTheDownloadClosesThePopUpAndSendsStartDownload) {
  int starts = 0;
  // The listener captures a local by reference, so it is kept in a variable and removed before the
  // test ends.
  auto count = Message::MobaMessageFunc([&](const std::shared_ptr<Message::MobaMessage>&) { ++starts; });
  GameMessageManager::AddListener(GameMessageType::StartDownload, count);
  Send(GameMessageType::RequestDownload, Variant(VariantArray{Variant(int64_t{2048}), Variant(int32_t{2})}));
  auto pop = PopView::Instance();
  ASSERT_TRUE(pop->IsOpen());
  pop->OnClickRightButton();  // "确定更新"
  EXPECT_FALSE(pop->IsOpen());
  world.RunFrames(1);
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(Tip(), "正在下载资源...") << "the screen hears its own StartDownload";
  EXPECT_TRUE(Active(w->Layer2));
  GameMessageManager::RemoveListener(GameMessageType::StartDownload, count);
}

// Plays a download of five files in the order the counter expects: a progress message for the
// current file, then UpdateDownloadProgress when it is done.
TEST_F(CheckVersionViewTest, TheTipCountsTheFilesAndShowsTheSpeed) {
  Send(GameMessageType::RequestDownload, Variant(VariantArray{Variant(int64_t{5000}), Variant(int32_t{5})}));
  PopView::Instance()->CloseView();
  Send(GameMessageType::StartDownload);
  std::vector<std::string> tips;
  for (int file = 0; file < 5; ++file) {
    Send(GameMessageType::UpdateDownload, Variant(VariantArray{Variant(50.0f), Variant(12.5f)}));
    tips.push_back(Tip());
    EXPECT_EQ(w->currentProgress, 50.0f);
    // The screen ignores this parameter; only the arrival of the message advances the count.
    Send(GameMessageType::UpdateDownloadProgress, Variant(static_cast<float>(file) / 5.0f));
  }
  EXPECT_EQ(tips, (std::vector<std::string>{"正在下载:12.50 kb/s (1/5)", "正在下载:12.50 kb/s (2/5)",
                                            "正在下载:12.50 kb/s (3/5)", "正在下载:12.50 kb/s (4/5)",
                                            "正在下载:12.50 kb/s (5/5)"}));
  // Starts at 1 and goes up once for each of the five files.
  EXPECT_EQ(screen->cur_Num, 6);
  Send(GameMessageType::DownloadFinished);
  EXPECT_EQ(Tip(), "下载完成!");
  // The finish message sets the target alone, so currentProgress is not checked here.
  EXPECT_EQ(w->targetProgress, 100.0f);

  // An empty array is still an array, so this exercises the size check and not the kind check.
  Send(GameMessageType::UpdateDownload, Variant(VariantArray{}));
  EXPECT_EQ(Tip(), "正在下载:0.00 kb/s (6/5)") << "missing elements read as 0";
  EXPECT_EQ(w->currentProgress, 0.0f);
}

// Runs both buttons for each failure. The right one is pressed first because it leaves the pop-up
// open, so the left one can be tried on the same pop-up.
TEST_F(CheckVersionViewTest, FailuresOfferToQuitOrToRestartTheClient) {
  struct Case {
    int32_t id;
    const char* tip;
    const char* message;
    const char* right;
  } cases[] = {
      {GameMessageType::UpdateError, "检查更新失败，请检查网络", "检查更新失败", "重试"},
      {GameMessageType::DownloadError, "资源下载失败， 请检查网络", "资源下载失败， 请检查网络", "确定"},
      {GameMessageType::NetworkError, "网络连接失败", "网络连接失败", "重试"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.tip);
    int restarts = 0;
    auto count = Message::MobaMessageFunc([&](const std::shared_ptr<Message::MobaMessage>&) { ++restarts; });
    GameMessageManager::AddListener(GameMessageType::Game_Restart, count);
    // Game initialisation turns Layer2 on first; otherwise the check that the failure hides it
    // could pass without the failure doing anything.
    Send(GameMessageType::StartGameInit);
    Send(c.id);
    EXPECT_EQ(Tip(), c.tip);
    EXPECT_TRUE(Active(w->Layer1));
    EXPECT_FALSE(Active(w->Layer2));
    EXPECT_EQ(PopMessage(), c.message);
    auto pop = PopView::Instance();
    auto widgets = pop->gameObject()->GetComponent<UIPopView>();
    EXPECT_EQ(widgets->popView_OneLabel->text, "取消");
    EXPECT_EQ(widgets->popView_TwoLabel->text, c.right);
    pop->OnClickRightButton();
    // Game_Restart also travels over the bus and is counted only once a frame has run.
    world.RunFrames(1);
    EXPECT_EQ(restarts, 1);
    EXPECT_TRUE(pop->IsOpen()) << "the restart closes everything itself";
    EXPECT_FALSE(engine::Application::isQuitRequested());
    // Raised on purpose, so that finding it false afterwards proves the button lowered it.
    GlobalVariables::isExit() = true;
    pop->OnClickLeftButton();  // "取消"
    EXPECT_TRUE(engine::Application::isQuitRequested());
    EXPECT_FALSE(GlobalVariables::isExit());
    EXPECT_FALSE(pop->IsOpen());
    // The quit request outlives the loop pass; left set, it would fail the next case's check that
    // no quit is requested.
    engine::Application::ClearQuitRequest();
    GameMessageManager::RemoveListener(GameMessageType::Game_Restart, count);
  }
}

TEST_F(CheckVersionViewTest, TheStartAndEndTipsAndTheBarAnimation) {
  Send(GameMessageType::StartCheckVersion);
  EXPECT_EQ(Tip(), "正在检查更新...");
  Send(GameMessageType::CheckVersionFinished);
  EXPECT_EQ(Tip(), "检查更新完成!");

  // Game initialisation: the bar climbs to 100 in 100 frames, then stops.
  Send(GameMessageType::StartGameInit);
  EXPECT_EQ(Tip(), "加载不消耗流量");
  EXPECT_TRUE(Active(w->Layer1) && Active(w->Layer2));
  // Starts at 1 because Send has already run one frame of the animation.
  int frames = 1;
  // The limit of 200 makes an animation that never ends fail the checks below instead of hanging
  // the test.
  while (w->running && frames < 200) {
    world.RunFrames(1);
    ++frames;
  }
  // A step of 0.01 needs about 100 frames to fill the bar; the margin of 2 allows for the starting
  // frame and float rounding.
  EXPECT_NEAR(frames, 101, 2);
  EXPECT_EQ(w->currentProgress, 100.0f);
  EXPECT_FLOAT_EQ(w->layer2_Progress->value(), 1.0f);
  EXPECT_EQ(w->layer2_Progress_Label->text, "100.00%");
  Send(GameMessageType::GameInitFinished);
  EXPECT_EQ(Tip(), "加载完毕!");

  // A new animation replaces a running one; the old finish callback is not called.
  int oldFinished = 0, newFinished = 0;
  w->StartLoadingAni(100.0f, 0.5f, [&] { ++oldFinished; });
  // One frame lets the first animation get under way without finishing, so the second call really
  // replaces a running one.
  world.RunFrames(1);
  w->StartLoadingAni(100.0f, 0.5f, [&] { ++newFinished; });
  world.RunFrames(5);
  EXPECT_EQ(oldFinished, 0);
  EXPECT_EQ(newFinished, 1);

  // Values above 100 are shown as 100.
  w->SetProgressText(130.0f);
  EXPECT_EQ(w->layer2_Progress_Label->text, "100.00%");
  // The percentage and count labels take turns: the count is hidden while a percentage is shown,
  // and SetCountText below swaps them.
  EXPECT_FALSE(w->layer2_Count_Label->gameObject()->activeSelf());
  w->SetCountProgress(1, 4);
  // 1 of 4 puts the bar at 0.25.
  EXPECT_FLOAT_EQ(w->layer2_Progress->value(), 0.25f);
  w->SetCountText(1, 4);
  EXPECT_EQ(w->layer2_Count_Label->text, "1/4");
  EXPECT_FALSE(w->layer2_Progress_Label->gameObject()->activeSelf());
}

TEST_F(CheckVersionViewTest, AClosedScreenNoLongerFollowsTheMessages) {
  // Sent while the screen is open, so the bus is known to work before the closed state is tested.
  Send(GameMessageType::StartCheckVersion);
  screen->CloseView();
  EXPECT_FALSE(screen->IsOpen());
  Send(GameMessageType::UpdateError);
  // UpdateError would open a pop-up if the screen still listened. Instance() may be null, as no
  // pop-up was needed in this test.
  EXPECT_FALSE(PopView::Instance() && PopView::Instance()->IsOpen()) << "no listener is left";
}

}  // namespace
}  // namespace OmbrelClient::Framework::test
