#include "resources/DownloadManager.h"

#include <nlohmann/json.hpp>

#include "core/ClientLogger.h"
#include "core/GameMessageManager.h"
#include "core/GameMessageType.h"
#include "core/NotiConst.h"
#include "core/ThreadEvent.h"
#include "core/ThreadManager.h"
#include "engine/base/Exceptions.h"
#include "engine/base/TextCase.h"
#include "engine/net/Md5.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Path.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/runtime/MainThreadQueue.h"
#include "resources/Q7QFileUtil.h"

namespace OmbrelClient::Framework {

using OmbrelClient::Message::GameMessageManager;
using OmbrelClient::Message::GameMessageType;
using OmbrelClient::Utils::Q7QFileUtil;

namespace {

enum class Notice { Download, Progress, Extract };

const std::map<std::string, Notice>& NoticeTable() {
  static const std::map<std::string, Notice> table = {
      {NotiConst::UPDATE_DOWNLOAD, Notice::Download},
      {NotiConst::UPDATE_PROGRESS, Notice::Progress},
      {NotiConst::UPDATE_EXTRACT, Notice::Extract},
  };
  return table;
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  if (from.empty()) return text;
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

}  // namespace

DownloadManager::DownloadManager() : self_(std::make_shared<DownloadManager*>(this)) {}

DownloadManager::~DownloadManager() { *self_ = nullptr; }

void DownloadManager::Awake() {
  if (auto* loop = engine::FrameLoop::Current()) mainThread_ = loop->mainThreadHandle();
}

void DownloadManager::OnDestroy() { *self_ = nullptr; }

void DownloadManager::StartDownload(const DownloadList& list, FinishCallback finish) {
  if (!mainThread_)
    if (auto* loop = engine::FrameLoop::Current()) mainThread_ = loop->mainThreadHandle();
  StartCoroutine(StartDownload_Coroutine(list, std::move(finish)));
}

engine::Routine DownloadManager::StartDownload_Coroutine(DownloadList list, FinishCallback finish) {
  downloadFiles.clear();
  requestDownloadFiles.clear();
  int32_t i = 0;
  const auto n = static_cast<float>(list.size());
  for (const auto& [key, info] : list) {
    const std::string& path = info.local_path;
    requestDownloadFiles.try_emplace(path, info);
    const std::string folder = engine::Path::GetDirectoryName(path);
    if (!folder.empty() && !engine::FileSystem::DirectoryExists(folder)) engine::FileSystem::CreateDirectory(folder);
    if (engine::FileSystem::Exists(path)) engine::FileSystem::Delete(path);
    BeginDownload(info.remote_path, path, info.md5, info.size);
    while (!IsDownOK(path)) co_yield engine::WaitForEndOfFrame{};
    if (IsDownError(path)) {
      ClientLogger::Info("Download Error: " + path);
      GameMessageManager::SendMsg(GameMessageType::DownloadError, {});
      co_return;
    }
    ClientLogger::Info("Download Finished: " + path);
    GameMessageManager::SendMsg(GameMessageType::UpdateDownloadProgress, engine::Variant(static_cast<float>(i) / n));
    ++i;
  }
  co_yield engine::WaitForEndOfFrame{};
  GameMessageManager::SendMsg(GameMessageType::DownloadFinished, {});
  if (finish) finish();
}

void DownloadManager::BeginDownload(const std::string& remotePath, const std::string& localPath, const std::string&,
                                    int64_t) {
  ClientLogger::Info("BeginDownload : " + remotePath);
  ThreadEvent ev;
  ev.Key = NotiConst::UPDATE_DOWNLOAD;
  ev.evParams = {engine::Variant(remotePath), engine::Variant(localPath)};
  auto worker = ThreadManager();
  if (!worker) throw engine::InvalidOperationException("DownloadManager: no download worker");
  // The handler holds no reference to this manager: notices may come after it went.
  worker->AddEvent(std::move(ev), [queue = mainThread_, self = self_](const NotiData& data) { Post(queue, self, data); });
}

void DownloadManager::OnThreadCompleted(const NotiData& data) { Post(mainThread_, self_, data); }

void DownloadManager::Post(const std::shared_ptr<engine::MainThreadQueue>& queue,
                           const std::shared_ptr<DownloadManager*>& self, const NotiData& data) {
  if (!queue) return;
  queue->Post([self, data] {
    if (*self) (*self)->Dispatch(data);
  });
}

void DownloadManager::Dispatch(const NotiData& data) {
  auto it = NoticeTable().find(data.evName);
  if (it == NoticeTable().end()) return;
  switch (it->second) {
    case Notice::Download:
      OnDownloadCompleted(data.evParams.size() > 0 ? data.evParams[0].ToString() : std::string(),
                          data.evParams.size() > 1 ? data.evParams[1].ToString() : std::string());
      break;
    case Notice::Progress:
      OnProgress(data.evParams);
      break;
    case Notice::Extract:
      break;
  }
}

bool DownloadManager::IsDownOK(const std::string& localPath) const { return downloadFiles.count(localPath) != 0; }

bool DownloadManager::IsDownError(const std::string& localPath) const {
  auto it = downloadFiles.find(localPath);
  return it != downloadFiles.end() && it->second == "error";
}

void DownloadManager::OnDownloadCompleted(const std::string& localPath, const std::string& outcome) {
  auto entry = requestDownloadFiles.find(localPath);
  if (entry == requestDownloadFiles.end()) return;
  const DownloadInfo& info = entry->second;
  std::string result = "error";
  if (!info.md5.empty() && outcome != "error") {
    try {
      const auto size = static_cast<int64_t>(engine::FileSystem::GetLength(localPath));
      if (size == info.size &&
          engine::EqualsIgnoreCase(engine::ToHexText(engine::Md5OfFile(localPath), false), info.md5)) {
        Wirte2File(localPath, info.md5, info.size);
        result = "success";
      }
    } catch (const std::exception& e) {
      ClientLogger::Error("Wirte2File Error : " + localPath);
      ClientLogger::Error(std::string("Wirte2File Error : ") + e.what());
      result = "error";
    }
  }
  downloadFiles[localPath] = result;
}

void DownloadManager::OnProgress(const engine::VariantArray& params) {
  GameMessageManager::SendMsg(GameMessageType::UpdateDownload, engine::Variant(params));
}

void DownloadManager::Wirte2File(const std::string& localPath, const std::string& md5, int64_t size) {
  try {
    const std::string folder = Q7QFileUtil::BundleDataPathNew();
    const std::string listFile = folder + "files.txt";
    nlohmann::ordered_json list = nlohmann::ordered_json::object();
    if (engine::FileSystem::Exists(listFile)) {
      auto parsed = nlohmann::ordered_json::parse(engine::FileSystem::ReadAllText(listFile), nullptr, false);
      if (parsed.is_object()) {
        list = std::move(parsed);
      } else {
        ClientLogger::Warn("Wirte2File: " + listFile + " is no JSON object; it is written anew");
      }
    }
    const std::string key = ReplaceAll(ReplaceAll(localPath, "\\", "/"), folder, "");
    auto it = list.find(key);
    if (it != list.end() && it->is_object()) {
      (*it)["md5"] = md5;
      (*it)["size"] = size;
    } else {
      list[key] = nlohmann::ordered_json{{"name", key}, {"md5", md5}, {"size", size}};
    }
    engine::FileSystem::WriteAllText(listFile, list.dump());
  } catch (const engine::IOException& e) {
    ClientLogger::Error(e.what());
  }
}

void DownloadManager::OnDownloadFailed(const std::string&) {
  GameMessageManager::SendMsg(GameMessageType::DownloadError, {});
}

}  // namespace OmbrelClient::Framework
