/*
 * Keeps one CA file path and one certificate callback per engine, both guarded by the same mutex;
 * getters hand out copies made under the lock.
 */
#include "engine/web/WebSecurity.h"

#include <mutex>

#include "engine/base/EngineContext.h"

namespace engine {
namespace {

// The engine's TLS settings.
struct Settings : EngineContext::Part {
  std::mutex mutex;
  std::string caFile;
  WebSecurity::ValidationCallback callback;
};

Settings& settings() { return EngineContext::Of<Settings>("WebSecurity"); }

}  // namespace

std::string WebSecurity::caFile() {
  Settings& s = settings();
  std::lock_guard lock(s.mutex);
  return s.caFile;
}

void WebSecurity::set_caFile(std::string path) {
  Settings& s = settings();
  std::lock_guard lock(s.mutex);
  s.caFile = std::move(path);
}

WebSecurity::ValidationCallback WebSecurity::ServerCertificateValidationCallback() {
  Settings& s = settings();
  std::lock_guard lock(s.mutex);
  // The copy outlives the lock, so the caller runs the callback with the mutex free, and a
  // callback that calls a setter here cannot deadlock.
  return s.callback;
}

void WebSecurity::set_ServerCertificateValidationCallback(ValidationCallback callback) {
  Settings& s = settings();
  std::lock_guard lock(s.mutex);
  s.callback = std::move(callback);
}

}  // namespace engine
