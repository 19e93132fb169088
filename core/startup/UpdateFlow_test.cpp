// The update flow from the server configuration to the Lua login against a
// loopback content server that serves the sample's content-server tree: the
// version check, the forced store update, the data check, the download with
// its checks and records, and every failure path.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/bus/GameMessageManager.h"
#include "core/bus/GameMessageType.h"
#include "core/bus/MobaMessage.h"
#include "core/startup/AppInitManager.h"
#include "core/startup/StartUpWorld_test.h"
#include "engine/net/Md5.h"
#include "engine/test/LoopbackSocket.h"
#include "engine/web/WebPeers_test.h"
#include "engine/web/WebTimeouts.h"
#include "lua_host/LuaManager.h"
#include "net/CommonSDKManager.h"
#include "resources/Q7QFileUtil.h"
#include "resources/VersionManager.h"
#include "ui/CheckVersionView.h"
#include "ui/PopView.h"
#include "ui/UICheckVersionView.h"
#include "ui/UIPopView.h"
#include "ui/ViewManager.h"

namespace OmbrelClient::Framework::test {
namespace {

namespace fs = std::filesystem;
using OmbrelClient::Message::GameMessageManager;
using OmbrelClient::Message::GameMessageType;
using OmbrelClient::Message::MobaMessage;
using OmbrelClient::Message::MobaMessageFunc;
using OmbrelClient::Utils::Q7QFileUtil;
using json = nlohmann::ordered_json;

const int32_t kUpdateMessages[] = {
    GameMessageType::StartCheckVersion, GameMessageType::CheckVersionFinished, GameMessageType::RequestDownload,
    GameMessageType::StartDownload,     GameMessageType::DownloadFinished,     GameMessageType::UpdateDownload,
    GameMessageType::UpdateDownloadProgress, GameMessageType::DownloadError,   GameMessageType::StartGameInit,
    GameMessageType::GameInitFinished,  GameMessageType::UpdateError,          GameMessageType::NetworkError};

const char* kBase = "/assetbundles/android/release/sample";

std::string Md5Text(const std::string& bytes) { return engine::ToHexText(engine::Md5(bytes), false); }

class UpdateFlowWorld : public StartUpWorld {
 protected:
  void SetUp() override {
    StartUpWorld::SetUp();
    if (HasFatalFailure()) return;
    ServeConfig(peer.url());
    peer.ServeTree((fs::path(engine::test::World::BinaryDir()) / "sample" / "server").string(), "/");
    for (auto& [path, text] : Published()) served[path] = text;
  }

  // The configuration reply naming `cdn` as the content address, update on.
  void ServeConfig(const std::string& cdn) {
    peer.Serve("/gameapi/openserver/getServerAll",
               R"({"data": {"cdn": ")" + cdn + R"(", "hotUpdate": "1", "serverlist": )" + kServerList + "}}");
  }

  // The changed files of the sample tree, by version folder and path.
  static std::map<std::string, std::string> Published() {
    return {{"1.0.1/notes/welcome.txt", "Welcome to the sample arena.\n"},
            {"1.0.1/notes/rules.txt", "Three lanes, two bases.\n"},
            {"1.0.2/notes/rules.txt", "Three lanes, two bases, one river.\n"},
            {"1.0.2/config/season.txt", "season=2\n"}};
  }
  // The address of a published file: version folder, path, ".", its MD5.
  std::string FileUrl(const std::string& versionPath) {
    return std::string(kBase) + "/" + versionPath + "." + Md5Text(served.at(versionPath));
  }

  // Runs the first frame and listens to the update messages from then on
  // (the buses are made when the managers are added). RequestDownload is
  // answered with StartDownload, as the player's confirmation does.
  void Begin() {
    world.RunFrames(1);
    Listen();
  }
  void Listen() {
    for (int32_t id : kUpdateMessages) GameMessageManager::AddListener(id, record);
  }
  std::vector<int32_t> Ids() {
    std::vector<int32_t> out;
    for (auto& m : messages) out.push_back(m.first);
    return out;
  }
  bool Saw(int32_t id) {
    for (auto& m : messages)
      if (m.first == id) return true;
    return false;
  }
  std::vector<engine::Variant> Params(int32_t id) {
    std::vector<engine::Variant> out;
    for (auto& m : messages)
      if (m.first == id) out.push_back(m.second);
    return out;
  }
  // Which of the given messages came first after the server configuration.
  ::testing::AssertionResult RunUntilSeen(int32_t id) {
    return RunUntil([&] { return Saw(id); });
  }

