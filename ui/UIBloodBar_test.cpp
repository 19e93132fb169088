// The unit's health bar: the front bar follows the hit points at once, the
// trailing bar waits 0.3 s and then falls one step per fixed step; repeated
// hits, the 0.5 s poll, a zero maximum, registration with the unit, the
// playing-state switch of the visual root and the placement over the unit.
#include "ui/UIBloodBar.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "battle/GameManager.h"
#include "config_data/AttrType.h"
#include "core/bus/BattleMessageManager.h"
#include "core/bus/BattleMessageType.h"
#include "core/bus/MobaMessageManager.h"
#include "core/tasks/TaskManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "ui/Gray.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UISprite.h"
#include "testsupport/ClientWorld.h"
#include "units/DataManager.h"
#include "units/Entity.h"

namespace OmbrelClient::Framework {
namespace {

using Character::AttrType;
using Character::DataPoolType;
using engine::Ref;

// Records every width the trailing bar shows, once per change, at fixed steps.
class SlideProbe : public engine::Behaviour {
 public:
  Ref<engine::UISprite> sprite;
  std::vector<int32_t> widths;
  void FixedUpdate() override {
    if (sprite && (widths.empty() || widths.back() != sprite->width)) widths.push_back(sprite->width);
  }
};

class UIBloodBarTest : public ::testing::Test {
 protected:
  UIBloodBarTest() {
    engine::GameObject::Create("GlobalObject")->AddComponent<Message::MobaMessageManager>();
    engine::GameObject::Create("TaskManager")->AddComponent<Tasks::TaskManager>();
  }

  Ref<Character::Entity> Unit(float hp, float max, const std::string& tag = "Hero") {
    auto unit = engine::GameObject::Create("unit")->AddComponent<Character::Entity>();
    unit->set_tag(tag);
    unit->data = std::make_shared<Character::DataManager>();
    std::map<int32_t, float> pool{{static_cast<int32_t>(AttrType::Hp), hp},
                                  {static_cast<int32_t>(AttrType::HpMax), max}};
    unit->data->InitDataPool(&pool);
    unit->set_isLive(true);
    return unit;
  }
  static void SetHp(const Ref<Character::Entity>& unit, float hp) {
    unit->data->SetProperty(DataPoolType::CurrentData, static_cast<int32_t>(AttrType::Hp), hp);
  }
  // A bar as the template makes it: a visual root and two 128-wide sprites,
  // woken with the sprites in place.
  Ref<UIBloodBar> Bar() {
    auto go = engine::GameObject::Create("HudBar");
    go->SetActive(false);
    auto node = engine::GameObject::Create("node");
    node->transform()->SetParent(go->transform());
    auto sprite = [&](const char* name) {
      auto s = engine::GameObject::Create(name)->AddComponent<engine::UISprite>();
      s->transform()->SetParent(node->transform());
      s->width = 128;
      return s;
    };
    auto bar = go->AddComponent<UIBloodBar>();
    bar->node = node;
    bar->mfrontBloodSprite = sprite("front");
    bar->mslideBloodSprite = sprite("slide");
    probe = go->AddComponent<SlideProbe>();
    probe->sprite = bar->mslideBloodSprite;
    go->SetActive(true);
    return bar;
  }
  int32_t front(const Ref<UIBloodBar>& bar) { return bar->mfrontBloodSprite->width; }
  int32_t slide(const Ref<UIBloodBar>& bar) { return bar->mslideBloodSprite->width; }
  void RunSeconds(double s) { world.RunFrames(static_cast<int>(s * 30 + 0.5)); }

