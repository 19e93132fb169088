/*
 * Runs the settings component against a real Lua host and checks which values each reader reports
 * before, during and after InitSettings. The fixture builds the root object, the panel manager and
 * the Lua manager; a test then writes an entry file through StartLua, changes the Lua tables with
 * DoString and calls InitSettings or a single Init. Static readers go through the current
 * instance, so what they return depends on which component woke last and whether it still exists.
 * Further tests cover the Lua-backed preferences, the logger tags applied on waking and settings
 * loaded from a template.
 */
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "core/SettingsTypes.h"
#include "core/bus/MobaMessageManager.h"
#include "core/facade/AppFacade.h"
#include "core/log/ClientLogger.h"
#include "core/log/LoggerTags.h"
#include "core/settings/GlobalSettings.h"
#include "core/settings/PrefsSettings.h"
#include "engine/base/Exceptions.h"
#include "engine/data/ObjectFile.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/TempFolder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/test/World.h"
#include "lua_api/LuaPanel.h"
#include "lua_host/LuaLoader.h"
#include "lua_host/LuaManager.h"
#include "testsupport/ClientWorld.h"

namespace OmbrelClient::Framework {
namespace {

using ::testing::HasSubstr;

// Every variable the settings read, as the downloaded scripts set them.
constexpr const char* kSettingsLua = R"(
GameSetting = { sceneGroundHeight = 0.25, setApplicationRate = true, enableCameraClip = false, isShowShadow = true }
BattleSetting = { offsetToHeroHeadBlood = 2.5, CAmFOLLOW_DOUBLE_SPD = 7, maxScale = 2, minScale = 0.25,
                  doubleDis = 3, movement = Vector3(1, 2, 3), warningPlayerTime = 45,
                  playerWarningAddition = 4, tankHeroBoostDistance = 6 }
SeatSetting = {}
for i = 1, 12 do SeatSetting["Seat" .. i] = Vector3(i, 0, -i) end
)";

// The root object with the settings component and the bus, the Lua host with
// its panel manager, and a Lua source folder whose entry file the test writes.
class GlobalSettingsTest : public ::testing::Test {
 protected:
  // Holds the data path, the persistent path and the Lua folder of one test. It is declared first
  // and so destroyed last, after the world and the references below.
  engine::TempFolder tmp{"settings"};
  OmbrelClient::test::ClientWorld world;  // the client's statics start and end fresh
  engine::Ref<engine::GameObject> root;
  engine::Ref<GlobalSettings> settings;
  engine::Ref<OmbrelScript::LuaManager> lua;

  // The paths are configured before any object is created, and the Lua source folder is set before
  // the Lua manager is added. Lua itself is not started here, so a test can look at the state
  // without it.
  void SetUp() override {
    OmbrelClient::RegisterSettingsTypes();
    engine::ApplicationConfig config;
    config.dataPath = tmp.path();
    config.persistentDataPath = tmp / "persistent";
    engine::Application::Configure(config);
    root = engine::GameObject::Create("GlobalObject");
    root->AddComponent<OmbrelClient::Message::MobaMessageManager>();
    settings = root->AddComponent<GlobalSettings>();
    engine::GameObject::Create("LuaPanels")->AddComponent<LuaPanelManager>();
    OmbrelScript::LuaLoader::sourceFolder() = tmp / "lua";
    lua = AppFacade::Instance().AddManager<OmbrelScript::LuaManager>();
  }
  // The host is closed while the facade still holds its manager, and only then removed. The check
  // covers a SetUp that stopped before the manager was made.
  void TearDown() override {
    if (lua) lua->Close();
    AppFacade::Instance().RemoveManager<OmbrelScript::LuaManager>();
  }

