// The host: boots the engine with a content folder, loads "StartLua" and runs frames.
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/ombrel/HostOptions.h"
#include "core/CoreTypes.h"
#include "engine/base/Log.h"
#include "engine/boot/Engine.h"
#include "engine/platform/Application.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/runtime/FrameLoop.h"

namespace fs = std::filesystem;

namespace {

int Run(const ombrel::HostOptions& o, const std::vector<std::string>& argv) {
  std::error_code ec;
  if (!fs::is_directory(o.contentDir, ec)) {
    std::fprintf(stderr, "ombrel: content folder not found: %s\n", o.contentDir.c_str());
    return 1;
  }
  engine::LogType minimum = o.logLevel == "error"     ? engine::LogType::Error
                            : o.logLevel == "warning" ? engine::LogType::Warning
                                                      : engine::LogType::Log;
  engine::StderrLogSink sink(minimum);
  engine::Debug::AddSink(&sink);

  fs::path content = fs::absolute(o.contentDir).lexically_normal();
  fs::path data = o.dataDir.empty() ? content.parent_path() / "persistent" : fs::absolute(o.dataDir);
  fs::create_directories(data, ec);
  if (ec) {
    std::fprintf(stderr, "ombrel: cannot create the data folder %s: %s\n", data.string().c_str(), ec.message().c_str());
    engine::Debug::RemoveSink(&sink);
    return 1;
  }
  engine::CommandLine::Set(argv);
  engine::ApplicationConfig app;
  app.persistentDataPath = data.generic_string();
  app.dataPath = content.generic_string();
  app.streamingAssetsPath = content.generic_string();
  engine::Application::Configure(app);

  int code = 0;
  try {
    OmbrelClient::RegisterClientTypes();
    engine::Engine eng(engine::EngineOptions{content.string(), data.string(), o.simDt});
    if (!eng.LoadScene("StartLua")) {
      code = 1;
    } else {
      auto& loop = eng.loop();
      for (long n = 0;; ++n) {
        if (o.frames && n >= *o.frames) break;
        if (o.seconds && loop.time() >= *o.seconds) break;
        if (engine::Application::isQuitRequested()) break;
        loop.RunFrame();
      }
      code = engine::Application::quitExitCode();
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "ombrel: %s\n", e.what());
    code = 1;
  }
  engine::PlayerPrefs::Save();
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