  test::ClientWorld world;
  Ref<SlideProbe> probe;
};

// 1000 -> 400: the front bar is 40 % at once; 0.3 s later the trailing bar
// falls 100 hit points per fixed step (the floor of 100, as 1000 x 0.005 is
// 5) and ends on the front bar.
TEST_F(UIBloodBarTest, TrailingBarWaitsThenFallsByOneStepPerFixedStep) {
  auto unit = Unit(1000, 1000);
  auto bar = Bar();
  EXPECT_FLOAT_EQ(bar->moriginWidth, 128) << "taken from the front sprite when it wakes";
  bar->SetTargetUnit(unit);
  world.RunFrames(1);
  SetHp(unit, 400);
  unit->BeInjured();
  EXPECT_EQ(front(bar), 51) << "128 x 400 / 1000, truncated";
  EXPECT_EQ(slide(bar), 128);
  probe->widths.clear();
  RunSeconds(0.27);
  EXPECT_EQ(slide(bar), 128) << "still waiting";
  EXPECT_FALSE(bar->mbIsSlidingHealthBar);
  RunSeconds(0.6);
  EXPECT_EQ(bar->mnFalloffSpeed, 100);
  EXPECT_EQ(probe->widths, (std::vector<int32_t>{128, 115, 102, 89, 76, 64, 51}));
  EXPECT_EQ(slide(bar), front(bar));
  EXPECT_FALSE(bar->mbIsSlidingHealthBar);
}

TEST_F(UIBloodBarTest, FalloffIsHalfAPercentOfTheMaximumWithAFloorOf100) {
  struct Case {
    float max;
    int32_t falloff;
  } cases[] = {{1000, 100}, {20000, 100}, {50000, 250}, {1e6f, 5000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.max);
    auto unit = Unit(c.max, c.max);
    auto bar = Bar();
    bar->SetTargetUnit(unit);
    SetHp(unit, c.max / 2);
    bar->CallWhenInjured(unit);
    RunSeconds(0.4);
    EXPECT_EQ(bar->mnFalloffSpeed, c.falloff);
    RunSeconds(5);
    EXPECT_EQ(slide(bar), 64);
  }
}

// A hit while the trailing bar falls restarts the tracked slide from the
// trailing bar's width at once; a hit during the wait starts the wait again.
TEST_F(UIBloodBarTest, ANewHitRestartsTheSlideWithoutWaitOrRestartsTheWait) {
  auto unit = Unit(1000, 1000);
  auto bar = Bar();
  bar->SetTargetUnit(unit);
  SetHp(unit, 100);
  unit->BeInjured();
  RunSeconds(0.35);
  ASSERT_TRUE(bar->mbIsSlidingHealthBar);
  const int32_t during = slide(bar);
  ASSERT_LT(during, 128);
  ASSERT_GT(during, front(bar) - 1);
  SetHp(unit, 50);
  unit->BeInjured();
  EXPECT_EQ(front(bar), 6);
  world.RunFrames(2);
  EXPECT_LT(slide(bar), during) << "continues at once";
  RunSeconds(1);
  EXPECT_EQ(slide(bar), 6);

  // During the wait.
  auto other = Unit(1000, 1000);
  auto second = Bar();
  second->SetTargetUnit(other);
  SetHp(other, 500);
  other->BeInjured();
  RunSeconds(0.2);
  SetHp(other, 400);
  other->BeInjured();
  RunSeconds(0.2);
  EXPECT_EQ(slide(second), 128) << "0.4 s after the first hit, 0.2 s after the second";
  RunSeconds(0.2);
  EXPECT_LT(slide(second), 128);
}

// Without a wound event the 0.5 s poll reads the unit and starts a slide.
TEST_F(UIBloodBarTest, ThePollReadsTheUnitEveryHalfSecond) {
  auto unit = Unit(1000, 1000);
  auto bar = Bar();
  auto camera = engine::GameObject::Create("BattleCamera")->AddComponent<engine::Camera>();
  bar->SetTargetUnit(unit);
  world.RunFrames(1);
  bar->mbattleCamera = camera;  // the frame's work runs only with a battle camera
  SetHp(unit, 250);
  world.RunFrames(2);
  EXPECT_EQ(front(bar), 128) << "not read yet";
  RunSeconds(0.5);
  EXPECT_EQ(front(bar), 32);
  RunSeconds(1.5);
  EXPECT_EQ(slide(bar), 32);
}

// A unit whose maximum is 0 shows an empty bar instead of dividing by zero
// (which gave the lowest int as width), by wound, poll and slide alike.
TEST_F(UIBloodBarTest, AZeroMaximumShowsAnEmptyBar) {
  for (float hp : {0.0f, 50.0f}) {
    SCOPED_TRACE(hp);
    auto unit = Unit(100, 100);
    auto bar = Bar();
    bar->mbattleCamera = engine::GameObject::Create("BattleCamera")->AddComponent<engine::Camera>();
    bar->SetTargetUnit(unit);
    unit->data->SetProperty(DataPoolType::CurrentData, static_cast<int32_t>(AttrType::HpMax), 0);
    SetHp(unit, hp);
    unit->BeInjured();
    EXPECT_EQ(front(bar), 0);
    RunSeconds(2);
    EXPECT_EQ(front(bar), 0);
    EXPECT_EQ(slide(bar), 0);
    EXPECT_FALSE(bar->mbIsSlidingHealthBar);
  }
}

// One registration per bar; game over unregisters, game start registers
// again; the death callback hides the bar; destroying it leaves the unit's
// lists empty.
TEST_F(UIBloodBarTest, RegistersWithItsUnitOnceAndLetsGoWhenDestroyed) {
  using Message::BattleMessageManager;
  using Message::BattleMessageType;
  auto unit = Unit(1000, 1000);
  auto bar = Bar();
  bar->SetTargetUnit(unit);
  bar->SetTargetUnit(unit);
  EXPECT_EQ(unit->OnWoundCallback.Count(), 1u);
  EXPECT_EQ(unit->OnDeathCallback.Count(), 1u);
  EXPECT_EQ(unit->OnRebornCallback.Count(), 1u);

  BattleMessageManager::SendMsg(BattleMessageType::Battle_GameOver, {});
  world.RunFrames(1);
  EXPECT_FALSE(bar->mbIsRegister);
  EXPECT_EQ(unit->OnWoundCallback.Count(), 0u);
  SetHp(unit, 100);
  unit->BeInjured();
  EXPECT_EQ(front(bar), 128) << "no longer told";

  BattleMessageManager::SendMsg(BattleMessageType::Battle_GameStart, {});
  world.RunFrames(1);
  EXPECT_EQ(unit->OnWoundCallback.Count(), 1u);
  unit->OnRebornCallback.Invoke(unit);
  EXPECT_EQ(front(bar), 12) << "rebirth re-reads as a wound does";

  unit->OnDeathCallback.Invoke(unit);
  EXPECT_FALSE(bar->gameObject()->activeSelf());

  engine::Destroy(bar->gameObjectRef());
  world.RunFrames(1);
  EXPECT_EQ(unit->OnWoundCallback.Count(), 0u);
  EXPECT_EQ(unit->OnDeathCallback.Count(), 0u);
  EXPECT_EQ(unit->OnRebornCallback.Count(), 0u);
}

TEST_F(UIBloodBarTest, TheVisualRootShowsOnlyWhileTheGamePlays) {
  using Battle::GameManager;
  using Battle::GameState;
  auto bar = Bar();
  world.RunFrames(1);
  EXPECT_FALSE(bar->node->activeSelf()) << "not playing when it starts";
  GameManager::SetGameState(GameState::Game_Playing);
  world.RunFrames(1);
  EXPECT_TRUE(bar->node->activeSelf());
  GameManager::SetGameState(GameState::Game_Over);
  world.RunFrames(1);
  EXPECT_FALSE(bar->node->activeSelf());
  GameManager::SetGameState(GameState::Game_None);
}

// After the frame's updates the bar stands at the UI camera's point of the
// battle camera's screen point of the unit's position raised by the height.
TEST_F(UIBloodBarTest, StandsOverItsUnitThroughBothCameras) {
  auto battleCam = engine::GameObject::Create("BattleCamera")->AddComponent<engine::Camera>();
  battleCam->transform()->set_position(engine::Vector3(0, 20, -20));
  battleCam->transform()->set_rotation(engine::Quaternion::Euler(45, 0, 0));
  auto uiGo = engine::GameObject::Create("UICamera");
  auto uiCam = uiGo->AddComponent<engine::Camera>();
  uiCam->orthographic = true;
  auto root = engine::GameObject::Create("HudRoot");
  root->transform()->set_position(engine::Vector3(0, 0, 5));
  auto unit = Unit(100, 100);
  unit->transform()->set_position(engine::Vector3(3, 0, 4));
  auto bar = Bar();
  bar->transform()->SetParent(root->transform());
  bar->SetTargetUnit(unit);
  bar->SetHealthBarHeight(2.5f);
  world.RunFrames(1);
  bar->mbattleCamera = battleCam;
  bar->muiCamera = uiCam;
  world.RunFrames(1);
  const auto screen = battleCam->WorldToScreenPoint(engine::Vector3(3, 2.5f, 4));
  const auto expected = uiCam->ScreenToWorldPoint(screen);
  const auto at = bar->transform()->position();
  EXPECT_NEAR(at.x, expected.x, 1e-4);
  EXPECT_NEAR(at.y, expected.y, 1e-4);
  EXPECT_FLOAT_EQ(bar->transform()->localPosition().z, 0) << "flat in its parent";

  // While the grey-screen effect greys, the battle camera draws into a
  // texture rtScal times smaller: its screen points are scaled back up.
  engine::Screen::SetResolution(1280, 720, false);
  battleCam->gameObject()->AddComponent<Gray>()->DoGrayOnEffect(1);
  world.RunFrames(2);
  ASSERT_TRUE(Gray::IsGreying());
  const auto grey = uiCam->ScreenToWorldPoint(battleCam->WorldToScreenPoint(engine::Vector3(3, 2.5f, 4)) *
                                              static_cast<float>(Gray::rtScal));
  EXPECT_NEAR(bar->transform()->position().x, grey.x, 1e-3);
  EXPECT_NEAR(bar->transform()->position().y, grey.y, 1e-3);
}

// Without a UI camera the bar is not placed (its screen point is not even
// worked out) but still polls its unit; it is placed from the first frame
// that has both cameras.
TEST_F(UIBloodBarTest, WithoutAUICameraTheBarStaysWhereItIs) {
  auto battleCam = engine::GameObject::Create("BattleCamera")->AddComponent<engine::Camera>();
  battleCam->transform()->set_position(engine::Vector3(0, 20, -20));
  battleCam->transform()->set_rotation(engine::Quaternion::Euler(45, 0, 0));
  auto unit = Unit(1000, 1000);
  unit->transform()->set_position(engine::Vector3(3, 0, 4));
  auto bar = Bar();
  bar->transform()->set_position(engine::Vector3(7, 8, 9));
  bar->SetTargetUnit(unit);
  world.RunFrames(1);
  bar->mbattleCamera = battleCam;
  bar->muiCamera = {};
  SetHp(unit, 250);
  RunSeconds(0.6);
  const auto still = bar->transform()->position();
  EXPECT_FLOAT_EQ(still.x, 7);
  EXPECT_FLOAT_EQ(still.y, 8);
  EXPECT_FLOAT_EQ(still.z, 9);
  EXPECT_EQ(front(bar), 32) << "the poll runs without the UI camera";

  auto uiCam = engine::GameObject::Create("UICamera")->AddComponent<engine::Camera>();
  uiCam->orthographic = true;
  bar->muiCamera = uiCam;
  world.RunFrames(1);
  const auto expected = uiCam->ScreenToWorldPoint(battleCam->WorldToScreenPoint(engine::Vector3(3, 0, 4)));
  EXPECT_NEAR(bar->transform()->position().x, expected.x, 1e-4);
  EXPECT_NEAR(bar->transform()->position().y, expected.y, 1e-4);
}

}  // namespace
}  // namespace OmbrelClient::Framework
