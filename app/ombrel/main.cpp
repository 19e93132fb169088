// The host: boots the engine with a content folder, loads "StartLua" and runs frames.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/ombrel/BattleRun.h"
#include "app/ombrel/HostOptions.h"
#include "app/ombrel/UpdateConsole.h"
#include "core/startup/AppInitManager.h"
#include "registration/ClientRegistration.h"
#include "engine/base/Log.h"
#include "engine/boot/Engine.h"
#include "engine/platform/Application.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/platform/AndroidBridge.h"
#include "net/MessCode.h"
#include "tools/devserver/DevServer.h"
#include "tools/gameserver/GameServerPeer.h"

namespace fs = std::filesystem;

namespace {

// The loopback port of the "host" address in the packaged game configuration:
// the development server listens there, so the configuration points at it.
int DevServerPort(const fs::path& streamingAssets, std::string& error) {
  fs::path config = streamingAssets / "game_config.json";
  std::ifstream in(config);
  if (!in) {
    error = "no game configuration at " + config.string();
    return -1;
  }
  std::stringstream text;
  text << in.rdbuf();
  auto j = nlohmann::json::parse(text.str(), nullptr, false);
  if (!j.is_object() || !j.contains("host") || !j["host"].is_string()) {
    error = config.string() + " has no \"host\" text";
    return -1;
  }
  std::smatch m;
  const std::string host = j["host"].get<std::string>();
  static const std::regex loopback(R"(^http://(127\.0\.0\.1|localhost):([0-9]{1,5})/?$)");
  if (!std::regex_match(host, m, loopback)) {
    error = "the configured host " + host + " is no loopback http address with a port";
    return -1;
  }
  int port = std::stoi(m[2].str());
  if (port <= 0 || port > 65535) {
    error = "the configured host " + host + " has no valid port";
    return -1;
  }
  return port;
}

int Run(const ombrel::HostOptions& o, const std::vector<std::string>& argv) {
  std::error_code ec;
  if (!fs::is_directory(o.contentDir, ec)) {
    std::fprintf(stderr, "ombrel: content folder not found: %s\n", o.contentDir.c_str());
    return 1;
  }
  fs::path content = fs::absolute(o.contentDir).lexically_normal();
  fs::path appDir = !o.appDir.empty() ? fs::absolute(o.appDir).lexically_normal()
                    : fs::is_directory(content.parent_path() / "sample", ec) ? content.parent_path() / "sample"
                                                                            : content;
  // The persistent data folder lies beside the application data folder, as the
  // client's own data folder does for the editor kind: the choice of --app
  // decides where a run writes.
  fs::path data = appDir.parent_path() / "persistent";
  // The engine first: the log, the application and the command line are its state.
  std::unique_ptr<engine::Engine> eng;
  try {
    OmbrelClient::RegisterClient();
    eng = std::make_unique<engine::Engine>(engine::EngineOptions{content.string(), data.string(), o.simDt});
  } catch (const std::exception& e) {
    std::fprintf(stderr, "ombrel: %s\n", e.what());
    return 1;
  }
  engine::LogType minimum = o.logLevel == "error"     ? engine::LogType::Error
                            : o.logLevel == "warning" ? engine::LogType::Warning
                                                      : engine::LogType::Log;
  engine::StderrLogSink sink(minimum);
  engine::Debug::AddSink(&sink);

  fs::create_directories(data, ec);
  if (ec) {
    std::fprintf(stderr, "ombrel: cannot create the data folder %s: %s\n", data.string().c_str(), ec.message().c_str());
    engine::Debug::RemoveSink(&sink);
    return 1;
  }
  fs::path streamingAssets = appDir / "StreamingAssets";
  engine::CommandLine::Set(argv);
  engine::ApplicationConfig app;
  app.persistentDataPath = data.generic_string();
  app.dataPath = appDir.generic_string();
  app.streamingAssetsPath = streamingAssets.generic_string();
  // A developer's host: the editor kind keeps the client's data folder beside
  // the application data folder ("<app>/../ombrelclient/").
  app.platform = engine::RuntimePlatform::LinuxEditor;
  engine::Application::Configure(app);

  std::unique_ptr<ombrel::tools::GameServerPeer> gameServer;
  std::unique_ptr<ombrel::tools::DevServer> devServer;
  if (o.devServer) {
    std::string error;
    int port = DevServerPort(streamingAssets, error);
    fs::path root = o.serverRoot.empty() ? appDir / "server" : fs::absolute(o.serverRoot);
    if (port < 0 || !fs::is_directory(root, ec)) {
      std::fprintf(stderr, "ombrel: --dev-server: %s\n",
                   port < 0 ? error.c_str() : ("server tree not found: " + root.string()).c_str());
      engine::Debug::RemoveSink(&sink);
      return 1;
    }
    devServer = std::make_unique<ombrel::tools::DevServer>();
    try {
      // The game server of the served server lists: a loopback peer on a free port.
      gameServer = std::make_unique<ombrel::tools::GameServerPeer>(OmbrelClient::Net::Build::kMessCode);
      devServer->set_gameServer("127.0.0.1", gameServer->start(0));
      devServer->start(root.string(), port);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "ombrel: --dev-server: %s\n", e.what());
      engine::Debug::RemoveSink(&sink);
      return 1;
    }
    engine::Debug::Log("development server: " + devServer->baseUrl() + " serving " + root.string());
    engine::Debug::Log("development game server: 127.0.0.1:" + std::to_string(gameServer->port()));
    // The channel SDK stand-in logs a development account in, with a token of this run.
    std::random_device random;
    engine::AndroidBridge::SetReply(
        "login", engine::AndroidBridge::Message{engine::AndroidBridge::kSdkReceiver, "OnLoginSuc",
                                                nlohmann::json{{"isSuc", true},
                                                               {"isSwitchAccount", false},
                                                               {"userID", "dev-user"},
                                                               {"sdkUserID", "dev-user"},
                                                               {"username", "Developer"},
                                                               {"sdkUsername", "Developer"},
                                                               {"token", std::to_string(random()) + std::to_string(random())}}
                                                    .dump()});
  }

