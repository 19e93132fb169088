#pragma once
// The manager that starts the client: added last by the start-up command, its
// wake chains the start-up steps; it pumps the game socket once per frame,
// turns restart and reload requests into the root object's sequences, and
// shuts the client down once on quit or removal.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/facade/Manager.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/GameObject.h"
#include "resources/DownloadInfo.h"

namespace OmbrelClient::Message {
class MobaMessage;
}

namespace OmbrelClient::Net {
class GameSocket;
}

namespace OmbrelClient::Framework {

using Net::GameSocket;
class DownloadManager;

class AppInitManager : public Manager {
 public:
  engine::Ref<engine::GameObject> viewObject;
  engine::Ref<engine::GameObject> cameraObject;
  engine::Ref<engine::GameObject> managerObject;
  engine::Ref<engine::GameObject> fpsObject;
  bool isQuitApp = false;
  bool isStartApp = false;
  std::string newDataVersion;
  GameSocket* mGameSocket = nullptr;

  // What the start-up takes from the server-configuration reply.
  struct ServerConfig {
    std::string cdn;         // "" or an http(s) address
    bool hotUpdate = false;
    std::string serverlist;  // the "serverlist" value as JSON text ("null" when absent)
  };
  // Reads the reply to the request at `url`: nullopt when its "data" is empty
  // (null, "", {} or []). A reply that is no JSON object, a "data" that is no
  // object, or a "cdn" that is no http or https address is a FormatException;
  // a "hotUpdate" that is no integer throws as engine::ParseInt32.
  static std::optional<ServerConfig> ReadServerConfig(const std::string& text, const std::string& url);

  // The start-up failure this client reported last: "" while none. Each start
  // (the server-configuration request) clears it; a server configuration that
  // cannot be had or read, a failed update check (OnDecompressFailed,
  // OnUpdateFailed) and a failed download of the update set it to what
  // failed. The host ends with a failure status while it is set. Main thread.
  static std::string& StartUpFailure();

  void StartApp();
  void GetGameConfig();
  engine::Routine CheckNeedHotFix();
  engine::Routine OnCheckFinished();

  // ---- the update half: version check, file lists, download ----
  // The files to download, keyed by path relative to the data bundle folder.
  DownloadList requestDownloadList;
  std::vector<DataFileInfo> dataFileList;  // nothing fills or reads it
  // The forced-update list holds a store address for this client's channel.
  bool HasUpdateUrl = false;

  engine::Ref<OmbrelClient::Framework::DownloadManager> DownloadManager();

  engine::Routine CheckInOutVersion_Coroutine();
  void StartCheckVersion();
  void CheckVersion();
  engine::Routine CheckVersion_Coroutine(std::string clientVersion, std::string dataVersion);
  engine::Routine GetDownLoadPackage(bool openAddress);
  void OnClickConfirm();
  void OnClickCancel();
  // Deletes the files directly inside the data bundle folder (not its sub-folders).
  void OnDelOutResource();
  engine::Routine OnUpdateResource_Coroutine();
  engine::Routine CheckUpdate_Coroutinue();
  // One version's file list: every entry as a DownloadInfo under its path. A
  // text that is no JSON object, an entry without an "md5" text or with a
  // "size" that is no integer, and a path that would leave the data folder
  // (absolute, or climbing out with "..") are engine::FormatException.
  static DownloadList CheckDownloadFiles(const std::string& versionFolder, const std::optional<std::string>& text);
  void OnCheckDownloadFilesFinished(const DownloadList& list);
  void StartDownload(const DownloadList& list, std::function<void()> finish);
  void OnGetMsg_StartDownload(const std::shared_ptr<OmbrelClient::Message::MobaMessage>& msg);
  void OnUpdateFinished();
  // The failure exit: logs, sends UpdateError and stops every step routine of this manager.
  void OnDecompressFailed(const std::string& file);
  void OnUpdateFailed(const std::string& file);
  static bool CheckDataVersionExist();

  // Version texts a.b.n[_suffix], ordered by n alone. GetDataVersionNo gives
  // -1 for fewer than three pieces and throws engine::FormatException for a
  // third piece that is no number.
  static int32_t GetDataVersionNo(const std::string& text);
  static std::string GetDataVersionPrefix(const std::string& text);
  // Whether the second version is newer than the first.
  static bool CheckVersionUpdate(const std::string& first, const std::string& second);
  static std::vector<std::string> GetUpdateList(const std::string& newest, const std::string& local);
  static std::vector<std::string> GetWebUrl();
  static std::string GetPlatformUrl();
  void InitDataFinished();
  void Restart();
  void Reload();
  void onQuit() { Restart(); }
  void QuiteApp();

  void Awake() override { StartApp(); }
  void Update() override;
  void OnApplicationQuit() override { QuiteApp(); }
  void OnDestroy() override;

  void OnRestartMsg(const std::shared_ptr<OmbrelClient::Message::MobaMessage>& msg);
  void OnReloadMsg(const std::shared_ptr<OmbrelClient::Message::MobaMessage>& msg);

 private:
  void InitGui();
  void CreateManager();
  void DestroyManager();
  void CallLua(const char* module, const char* func);
  engine::Routine GameInitFinished();
  engine::Routine StartMain();
  engine::Ref<engine::GameObject> SystemObject(const std::string& tag, const std::string& name);
  engine::Ref<OmbrelClient::Framework::DownloadManager> m_DownloadMgr;
  void OnGetMsg_DownloadError(const std::shared_ptr<OmbrelClient::Message::MobaMessage>& msg);
};

}  // namespace OmbrelClient::Framework
