#include "engine/web/WebSecurity.h"

#include <mutex>

namespace engine {
namespace {

struct Settings {
  std::mutex mutex;
  std::string caFile;
  WebSecurity::ValidationCallback callback;
};

Settings& settings() {
  static Settings s;
  return s;
}

}  // namespace

std::string WebSecurity::caFile() {
  std::lock_guard lock(settings().mutex);
  return settings().caFile;
}

void WebSecurity::set_caFile(std::string path) {
  std::lock_guard lock(settings().mutex);
  settings().caFile = std::move(path);
}

WebSecurity::ValidationCallback WebSecurity::ServerCertificateValidationCallback() {
  std::lock_guard lock(settings().mutex);
  return settings().callback;
}

void WebSecurity::set_ServerCertificateValidationCallback(ValidationCallback callback) {
  std::lock_guard lock(settings().mutex);
  settings().callback = std::move(callback);
}

}  // namespace engine