  int code = 0;
  std::unique_ptr<ombrel::BattleRun> battle;
  try {
    if (o.seed || o.untilBattleEnd || !o.journal.empty()) battle = std::make_unique<ombrel::BattleRun>(o);
    if (!eng->LoadScene("StartLua")) {
      code = 1;
    } else {
      auto& loop = eng->loop();
      ombrel::UpdateConsole update(o.acceptDownloads);
      for (long n = 0;; ++n) {
        if (o.frames && n >= *o.frames) break;
        if (o.seconds && loop.time() >= *o.seconds) break;
        if (engine::Application::isQuitRequested()) break;
        loop.RunFrame();
        update.AfterFrame();
        if (battle && battle->Over()) break;
        if (battle) battle->PaceUntilStart(loop.time());
      }
      code = engine::Application::quitExitCode();
    }
    if (battle) {
      const std::string verdict = battle->Verdict();
      if (!verdict.empty()) {
        std::fprintf(stderr, "ombrel: the battle run failed: %s\n", verdict.c_str());
        if (code == 0) code = 1;
      }
    }
    // A client that reported a failed start has not run, whatever its frames did.
    const std::string failure = OmbrelClient::Framework::AppInitManager::StartUpFailure();
    if (!failure.empty()) {
      std::fprintf(stderr, "ombrel: the client did not start: %s\n", failure.c_str());
      if (code == 0) code = 1;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "ombrel: %s\n", e.what());
    code = 1;
  }
  battle.reset();   // its handlers leave the bus before the client goes
  eng->Shutdown();  // the scenes' last changes reach the preferences before they are saved
  try {
    engine::PlayerPrefs::Save();
  } catch (const std::exception& e) {
    // Lost preferences are a failed run, said on one line, not an abort.
    std::fprintf(stderr, "ombrel: could not save the preferences: %s\n", e.what());
    code = 1;
  }
  engine::Debug::RemoveSink(&sink);
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  ombrel::HostOptions options;
  try {
    options = ombrel::ParseHostOptions(args);
  } catch (const std::invalid_argument& e) {
    std::fprintf(stderr, "ombrel: %s\n", e.what());
    return 2;
  }
  if (options.command == "help") {
    std::fputs(ombrel::HostUsage(), stdout);
    return 0;
  }
  return Run(options, std::vector<std::string>(argv, argv + argc));
}