  std::string DataFolder() { return Q7QFileUtil::BundleDataPathNew(); }
  // The data folder's "files.txt" (an empty object when missing).
  json LocalList() {
    const std::string file = DataFolder() + "files.txt";
    if (!fs::exists(file)) return json::object();
    return json::parse(engine::FileSystem::ReadAllText(file));
  }
  std::vector<std::string> LocalKeys() {
    std::vector<std::string> out;
    const json list = LocalList();
    for (auto& [k, v] : list.items()) out.push_back(k);
    return out;
  }
  // The requests for changed files (paths ending in an MD5), in order.
  std::vector<std::string> FileRequests() {
    std::vector<std::string> out;
    for (auto& r : peer.requests())
      if (r.find("?") == std::string::npos && r.rfind(kBase, 0) == 0) out.push_back(r);
    return out;
  }
  engine::Ref<AppInitManager> Init() { return AppFacade::Instance().GetManager<AppInitManager>(); }

  std::map<std::string, std::string> served;
  bool autoConfirm = true;
  std::vector<std::pair<int32_t, engine::Variant>> messages;
  MobaMessageFunc record = MobaMessageFunc([this](const std::shared_ptr<MobaMessage>& m) {
    messages.emplace_back(m->ID(), m->Param());
    if (m->ID() == GameMessageType::RequestDownload && autoConfirm)
      GameMessageManager::SendMsg(GameMessageType::StartDownload, {});
  });
};

using UpdateFlowTest = UpdateFlowWorld;

TEST_F(UpdateFlowTest, UpToDateDataStartsTheGameWithoutAskingOrDownloading) {
  peer.Serve(std::string(kBase) + "/data_version.txt", "1.0.0\n");
  Begin();
  ASSERT_TRUE(RunUntilLogin()) << world.log().Dump();
  EXPECT_TRUE(world.log().Contains("检查数据版本 : 没有更新!"));
  EXPECT_EQ(Ids(), (std::vector<int32_t>{GameMessageType::StartCheckVersion, GameMessageType::StartGameInit,
                                         GameMessageType::GameInitFinished}));
  std::vector<std::string> versionRequests;
  for (auto& r : peer.requests())
    if (r.rfind(kBase, 0) == 0) versionRequests.push_back(r.substr(0, r.find('?') + 3) + "<" + std::to_string(r.size() - r.find('?') - 3) + ">");
  EXPECT_EQ(versionRequests, (std::vector<std::string>{std::string(kBase) + "/client_version.txt?v=<14>",
                                                       std::string(kBase) + "/data_version.txt?v=<14>"}))
      << "each version text once, with the 14-digit stamp";
  EXPECT_TRUE(LocalKeys().empty());
  EXPECT_FALSE(fs::exists(DataFolder() + "data_version.txt")) << "no newer version was read: nothing to save";
}

TEST_F(UpdateFlowTest, AHotUpdateFetchesEachChangedFileOnceChecksAndRecordsItAndSavesTheDataVersion) {
  // Each progress message finds the files finished so far recorded, in order.
  std::vector<std::vector<std::string>> recordedAtProgress;
  auto atProgress = MobaMessageFunc([&](const std::shared_ptr<MobaMessage>&) { recordedAtProgress.push_back(LocalKeys()); });
  Begin();
  GameMessageManager::AddListener(GameMessageType::UpdateDownloadProgress, atProgress);
  ASSERT_TRUE(RunUntilLogin()) << world.log().Dump();

  // 1.0.1 and 1.0.2 were read in order; rules.txt, listed by both, comes
  // once from 1.0.2 at the place where 1.0.1 listed it.
  EXPECT_EQ(FileRequests(), (std::vector<std::string>{FileUrl("1.0.1/notes/welcome.txt"),
                                                      FileUrl("1.0.2/notes/rules.txt"),
                                                      FileUrl("1.0.2/config/season.txt")}));
  const std::vector<std::string> order = {"notes/welcome.txt", "notes/rules.txt", "config/season.txt"};
  const std::string texts[] = {served["1.0.1/notes/welcome.txt"], served["1.0.2/notes/rules.txt"],
                               served["1.0.2/config/season.txt"]};

  auto request = Params(GameMessageType::RequestDownload);
  ASSERT_EQ(request.size(), 1u);
  const int64_t total = static_cast<int64_t>(texts[0].size() + texts[1].size() + texts[2].size());
  EXPECT_EQ(request[0].array().at(0), engine::Variant(total));
  EXPECT_EQ(request[0].array().at(1), engine::Variant(int32_t{3}));

  std::vector<float> progress;
  for (auto& p : Params(GameMessageType::UpdateDownloadProgress)) progress.push_back(p.as<float>());
  EXPECT_EQ(progress, (std::vector<float>{0.0f, 1.0f / 3.0f, 2.0f / 3.0f}));
  ASSERT_EQ(recordedAtProgress.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    auto& keys = recordedAtProgress[i];
    ASSERT_GE(keys.size(), i + 1);
    EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.begin() + static_cast<long>(i) + 1),
              std::vector<std::string>(order.begin(), order.begin() + static_cast<long>(i) + 1));
  }
  EXPECT_FALSE(Params(GameMessageType::UpdateDownload).empty()) << "the worker's progress reached the bus";