  // Starts Lua with an entry file that runs `script`.
  void StartLua(const std::string& script) {
    engine::FileSystem::CreateDirectory(tmp / "lua");
    // Tables and functions in the script are set up when the entry file loads; the appended Main
    // is empty, so starting it changes nothing.
    engine::FileSystem::WriteAllText(tmp / "lua/Lobby.lua", script + "\nfunction Main() end\n");
    bool finished = false;
    // The callback writes to a local by reference, so it has to run before StartLua returns; the
    // assertion below fails when it has not.
    lua->StartLua([&finished] { finished = true; });
    ASSERT_TRUE(finished) << world.log().Dump();
  }
  // The fallback -1 tells "nothing stored yet" apart from a stored level such as 2.
  int StoredQuality() { return engine::PlayerPrefs::GetInt("OmbrelQualityLevel", -1); }
};

// Covers two states without any Lua: a live component that was never initialised gives its
// defaults, while after its destruction the three flag readers give false and the two value
// readers checked here throw.
TEST_F(GlobalSettingsTest, BeforeInitSettingsEveryReaderSeesTheDefaults) {
  EXPECT_FALSE(GlobalSettings::isSetApplicationRate());
  EXPECT_TRUE(GlobalSettings::isEnableCameraClip());
  EXPECT_FLOAT_EQ(GlobalSettings::level2Speed(), 1.2f);
  EXPECT_FLOAT_EQ(GlobalSettings::slowSpeed(), 0.5f);
  EXPECT_EQ(GlobalSettings::warningPlayerTime(), 30);
  ASSERT_EQ(GlobalSettings::seatsConfig().size(), 11u);
  EXPECT_EQ(GlobalSettings::seatsConfig().front(), engine::Vector3(1, 0, 4));
  EXPECT_EQ(GlobalSettings::seatsConfig().back(), engine::Vector3(-5, 0, 0));

  // Removes the instance at once, so the next line already sees none.
  engine::DestroyImmediate(settings);
  EXPECT_FALSE(GlobalSettings::isSetApplicationRate());
  EXPECT_FALSE(GlobalSettings::isEnableCameraClip()) << "no instance: false, not the default";
  EXPECT_FALSE(GlobalSettings::useShadow());
  EXPECT_THROW(GlobalSettings::level2Speed(), engine::NullReferenceException);
  EXPECT_THROW(GlobalSettings::seatsConfig(), engine::NullReferenceException);
}

// Each expected value differs from the default where the tests show one, such as 45 against 30 for
// the warning time, so a variable that was skipped would show up here.
TEST_F(GlobalSettingsTest, InitSettingsReadsTheGameAndBattleSettingsFromLua) {
  StartLua(kSettingsLua);
  settings->InitSettings();
  EXPECT_EQ(world.log().ErrorCount(), 0u) << world.log().Dump();

  EXPECT_FLOAT_EQ(settings->GameSetting.sceneGroundHeight, 0.25f);
  EXPECT_TRUE(GlobalSettings::isSetApplicationRate());
  EXPECT_FALSE(GlobalSettings::isEnableCameraClip());
  EXPECT_TRUE(GlobalSettings::useShadow());
  EXPECT_FLOAT_EQ(GlobalSettings::OffsetToHeroHeadBlood(), 2.5f);
  EXPECT_FLOAT_EQ(GlobalSettings::CAmFOLLOW_DOUBLE_SPD(), 7.0f);
  EXPECT_FLOAT_EQ(GlobalSettings::maxScale(), 2.0f);
  EXPECT_FLOAT_EQ(GlobalSettings::minScale(), 0.25f);
  EXPECT_FLOAT_EQ(GlobalSettings::doubleDis(), 3.0f);
  EXPECT_EQ(GlobalSettings::movement(), engine::Vector3(1, 2, 3));
  EXPECT_EQ(GlobalSettings::warningPlayerTime(), 45);
  EXPECT_FLOAT_EQ(GlobalSettings::playerWarningAddition(), 4.0f);
  EXPECT_FLOAT_EQ(GlobalSettings::tankHeroBoostDistance(), 6.0f);
  // Exactly eleven seats, seat 1 first; the twelfth Lua seat is not read.
  const auto& seats = GlobalSettings::seatsConfig();
  // Fatal on purpose: the loop below indexes up to seats[10].
  ASSERT_EQ(seats.size(), 11u);
  // Seat numbers start at 1 and the array at 0: Seat3 is Vector3(3, 0, -3) and lands in seats[2].
  for (int i = 1; i <= 11; ++i) EXPECT_EQ(seats[i - 1], engine::Vector3(i, 0, -i)) << "seat " << i;
  // Not read from Lua.
  EXPECT_FLOAT_EQ(GlobalSettings::waitBeforeFadeOut(), 0.1f);
  EXPECT_FLOAT_EQ(GlobalSettings::fadeOutDuration(), 0.1f);
  EXPECT_FLOAT_EQ(GlobalSettings::level2Speed(), 1.2f);
  // Last: the device quality level (no device table in Lua: level 2).
  EXPECT_EQ(StoredQuality(), 2);
}

// Runs the conversions that succeed: fractions are cut, numeric text is parsed, true counts as 1
// and nil as 0, all without a logged error.
TEST_F(GlobalSettingsTest, NumbersConvertAndTheWarningTimeIsCutTowardZero) {
  StartLua(kSettingsLua);
  struct Case {
    const char* lua;  // the value of BattleSetting.warningPlayerTime
    int32_t expected;
  };
  // Cutting toward zero differs from rounding and from flooring: 29.9 gives 29, not 30, and -3.7
  // gives -3, not -4.
  const Case cases[] = {{"29.9", 29}, {"-0.5", 0}, {"-3.7", -3}, {"30", 30}, {"'12'", 12}, {"true", 1}, {"nil", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lua);
    // The case text is pasted into Lua source, so 'nil' and 'true' are Lua values there, while the
    // inner quotes around 12 make it a Lua string.
    lua->DoString(std::string("BattleSetting.warningPlayerTime = ") + c.lua);
    // Rereading the battle group alone is enough, and each pass overwrites the result of the one
    // before.
    settings->BattleSetting.Init();
    EXPECT_EQ(settings->BattleSetting.warningPlayerTime, c.expected);
  }
  // A missing number reads as 0.
  lua->DoString("GameSetting.sceneGroundHeight = nil BattleSetting.maxScale = nil");
  // The loop has already read maxScale as 2, so the 0 below shows that nil replaces an earlier
  // value instead of keeping it. The warning time is still nil from the last case and logs no
  // error either.
  settings->InitSettings();
  EXPECT_EQ(settings->GameSetting.sceneGroundHeight, 0.0f);
  EXPECT_EQ(GlobalSettings::maxScale(), 0.0f);
  EXPECT_EQ(world.log().ErrorCount(), 0u) << world.log().Dump();
}

// Reading has a fixed order and ends at the first bad value: earlier variables keep what was read,
// the failing one keeps its default and later ones are untouched. The failure is logged once,
// naming the variable, and does not reach the caller as an exception.
TEST_F(GlobalSettingsTest, AValueThatDoesNotConvertStopsInitSettingsThere) {
  struct Case {
    const char* name;
    const char* change;    // Lua run after the full settings
    const char* variable;  // named in the error
    // Called on the component after its InitSettings has stopped part way.
    std::function<void(const GlobalSettings&)> check;
  };
  const Case cases[] = {
      {"missing bool", "GameSetting.enableCameraClip = nil", "GameSetting.enableCameraClip",
       [](const GlobalSettings& s) {
         // The height comes before the bad flag in reading order, so it already has its Lua value.
         EXPECT_FLOAT_EQ(s.GameSetting.sceneGroundHeight, 0.25f);
         EXPECT_TRUE(s.GameSetting.setApplicationRate) << "read before";
         EXPECT_TRUE(s.GameSetting.enableCameraClip) << "default kept";
         EXPECT_FALSE(s.GameSetting.isShowShadow) << "not reached";
         EXPECT_FLOAT_EQ(s.BattleSetting.offsetToHeroHeadBlood, 2.0f) << "battle settings not reached";
       }},
      {"number as bool", "GameSetting.isShowShadow = 1", "GameSetting.isShowShadow",
       [](const GlobalSettings& s) { EXPECT_FALSE(s.GameSetting.isShowShadow); }},
      {"text that is no number", "BattleSetting.maxScale = 'wide'", "BattleSetting.maxScale",
       [](const GlobalSettings& s) {
         // maxScale sits between these two: the speed before it is read from Lua as 7, while the
         // scale after it keeps 0.5 although Lua offers 0.25.
         EXPECT_FLOAT_EQ(s.BattleSetting.CAmFOLLOW_DOUBLE_SPD, 7.0f) << "read before";
         EXPECT_FLOAT_EQ(s.BattleSetting.maxScale, 1.5f);
         EXPECT_FLOAT_EQ(s.BattleSetting.minScale, 0.5f) << "not reached";
       }},
      {"table as vector", "BattleSetting.movement = {1, 2, 3}", "BattleSetting.movement",
       [](const GlobalSettings& s) {
         // doubleDis is read before the vector and the warning time after it, so the latter stays
         // at 30 and not the 45 from Lua.
         EXPECT_FLOAT_EQ(s.BattleSetting.doubleDis, 3.0f);
         EXPECT_EQ(s.BattleSetting.warningPlayerTime, 30);
       }},
      {"missing seat", "SeatSetting.Seat5 = nil", "SeatSetting.Seat5",
       [](const GlobalSettings& s) {
         // The default array also has eleven entries, so the size alone proves nothing; the
         // entries below tell the two apart.
         ASSERT_EQ(s.BattleSetting.seatsConfig.size(), 11u);
         // Seats 1 to 4 are stored before Seat5 fails. From index 4 on there are zero vectors and
         // not the default seats, whose last one is (-5, 0, 0).
         EXPECT_EQ(s.BattleSetting.seatsConfig[3], engine::Vector3(4, 0, -4));
         EXPECT_EQ(s.BattleSetting.seatsConfig[4], engine::Vector3(0, 0, 0)) << "a new array was begun";
         EXPECT_EQ(s.BattleSetting.seatsConfig[10], engine::Vector3(0, 0, 0));
       }},
  };
  // An empty script brings the host up without any settings tables; each case below supplies its
  // own.
  StartLua("");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new component per case starts from the defaults, which the checks for unread variables
    // depend on.
    auto fresh = root->AddComponent<GlobalSettings>();
    // The Lua state outlives a case, so the full tables are set again first; otherwise the
    // previous case's bad value would stop this one too.
    lua->DoString(kSettingsLua);
    lua->DoString(c.change);
    // Drops earlier entries, so the counts below belong to this InitSettings alone.
    world.log().Clear();
    fresh->InitSettings();
    EXPECT_EQ(world.log().ErrorCount(), 1u) << world.log().Dump();
    EXPECT_EQ(world.log().Count(c.variable, static_cast<int>(engine::LogType::Error)), 1u) << world.log().Dump();
    c.check(*fresh);
    EXPECT_EQ(StoredQuality(), -1) << "the quality level comes after the settings";
    engine::DestroyImmediate(fresh);
  }
}

