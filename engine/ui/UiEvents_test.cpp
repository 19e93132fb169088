// Touches injected through the input state reach widgets as press, drag and
// click events through the UI camera.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/scene/Transform.h"
#include "engine/test/World.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"

namespace engine {
namespace {

// Answers the UI messages by journaling "name:Message@frame".
class EventJournal : public Behaviour {
 public:
  static inline std::vector<std::string>* lines = nullptr;
  void Note(const std::string& what) {
    lines->push_back(gameObject()->name() + ":" + what + "@" + std::to_string(FrameLoop::Current()->frameCount()));
  }
  void OnClick() { Note("OnClick"); }
  void OnPress(const Variant& v) { Note(v.as<bool>() ? "OnPress(true)" : "OnPress(false)"); }
  void OnDrag(const Variant& v) {
    Vector2 d = v.as<Vector2>();
    Note("OnDrag(" + std::to_string(static_cast<int>(d.x)) + "," + std::to_string(static_cast<int>(d.y)) + ")");
  }
  static void Register() {
    TypeRegistry::Class<EventJournal, Behaviour>("engine.test.EventJournal")
        .Message("OnClick", &EventJournal::OnClick)
        .Message("OnPress", &EventJournal::OnPress)
        .Message("OnDrag", &EventJournal::OnDrag);
  }
};

// A 1920 x 1080 screen whose centre is the UI origin; widgets are placed in pixels from it.
class UiEventsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EventJournal::Register();
    EventJournal::lines = &lines;
    root = GameObject::Create("UIRoot");
    root->AddComponent<UIPanel>();
    auto cam = GameObject::Create("Camera");
    cam->transform()->SetParent(root->transform(), false);
    cam->AddComponent<UICamera>();
  }
  void TearDown() override { EventJournal::lines = nullptr; }

  // A raycast-target sprite of 100 x 50 at (x, y) from the screen centre.
  Ref<GameObject> Widget(const std::string& name, float x, float y, int depth = 0, Transform* parent = nullptr) {
    auto go = GameObject::Create(name);
    go->transform()->SetParent(parent ? parent : root->transform(), false);
    go->transform()->set_localPosition(Vector3(x, y, 0));
    auto s = go->AddComponent<UISprite>();
    s->SetDimensions(100, 50);
    s->depth = depth;
    s->raycastTarget = true;
    go->AddComponent<EventJournal>();
    return go;
  }
  // A screen point from a point relative to the centre.
  static Vector2 At(float x, float y) { return Vector2(960 + x, 540 + y); }
  int64_t Frame() { return world.loop().frameCount(); }
  std::string F(int64_t frame) { return "@" + std::to_string(frame); }

  test::World world;
  Ref<GameObject> root;
  std::vector<std::string> lines;
};

TEST_F(UiEventsTest, ATapOnAButtonPressesReleasesAndClicksItInTheFramesOfTheTouch) {
  auto go = Widget("OK", 300, -200);
  auto button = go->AddComponent<UIButton>();
  int clicks = 0;
  Ref<UIButton> currentInHandler;
  button->onClick.Add([&] {
    ++clicks;
    currentInHandler = UIButton::current();
  });
  std::vector<std::string> listener;
  UIEventListener::Get(go)->onClick.Add([&](const Ref<GameObject>& g) { listener.push_back(g->name()); });

  Input::InjectTouch(0, TouchPhase::Began, At(330, -190));
  world.RunFrames(1);
  const int64_t down = Frame();
  EXPECT_EQ(UICamera::selectedObject(), go);
  EXPECT_EQ(button->state(), UIButton::State::Pressed);
  Input::InjectTouch(0, TouchPhase::Ended, At(330, -190));
  world.RunFrames(1);
  const int64_t up = Frame();

  EXPECT_EQ(lines, (std::vector<std::string>{"OK:OnPress(true)" + F(down), "OK:OnPress(false)" + F(up), "OK:OnClick" + F(up)}));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(currentInHandler, button);
  EXPECT_FALSE(UIButton::current());
  EXPECT_EQ(listener, std::vector<std::string>{"OK"});
  world.RunFrames(2);
  EXPECT_EQ(clicks, 1) << "an ended touch is gone the frame after";
}