  // The messages in order, from the check to the game start.
  std::vector<int32_t> milestones;
  for (int32_t id : Ids())
    if (id != GameMessageType::UpdateDownload && id != GameMessageType::UpdateDownloadProgress) milestones.push_back(id);
  EXPECT_EQ(milestones, (std::vector<int32_t>{GameMessageType::StartCheckVersion, GameMessageType::RequestDownload,
                                              GameMessageType::StartDownload, GameMessageType::DownloadFinished,
                                              GameMessageType::StartGameInit, GameMessageType::GameInitFinished}));

  const json list = LocalList();
  ASSERT_EQ(LocalKeys(), order);
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(order[i]);
    EXPECT_EQ(engine::FileSystem::ReadAllText(DataFolder() + order[i]), texts[i]);
    EXPECT_EQ(list[order[i]]["md5"], Md5Text(texts[i]));
    EXPECT_EQ(list[order[i]]["size"], static_cast<int64_t>(texts[i].size()));
    EXPECT_EQ(list[order[i]]["name"], order[i]);
  }
  EXPECT_EQ(engine::FileSystem::ReadAllText(DataFolder() + "data_version.txt"), "1.0.2\n") << "as received";
  EXPECT_EQ(VersionManager::GetDataVersion(), "1.0.2");
}

TEST_F(UpdateFlowTest, ARestartAfterAnInterruptedDownloadFetchesOnlyWhatIsMissing) {
  const std::string rules = served["1.0.2/notes/rules.txt"];
  peer.ServeCut(FileUrl("1.0.2/notes/rules.txt"), rules, 5);
  Begin();
  ASSERT_TRUE(RunUntilSeen(GameMessageType::DownloadError)) << world.log().Dump();
  world.RunFrames(2);
  EXPECT_EQ(LocalKeys(), std::vector<std::string>{"notes/welcome.txt"}) << "only the verified file is recorded";
  EXPECT_FALSE(fs::exists(DataFolder() + "notes/rules.txt")) << "the cut transfer left nothing";
  EXPECT_FALSE(Saw(GameMessageType::StartGameInit));
  EXPECT_FALSE(Journaled("Game.CommonSDKLogin ViewRoot CameraRoot"));
  EXPECT_EQ(AppInitManager::StartUpFailure(), "the update's download failed");

  // The player restarts; the server now sends the whole file.
  peer.Serve(FileUrl("1.0.2/notes/rules.txt"), rules);
  peer.ClearRequests();
  messages.clear();
  GameMessageManager::SendMsg(GameMessageType::Game_Restart, {});
  ASSERT_TRUE(RunUntil([&] { return world.log().Contains("~AppInitManager was destroyed"); }));
  world.RunFrames(1);
  Listen();  // the restart made new buses
  ASSERT_TRUE(RunUntilLogin()) << world.log().Dump();
  auto request = Params(GameMessageType::RequestDownload);
  ASSERT_EQ(request.size(), 1u);
  EXPECT_EQ(request[0].array().at(1), engine::Variant(int32_t{2}));
  EXPECT_EQ(FileRequests(), (std::vector<std::string>{FileUrl("1.0.2/notes/rules.txt"),
                                                      FileUrl("1.0.2/config/season.txt")}));
  EXPECT_EQ(LocalKeys(), (std::vector<std::string>{"notes/welcome.txt", "notes/rules.txt", "config/season.txt"}));
  EXPECT_EQ(AppInitManager::StartUpFailure(), "") << "the start that followed went through";
}

