#include "engine/platform/Application.h"

#include <filesystem>
#include <mutex>

#include "engine/runtime/FrameLoop.h"
#include "engine/platform/Path.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

struct State {
  ApplicationConfig config;
  bool runInBackground = false;
  int targetFrameRate = -1;
  bool quit = false;
  int exitCode = 0;
  std::vector<std::string> urls;
};

std::mutex& Mutex() {
  static std::mutex m;
  return m;
}

// Absolute, lexically normal, '/' separators, no trailing '/' (but the root).
std::string Normal(const std::string& path) {
  if (path.empty()) return path;
  std::string p = fs::absolute(fs::path(Path::Normalize(path))).lexically_normal().generic_string();
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  return p;
}

ApplicationConfig Defaults() {
  ApplicationConfig c;
  std::error_code ec;
  std::string cwd = fs::current_path(ec).generic_string();
  if (ec || cwd.empty()) cwd = "/";
  c.persistentDataPath = Normal(cwd + "/persistent");
  c.dataPath = Normal(cwd);
  return c;
}

State Fresh() {
  State s;
  s.config = Defaults();
  return s;
}

State& S() {
  static State s = Fresh();
  return s;
}

}  // namespace

void Application::Configure(const ApplicationConfig& config) {
  ApplicationConfig c = config;
  ApplicationConfig d = Defaults();
  c.persistentDataPath = c.persistentDataPath.empty() ? d.persistentDataPath : Normal(c.persistentDataPath);
  c.dataPath = c.dataPath.empty() ? d.dataPath : Normal(c.dataPath);
  c.streamingAssetsPath = Normal(c.streamingAssetsPath);
  c.temporaryCachePath = Normal(c.temporaryCachePath);
  c.packagePath = Normal(c.packagePath);
  std::lock_guard lock(Mutex());
  S().config = std::move(c);
}

void Application::Reset() {
  std::lock_guard lock(Mutex());
  S() = Fresh();
}

ApplicationConfig Application::config() {
  std::lock_guard lock(Mutex());
  return S().config;
}

std::string Application::persistentDataPath() {
  std::lock_guard lock(Mutex());
  return S().config.persistentDataPath;
}

std::string Application::dataPath() {
  std::lock_guard lock(Mutex());
  const auto& c = S().config;
  if (c.platform == RuntimePlatform::Android && !c.packagePath.empty()) return c.packagePath;
  return c.dataPath;
}

std::string Application::streamingAssetsPath() {
  std::lock_guard lock(Mutex());
  const auto& c = S().config;
  if (c.platform == RuntimePlatform::Android)
    return "jar:file://" + (c.packagePath.empty() ? c.dataPath : c.packagePath) + "!/assets";
  if (!c.streamingAssetsPath.empty()) return c.streamingAssetsPath;
  if (c.platform == RuntimePlatform::IPhonePlayer) return c.dataPath + "/Raw";
  return c.dataPath + "/StreamingAssets";
}

std::string Application::temporaryCachePath() {
  std::lock_guard lock(Mutex());
  const auto& c = S().config;
  if (!c.temporaryCachePath.empty()) return c.temporaryCachePath;
  std::error_code ec;
  fs::path tmp = fs::temp_directory_path(ec);
  if (ec) tmp = "/tmp";
  return Normal((tmp / c.identifier).generic_string());
}

RuntimePlatform Application::platform() {
  std::lock_guard lock(Mutex());
  return S().config.platform;
}

bool Application::isMobilePlatform() {
  auto p = platform();
  return p == RuntimePlatform::Android || p == RuntimePlatform::IPhonePlayer;
}

bool Application::isEditor() {
  auto p = platform();
  return p == RuntimePlatform::OSXEditor || p == RuntimePlatform::WindowsEditor || p == RuntimePlatform::LinuxEditor;
}

std::string Application::identifier() {
  std::lock_guard lock(Mutex());
  return S().config.identifier;
}

std::string Application::version() {
  std::lock_guard lock(Mutex());
  return S().config.version;
}

std::string Application::productName() {
  std::lock_guard lock(Mutex());
  return S().config.productName;
}

std::string Application::companyName() {
  std::lock_guard lock(Mutex());
  return S().config.companyName;
}

NetworkReachability Application::internetReachability() {
  std::lock_guard lock(Mutex());
  return S().config.internetReachability;
}

void Application::set_internetReachability(NetworkReachability value) {
  std::lock_guard lock(Mutex());
  S().config.internetReachability = value;
}

bool Application::runInBackground() {
  std::lock_guard lock(Mutex());
  return S().runInBackground;
}

void Application::set_runInBackground(bool value) {
  std::lock_guard lock(Mutex());
  S().runInBackground = value;
}

int Application::targetFrameRate() {
  if (auto* loop = FrameLoop::Current()) return loop->targetFrameRate();
  std::lock_guard lock(Mutex());
  return S().targetFrameRate;
}

void Application::set_targetFrameRate(int value) {
  {
    std::lock_guard lock(Mutex());
    S().targetFrameRate = value;
  }
  if (auto* loop = FrameLoop::Current()) loop->set_targetFrameRate(value);
}

void Application::Quit(int exitCode) {
  {
    std::lock_guard lock(Mutex());
    if (S().quit) return;
    S().quit = true;
    S().exitCode = exitCode;
  }
  quitRequested.Invoke();
}

bool Application::isQuitRequested() {
  std::lock_guard lock(Mutex());
  return S().quit;
}

int Application::quitExitCode() {
  std::lock_guard lock(Mutex());
  return S().exitCode;
}

void Application::ClearQuitRequest() {
  std::lock_guard lock(Mutex());
  S().quit = false;
  S().exitCode = 0;
}

void Application::OpenURL(const std::string& url) {
  std::lock_guard lock(Mutex());
  S().urls.push_back(url);
}

std::vector<std::string> Application::openedURLs() {
  std::lock_guard lock(Mutex());
  return S().urls;
}

}  // namespace engine
