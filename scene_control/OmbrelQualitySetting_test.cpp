/*
 * Runs the quality setting against a real Lua device table, a preferences file in a temporary
 * folder and the message bus. The fixture connects these in SetUp and offers small readers for
 * what a call left behind: the value in memory, the value on file, the number of announcements and
 * the number of table lookups. The tests cover the first run, a remembered level, a level outside
 * the enum and the resolution belonging to each level.
 */
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "config_data/Model_configData.h"
#include "core/bus/MobaMessage.h"
#include "core/bus/MobaMessageManager.h"
#include "core/bus/UIMessageManager.h"
#include "core/bus/UIMessageType.h"
#include "engine/lua/LuaState.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/SystemInfo.h"
#include "engine/platform/TempFolder.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/test/World.h"
#include "scene_control/OmbrelQualitySetting.h"

namespace {

using OmbrelClient::Message::MobaMessage;
using OmbrelClient::Message::MobaMessageFunc;
using OmbrelClient::Message::UIMessageManager;
using OmbrelClient::Message::UIMessageType;

struct ResolutionListener {
  int calls = 0;
  void On(const std::shared_ptr<MobaMessage>&) { ++calls; }
};

// A device table in a real Lua state, reached the way the configuration
// access reaches "DataManager"; the bus runs on the scene's message manager.
class QualitySettingTest : public ::testing::Test {
 protected:
  // Members are destroyed in reverse order, so the Lua state goes first and the temporary folder
  // last.
  engine::TempFolder tmp{"quality"};
  engine::test::World world;
  engine::lua::LuaState lua;
  std::shared_ptr<ResolutionListener> listener = std::make_shared<ResolutionListener>();

  void SetUp() override {
    engine::ApplicationConfig config;
    config.persistentDataPath = tmp / "persistent";
    config.dataPath = tmp.path();
    engine::Application::Configure(config);
    // Drops preference values still held in memory from an earlier test.
    engine::PlayerPrefs::Reload();
    engine::GameObject::Create("GlobalObject")->AddComponent<OmbrelClient::Message::MobaMessageManager>();
    UIMessageManager::AddListener(UIMessageType::Reset_Resolution,
                                  MobaMessageFunc::bind<&ResolutionListener::On>(listener));
    // GetItem counts its calls in "asked", so a test can prove that the table was not consulted;
    // an unknown table or key returns nil, which stands for a device without a row.
    lua.DoString(R"(
      DataManager = { asked = 0, tables = { SysDeviceVo = {
        ["Phone HD"] = { qualityLevel = 2 },
        ["Phone Fast"] = { qualityLevel = 1 },
        ["Phone Zero"] = { qualityLevel = 0 },
        ["Phone Text"] = { qualityLevel = "3" },
      } } }
      function DataManager.GetItem(name, key)
        DataManager.asked = DataManager.asked + 1
        local t = DataManager.tables[name]
        return t and t[key]
      end
    )");
    Model_configData::SetDataManagerCall([this](const std::string& function, const std::vector<engine::Variant>& args) {
      return lua.Call("DataManager." + function, args);
    });
  }
  void TearDown() override {
    // The callback captures this fixture and its Lua state, so it is replaced before either is
    // destroyed.
    Model_configData::SetDataManagerCall({});
    engine::SystemInfo::Reset();
    engine::PlayerPrefs::Reload();
    engine::Application::Reset();
  }

  int Stored() { return engine::PlayerPrefs::GetInt("OmbrelQualityLevel", -1); }
  // The stored value as a fresh read of the preferences file gives it.
  int Saved() {
    // The reload discards values that were set but not saved, so a missing Save in InitLevel would
    // fail the tests that use this.
    engine::PlayerPrefs::Reload();
    return Stored();
  }
  // The count runs on over the whole test unless the test sets calls back to 0.
  int Announced() {
    world.RunFrames(1);  // the bus delivers in its next pass
    return listener->calls;
  }
  double Asked() { return lua.GetValue("DataManager.asked").ToDouble(); }
};

TEST_F(QualitySettingTest, FirstRunTakesTheDeviceRowMinusOne) {
  struct Case {
    const char* model;
    int level;  // stored level; -1: nothing applied
  };
  const Case cases[] = {
      {"Phone HD", 1},     // Hd
      {"Phone Fast", 0},   // Fast
      {"Phone Text", 2},   // a numeric text converts
      {"Unknown", 2},      // no row: P1080
      {"Phone Zero", -1},  // 0 - 1 is negative: nothing applied
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    // Each case has to start as a first run. Without the Save, the reload in Saved() would bring
    // back the 2 stored by "Unknown", and "Phone Zero" would not read -1.
    engine::PlayerPrefs::DeleteAll();
    engine::PlayerPrefs::Save();
    listener->calls = 0;
    engine::QualitySettings::SetQualityLevel(7, false);  // a mark: a case that applies nothing leaves it
    engine::SystemInfo::set_deviceModel(c.model);
    OmbrelQualitySetting::Init();
    EXPECT_EQ(Saved(), c.level);
    // One announcement for any applied level, P1080 included, although that one keeps the
    // resolution.
    EXPECT_EQ(Announced(), c.level >= 0 ? 1 : 0);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), c.level >= 0 ? c.level : 7);
  }
}

TEST_F(QualitySettingTest, ARememberedLevelIsAppliedWithoutTheDeviceTable) {
  // 0 is a real remembered level, since only -1 means none. The row of "Phone HD" would give 1, so
  // the two sources cannot be confused.
  engine::PlayerPrefs::SetInt("OmbrelQualityLevel", 0);
  engine::SystemInfo::set_deviceModel("Phone HD");
  OmbrelQualitySetting::Init();
  EXPECT_EQ(Asked(), 0);
  EXPECT_EQ(Saved(), 0);
  EXPECT_EQ(Announced(), 1);
}

TEST_F(QualitySettingTest, OnlyTheThreeLevelsAnnounceAResolutionButEveryLevelIsStored) {
  // 3 has no enum name and takes the default branch: stored, but without a message.
  OmbrelQualitySetting::InitLevel(3);
  EXPECT_EQ(Saved(), 3);
  EXPECT_EQ(Announced(), 0);
  OmbrelQualitySetting::InitLevel(1);
  EXPECT_EQ(Saved(), 1);
  // The count includes the call with 3 before, so 1 means that only Hd announced.
  EXPECT_EQ(Announced(), 1);
}

TEST_F(QualitySettingTest, EachLevelSetsTheEngineQualityAndFastAndHdSetTheirResolution) {
  // A windowed size that no level sets, so both a kept and a changed resolution can be recognised.
  engine::Screen::SetResolution(800, 600, false);
  struct Step {
    int level;
    int width, height;
    bool fullScreen;
  } steps[] = {
      {3, 800, 600, false},   // no named level: the resolution stays
      {2, 800, 600, false},   // P1080 keeps it too
      {1, 1136, 640, true},   // Hd
      {0, 960, 540, true},    // Fast
      {2, 960, 540, true},
  };
  // The steps build on each other: level 2 keeps 800 x 600 in the second step but 960 x 540 in the
  // last, because it leaves whatever is current.
  for (const Step& s : steps) {
    SCOPED_TRACE(s.level);
    OmbrelQualitySetting::InitLevel(s.level);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), s.level);
    EXPECT_TRUE(engine::QualitySettings::expensiveChangesApplied());
    EXPECT_EQ(engine::Screen::width(), s.width);
    EXPECT_EQ(engine::Screen::height(), s.height);
    EXPECT_EQ(engine::Screen::fullScreen(), s.fullScreen);
  }
}

}  // namespace
