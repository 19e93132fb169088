/*
 * Drives FPSManager through the real message bus and a real settings component, then reads the
 * results from the engine's time scale and frame rate. The fixture subscribes the singleton in
 * SetUp and unsubscribes it in TearDown, so a test that destroys it must create it again. Messages
 * take effect only after a frame has run, which Send takes care of.
 */
#include <gtest/gtest.h>

#include "core/bus/BattleMessageManager.h"
#include "core/bus/BattleMessageType.h"
#include "core/bus/MobaMessageManager.h"
#include "core/log/ClientLogger.h"
#include "core/settings/FPSManager.h"
#include "core/settings/GlobalSettings.h"
#include "engine/base/Exceptions.h"
#include "engine/platform/Application.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/test/World.h"

namespace OmbrelClient::Framework {
namespace {

using OmbrelClient::Message::BattleMessageManager;
using OmbrelClient::Message::BattleMessageType;

// The bus manager and the settings component on the root object, and the
// frame-rate manager's singleton set up as the start-up manager does.
class FPSManagerTest : public ::testing::Test {
 protected:
  // Declared first, so the world is built before the references below and destroyed after them.
  engine::test::World world;
  engine::Ref<engine::GameObject> root;
  engine::Ref<GlobalSettings> settings;

  void SetUp() override {
    root = engine::GameObject::Create("GlobalObject");
    root->AddComponent<OmbrelClient::Message::MobaMessageManager>();
    // Once awake, this component is the instance from which the speed levels are read.
    settings = root->AddComponent<GlobalSettings>();
    FPSManager::Instance()->SingletonCreate();
  }
  void TearDown() override { FPSManager::Instance()->SingletonDestroy(); }

  // Sends a battle message and runs the frame whose pass delivers it.
  void Send(int32_t code) {
    BattleMessageManager::SendMsg(code, {});
    world.RunFrames(1);
  }
};

TEST_F(FPSManagerTest, TheChosenSpeedSurvivesAPauseAndReturnsWithEveryBattleStep) {
  // Level2 is not the reset level, so a restored 1.2 cannot be confused with a fall back to
  // Level1's 1.0.
  FPSManager::SetTimeScale(BattleSpeedLevel::Level2);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.2f);
  EXPECT_EQ(FPSManager::GetTimeScale(), 2);

  const int32_t reapplying[] = {BattleMessageType::Battle_GameResume, BattleMessageType::Battle_GameStart,
                                BattleMessageType::Battle_GameOver, BattleMessageType::Battle_GameExit,
                                BattleMessageType::Battle_GameRestart};
  for (int32_t code : reapplying) {
    SCOPED_TRACE(code);
    // Pausing at the start of each pass brings the scale to 0, so the 1.2 that follows must come
    // from the message under test.
    Send(BattleMessageType::Battle_GamePause);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(FPSManager::GetTimeScale(), 2) << "a pause keeps the chosen level";
    Send(code);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.2f);
  }
}

TEST_F(FPSManagerTest, LevelsMapToTheCameraSettingsAndOnlyZeroToThreeApply) {
  // The four speeds differ from each other and from the defaults, so a swapped level or a fixed
  // default would show.
  settings->CameraSetting.slowSpeed = 0.25f;
  settings->CameraSetting.level1Speed = 0.9f;
  settings->CameraSetting.level2Speed = 1.6f;
  settings->CameraSetting.level3Speed = 2.5f;
  struct Case {
    int32_t level;
    float value;    // GetTimeScaleValue
    bool applies;   // SetTimeScaleByIndex changes scale and level
  };
  // For 4, 7 and -1 the two calls differ: GetTimeScaleValue falls back to level1Speed, 0.9, while
  // SetTimeScaleByIndex ignores the index.
  const Case cases[] = {{0, 0.25f, true}, {1, 0.9f, true},   {2, 1.6f, true},  {3, 2.5f, true},
                        {4, 0.9f, false}, {7, 0.9f, false},  {-1, 0.9f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    EXPECT_FLOAT_EQ(FPSManager::GetTimeScaleValue(static_cast<BattleSpeedLevel>(c.level)), c.value);
    // Gives each row a known start of level 3 and scale 2.5. Index 1 then moves it to 0.9 and
    // level 1, while index 4 leaves it as it was.
    FPSManager::SetTimeScaleByIndex(3);
    FPSManager::SetTimeScaleByIndex(c.level);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), c.applies ? c.value : 2.5f);
    EXPECT_EQ(FPSManager::GetTimeScale(), c.applies ? c.level : 3);
  }
}

