/*
 * Application settings and run-time flags are kept in one State per engine, and paths are worked
 * out from them on demand. Configure normalizes paths before storing them, while the getters
 * choose between a configured path and one derived for the platform. State is reached through
 * Access, which holds the mutex for its lifetime, so code that calls the frame loop or raises the
 * quit event lets go of it first.
 */
#include "engine/platform/Application.h"

#include <filesystem>
#include <mutex>

#include "engine/base/EngineContext.h"
#include "engine/platform/Path.h"
#include "engine/runtime/FrameLoop.h"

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

// Absolute, lexically normal, '/' separators, no trailing '/' (but the root).
std::string Normal(const std::string& path) {
  // Empty means "not set" and must stay empty, as the getters test for it before falling back to a
  // derived path.
  if (path.empty()) return path;
  // The normalization is lexical: the path need not exist and symbolic links are not resolved. It
  // can leave a trailing slash, as "/a/b/../c/" gives "/a/c/", which the loop below strips.
  std::string p = fs::absolute(fs::path(Path::Normalize(path))).lexically_normal().generic_string();
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  return p;
}

ApplicationConfig Defaults() {
  ApplicationConfig c;
  std::error_code ec;
  std::string cwd = fs::current_path(ec).generic_string();
  // The error_code overload reports a missing working directory without throwing, and the root
  // then takes its place.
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

// The engine's application state.
struct ApplicationPart : EngineContext::Part {
  std::mutex mutex;
  State state = Fresh();
  Event<void()> quitRequested;
};

ApplicationPart& P() { return EngineContext::Of<ApplicationPart>("Application"); }

// Locks the engine's application state.
struct Access {
  // Member order matters: the part is found first, its mutex is locked next, and the state is
  // bound last. The mutex is not recursive, so a thread must not create a second Access while it
  // holds one.
  ApplicationPart& part = P();
  std::lock_guard<std::mutex> lock{part.mutex};
  State& s = part.state;
};

}  // namespace

void Application::Configure(const ApplicationConfig& config) {
  ApplicationConfig c = config;
  ApplicationConfig d = Defaults();
  c.persistentDataPath = c.persistentDataPath.empty() ? d.persistentDataPath : Normal(c.persistentDataPath);
  c.dataPath = c.dataPath.empty() ? d.dataPath : Normal(c.dataPath);
  // These three may stay empty, unlike the two above, which take a default. An empty value is
  // resolved when the path is read.
  c.streamingAssetsPath = Normal(c.streamingAssetsPath);
  c.temporaryCachePath = Normal(c.temporaryCachePath);
  c.packagePath = Normal(c.packagePath);
  // Locked only now, so the file system queries above run without holding the mutex.
  Access a;
  a.s.config = std::move(c);
}

void Application::Reset() {
  Access a;
  // This also clears the quit request, the frame rate and the recorded URLs. Handlers of
  // quitRequested stay subscribed, because the event lies outside State.
  a.s = Fresh();
}

ApplicationConfig Application::config() {
  // The temporary Access lives until the end of the full expression, so the returned copy is made
  // while the lock is still held. The other one-line getters rely on this too.
  return Access().s.config;
}

std::string Application::persistentDataPath() {
  return Access().s.config.persistentDataPath;
}

std::string Application::dataPath() {
  Access a;
  const auto& c = a.s.config;
  if (c.platform == RuntimePlatform::Android && !c.packagePath.empty()) return c.packagePath;
  return c.dataPath;
}

std::string Application::streamingAssetsPath() {
  Access a;
  const auto& c = a.s.config;
  if (c.platform == RuntimePlatform::Android)
    return "jar:file://" + (c.packagePath.empty() ? c.dataPath : c.packagePath) + "!/assets";
  if (!c.streamingAssetsPath.empty()) return c.streamingAssetsPath;
  if (c.platform == RuntimePlatform::IPhonePlayer) return c.dataPath + "/Raw";
  return c.dataPath + "/StreamingAssets";
}

std::string Application::temporaryCachePath() {
  Access a;
  const auto& c = a.s.config;
  if (!c.temporaryCachePath.empty()) return c.temporaryCachePath;
  std::error_code ec;
  fs::path tmp = fs::temp_directory_path(ec);
  if (ec) tmp = "/tmp";
  // With "/tmp" and the identifier "com.example.game" this gives "/tmp/com.example.game". The
  // directory is not created here.
  return Normal((tmp / c.identifier).generic_string());
}

RuntimePlatform Application::platform() {
  return Access().s.config.platform;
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
  return Access().s.config.identifier;
}

std::string Application::version() {
  return Access().s.config.version;
}

std::string Application::productName() {
  return Access().s.config.productName;
}

std::string Application::companyName() {
  return Access().s.config.companyName;
}

NetworkReachability Application::internetReachability() {
  return Access().s.config.internetReachability;
}

void Application::set_internetReachability(NetworkReachability value) {
  Access a;
  a.s.config.internetReachability = value;
}

bool Application::runInBackground() {
  return Access().s.runInBackground;
}

void Application::set_runInBackground(bool value) {
  Access a;
  a.s.runInBackground = value;
}

int Application::targetFrameRate() {
  // A current loop's own rate takes precedence; the stored one answers only when there is no loop.
  if (auto* loop = FrameLoop::Current()) return loop->targetFrameRate();
  return Access().s.targetFrameRate;
}

void Application::set_targetFrameRate(int value) {
  {
    Access a;
    a.s.targetFrameRate = value;
  }
  if (auto* loop = FrameLoop::Current()) loop->set_targetFrameRate(value);
}

void Application::Quit(int exitCode) {
  {
    Access a;
    // The first request wins: after Quit(3), a Quit(5) leaves exit code 3 and does not raise the
    // event again until ClearQuitRequest or Reset.
    if (a.s.quit) return;
    a.s.quit = true;
    a.s.exitCode = exitCode;
  }
  // Raised after the lock is released, so handlers can call isQuitRequested or quitExitCode
  // without deadlock, and they already see the new values.
  P().quitRequested.Invoke();
}

bool Application::isQuitRequested() {
  return Access().s.quit;
}

int Application::quitExitCode() {
  return Access().s.exitCode;
}

void Application::ClearQuitRequest() {
  Access a;
  a.s.quit = false;
  a.s.exitCode = 0;
}

void Application::OpenURL(const std::string& url) {
  Access a;
  // The URL is only recorded for openedURLs; nothing is launched.
  a.s.urls.push_back(url);
}

std::vector<std::string> Application::openedURLs() {
  return Access().s.urls;
}

Event<void()>& Application::quitRequested() { return P().quitRequested; }

}  // namespace engine