// Follows the preferences from no Lua state, through working functions and functions without a
// result, to answers of other types.
TEST_F(GlobalSettingsTest, PrefsSettingsAskTheLuaModule) {
  EXPECT_FALSE(PrefsSettings::isShowBlood(7)) << "no Lua state";
  EXPECT_EQ(PrefsSettings::GetControlState(7), 0);
  StartLua(R"(
    PrefsSettings = {}
    function PrefsSettings.isShowBlood(roleId) return roleId == 7 end
    function PrefsSettings.GetControlState(roleId) return roleId + 0.9 end
  )");
  EXPECT_TRUE(PrefsSettings::isShowBlood(7));
  EXPECT_FALSE(PrefsSettings::isShowBlood(8));
  EXPECT_EQ(PrefsSettings::GetControlState(2), 2);
  // The Lua function returns -3 + 0.9 = -2.1, which is cut to -2; for role 2 it returns 2.9, cut
  // to 2.
  EXPECT_EQ(PrefsSettings::GetControlState(-3), -2) << "cut toward zero";
  // These functions return nothing at all, which gives an empty result list and not a nil value;
  // nil is covered by the cases below.
  lua->DoString("function PrefsSettings.isShowBlood() end function PrefsSettings.GetControlState() end");
  EXPECT_FALSE(PrefsSettings::isShowBlood(7)) << "no result";
  EXPECT_EQ(PrefsSettings::GetControlState(7), 0);
  // Lua answers that are not flags convert as every Lua result does.
  struct Case {
    const char* answer;
    bool shown;
  };
  // 0.5 counts as true, so a number is compared with 0 and not cut to an integer first. Text is
  // read as a flag whatever its capitals.
  for (const Case& c : {Case{"1", true}, Case{"0", false}, Case{"0.5", true}, Case{"nil", false},
                        Case{"'true'", true}, Case{"'False'", false}}) {
    SCOPED_TRACE(c.answer);
    lua->DoString(std::string("function PrefsSettings.isShowBlood() return ") + c.answer + " end");
    EXPECT_EQ(PrefsSettings::isShowBlood(7), c.shown);
  }
  lua->DoString("function PrefsSettings.isShowBlood() return 'yes' end");
  // The format error reaches the caller here, unlike a bad value in InitSettings, which ends up in
  // the log.
  EXPECT_THROW(PrefsSettings::isShowBlood(7), engine::FormatException) << "a text that is no flag";
}

