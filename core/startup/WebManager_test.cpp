#include <chrono>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/startup/WebManager.h"
#include "core/tasks/OmbrelWebClient.h"
#include "engine/base/EngineContext.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/TempFolder.h"
#include "engine/platform/ZipWriter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/test/World.h"
#include "testsupport/ClientWorld.h"

namespace OmbrelClient::Framework {
namespace {

using ::testing::HasSubstr;

constexpr const char* kFullConfig = R"({"os":"android","groupbase":"g7","id":"com.ombrel.game","gn":"ombrel",
  "host":"http://web.example/","debug":"1","client_version":"2.3.0","data_version":"2.3.9","diff":"hd",
  "isdebug":"1","issdk":"0"})";

// A desktop player whose packaged content folder is a temp folder, with the
// web configuration manager awake on the root object.
class WebManagerTest : public ::testing::Test {
 protected:
  engine::TempFolder tmp{"webconfig"};
  OmbrelClient::test::ClientWorld world;  // the client's statics start and end fresh
  engine::Ref<WebManager> manager;
  int calls = 0;
  std::shared_ptr<GameInfo> received;

  void SetUp() override {
    Configure(engine::RuntimePlatform::LinuxPlayer);
    engine::FileSystem::CreateDirectory(tmp / "StreamingAssets");
    manager = engine::GameObject::Create("GlobalObject")->AddComponent<WebManager>();
  }

  void Configure(engine::RuntimePlatform platform, const std::string& packagePath = {}) {
    engine::ApplicationConfig config;
    config.platform = platform;
    config.dataPath = tmp.path();
    config.persistentDataPath = tmp / "persistent";
    config.packagePath = packagePath;
    engine::Application::Configure(config);
  }
  void WriteConfig(const std::string& text) {
    engine::FileSystem::WriteAllText(tmp / "StreamingAssets/game_config.json", text);
  }
  void Load() {
    WebManager::LoadFromLocal([this](const std::shared_ptr<GameInfo>& info) {
      ++calls;
      received = info;
    });
  }
  // Frames until the callback ran or the transfer surely ended.
  void RunUntilCalledBack() {
    EXPECT_TRUE(world.RunUntil([&] { return calls != 0 || world.log().ErrorCount() != 0; },
                               engine::test::World::RealSeconds(10)));
  }
  static std::shared_ptr<GameInfo> Record(const std::string& bundleID) {
    auto info = std::make_shared<GameInfo>();
    info->bundleID = bundleID;
    return info;
  }
};

TEST_F(WebManagerTest, AFileWithEveryMemberGivesExactlyThoseValues) {
  WriteConfig(kFullConfig);
  Load();
  ASSERT_EQ(calls, 1) << world.log().Dump();
  const GameInfo& g = *received;
  EXPECT_EQ(g.bundleID, "com.ombrel.game");
  EXPECT_EQ(g.groupBase, "g7");
  EXPECT_EQ(g.bundleName, "ombrel");
  EXPECT_EQ(g.rootUrl, "http://web.example/");
  EXPECT_EQ(g.diffText, "hd");
  EXPECT_EQ(g.clientVersion, "2.3.0");
  EXPECT_EQ(g.dataVersion, "2.3.9");
  EXPECT_EQ(g.isdebug, "1");
  EXPECT_EQ(g.issdk, "0");
  EXPECT_EQ(WebManager::gameInfo(), received);
  EXPECT_EQ(world.log().Count("SetGameInfo client_version=2.3.0; data_version=2.3.9; groupbase=g7; "
                              "bundleName=ombrel; bundleID=com.ombrel.game; diffText=hd; rootUrl=http://web.example/"),
            1u);
  EXPECT_TRUE(WebManager::useDiff());
  EXPECT_EQ(WebManager::GetDiffName("login.bytes"), "hd%login.bytes");
  world.RunFrames(3);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(world.log().ErrorCount(), 0u) << world.log().Dump();
}

TEST_F(WebManagerTest, MissingMembersReadEmptyNotAsTheDefaults) {
  EXPECT_EQ(WebManager::diffText(), std::nullopt) << "no record yet";
  EXPECT_FALSE(WebManager::useDiff());
  WriteConfig(R"({"id":"com.ombrel.game"})");
  Load();
  ASSERT_EQ(calls, 1);
  EXPECT_EQ(received->clientVersion, "");
  EXPECT_EQ(received->issdk, "");
  EXPECT_EQ(WebManager::diffText(), std::optional<std::string>(""));
  EXPECT_FALSE(WebManager::useDiff());
  EXPECT_EQ(WebManager::GetDiffName("login.bytes"), "login.bytes");
  // A record not read from a file keeps the defaults.
  EXPECT_EQ(GameInfo().clientVersion, "1.0.0");
}

