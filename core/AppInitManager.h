#pragma once
// The manager that starts the client: added last by the start-up command, its
// wake chains the start-up steps; it pumps the game socket once per frame,
// turns restart and reload requests into the root object's sequences, and
// shuts the client down once on quit or removal.
#include <optional>
#include <string>

#include "core/Manager.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/GameObject.h"

namespace OmbrelClient::Message {
class MobaMessage;
}

namespace OmbrelClient::Net {
class GameSocket;
}

namespace OmbrelClient::Framework {

using Net::GameSocket;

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

  void StartApp();
  void GetGameConfig();
  engine::Routine CheckNeedHotFix();
  engine::Routine OnCheckFinished();
  engine::Routine CheckInOutVersion_Coroutine();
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
  void OnStartDownloadMsg(const std::shared_ptr<OmbrelClient::Message::MobaMessage>& msg);

 private:
  void InitGui();
  void CreateManager();
  void DestroyManager();
  void CallLua(const char* module, const char* func);
  engine::Routine GameInitFinished();
  engine::Routine StartMain();
  engine::Ref<engine::GameObject> SystemObject(const std::string& tag, const std::string& name);
};

}  // namespace OmbrelClient::Framework
