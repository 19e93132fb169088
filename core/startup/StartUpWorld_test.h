#pragma once
// Test fixture of the whole start: the first scene on the simulated clock, a
// copy of the sample's packaged content whose configuration names a local web
// peer, that peer (server configuration, server list, announcement; it keeps
// every request it saw), and Lua scripts in source mode whose modules journal
// each call the client makes into the engine log as "lua:<text>".
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <httplib.h>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/facade/AppFacade.h"
#include "core/startup/Main.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/TempFolder.h"
#include "engine/test/World.h"
#include "lua_host/AppConst.h"
#include "lua_host/LuaLoader.h"
#include "net/CommonSDKManager.h"
#include "testsupport/ClientWorld.h"

namespace OmbrelClient::Framework::test {

// The content server and the server-configuration web server in one loopback
// peer. A path may also answer with an error status, send only the first
// bytes of its body and then close the connection, or trickle its body.
class WebPeer {
 public:
  WebPeer() {
    server_.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
      Entry entry;
      {
        std::lock_guard lock(mutex_);
        requests_.push_back(req.target);  // path and query as sent
        auto it = std::find_if(files_.begin(), files_.end(), [&](auto& f) { return f.first == req.path; });
        if (it == files_.end()) {
          res.status = 404;
          return;
        }
        entry = it->second;
      }
      if (entry.status != 200) {
        res.status = entry.status;
        return;
      }
      if (entry.trickleMs > 0) {
        auto body = std::make_shared<std::string>(entry.body);
        const auto interval = std::chrono::milliseconds(entry.trickleMs);
        res.set_content_provider(body->size(), "application/octet-stream",
                                 [body, interval](size_t offset, size_t, httplib::DataSink& sink) {
                                   if (offset >= body->size()) return false;
                                   std::this_thread::sleep_for(interval);
                                   return sink.write(body->data() + offset, 1);  // one byte at a time
                                 });
        return;
      }
      if (entry.sent < 0) {
        res.set_content(entry.body, "text/plain");
        return;
      }
      auto body = std::make_shared<std::string>(entry.body.substr(0, static_cast<size_t>(entry.sent)));
      res.set_content_provider(entry.body.size(), "application/octet-stream",
                               [body](size_t offset, size_t, httplib::DataSink& sink) {
                                 if (offset >= body->size()) return false;  // cut: close the connection
                                 return sink.write(body->data() + offset, body->size() - offset);
                               });
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // stop() only ends a server that is already listening.
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~WebPeer() {
    server_.stop();
    thread_.join();
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
  // Serves body at path (a later call for the same path replaces it).
  void Serve(const std::string& path, const std::string& body) { Set(path, Entry{body, 200, -1}); }
  // Answers path with the status and no body.
  void ServeStatus(const std::string& path, int status) { Set(path, Entry{"", status, -1}); }
  // Announces the whole body but sends only its first `sent` bytes.
  void ServeCut(const std::string& path, const std::string& body, size_t sent) {
    Set(path, Entry{body, 200, static_cast<int64_t>(sent)});
  }
  // Sends the body one byte every `intervalMs`: a trickle that no idle limit ends.
  void ServeTrickle(const std::string& path, const std::string& body, int intervalMs) {
    Set(path, Entry{body, 200, -1, intervalMs});
  }
  // Serves every file below folder under urlPrefix + its relative path.
  void ServeTree(const std::string& folder, const std::string& urlPrefix) {
    for (auto& e : std::filesystem::recursive_directory_iterator(folder)) {
      if (!e.is_regular_file()) continue;
      std::ifstream in(e.path(), std::ios::binary);
      Serve(urlPrefix + std::filesystem::relative(e.path(), folder).generic_string(),
            std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
    }
  }
  std::vector<std::string> requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
  }
  void ClearRequests() {
    std::lock_guard lock(mutex_);
    requests_.clear();
  }

 private:
  struct Entry {
    std::string body;
    int status = 200;
    int64_t sent = -1;  // -1: the whole body
    int trickleMs = 0;  // > 0: one byte per interval
  };
  void Set(const std::string& path, Entry entry) {
    std::lock_guard lock(mutex_);
    auto it = std::find_if(files_.begin(), files_.end(), [&](auto& f) { return f.first == path; });
    if (it != files_.end()) it->second = std::move(entry);
    else files_.emplace_back(path, std::move(entry));
  }

  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::vector<std::pair<std::string, Entry>> files_;
  std::vector<std::string> requests_;
};

// The Lua side of the client's contract, each function writing one journal line.
inline constexpr const char* kJournalLobby = R"(
local function note(text) OmbrelScript.Util.LogDevice("lua:" .. text) end
GameSetting = { sceneGroundHeight = 0.1, setApplicationRate = true, enableCameraClip = true, isShowShadow = false }
BattleSetting = { offsetToHeroHeadBlood = 2, CAmFOLLOW_DOUBLE_SPD = 6, maxScale = 1.5, minScale = 0.5,
                  doubleDis = 1.5, movement = Vector3.New(0, 0, 0), warningPlayerTime = 30,
                  playerWarningAddition = 3, tankHeroBoostDistance = 5 }
SeatSetting = {}
for i = 1, 11 do SeatSetting["Seat" .. i] = Vector3.New(i, 0, 0) end
TestSetting = {}
for _, name in ipairs({ "RedballManager", "PopupManager", "ModuleManager", "DialogManager", "GuideManager",
                        "BattleSceneEventManager" }) do
  _G[name] = { SingletonCreate = function() note(name .. ".SingletonCreate") end,
               SingletonDestroy = function() note(name .. ".SingletonDestroy") end }
end
Game = { CommonSDKLogin = function(view, camera)
  note("Game.CommonSDKLogin " .. tostring(view and view.name) .. " " .. tostring(camera and camera.name)) end }
ChatDataTool = { DeleteFiles = function() note("ChatDataTool.DeleteFiles") end }
NoticeViewCtrl = { SetNoticeContent = function(text) note("NoticeViewCtrl.SetNoticeContent " .. text) end }
PlatformWrapper = { onBackCall = function(kind, text) note("PlatformWrapper.onBackCall " .. kind .. " " .. text) end }
function Main() end
function CallView() end
function CallControl() end
)";

// A copy of the sample's packaged content (built beside the tests) in
// app/StreamingAssets, its game configuration pointed at the web root url.
inline void CopySampleApp(const std::filesystem::path& app, const std::string& url) {
  namespace fs = std::filesystem;
  fs::create_directories(app);
  fs::copy(fs::path(engine::test::World::BinaryDir()) / "sample" / "StreamingAssets", app / "StreamingAssets",
           fs::copy_options::recursive);
  const fs::path config = app / "StreamingAssets" / "game_config.json";
  std::ifstream in(config);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  const std::string from = "http://127.0.0.1:18090/";
  ASSERT_NE(text.find(from), std::string::npos);
  text.replace(text.find(from), from.size(), url);
  engine::FileSystem::WriteAllText(config.string(), text);
}

class StartUpWorld : public ::testing::Test {
 protected:
  static constexpr const char* kServerList = R"({"s1":{"groupid":"1","host":"10.0.0.1","port":"7001"}})";