TEST_F(FPSManagerTest, CreatingTheSingletonResetsTheLevelAndDestroyingItEndsTheSubscriptions) {
  FPSManager::SetTimeScale(BattleSpeedLevel::Level3);
  // SetUp has already subscribed, so destroying comes before creating to keep a single set of
  // subscriptions.
  FPSManager::Instance()->SingletonDestroy();
  FPSManager::Instance()->SingletonCreate();
  EXPECT_EQ(FPSManager::GetTimeScale(), 1);
  // Creating reset the level but left the engine at 1.3; this message applies Level1 and brings
  // the scale to 1.0.
  Send(BattleMessageType::Battle_GameStart);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);

  FPSManager::SetTimeScale(BattleSpeedLevel::Level3);
  FPSManager::Instance()->SingletonDestroy();
  // With the subscription gone the pause reaches no handler, so the scale stays at 1.3 and does
  // not drop to 0.
  Send(BattleMessageType::Battle_GamePause);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.3f);
  FPSManager::Instance()->SingletonCreate();  // for TearDown's destroy
}

TEST_F(FPSManagerTest, TheFrameRateIsSetOnlyWhenTheSettingsAllowItAndItDiffers) {
  // The level is saved here and put back at the end, since the test needs Info to see the log
  // line.
  const auto level = ClientLogger::Level().load();
  ClientLogger::Level() = ClientLogger::LogLevel::Info;
  // 60 differs from the requested 30, so only the setting can hold back the first call.
  engine::Application::set_targetFrameRate(60);
  FPSManager::SetTargetFPS(30);
  EXPECT_EQ(engine::Application::targetFrameRate(), 60) << "setApplicationRate is false until Lua says otherwise";

  settings->GameSetting.setApplicationRate = true;
  FPSManager::SetTargetFPS(30);
  EXPECT_EQ(engine::Application::targetFrameRate(), 30);
  EXPECT_EQ(world.log().Count("=======> SetTargetFPS : 30"), 1u);
  FPSManager::SetTargetFPS(30);
  EXPECT_EQ(world.log().Count("SetTargetFPS"), 1u) << "an unchanged rate writes no line";

  // Destroying the root takes the settings with it. 45 differs from the current 30, so the missing
  // settings alone must stop the change.
  engine::DestroyImmediate(root);
  FPSManager::SetTargetFPS(45);
  EXPECT_EQ(engine::Application::targetFrameRate(), 30) << "no settings component: not allowed";
  ClientLogger::Level() = level;
}

TEST_F(FPSManagerTest, WithoutSettingsTheSpeedsCannotBeRead) {
  // Only the settings component goes; the root and its message manager stay for TearDown.
  engine::DestroyImmediate(settings);
  EXPECT_THROW(FPSManager::GetTimeScaleValue(BattleSpeedLevel::Level2), engine::NullReferenceException);
  EXPECT_THROW(FPSManager::SetTimeScale(BattleSpeedLevel::Level2), engine::NullReferenceException);
  // The speed lookup threw before the level was stored, so Level1 from SetUp is still there.
  EXPECT_EQ(FPSManager::GetTimeScale(), 1);
}

}  // namespace
}  // namespace OmbrelClient::Framework
