#pragma once
// The web configuration manager: reads the build's own configuration
// "game_config.json" from the packaged content into a GameInfo record and
// hands it to the start-up; also the build-time writer of that file.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/facade/Manager.h"
#include "core/startup/GameInfo.h"
#include "engine/runtime/Routine.h"

namespace OmbrelClient::Framework {

class WebManager : public Manager {
 public:
  using LoadCallback = std::function<void(const std::shared_ptr<GameInfo>&)>;

  static constexpr const char* configFile = "game_config.json";
  // The record read last; empty before the first read and after a failed one.
  static std::shared_ptr<GameInfo>& m_gameInfo();
  // The manager that woke last; not cleared when it is removed.
  static engine::Ref<WebManager>& Instance();

  void Awake() override { Instance() = engine::Ref<WebManager>(this); }

  // Reads the configuration in a step routine of Instance and calls
  // loadCallback with the record. Without a record (missing, empty or
  // malformed file, failed transfer) the callback does not run and the cause
  // is logged as an error.
  static void LoadFromLocal(LoadCallback loadCallback);

  static const std::shared_ptr<GameInfo>& gameInfo() { return m_gameInfo(); }
  // The record's variant name; nothing without a record.
  static std::optional<std::string> diffText();
  static bool useDiff();
  // diffText + "%" + filename with a variant; filename unchanged without.
  static std::string GetDiffName(const std::string& filename);

  // Parses the file's text. Text that is no JSON object gives nothing (logged
  // as an error); a member that is present but no JSON string throws
  // engine::FormatException naming it. Missing members give empty fields.
  static std::shared_ptr<GameInfo> readConfig(const std::string& text);
  // Keeps the record and writes its "SetGameInfo ..." line to the engine log.
  static void SetGameInfo(std::shared_ptr<GameInfo> info);

  // The build-time writer: replaces game_config.json in the packaged content
  // folder. True only when the variant changed: diffText given and differing
  // from the content of diff.txt there, which then receives it.
  static bool writeConfig(const std::string& bundleID, const std::string& bundleName, const std::string& groupBase,
                          const std::string& clientVersion, const std::string& dataVersion,
                          const std::optional<std::string>& diffText, const std::string& rootUrl,
                          const std::string& isdebug, const std::string& issdk);

 private:
  engine::Routine LoadConfig(std::string path, LoadCallback loadCallback);
};

}  // namespace OmbrelClient::Framework
