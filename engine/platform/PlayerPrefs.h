#pragma once
// Player preferences: typed key/value pairs kept in "prefs.json" in the
// persistent data folder. The file is read on first use (and again after the
// persistent folder changes), written on Save and by Flush at shutdown, always
// through a temporary file renamed over the old one. A value read as another
// type than it holds answers the default. A corrupt file is logged as a
// warning and read as empty. The values in memory belong to the current
// engine (NoEngineException without one); a new engine reads the file again.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class PlayerPrefs {
 public:
  static constexpr const char* FileName = "prefs.json";

  static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
  static void SetInt(std::string_view key, int32_t value);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static void SetFloat(std::string_view key, float value);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  static void SetString(std::string_view key, std::string_view value);

  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();

  // Writes the file when anything changed since it was read or written; a
  // failure is an IOException naming the file and the changes stay pending.
  static void Save();
  // Save for the host's shutdown: a failure is logged as an error instead.
  static void Flush();
  // Forgets the values in memory, unsaved changes included; the next access
  // reads the file again.
  static void Reload();
  // The file the preferences live in for the current persistent folder.
  static std::string FilePath();
};

}  // namespace engine
