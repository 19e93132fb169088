/*
 * Decides whether a path from a script lies under one of the client's folders. Require calls
 * IsAllowed, which resolves the path the same way as the roots and compares them part by part; a
 * path that cannot be made absolute comes back empty and is refused.
 */
#include "resources/LuaPathGuard.h"

#include <filesystem>
#include <system_error>

#include "engine/platform/Application.h"
#include "resources/Q7QFileUtil.h"

namespace OmbrelClient::Utils {
namespace {

namespace fs = std::filesystem;

// Absolute, lexically normal, with the links of its existing leading parts followed.
fs::path Resolve(const std::string& text) {
  std::string p = text;
  // Makes "..\" count as a parent step on platforms where a backslash is an ordinary character.
  for (char& c : p)
    if (c == '\\') c = '/';
  std::error_code ec;
  fs::path abs = fs::absolute(fs::path(p), ec);
  if (ec) return {};
  fs::path canon = fs::weakly_canonical(abs, ec);
  return (ec ? abs : canon).lexically_normal();
}

// Whole parts are compared, so /data/app2 is not inside /data/app, while the root itself is.
bool Inside(const fs::path& path, const fs::path& root) {
  if (root.empty()) return false;
  auto r = root.begin();
  auto p = path.begin();
  for (; r != root.end(); ++r, ++p) {
    if (r->empty()) continue;  // a trailing separator
    if (p == path.end() || *p != *r) return false;
  }
  return true;
}

}  // namespace

std::vector<std::string> LuaPathGuard::Roots() {
  using engine::Application;
  std::vector<std::string> roots;
  for (const std::string& r : {Q7QFileUtil::DataPath(), Application::persistentDataPath() + "/ombrelClient",
                               Application::streamingAssetsPath()}) {
    fs::path p = Resolve(r);
    if (!p.empty()) roots.push_back(p.string());
  }
  return roots;
}

bool LuaPathGuard::IsAllowed(const std::string& path) {
  // A null byte would end the path early in C file calls, after a longer text was checked.
  if (path.empty() || path.find('\0') != std::string::npos) return false;
  const fs::path p = Resolve(path);
  if (p.empty()) return false;
  for (const std::string& r : Roots())
    if (Inside(p, fs::path(r))) return true;
  return false;
}

// The result refers to the argument itself and is valid only while that string lives.
const std::string& LuaPathGuard::Require(const std::string& path, const char* operation) {
  if (!IsAllowed(path))
    throw UnauthorizedAccessException(std::string(operation) + ": the path " + path +
                                      " is outside the client's data and content folders");
  return path;
}

}  // namespace OmbrelClient::Utils