TEST_F(WebManagerTest, ABadFileIsALoggedErrorAndNothingIsLoaded) {
  struct Case {
    const char* name;
    std::optional<std::string> text;  // nullopt: no file
    const char* error;                // part of the logged error
    bool keepsEarlierRecord;          // an I/O failure ends the read before any record change
  };
  const Case cases[] = {
      {"missing file", std::nullopt, "game_config.json", true},
      {"empty file", "", "game_config.json is no JSON object", false},
      {"truncated JSON", R"({"id":"a",)", "game_config.json is no JSON object", false},
      {"array", R"(["id"])", "is no JSON object but a JSON array", false},
      {"number member", R"({"id":"a","gn":5})", R"(member "gn" of game_config.json is no JSON string but a JSON number)",
       false},
      {"null member", R"({"id":"a","issdk":null})", R"(member "issdk" of game_config.json is no JSON string but a JSON null)",
       false},
      {"bool member", R"({"isdebug":true,"id":"a"})", R"(member "isdebug")", false},
      {"object member", R"({"host":{"url":"x"}})", R"(member "host")", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::FileSystem::Delete(tmp / "StreamingAssets/game_config.json");
    if (c.text) WriteConfig(*c.text);
    auto earlier = Record("earlier");
    WebManager::SetGameInfo(earlier);
    world.log().Clear();
    calls = 0;
    Load();
    world.RunFrames(2);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(WebManager::gameInfo(), c.keepsEarlierRecord ? earlier : nullptr);
    EXPECT_EQ(world.log().ErrorCount(), 1u) << world.log().Dump();
    EXPECT_EQ(world.log().Count(c.error, static_cast<int>(engine::LogType::Error)), 1u) << world.log().Dump();
    EXPECT_FALSE(world.log().Contains("SetGameInfo"));
  }
}

TEST_F(WebManagerTest, OnAndroidTheFileComesFromThePackageOverLaterFrames) {
  engine::ZipWriter apk;
  apk.AddText("assets/game_config.json", kFullConfig);
  apk.Save(tmp / "app.apk");
  Configure(engine::RuntimePlatform::Android, tmp / "app.apk");
  Load();
  EXPECT_EQ(calls, 0) << "the package is read by the web loader";
  RunUntilCalledBack();
  ASSERT_EQ(calls, 1) << world.log().Dump();
  EXPECT_EQ(received->bundleID, "com.ombrel.game");
  EXPECT_EQ(received->dataVersion, "2.3.9");
}

TEST_F(WebManagerTest, OnAndroidAPackageWithoutTheFileLoadsNothing) {
  engine::ZipWriter apk;
  apk.AddText("assets/other.txt", "x");
  apk.Save(tmp / "app.apk");
  Configure(engine::RuntimePlatform::Android, tmp / "app.apk");
  WebManager::SetGameInfo(Record("earlier"));
  Load();
  RunUntilCalledBack();
  world.RunFrames(2);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(WebManager::gameInfo(), nullptr);
  EXPECT_GE(world.log().ErrorCount(), 1u);
  EXPECT_EQ(world.log().Count("game_config.json", static_cast<int>(engine::LogType::Error)),
            world.log().ErrorCount())
      << world.log().Dump();
}

TEST_F(WebManagerTest, WithoutAnAwakeManagerTheReadIsALoggedError) {
  WriteConfig(kFullConfig);
  engine::DestroyImmediate(manager->gameObjectRef());
  Load();
  world.RunFrames(1);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(world.log().Count("no WebManager", static_cast<int>(engine::LogType::Error)), 1u);
}

TEST_F(WebManagerTest, TheBuildTimeWriterWritesAReadableFileAndReportsVariantChanges) {
  auto write = [](std::optional<std::string> diff) {
    return WebManager::writeConfig("com.ombrel.game", "ombrel", "g7", "2.3.0", "2.3.9", diff, "http://web.example/",
                                   "1", "0");
  };
  const std::string file = tmp / "StreamingAssets/game_config.json";
  const std::string diffFile = tmp / "StreamingAssets/diff.txt";

  EXPECT_TRUE(write("hd")) << "no diff.txt yet";
  const auto doc = nlohmann::ordered_json::parse(engine::FileSystem::ReadAllText(file));
  std::vector<std::string> keys;
  for (auto it = doc.begin(); it != doc.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"os", "groupbase", "id", "gn", "host", "debug", "client_version",
                                            "data_version", "diff", "isdebug", "issdk"}));
  EXPECT_EQ(doc["os"], "android");
  EXPECT_EQ(doc["debug"], "1");
  auto info = WebManager::readConfig(engine::FileSystem::ReadAllText(file));
  ASSERT_TRUE(info);
  EXPECT_EQ(info->bundleID, "com.ombrel.game");
  EXPECT_EQ(info->bundleName, "ombrel");
  EXPECT_EQ(info->rootUrl, "http://web.example/");
  EXPECT_EQ(info->diffText, "hd");
  EXPECT_EQ(engine::FileSystem::ReadAllText(diffFile), "hd");

  EXPECT_FALSE(write("hd")) << "same variant";
  EXPECT_TRUE(write("sd"));
  EXPECT_EQ(engine::FileSystem::ReadAllText(diffFile), "sd");
  EXPECT_FALSE(write(std::nullopt));
  EXPECT_EQ(engine::FileSystem::ReadAllText(diffFile), "sd") << "an absent variant leaves diff.txt";
  EXPECT_EQ(WebManager::readConfig(engine::FileSystem::ReadAllText(file))->diffText, "");
}

TEST(OmbrelWebClientTest, OneTimeOutServesBothTimeOutsOfEveryRequest) {
  engine::EngineContext engine;  // the web settings the requests read
  OmbrelWebClient client(10);
  EXPECT_EQ(client.Timeout, 10000);
  EXPECT_EQ(client.ReadWriteTimeout, 10000);

  // A time-out changed later reaches the next request's read/write time-out too.
  engine::TempFolder tmp{"webclient"};
  engine::FileSystem::WriteAllText(tmp / "source.txt", "payload");
  client.Timeout = 2500;
  client.DownloadFileAsync("file://" + tmp / "source.txt", tmp / "copy.txt");
  EXPECT_EQ(client.ReadWriteTimeout, 2500);
  for (int i = 0; i < 5000 && client.IsBusy(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_FALSE(client.IsBusy());
  EXPECT_EQ(engine::FileSystem::ReadAllText(tmp / "copy.txt"), "payload");
}

}  // namespace
}  // namespace OmbrelClient::Framework
