#include "core/startup/WebManager.h"

#include <nlohmann/json.hpp>

#include "core/context/ClientContext.h"
#include "core/log/ClientLogger.h"
#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/data/JsonConvert.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"
#include "engine/web/WebRequest.h"
#include "resources/Q7QFileUtil.h"

namespace OmbrelClient::Framework {

namespace {

// JSON key of each GameInfo field, in the order the reader takes them.
struct Member {
  const char* key;
  std::string GameInfo::*field;
};
constexpr Member kMembers[] = {
    {"id", &GameInfo::bundleID},
    {"groupbase", &GameInfo::groupBase},
    {"gn", &GameInfo::bundleName},
    {"host", &GameInfo::rootUrl},
    {"diff", &GameInfo::diffText},
    {"client_version", &GameInfo::clientVersion},
    {"data_version", &GameInfo::dataVersion},
    {"isdebug", &GameInfo::isdebug},
    {"issdk", &GameInfo::issdk},
};

}  // namespace

void WebManager::LoadFromLocal(LoadCallback loadCallback) {
  if (!Instance()) {
    ClientLogger::Error("WebManager.LoadFromLocal: no WebManager is awake to read " + std::string(configFile));
    return;
  }
  const std::string path = OmbrelClient::Utils::Q7QFileUtil::AppContentPath() + configFile;
  Instance()->StartCoroutine(Instance()->LoadConfig(path, std::move(loadCallback)));
}


engine::Routine WebManager::LoadConfig(std::string path, LoadCallback loadCallback) {
  std::string content;
  if (engine::Application::platform() == engine::RuntimePlatform::Android) {
    // The packaged content lies inside the application package: fetch it
    // with the web loader.
    auto request = engine::WebRequest::Get(path);
    co_yield std::static_pointer_cast<engine::AsyncOperation>(request);
    const bool fetched = request->isDone() && request->error().empty();
    if (fetched) content = request->text();
    else ClientLogger::Error("LoadConfig: cannot fetch " + path + ": " + request->error());
    request->Dispose();
    if (!fetched) {
      m_gameInfo().reset();
      co_return;
    }
  } else {
    try {
      content = engine::FileSystem::ReadAllText(path);
    } catch (const engine::IOException& e) {
      ClientLogger::Error(e.what());
      co_return;
    }
  }

  std::shared_ptr<GameInfo> info;
  try {
    info = readConfig(content);
  } catch (const engine::FormatException& e) {
    ClientLogger::Error(std::string("LoadConfig: ") + path + ": " + e.what());
  }
  if (!info) {
    m_gameInfo().reset();
    co_return;
  }
  SetGameInfo(info);
  if (loadCallback) loadCallback(info);
}

std::shared_ptr<GameInfo> WebManager::readConfig(const std::string& text) {
  nlohmann::ordered_json doc;
  try {
    doc = engine::ParseOrderedJsonText(text, configFile);
  } catch (const engine::FormatException& e) {
    ClientLogger::Error(std::string("readConfig: ") + configFile + " is no JSON object: " + e.what());
    return nullptr;
  }
  if (!doc.is_object()) {
    ClientLogger::Error(std::string("readConfig: ") + configFile + " is no JSON object but a JSON " + doc.type_name());
    return nullptr;
  }
  // Fields are filled into a fresh record and handed out only when every
  // member read, so a bad member leaves nothing behind.
  auto info = std::make_shared<GameInfo>();
  for (const Member& m : kMembers) {
    auto it = doc.find(m.key);
    if (it == doc.end()) {
      (*info).*m.field = std::string();
    } else if (it->is_string()) {
      (*info).*m.field = it->get<std::string>();
    } else {
      throw engine::FormatException(std::string("member \"") + m.key + "\" of " + configFile +
                                    " is no JSON string but a JSON " + it->type_name());
    }
  }
  return info;
}

void WebManager::SetGameInfo(std::shared_ptr<GameInfo> info) {
  m_gameInfo() = std::move(info);
  if (!m_gameInfo()) return;
  const GameInfo& g = *m_gameInfo();
  engine::Debug::Log("SetGameInfo client_version=" + g.clientVersion + "; data_version=" + g.dataVersion +
                     "; groupbase=" + g.groupBase + "; bundleName=" + g.bundleName + "; bundleID=" + g.bundleID +
                     "; diffText=" + g.diffText + "; rootUrl=" + g.rootUrl);
}

std::optional<std::string> WebManager::diffText() {
  if (!m_gameInfo()) return std::nullopt;
  return m_gameInfo()->diffText;
}

bool WebManager::useDiff() {
  auto diff = diffText();
  return diff && !diff->empty();
}

std::string WebManager::GetDiffName(const std::string& filename) {
  if (!useDiff()) return filename;
  return *diffText() + "%" + filename;
}

bool WebManager::writeConfig(const std::string& bundleID, const std::string& bundleName,
                             const std::string& groupBase, const std::string& clientVersion,
                             const std::string& dataVersion, const std::optional<std::string>& diffText,
                             const std::string& rootUrl, const std::string& isdebug, const std::string& issdk) {
  nlohmann::ordered_json doc;
  doc["os"] = "android";
  doc["groupbase"] = groupBase;
  doc["id"] = bundleID;
  doc["gn"] = bundleName;
  doc["host"] = rootUrl;
  doc["debug"] = "1";
  doc["client_version"] = clientVersion;
  doc["data_version"] = dataVersion;
  // An absent variant is written as the plain build's empty name, so that the
  // file stays readable (every member a JSON string).
  doc["diff"] = diffText.value_or(std::string());
  doc["isdebug"] = isdebug;
  doc["issdk"] = issdk;

  const std::string folder = engine::Application::streamingAssetsPath();
  engine::FileSystem::WriteAllText(folder + "/" + configFile, doc.dump());

  if (!diffText) return false;
  const std::string diffPath = folder + "/diff.txt";
  if (engine::FileSystem::Exists(diffPath) && engine::FileSystem::ReadAllText(diffPath) == *diffText) return false;
  engine::FileSystem::WriteAllText(diffPath, *diffText);
  return true;
}

namespace {
// WebManager's class-wide fields, one set per client.
struct WebManagerStatics : ClientContext::Part {
  std::shared_ptr<GameInfo> m_gameInfo;
  engine::Ref<WebManager> Instance;
};
WebManagerStatics& WebManagerStaticsOf() { return ClientContext::Of<WebManagerStatics>(); }
}  // namespace

std::shared_ptr<GameInfo>& WebManager::m_gameInfo() { return WebManagerStaticsOf().m_gameInfo; }
engine::Ref<WebManager>& WebManager::Instance() { return WebManagerStaticsOf().Instance; }

}  // namespace OmbrelClient::Framework