TEST_F(UiEventsTest, OnlyATouchThatComesUpOverTheObjectItWentDownOnClicks) {
  struct Case {
    const char* name;
    Vector2 down, up;
    TouchPhase end;
    std::vector<std::string> expected;  // without frames
  };
  const Case cases[] = {
      {"down and up inside, at the rectangle's edge", At(-50, 25), At(50, -25), TouchPhase::Ended,
       {"A:OnPress(true)", "A:OnDrag(100,-50)", "A:OnPress(false)", "A:OnClick"}},
      {"dragged off before coming up", At(0, 0), At(0, 100), TouchPhase::Ended,
       {"A:OnPress(true)", "A:OnDrag(0,100)", "A:OnPress(false)"}},
      {"down on the other widget, up on this one", At(400, 0), At(0, 0), TouchPhase::Ended,
       {"B:OnPress(true)", "B:OnDrag(-400,0)", "B:OnPress(false)"}},
      {"cancelled", At(0, 0), At(0, 0), TouchPhase::Canceled, {"A:OnPress(true)", "A:OnPress(false)"}},
      {"down beside every widget", At(0, 60), At(0, 60), TouchPhase::Ended, {}},
  };
  auto a = Widget("A", 0, 0);
  auto b = Widget("B", 400, 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    lines.clear();
    Input::InjectTouch(3, TouchPhase::Began, c.down);
    if (c.up.x != c.down.x || c.up.y != c.down.y) Input::InjectTouch(3, TouchPhase::Moved, c.up);
    Input::InjectTouch(3, c.end, c.up);
    world.RunFrames(4);
    std::vector<std::string> got;
    for (auto& l : lines) got.push_back(l.substr(0, l.find('@')));
    EXPECT_EQ(got, c.expected);
  }
}

TEST_F(UiEventsTest, TheTopmostRaycastTargetTakesTheEventByPanelDepthThenWidgetDepth) {
  auto lowPanel = GameObject::Create("LowPanel");
  lowPanel->transform()->SetParent(root->transform(), false);
  lowPanel->AddComponent<UIPanel>()->depth = 1;
  auto highPanel = GameObject::Create("HighPanel");
  highPanel->transform()->SetParent(root->transform(), false);
  highPanel->AddComponent<UIPanel>()->depth = 2;

  Widget("DeepInLowPanel", 0, 0, 50, lowPanel->transform());
  auto inHigh = Widget("InHighPanel", 0, 0, 0, highPanel->transform());
  auto above = Widget("AboveInHighPanel", 0, 0, 5, highPanel->transform());
  EXPECT_EQ(UICamera::Raycast(At(0, 0)), above);

  above->GetComponent<UISprite>()->raycastTarget = false;
  EXPECT_EQ(UICamera::Raycast(At(0, 0)), inHigh) << "a widget that is no raycast target is passed through";
  inHigh->SetActive(false);
  EXPECT_EQ(UICamera::Raycast(At(0, 0))->name(), "DeepInLowPanel") << "an inactive widget is passed through";
  highPanel->transform()->set_localScale(Vector3(2, 2, 1));
  inHigh->SetActive(true);
  EXPECT_EQ(UICamera::Raycast(At(90, 0)), inHigh) << "the rectangle follows the parents' scale";
}

TEST_F(UiEventsTest, TwoFingersPressTheirOwnWidgetsAndEachFingerTakesOneEventPerFrame) {
  Widget("Left", -300, 0);
  Widget("Right", 300, 0);
  Input::InjectTouch(0, TouchPhase::Began, At(-300, 0));
  Input::InjectTouch(1, TouchPhase::Began, At(300, 0));
  Input::InjectTouch(0, TouchPhase::Ended, At(-300, 0));  // the next frame: one event per finger and frame
  world.RunFrames(1);
  const int64_t first = Frame();
  EXPECT_EQ(Input::touchCount(), 2);
  world.RunFrames(1);
  EXPECT_EQ(Input::touchCount(), 2) << "finger 0 ended, finger 1 stays";
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
  EXPECT_TRUE(UICamera::isPressingUI());
  world.RunFrames(1);
  EXPECT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(lines, (std::vector<std::string>{"Left:OnPress(true)" + F(first), "Right:OnPress(true)" + F(first),
                                             "Left:OnPress(false)" + F(first + 1), "Left:OnClick" + F(first + 1)}));
  EXPECT_THROW(Input::GetTouch(1), ArgumentOutOfRangeException);
}

TEST_F(UiEventsTest, ADisabledButtonOrListenerRunsNoHandlerAndATouchOnNothingClearsTheSelection) {
  auto go = Widget("Off", 0, 0);
  auto button = go->AddComponent<UIButton>();
  button->isEnabled = false;
  int clicks = 0;
  button->onClick.Add([&] { ++clicks; });
  auto listener = UIEventListener::Get(go);
  EXPECT_EQ(UIEventListener::Get(go), listener) << "Get adds the listener only once";
  listener->onClick.Add([&](const Ref<GameObject>&) { ++clicks; });
  listener->set_enabled(false);
  Input::InjectTouch(0, TouchPhase::Began, At(0, 0));
  Input::InjectTouch(0, TouchPhase::Ended, At(0, 0));
  world.RunFrames(3);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(UICamera::selectedObject(), go);
  Input::InjectTouch(0, TouchPhase::Began, At(600, 400));
  world.RunFrames(1);
  EXPECT_FALSE(UICamera::selectedObject());
  EXPECT_FALSE(UIEventListener::Get(Ref<GameObject>()));
}

}  // namespace
}  // namespace engine