  void SetUp() override {
    namespace fs = std::filesystem;
    const fs::path app = fs::path(tmp.path()) / "app";
    CopySampleApp(app, peer.url());
    peer.Serve("/gameapi/openserver/getServerAll",
               R"({"data": {"cdn": ")" + peer.url() + R"(", "hotUpdate": "0", "serverlist": )" + kServerList + "}}");
    peer.Serve("/serverlist/sample/serverlist.txt", kServerList);
    peer.Serve("/serverlist/sample/announcement.txt", "welcome back");

    engine::ApplicationConfig c;
    c.platform = engine::RuntimePlatform::LinuxEditor;
    c.dataPath = app.generic_string();
    c.persistentDataPath = tmp / "persistent";
    engine::Application::Configure(c);
    const std::string lua = tmp / "lua";
    fs::create_directories(lua);
    engine::FileSystem::WriteAllText(lua + "/Lobby.lua", kJournalLobby);
    OmbrelScript::LuaLoader::sourceFolder() = lua;
    CommonSDKManager::isSDKInit() = true;
    ASSERT_TRUE(world.engine().LoadScene("StartLua"));
  }

  void TearDown() override {
    AppFacade::Stop();
    world.RunFrames(1);
  }

  // The journal lines of the Lua side, in order.
  std::vector<std::string> Journal() {
    std::vector<std::string> out;
    for (auto& e : world.log().entries())
      if (e.message.rfind("lua:", 0) == 0) out.push_back(e.message.substr(4, e.message.find("\r\n") - 4));
    return out;
  }
  bool Journaled(const std::string& line) {
    for (auto& j : Journal())
      if (j == line) return true;
    return false;
  }

  // Runs frames (paced for the real transfers) until done() holds.
  ::testing::AssertionResult RunUntil(const std::function<bool()>& done) {
    return world.RunUntil(done, engine::test::World::RealSeconds(10));
  }
  ::testing::AssertionResult RunUntilLogin() {
    return RunUntil([this] { return Journaled("Game.CommonSDKLogin ViewRoot CameraRoot"); });
  }

  engine::TempFolder tmp{"startup"};
  WebPeer peer;
  OmbrelClient::test::ClientWorld world;  // the client's statics start and end fresh
};

}  // namespace OmbrelClient::Framework::test