// The update screen follows the flow from the check to the hand-over to Lua;
// its download question, answered with its button, starts the download.
TEST_F(UpdateFlowTest, TheUpdateScreenShowsEachStepAndItsQuestionStartsTheDownload) {
  autoConfirm = false;
  Begin();
  // The tip after each message the screen follows, read by a listener that
  // subscribes after the screen's own.
  std::vector<std::string> tips;
  std::string question;
  bool closedAtLogin = false, following = false;
  auto afterScreen = MobaMessageFunc([&](const std::shared_ptr<MobaMessage>&) {
    auto screen = CheckVersionView::Instance();
    if (!screen || !screen->IsOpen() || !screen->mView) return;
    std::string tip = screen->mView->layer2_Tips_Label->text;
    // The download tips differ by their speed: kept by their counter.
    if (tip.rfind("正在下载:", 0) == 0) tip = "正在下载" + tip.substr(tip.find(" ("));
    if (!tip.empty() && (tips.empty() || tips.back() != tip)) tips.push_back(tip);
  });
  ASSERT_TRUE(RunUntil([&] {
    auto screen = CheckVersionView::Instance();
    if (!following && screen && screen->IsOpen()) {
      following = true;
      for (int32_t id : CheckVersionView::Messages()) GameMessageManager::AddListener(id, afterScreen);
    }
    auto pop = PopView::Instance();
    if (question.empty() && pop && pop->IsOpen()) {
      question = pop->gameObject()->GetComponent<UIPopView>()->popView_ShuoMingLabel->text;
      pop->OnClickRightButton();  // "确定更新"
    }
    if (Journaled("Game.CommonSDKLogin ViewRoot CameraRoot")) {
      closedAtLogin = !(screen && screen->IsOpen());
      return true;
    }
    return false;
  })) << world.log().Dump();
  const int64_t total = static_cast<int64_t>(served["1.0.1/notes/welcome.txt"].size() +
                                             served["1.0.2/notes/rules.txt"].size() +
                                             served["1.0.2/config/season.txt"].size());
  char size[32];
  std::snprintf(size, sizeof size, "%.2fKB", static_cast<double>(static_cast<float>(total) / 1024.0f));
  EXPECT_TRUE(question.ends_with(std::string("本次需要下载") + size + "数据,是否继续？")) << question;
  // Each step's tip in order; a fast file may show no speed tip of its own.
  std::vector<std::string> steps;
  for (auto& t : tips)
    if (t.rfind("正在下载 (", 0) != 0) steps.push_back(t);
  EXPECT_EQ(steps, (std::vector<std::string>{"正在检查更新...", "正在下载资源...", "下载完成!", "加载不消耗流量",
                                             "加载完毕!"}));
  std::vector<std::string> counters;
  for (auto& t : tips)
    if (t.rfind("正在下载 (", 0) == 0) counters.push_back(t);
  ASSERT_FALSE(counters.empty());
  EXPECT_TRUE(std::is_sorted(counters.begin(), counters.end())) << "the file counter only climbs";
  EXPECT_TRUE(counters.back().ends_with("/3)")) << counters.back();
  EXPECT_TRUE(closedAtLogin) << "the start closes the screen once Lua has the login";
  EXPECT_EQ(LocalKeys().size(), 3u);
}

