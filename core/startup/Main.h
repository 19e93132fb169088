#pragma once
// The root behaviour of the client, on the persistent object "GlobalObject" of
// the first scene: starts the client and owns the restart, reload and destroy
// sequences, the developer records set on the scene object, and the server list.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/log/ClientLogger.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class UITexture;
}

namespace OmbrelClient::Framework {

enum class UpdateMode : int32_t { None = 0, Local = 1, Web = 2, Script = 3 };
enum class WebUrlType : int32_t { Release = 0, Debug = 1 };

struct WebInfo {
  std::string serverIP;
  std::string serverPort;
  std::string groupBase;
  std::string bundleName;
  std::string rootUrl;
  UpdateMode updateMode = UpdateMode::Web;
  std::string tarVersion;
  WebUrlType webUrlType = WebUrlType::Release;
  std::string webUrl;
  std::string PackageType;
};

struct DebugInfo {
  bool multiTouchEnable = false;
  bool isShowGuide = true;
  bool isShowFPS = false;
  bool isShowMem = false;
  bool isShowLog = true;
  ClientLogger::LogLevel logLevel = ClientLogger::LogLevel::Debug;
};

class Main : public engine::Behaviour {
 public:
  enum class TestBattleMode : int32_t { PVE = 0, PVP = 1 };
  enum class DebugLogMode : int32_t { SKILL = 0 };

  struct PlayerInfo {
    std::string playerId = "player";
    std::string herolist = "1206";
    std::string sceneId = "10001";
    std::string addBuffToSelf;
    std::string addHighEffToSelf;
    std::string addBuffToTarget;
    std::string addHighEffToTarget;
  };
  struct EnemyInfo {
    std::string robotId;
    std::string playerId;
    std::string herolist;
  };
  struct TestInfo {
    bool isTestMode = false;
    TestBattleMode battleMode = TestBattleMode::PVE;
    PlayerInfo playerInfo;
    EnemyInfo enemyInfo;
  };
  struct SkillInfo {
    std::string caster;
    std::string skillId;
  };
  struct LogInfo {
    bool isDebugMode = false;
    DebugLogMode debugMode = DebugLogMode::SKILL;
    SkillInfo skillInfo;
  };

  bool LoadFromBundle = false;
  WebInfo webInfo;
  DebugInfo debugInfo;
  TestInfo testInfo;
  LogInfo logInfo;
  static engine::Ref<Main>& Instance();
  static std::string& json_Serverlist();

  // Static properties.
  static bool useBundle() { return true; }
  static std::string useServerIP();
  static std::string useServerPort();
  static UpdateMode useUpdateMode() { return UpdateMode::Web; }
  static std::string WebUrl();
  static std::string PackageType();
  static void set_PackageType(const std::string& value);
  static std::string scriptVersion();
  static void set_scriptVersion(const std::string& value);
  static bool useGuide() { return true; }
  static bool useLog();
  static ClientLogger::LogLevel LogLevel() { return ClientLogger::LogLevel::Error; }
  static bool useFPS();
  static bool useMem();
  static bool useTestMode();

  // Test accessors (they need the instance).
  static std::string GetTestPlayer();
  static std::string GetTestHeroes();
  static std::string GetTestScene();
  static int32_t GetTestBattleMode();
  static std::string GetTestRobot();
  static std::string GetTestTargetPlayer();
  static std::string GetTestTargetHerolist();
  // The test lists split at ","; none when the text is empty.
  static std::optional<std::vector<std::string>> GetBuffByHit();
  static std::optional<std::vector<std::string>> GetHighEffByHit();
  static std::optional<std::vector<std::string>> GetBuffByStart();
  static std::optional<std::vector<std::string>> GetHighEffByStart();

  static bool CheckDebugSkill(const std::string& casterName, const std::string& skillId);
  static void ResetGameSetting();

  void Restart_Main();
  void Reload_Main();
  // Fetches the server list once (when not known yet) and, when asked, hands
  // it to the channel SDK's result path (type 3).
  void StartGetServerList(bool isNeedCall);
  // Fetches the announcement and hands it to "NoticeViewCtrl"."SetNoticeContent".
  void GetAnnouncement();
  // The packaged background pictures "login_bg.png" / "download.png" as the
  // main texture of the widget, when it still exists once the file is read
  // (a step routine on this component). A missing file ends the routine with
  // the logged read error; bytes that are no image leave an empty texture.
  void GetLoginBg(const engine::Ref<engine::UITexture>& texture);
  void GetDownBg(const engine::Ref<engine::UITexture>& texture);
  static void SetServerlist(const std::string& text);
  // "host#port#groupid" of the first server whose "groupid" (as text) is
  // serverId; "" when none is. A list that is no JSON object of objects, or an
  // entry without one of the three members, throws to the caller.
  static std::string GetServerHostAndPort(const std::string& serverId);

  void Awake() override;
  void Start() override;

 private:
  engine::Routine RestartStep();
  engine::Routine DestroyStep();
  engine::Routine ReloadStep();
  engine::Routine ServerListStep(bool isNeedCall);
  engine::Routine AnnouncementStep();
  engine::Routine BackgroundStep(engine::Ref<engine::UITexture> texture, std::string file);
  void OnUnloadFinished();
};

}  // namespace OmbrelClient::Framework
