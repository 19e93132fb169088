#pragma once
// Build constants and paths of the client, all static. Lua sees every entry
// under OmbrelClient.Utils.AppConst (the flags and numbers as constants).
#include <cstdint>
#include <string>

namespace OmbrelClient::Utils {

class AppConst {
 public:
  static constexpr bool LuaByteMode = false;    // Lua files stored as compiled bytes
  static constexpr bool CompressBundle = false;  // bundles built compressed
  static constexpr int32_t TimerInterval = 1;    // timer tick, seconds
  static constexpr int32_t GameFrameRate = 30;

  static inline const std::string AppName = "ombrelclient";
  static inline const std::string LuaTempDir = "_ExportLua/";
  static inline const std::string BundleExtName = ".assetbundle";
  static inline const std::string PrefabExtName = ".prefab";
  static inline const std::string AppPrefix = "ombrelclient_";
  static inline const std::string hotfixFileName = "hotfix.txt";
  static inline const std::string bundleFileName = "files.txt";
  static inline const std::string bundleAllFileName = "files_all.txt";
  static inline const std::string dataVersionFileName = "data_version.txt";
  static inline const std::string clientVersionFileName = "client_version.txt";
  static inline const std::string serverListFileName = "serverlist.txt";
  static inline const std::string announcementFileName = "announcement.txt";
  static inline const std::string forceupdateFileName = "forceupdate.txt";
  static inline const std::string gameResFileName = "game_res.txt";
  static inline const std::string quillonFileName = "update.json";
  static inline const std::string quillonPackageFileName = "package.json";
  // Path of the server configuration request, appended to the web root.
  static inline const std::string webserver = "gameapi/openserver/getServerAll?";

  // Slots that Lua and the start-up fill, one set per client (ClientContext).
  static std::string& UserId();
  static int32_t& SocketPort();
  static std::string& SocketAddress();
  static std::string& clientVersion();  // "4.0.0" until set
  static std::string& dataVerison();    // "1.0.0" until set
  // The web root (ends with "/"): a build setting, replaced at start-up by the
  // game configuration's.
  static std::string& rootUrl();
  static std::string& bundleName();
  static std::string& groupBase();

  // Build folders below the engine's application data path, fixed on first
  // read (writable from Lua like the slots above; one set per client).
  static const std::string& outputPath();  // data path + "/../../BundleUpdate/"
  static void set_outputPath(std::string value);
  static const std::string& md5FilePath();  // data path + "/../md5/"
  static void set_md5FilePath(std::string value);
  static const std::string& mixDir();  // data path + "/_UIRes/Mix"
  static void set_mixDir(std::string value);

  // Root of the Lua sources in source mode (its "/Lua" folder holds the
  // module folders): data path + "/Scripts/OmbrelScript", read on every call.
  static std::string FrameworkRoot();
};

}  // namespace OmbrelClient::Utils