// A client version that differs from the published one (after trimming and
// removing line breaks) sends the player to the store and stops the flow.
TEST_F(UpdateFlowTest, ADifferentClientVersionForcesAStoreUpdateWhenTheChannelHasAnAddress) {
  struct Case {
    const char* name;
    std::string published;
    std::string forceList;
    bool forced;
    bool hasAddress;
  } cases[] = {
      {"same text with a line break", "1.0.0\r\n", R"({"CHANNEL": "https://store.invalid/a"})", false, false},
      {"newer, channel listed", "1.0.1", R"({"CHANNEL": "https://store.invalid/a"})", true, true},
      {"same number, other text", "1.0.00", R"({"CHANNEL": "https://store.invalid/a"})", true, true},
      {"newer, channel not listed", "1.0.1", R"({"other_3": "https://store.invalid/b"})", true, false},
      {"newer, list unreadable", "1.0.1", "{not json", true, false},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    peer.Serve(std::string(kBase) + "/client_version.txt", c.published);
    // The list names this client's channel as the SDK reports it.
    std::string list = c.forceList;
    if (list.find("CHANNEL") != std::string::npos) list.replace(list.find("CHANNEL"), 7, CommonSDKManager::GetChannelID());
    peer.Serve("/serverlist/sample/forceupdate.txt", list);
    fs::create_directories(DataFolder() + "lua");
    engine::FileSystem::WriteAllText(DataFolder() + "stale.bin", "old");
    engine::FileSystem::WriteAllText(DataFolder() + "lua/kept.bin", "old");
    peer.ClearRequests();
    messages.clear();
    Begin();
    ASSERT_TRUE(RunUntil([&] {
      for (auto& r : peer.requests())
        if (r.find("forceupdate.txt") != std::string::npos || r.find("/data_version.txt") != std::string::npos)
          return true;
      return false;
    })) << world.log().Dump();
    // The reply reaches the flow through the transfer thread: wait for its
    // decision (the pop-up of a forced update), not for a number of frames.
    if (c.forced) {
      ASSERT_TRUE(RunUntil([&] { return PopView::Instance() && PopView::Instance()->IsOpen(); }))
          << world.log().Dump();
    }
    world.RunFrames(5);
    bool askedList = false, askedData = false;
    for (auto& r : peer.requests()) {
      askedList = askedList || r == "/serverlist/sample/forceupdate.txt";
      askedData = askedData || r.find("/data_version.txt") != std::string::npos;
    }
    EXPECT_EQ(askedList, c.forced);
    EXPECT_EQ(askedData, !c.forced) << "a forced update ends the flow before the data check";
    EXPECT_EQ(Init()->HasUpdateUrl, c.hasAddress);
    EXPECT_EQ(fs::exists(DataFolder() + "stale.bin"), !c.hasAddress) << "the downloaded data go with a store update";
    EXPECT_TRUE(fs::exists(DataFolder() + "lua/kept.bin")) << "sub-folders stay";
    if (c.forced) {
      EXPECT_FALSE(Saw(GameMessageType::StartGameInit));
      EXPECT_FALSE(Saw(GameMessageType::UpdateError)) << "not an error of the flow";
      // The pop-up: with a store address its button opens the store and stays
      // open; without one it tells the player to update and quits.
      ASSERT_TRUE(RunUntil([&] { return PopView::Instance() && PopView::Instance()->IsOpen(); }))
          << world.log().Dump();
      auto pop = PopView::Instance();
      const std::string text = pop->gameObject()->GetComponent<UIPopView>()->popView_ShuoMingLabel->text;
      EXPECT_TRUE(text.ends_with(c.hasAddress ? "当前版本 : 1.0.0\n 需要更新版本 : " + VersionManager::CleanVersion(c.published)
                                              : std::string("当前游戏版本有更新，请到游戏商店更新")))
          << text;
      const size_t opened = engine::Application::openedURLs().size();
      pop->OnClickLeftButton();
      if (c.hasAddress) {
        ASSERT_TRUE(RunUntil([&] { return engine::Application::openedURLs().size() > opened; }));
        EXPECT_EQ(engine::Application::openedURLs().back(), "https://store.invalid/a");
        EXPECT_TRUE(pop->IsOpen());
        EXPECT_FALSE(engine::Application::isQuitRequested());
      } else {
        EXPECT_TRUE(engine::Application::isQuitRequested());
        engine::Application::ClearQuitRequest();
      }
    }
    ViewManager::CloseAll();
    AppFacade::Stop();
    world.RunFrames(1);
    ASSERT_TRUE(world.engine().LoadScene("StartLua"));
  }
}

TEST_F(UpdateFlowTest, DownloadedDataOlderThanThePackagedDataAreDiscardedBeforeTheCheck) {
  for (auto [downloaded, deleted] : {std::pair{"1.0.3", true}, std::pair{"1.0.6", false}}) {
    SCOPED_TRACE(downloaded);
    engine::FileSystem::WriteAllText(
        (fs::path(Q7QFileUtil::BundleContentPathNew()) / "data_version.txt").string(), "1.0.5");
    peer.Serve(std::string(kBase) + "/data_version.txt", "1.0.2");
    fs::create_directories(DataFolder() + "lua");
    engine::FileSystem::WriteAllText(DataFolder() + "data_version.txt", downloaded);
    engine::FileSystem::WriteAllText(DataFolder() + "files.txt", "{}");
    engine::FileSystem::WriteAllText(DataFolder() + "old.bin", "old");
    engine::FileSystem::WriteAllText(DataFolder() + "lua/kept.bin", "old");
    messages.clear();
    Begin();
    ASSERT_TRUE(RunUntilLogin()) << world.log().Dump();
    EXPECT_EQ(fs::exists(DataFolder() + "old.bin"), !deleted);
    EXPECT_EQ(fs::exists(DataFolder() + "data_version.txt"), !deleted);
    EXPECT_TRUE(fs::exists(DataFolder() + "lua/kept.bin"));
    EXPECT_EQ(VersionManager::GetDataVersion(), deleted ? "1.0.5" : downloaded) << "the version the check went on from";
    EXPECT_FALSE(Saw(GameMessageType::RequestDownload));
    AppFacade::Stop();
    world.RunFrames(1);
    ASSERT_TRUE(world.engine().LoadScene("StartLua"));
    world.log().Clear();
  }
}

// An unreadable local "files.txt" counts as no record: every listed file is
// fetched, and the list is written anew instead of failing every file.
TEST_F(UpdateFlowTest, AnUnreadableLocalFileListIsReplacedAndTheDownloadCompletes) {
  fs::create_directories(DataFolder());
  engine::FileSystem::WriteAllText(DataFolder() + "files.txt", "{\"notes/welcome.txt\": {\"md5\": ");
  engine::FileSystem::WriteAllText(DataFolder() + "data_version.txt", "1.0.0");
  Begin();
  ASSERT_TRUE(RunUntilLogin()) << world.log().Dump();
  EXPECT_FALSE(Saw(GameMessageType::DownloadError));
  EXPECT_EQ(LocalKeys(), (std::vector<std::string>{"notes/welcome.txt", "notes/rules.txt", "config/season.txt"}));
}

// ---- faults: each ends in its error path, with nothing recorded that was not verified ----

class UpdateFaultTest;

struct Fault {
  const char* name;
  std::function<void(UpdateFaultTest&)> arrange;
  int32_t ends;                       // the message the flow ends with
  std::vector<std::string> recorded;  // the local list afterwards
};

class UpdateFaultTest : public UpdateFlowWorld, public ::testing::WithParamInterface<Fault> {
 public:
  using UpdateFlowWorld::FileUrl;
  using UpdateFlowWorld::served;
  using UpdateFlowWorld::tmp;
  void Set(const std::string& path, const std::string& body) { peer.Serve(path, body); }
  void Status(const std::string& path, int status) { peer.ServeStatus(path, status); }
  void Cut(const std::string& versionPath, size_t sent) {
    peer.ServeCut(FileUrl(versionPath), served.at(versionPath), sent);
  }
  void Trickle(const std::string& path, const std::string& body) { peer.ServeTrickle(path, body, 40); }
  std::string Base(const std::string& rest) { return std::string(kBase) + rest; }
  void ServeConfigAt(const std::string& cdn) { ServeConfig(cdn); }
  void RemovePackaged(const std::string& name) { fs::remove(fs::path(Q7QFileUtil::BundleContentPathNew()) / name); }
  std::unique_ptr<engine::test::LoopbackSocket> refusing;
  std::unique_ptr<engine::test::PeerServer<httplib::SSLServer>> tls;
};

const std::string kWelcome = "notes/welcome.txt";

std::vector<Fault> Faults() {
  const std::string list101 = std::string(kBase) + "/1.0.1/files.txt";
  auto withEntry = [](const std::string& key, const std::string& md5, int64_t size) {
    return json{{key, {{"md5", md5}, {"size", size}}}}.dump();
  };
  return {
      {"content server unreachable",
       [](UpdateFaultTest& f) {
         f.refusing = std::make_unique<engine::test::LoopbackSocket>(engine::test::LoopbackSocket::Mode::Refusing);
         f.ServeConfigAt(f.refusing->Url("/"));
       },
       GameMessageType::UpdateError, {}},
      {"certificate that does not verify",
       [](UpdateFaultTest& f) {
         auto cert = engine::test::SelfSignedCertificate::Make(f.tmp.path(), "cdn", "IP:127.0.0.1");
         f.tls = std::make_unique<engine::test::PeerServer<httplib::SSLServer>>(cert.certFile.c_str(),
                                                                               cert.keyFile.c_str());
         f.tls->Start();
         f.ServeConfigAt(f.tls->Url("https", "/"));
       },
       GameMessageType::UpdateError, {}},
      {"client version 404", [](UpdateFaultTest& f) { f.Status(std::string(kBase) + "/client_version.txt", 404); },
       GameMessageType::UpdateError, {}},
      {"newest data version 500", [](UpdateFaultTest& f) { f.Status(std::string(kBase) + "/data_version.txt", 500); },
       GameMessageType::UpdateError, {}},
      {"folder data version 404", [](UpdateFaultTest& f) { f.Status(std::string(kBase) + "/1.0.2/data_version.txt", 404); },
       GameMessageType::UpdateError, {}},
      {"file list 500", [list101](UpdateFaultTest& f) { f.Status(list101, 500); },
       GameMessageType::UpdateError, {}},
      {"file list malformed", [list101](UpdateFaultTest& f) { f.Set(list101, "{\"a\": "); },
       GameMessageType::UpdateError, {}},
      {"file list entry without md5",
       [list101](UpdateFaultTest& f) { f.Set(list101, R"({"a.txt": {"size": 3}})"); },
       GameMessageType::UpdateError, {}},
      {"file list key climbing out", [list101, withEntry](UpdateFaultTest& f) {
         f.Set(list101, withEntry("../escape.txt", Md5Text("x"), 1)); },
       GameMessageType::UpdateError, {}},
      {"file list key inside then out", [list101, withEntry](UpdateFaultTest& f) {
         f.Set(list101, withEntry("notes/../../escape.txt", Md5Text("x"), 1)); },
       GameMessageType::UpdateError, {}},
      {"file list key absolute", [list101, withEntry](UpdateFaultTest& f) {
         f.Set(list101, withEntry("/tmp/escape.txt", Md5Text("x"), 1)); },
       GameMessageType::UpdateError, {}},
      {"newest data version does not parse",
       [](UpdateFaultTest& f) { f.Set(std::string(kBase) + "/data_version.txt", "1.0.x"); },
       GameMessageType::UpdateError, {}},
      {"folder data version does not parse",
       [](UpdateFaultTest& f) { f.Set(std::string(kBase) + "/1.0.1/data_version.txt", "1.0.one"); },
       GameMessageType::UpdateError, {}},
      {"packaged client version unreadable",
       [](UpdateFaultTest& f) { f.RemovePackaged("client_version.txt"); },
       GameMessageType::UpdateError, {}},
      // Sizes no file can have: below 0, and beyond the largest file offset
      // (the last one reads as -1 when taken as a signed number).
      {"file list size negative", [list101, withEntry](UpdateFaultTest& f) {
         f.Set(list101, withEntry(kWelcome, Md5Text("x"), -1)); },
       GameMessageType::UpdateError, {}},
      {"file list size beyond any file", [list101](UpdateFaultTest& f) {
         f.Set(list101, R"({"notes/welcome.txt": {"md5": ")" + Md5Text("x") + R"(", "size": 9223372036854775808}})"); },
       GameMessageType::UpdateError, {}},
      {"file list size that wraps to -1", [list101](UpdateFaultTest& f) {
         f.Set(list101, R"({"notes/welcome.txt": {"md5": ")" + Md5Text("x") + R"(", "size": 18446744073709551615}})"); },
       GameMessageType::UpdateError, {}},
      // A byte every 40 ms: only the total limit of each request ends it.
      {"client version trickles", [](UpdateFaultTest& f) {
         engine::WebTimeouts::set_requestTotalMs(500);
         f.Trickle(std::string(kBase) + "/client_version.txt", std::string(1000, ' ') + "1.0.0"); },
       GameMessageType::UpdateError, {}},
      {"file list trickles", [list101](UpdateFaultTest& f) {
         engine::WebTimeouts::set_requestTotalMs(500);
         f.Trickle(list101, std::string(1000, ' ') + "{}"); },
       GameMessageType::UpdateError, {}},
      {"file trickles", [](UpdateFaultTest& f) {
         engine::WebTimeouts::set_downloadTotalMs(500);
         f.Trickle(f.FileUrl("1.0.2/config/season.txt"), std::string(1000, 's')); },
       GameMessageType::DownloadError, {"notes/welcome.txt", "notes/rules.txt"}},
      {"truncated file", [](UpdateFaultTest& f) { f.Cut("1.0.2/config/season.txt", 4); },
       GameMessageType::DownloadError, {"notes/welcome.txt", "notes/rules.txt"}},
      {"file missing on the server (404)",
       [](UpdateFaultTest& f) { f.Status(f.FileUrl("1.0.2/notes/rules.txt"), 404); },
       GameMessageType::DownloadError, {"notes/welcome.txt"}},
      {"wrong size", [list101, withEntry](UpdateFaultTest& f) {
         const std::string text = f.served.at("1.0.1/notes/welcome.txt");
         f.Set(list101, withEntry(kWelcome, Md5Text(text), static_cast<int64_t>(text.size()) + 1)); },
       GameMessageType::DownloadError, {}},
      {"wrong md5", [](UpdateFaultTest& f) {
         std::string text = f.served.at("1.0.1/notes/welcome.txt");
         text[0] = 'w';  // same size, other bytes
         f.Set(f.FileUrl("1.0.1/notes/welcome.txt"), text); },
       GameMessageType::DownloadError, {}},
  };
}

TEST_P(UpdateFaultTest, EndsInItsErrorPathWithOnlyVerifiedFilesRecorded) {
  const Fault& fault = GetParam();
  fault.arrange(*this);
  Begin();
  ASSERT_TRUE(RunUntilSeen(fault.ends)) << world.log().Dump();
  world.RunFrames(3);
  EXPECT_FALSE(Saw(GameMessageType::StartGameInit));
  EXPECT_FALSE(Journaled("Game.CommonSDKLogin ViewRoot CameraRoot"));
  EXPECT_EQ(Params(fault.ends).size(), 1u);
  EXPECT_EQ(LocalKeys(), fault.recorded);
  for (auto& key : fault.recorded) {
    SCOPED_TRACE(key);
    const std::string text = engine::FileSystem::ReadAllText(DataFolder() + key);
    EXPECT_EQ(LocalList()[key]["md5"], Md5Text(text)) << "recorded only after its check";
  }
  EXPECT_FALSE(fs::exists(fs::path(DataFolder()).parent_path().parent_path() / "escape.txt"));
  EXPECT_FALSE(fs::exists("/tmp/escape.txt"));
  EXPECT_FALSE(fs::exists(DataFolder() + "data_version.txt")) << "the data version moves only when all is in";
  // No body that failed its check is anywhere in the data folder: the next
  // start cannot take it for the listed file.
  if (fs::is_directory(DataFolder()))
    for (auto& e : fs::recursive_directory_iterator(DataFolder())) {
      if (!e.is_regular_file()) continue;
      const std::string key = fs::relative(e.path(), DataFolder()).generic_string();
      EXPECT_TRUE(key == "files.txt" || std::find(fault.recorded.begin(), fault.recorded.end(), key) !=
                                            fault.recorded.end())
          << "left in the data folder: " << key;
    }
  EXPECT_FALSE(AppInitManager::StartUpFailure().empty()) << "a failed start, for the host's exit status";
  bool askedStore = false;
  for (auto& r : peer.requests()) askedStore = askedStore || r.find("forceupdate") != std::string::npos;
  EXPECT_FALSE(askedStore) << "no failure passes for a new client version";
}

INSTANTIATE_TEST_SUITE_P(Faults, UpdateFaultTest, ::testing::ValuesIn(Faults()), [](const auto& info) {
  std::string name;
  for (const char* c = info.param.name; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
  return name;
});

TEST_F(UpdateFlowTest, AServerConfigurationThatIsNoJsonObjectStopsTheStartWithAnError) {
  peer.Serve("/gameapi/openserver/getServerAll", "{\"data\": {\"cdn\": ");
  Begin();
  ASSERT_TRUE(RunUntil([&] { return world.log().Contains("the server configuration is no JSON object"); }))
      << world.log().Dump();
  world.RunFrames(3);
  EXPECT_TRUE(messages.empty()) << "the flow never began";
  EXPECT_EQ(AppInitManager::StartUpFailure().rfind("the server configuration cannot be read: ", 0), 0u)
      << AppInitManager::StartUpFailure();
}

// The version files as Lua scripts use them on a started client.
TEST_F(UpdateFlowTest, LuaReadsAndStoresTheVersionsInsideTheDataFolderOnly) {
  peer.Serve(std::string(kBase) + "/data_version.txt", "1.0.0\n");
  Begin();
  ASSERT_TRUE(RunUntilLogin()) << world.log().Dump();
  auto lua = AppFacade::Instance().GetManager<OmbrelScript::LuaManager>();
  auto eval = [&](const std::string& code) { return lua->DoString(code).at(0); };
  lua->DoString("VM = OmbrelClient.Framework.VersionManager");
  EXPECT_EQ(eval("return VM.GetClientVersion() .. ' ' .. VM.GetDataVersion()"), engine::Variant("1.0.0 1.0.0"));
  EXPECT_EQ(eval("return VM.Instance == nil"), engine::Variant(false));

  lua->DoString("VM.SaveDataVersion('')");
  EXPECT_FALSE(fs::exists(DataFolder() + "data_version.txt")) << "an empty text changes nothing";
  lua->DoString("VM.SaveDataVersion(' 1.0.7\\n')");
  EXPECT_EQ(engine::FileSystem::ReadAllText(DataFolder() + "data_version.txt"), " 1.0.7\n") << "written as given";
  EXPECT_EQ(VersionManager::GetDataVersion(), "1.0.7") << "kept trimmed, without the line break";

  EXPECT_THROW(lua->DoString("VM.SaveDataToOutFile('x', '../outside.txt')"), std::exception);
  EXPECT_FALSE(fs::exists(fs::path(DataFolder()).parent_path().parent_path() / "outside.txt"));

  lua->DoString("read = nil; VM.ReadVersion(function(c, d) read = c .. '/' .. d end)");
  ASSERT_TRUE(RunUntil([&] { return !eval("return read").isNull(); }));
  EXPECT_EQ(eval("return read"), engine::Variant("1.0.0/1.0.7")) << "the data folder's version counts";
}

// ---- version texts ----

TEST(VersionTexts, NumbersPrefixesComparisonsAndUpdateLists) {
  struct No {
    const char* text;
    int32_t no;
    const char* prefix;
  } nos[] = {{"1.0.12_rc", 12, "1.0."}, {"1.0", -1, ""}, {"", -1, ""}, {"3.4.9", 9, "3.4."},
             {"1.0. 7 ", 7, "1.0."},    {"1.0.12_beta", 12, "1.0."}};
  for (auto& n : nos) {
    SCOPED_TRACE(n.text);
    EXPECT_EQ(AppInitManager::GetDataVersionNo(n.text), n.no);
    EXPECT_EQ(AppInitManager::GetDataVersionPrefix(n.text), n.prefix);
  }
  EXPECT_THROW(AppInitManager::GetDataVersionNo("1.0.x"), engine::FormatException);

  engine::test::World world;  // CheckVersionUpdate writes to the engine log
  EXPECT_FALSE(AppInitManager::CheckVersionUpdate("1.0.7", "2.0.7")) << "only the third number counts";
  EXPECT_TRUE(AppInitManager::CheckVersionUpdate("1.0.7", "1.0.8"));
  EXPECT_TRUE(world.log().Contains("CheckVersionUpdate : 8>7"));

  using L = std::vector<std::string>;
  EXPECT_EQ(AppInitManager::GetUpdateList("1.0.9", "1.0.9"), L{});
  EXPECT_EQ(AppInitManager::GetUpdateList("1.0.9", "1.0.7"), (L{"1.0.8", "1.0.9"}));
  EXPECT_EQ(AppInitManager::GetUpdateList("2.3.7", "1.0.5"), (L{"2.3.6", "2.3.7"})) << "the prefix of the newest";
  EXPECT_EQ(AppInitManager::GetUpdateList("1.0", "1.0.5"), L{}) << "a newest version of -1 is no update";
  EXPECT_EQ(AppInitManager::GetUpdateList("1.0.1", "1.0"), (L{"1.0.0", "1.0.1"})) << "a local -1 counts from 0";
}

}  // namespace
}  // namespace OmbrelClient::Framework::test
