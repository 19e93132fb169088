#pragma once
// Application facts: the folders, the platform kind, identity, reachability,
// frame-rate and quit requests, kept by the current engine (NoEngineException
// without one; a new engine starts from the defaults). The host (and tests)
// call Configure before the client starts; every path is absolute and written
// with '/'.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Event.h"

namespace engine {

// The runtime's numeric platform ids.
enum class RuntimePlatform : int32_t {
  OSXEditor = 0,
  OSXPlayer = 1,
  WindowsPlayer = 2,
  WindowsEditor = 7,
  IPhonePlayer = 8,
  Android = 11,
  LinuxPlayer = 13,
  LinuxEditor = 16,
};

enum class NetworkReachability : int32_t {
  NotReachable = 0,
  ReachableViaCarrierDataNetwork = 1,
  ReachableViaLocalAreaNetwork = 2,
};

struct ApplicationConfig {
  std::string persistentDataPath;   // writable, survives updates; default <cwd>/persistent
  std::string dataPath;             // the application data folder; default <cwd>
  // The packaged content folder. Empty: derived from dataPath as the platform
  // kind places it (dataPath + "/Raw" on the iOS kind, + "/StreamingAssets"
  // elsewhere). Ignored on the Android kind, where the content lies inside the
  // package: "jar:file://" + packagePath + "!/assets".
  std::string streamingAssetsPath;
  std::string temporaryCachePath;   // empty: <system temp>/<identifier>
  // The application package (a zip) of the Android kind; dataPath reports it
  // there. Empty: dataPath is taken as the package.
  std::string packagePath;
  RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
  std::string identifier = "com.ombrel.client";
  std::string version = "1.0.0";
  std::string productName = "ombrel";
  std::string companyName = "ombrel";
  NetworkReachability internetReachability = NetworkReachability::ReachableViaLocalAreaNetwork;
};

class Application {
 public:
  static void Configure(const ApplicationConfig& config);
  // Back to the defaults; also clears the quit request and opened URLs.
  static void Reset();
  static ApplicationConfig config();

  static std::string persistentDataPath();
  static std::string dataPath();
  static std::string streamingAssetsPath();
  static std::string temporaryCachePath();

  static RuntimePlatform platform();
  static bool isMobilePlatform();   // the Android and iOS kinds
  static bool isEditor();           // the three editor kinds
  static std::string identifier();
  static std::string version();
  static std::string productName();
  static std::string companyName();

  static NetworkReachability internetReachability();
  static void set_internetReachability(NetworkReachability value);

  static bool runInBackground();
  static void set_runInBackground(bool value);

  // Forwards to the running frame loop; while none runs the value is kept here
  // (read back by the getter, and for the host to hand to the loop it starts).
  static int targetFrameRate();
  static void set_targetFrameRate(int value);

  // Asks the application to end: sets the flag and, on the first request,
  // raises quitRequested for the host, which stops its frame loop.
  static void Quit(int exitCode = 0);
  static bool isQuitRequested();
  static int quitExitCode();
  static void ClearQuitRequest();
  // Main thread only.
  static Event<void()>& quitRequested();

  // Opening a URL with the platform: headless, the URL is recorded.
  static void OpenURL(const std::string& url);
  static std::vector<std::string> openedURLs();
};

}  // namespace engine
