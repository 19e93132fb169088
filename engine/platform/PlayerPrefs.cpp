#include "engine/platform/PlayerPrefs.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <variant>

#include <nlohmann/json.hpp>

#include "engine/base/EngineContext.h"
#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Path.h"

namespace engine {

namespace {

using Value = std::variant<int32_t, float, std::string>;

// The engine's preferences.
struct Store : EngineContext::Part {
  std::mutex mutex;
  std::optional<std::string> folder;  // the persistent folder the values came from
  std::map<std::string, Value, std::less<>> values;
  bool dirty = false;
};

Store& S() { return EngineContext::Of<Store>("PlayerPrefs"); }

std::string FileIn(const std::string& folder) { return Path::Combine(folder, PlayerPrefs::FileName); }

std::map<std::string, Value, std::less<>> ReadFile(const std::string& path) {
  std::map<std::string, Value, std::less<>> out;
  if (!FileSystem::Exists(path)) return out;
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(FileSystem::ReadAllText(path));
  } catch (const std::exception& e) {
    Debug::LogWarning("PlayerPrefs: ignoring unreadable preferences file " + path + ": " + e.what());
    return out;
  }
  if (!doc.is_object()) {
    Debug::LogWarning("PlayerPrefs: ignoring preferences file " + path + ": not a JSON object");
    return out;
  }
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    const auto& v = it.value();
    if (v.is_number_integer()) {
      bool fits = v.is_number_unsigned() ? v.get<uint64_t>() <= static_cast<uint64_t>(INT32_MAX)
                                         : v.get<int64_t>() >= INT32_MIN && v.get<int64_t>() <= INT32_MAX;
      if (!fits) {
        Debug::LogWarning("PlayerPrefs: ignoring out-of-range value of \"" + it.key() + "\" in " + path);
        continue;
      }
      out.emplace(it.key(), static_cast<int32_t>(v.get<int64_t>()));
    } else if (v.is_number_float()) {
      double d = v.get<double>();
      if (!(std::fabs(d) <= std::numeric_limits<float>::max())) {
        Debug::LogWarning("PlayerPrefs: ignoring out-of-range value of \"" + it.key() + "\" in " + path);
        continue;
      }
      out.emplace(it.key(), static_cast<float>(d));
    } else if (v.is_string()) {
      out.emplace(it.key(), v.get<std::string>());
    } else {
      Debug::LogWarning("PlayerPrefs: ignoring value of \"" + it.key() + "\" in " + path + ": not a number or text");
    }
  }
  return out;
}

// Locks the store and makes sure it holds the values of the current folder.
struct Access {
  std::unique_lock<std::mutex> lock;
  Store& s;
  Access() : lock(S().mutex), s(S()) {
    std::string folder = Application::persistentDataPath();
    if (s.folder && *s.folder == folder) return;
    if (s.folder && s.dirty)
      Debug::LogWarning("PlayerPrefs: unsaved changes of " + FileIn(*s.folder) + " dropped: the persistent folder changed");
    s.values = ReadFile(FileIn(folder));
    s.folder = folder;
    s.dirty = false;
  }
};

template <class T>
T Get(std::string_view key, T defaultValue) {
  Access a;
  auto it = a.s.values.find(key);
  if (it == a.s.values.end()) return defaultValue;
  if (auto* v = std::get_if<T>(&it->second)) return *v;
  return defaultValue;
}

void Set(std::string_view key, Value value) {
  Access a;
  auto it = a.s.values.find(key);
  if (it == a.s.values.end())
    a.s.values.emplace(std::string(key), std::move(value));
  else
    it->second = std::move(value);
  a.s.dirty = true;
}

void SaveLocked(Store& s) {
  if (!s.dirty || !s.folder) return;
  nlohmann::json doc = nlohmann::json::object();
  for (const auto& [k, v] : s.values) {
    if (auto* i = std::get_if<int32_t>(&v))
      doc[k] = *i;
    else if (auto* f = std::get_if<float>(&v))
      doc[k] = std::isfinite(*f) ? static_cast<double>(*f) : 0.0;  // JSON has no NaN or infinity
    else
      doc[k] = std::get<std::string>(v);
  }
  std::string text = doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
  text += '\n';
  FileSystem::CreateDirectory(*s.folder);
  FileSystem::WriteAllText(FileIn(*s.folder), text);
  s.dirty = false;
}

}  // namespace

int32_t PlayerPrefs::GetInt(std::string_view key, int32_t defaultValue) { return Get<int32_t>(key, defaultValue); }
void PlayerPrefs::SetInt(std::string_view key, int32_t value) { Set(key, value); }
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) { return Get<float>(key, defaultValue); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { Set(key, value); }

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  return Get<std::string>(key, std::string(defaultValue));
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

bool PlayerPrefs::HasKey(std::string_view key) {
  Access a;
  return a.s.values.find(key) != a.s.values.end();
}

void PlayerPrefs::DeleteKey(std::string_view key) {
  Access a;
  auto it = a.s.values.find(key);
  if (it == a.s.values.end()) return;
  a.s.values.erase(it);
  a.s.dirty = true;
}

void PlayerPrefs::DeleteAll() {
  Access a;
  if (a.s.values.empty() && !FileSystem::Exists(FileIn(*a.s.folder))) return;
  a.s.values.clear();
  a.s.dirty = true;
}

void PlayerPrefs::Save() {
  Store& s = S();
  std::lock_guard lock(s.mutex);
  SaveLocked(s);
}

void PlayerPrefs::Flush() {
  try {
    Save();
  } catch (const std::exception& e) {
    Debug::LogError(std::string("PlayerPrefs: could not save the preferences: ") + e.what());
  }
}

void PlayerPrefs::Reload() {
  Store& s = S();
  std::lock_guard lock(s.mutex);
  s.folder.reset();
  s.values.clear();
  s.dirty = false;
}

std::string PlayerPrefs::FilePath() { return FileIn(Application::persistentDataPath()); }

}  // namespace engine
