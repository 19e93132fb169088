#pragma once
// The client's current versions: the client version of the installed
// application and the data version of the downloaded data. A component of the
// root object, registered with the facade by the start-up command; the static
// operations work on Instance, which must exist. Main thread only.
//
// LoadWWW reads the packaged "client_version.txt" and the data folder's
// "data_version.txt" (the packaged one when the data folder has none). A file
// that cannot be read is logged as an error and leaves its version as it was;
// for the client version the callback then receives the empty text, which the
// version check treats as a failure (never as a published version that would
// force a store update).
#include <functional>
#include <optional>
#include <string>

#include "core/facade/Manager.h"
#include "engine/runtime/Routine.h"

namespace OmbrelClient::Framework {

class VersionManager : public Manager {
 public:
  using VersionCallback = std::function<void(const std::string& clientVersion, const std::string& dataVersion)>;

  std::string clientVersion = "1.0.0";
  std::string dataVersion = "1.0.0";
  std::string versionString;  // nothing sets it
  // The current client's; set when the component wakes, cleared when it goes.
  static engine::Ref<VersionManager>& Instance();

  void Awake() override { Instance() = engine::Ref<VersionManager>(this); }
  void OnDestroy() override;

  static void ReadVersion(VersionCallback callback);
  // Starts LoadWWW; a failure to start it is logged ("GetVersion Error : ...").
  void LoadVersion(VersionCallback callback);
  static std::string GetClientVersion();
  static std::string GetDataVersion();
  static std::string GetVersionString();
  // A given text is trimmed, its line breaks removed, and kept; both are logged.
  void SetVersion(const std::optional<std::string>& client, const std::optional<std::string>& data);
  // Writes text to the data bundle folder + fileName (made when missing),
  // replacing the file; an empty text is ignored. A name that would leave the
  // folder is an engine::ArgumentException, write failures throw
  // engine::IOException.
  static void SaveDataToOutFile(const std::string& text, const std::string& fileName);
  // Writes "data_version.txt" as given and keeps the cleaned text as the data
  // version; an empty text changes nothing.
  static void SaveDataVersion(const std::string& text);
  static void SavaBundleFiles(const std::string& text);

  // The version text without surrounding white space and without line breaks.
  static std::string CleanVersion(const std::string& text);

  engine::Routine LoadWWW(VersionCallback callback);
};

}  // namespace OmbrelClient::Framework