TEST_F(GlobalSettingsTest, WakingAppliesTheLoggerTagsAndMakesTheInstance) {
  // The tags are cleared at both ends, so the lookup below can only find what this test applied
  // and nothing stays behind for later tests.
  ClientLogger::Clear();
  auto holder = engine::GameObject::Create("Settings");
  // An inactive object holds back the waking of its components, which leaves time to assign
  // LogTags before the settings use it.
  holder->SetActive(false);
  auto tags = holder->AddComponent<OmbrelClient::Utils::LoggerTags>();
  tags->Tags.push_back({"Battle", true, "ff0000"});
  auto second = holder->AddComponent<GlobalSettings>();
  second->LogTags = tags;
  // Adding the component is not enough to take over as instance; it has not woken yet.
  EXPECT_EQ(GlobalSettings::Instance(), settings);
  holder->SetActive(true);
  EXPECT_EQ(GlobalSettings::Instance(), second) << "the component that woke last";
  auto info = ClientLogger::GetTagInfo("Battle");
  ASSERT_TRUE(info);
  EXPECT_EQ(info->Color, "ff0000");
  ClientLogger::Clear();
}

// Instantiating a template wakes its settings component, which then replaces the fixture's as the
// instance. The template finds the component by its type name.
TEST_F(GlobalSettingsTest, ATemplateCarriesTheSettingsAndMayReplaceTheCameraDefaults) {
  // Only two camera speeds are given, so the third one checked and the battle seats must come from
  // the defaults.
  auto tpl = engine::ObjectFile::ParseTemplate(R"({"name": "GameManager", "components": [
      {"type": "OmbrelClient.Framework.GlobalSettings",
       "fields": {"CameraSetting": {"level2Speed": 1.5, "slowSpeed": 0.4}}}]})",
                                               "GameManager.json");
  auto made = engine::Instantiate(tpl);
  auto s = made->GetComponent<GlobalSettings>();
  ASSERT_TRUE(s);
  EXPECT_EQ(GlobalSettings::Instance(), s);
  EXPECT_FLOAT_EQ(GlobalSettings::level2Speed(), 1.5f);
  EXPECT_FLOAT_EQ(GlobalSettings::slowSpeed(), 0.4f);
  EXPECT_FLOAT_EQ(GlobalSettings::level3Speed(), 1.3f) << "fields the template leaves out keep their defaults";
  EXPECT_EQ(s->BattleSetting.seatsConfig.size(), 11u);
}

}  // namespace
}  // namespace OmbrelClient::Framework
