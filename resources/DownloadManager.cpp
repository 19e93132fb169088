#include "resources/DownloadManager.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <unistd.h>

#include "core/bus/GameMessageManager.h"
#include "core/bus/GameMessageType.h"
#include "core/bus/NotiConst.h"
#include "core/log/ClientLogger.h"
#include "core/tasks/ThreadEvent.h"
#include "core/tasks/ThreadManager.h"
#include "core/text/StringUtils.h"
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

}  // namespace

// The parsed list is kept between records: while the file still holds the
// text this manager last wrote, it is not parsed again. `ours` tells that the
// text is the list's compact form as written here.
struct DownloadManager::ListCache {
  std::string path;
  std::string text;
  nlohmann::ordered_json list;
  bool ours = false;
};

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
  auto worker = ThreadManager();
  if (!worker) throw engine::InvalidOperationException("DownloadManager: no download worker");
  // The body goes to a file of its own beside the local path; only the
  // completion check puts it at the local path, once it is verified.
  std::string staged;
  try {
    staged = engine::FileSystem::CreateTempSibling(localPath);
  } catch (const engine::IOException& e) {
    ClientLogger::Error("BeginDownload : " + localPath + " : " + e.what());
    downloadFiles[localPath] = "error";
    return;
  }
  staged_[staged] = localPath;
  ThreadEvent ev;
  ev.Key = NotiConst::UPDATE_DOWNLOAD;
  ev.evParams = {engine::Variant(remotePath), engine::Variant(staged)};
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
                          data.evParams.size() > 1 ? data.evParams[1].ToString() : std::string(),
                          data.evParams.size() > 2 ? data.evParams[2].ToString() : std::string());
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

// The worker's digest of the bytes it wrote spares reading the file again;
// without one the file is read and hashed here. A notice names the file the
// body went to: the staged file of BeginDownload, or (from another worker)
// the local path itself. A verified body is moved to the local path before it
// is recorded; any other body is removed, so that neither the next check nor
// the next start takes unverified bytes for the listed file.
void DownloadManager::OnDownloadCompleted(const std::string& path, const std::string& outcome,
                                          const std::string& digest) {
  std::string localPath = path;
  const auto staged = staged_.find(path);
  const bool isStaged = staged != staged_.end();
  if (isStaged) {
    localPath = staged->second;
    staged_.erase(staged);
  }
  auto removeBody = [&path] {
    std::error_code ec;
    std::filesystem::remove(path, ec);
  };
  auto entry = requestDownloadFiles.find(localPath);
  if (entry == requestDownloadFiles.end()) {
    if (isStaged) removeBody();  // a notice of an earlier run
    return;
  }
  const DownloadInfo& info = entry->second;
  std::string result = "error";
  if (!info.md5.empty() && outcome != "error") {
    try {
      const auto size = static_cast<int64_t>(engine::FileSystem::GetLength(path));
      const std::string found = digest.empty() ? engine::ToHexText(engine::Md5OfFile(path), false) : digest;
      if (size == info.size && engine::EqualsIgnoreCase(found, info.md5)) {
        if (isStaged) {
          std::error_code ec;
          std::filesystem::rename(path, localPath, ec);
          if (ec) throw engine::IOException("Cannot move " + path + " to " + localPath + ": " + ec.message());
        }
        Wirte2File(localPath, info.md5, info.size);
        result = "success";
      } else {
        ClientLogger::Error("Download Rejected : " + localPath + " : expected size " + std::to_string(info.size) +
                            " md5 " + info.md5 + ", found size " + std::to_string(size) + " md5 " + found);
      }
    } catch (const std::exception& e) {
      ClientLogger::Error("Wirte2File Error : " + localPath);
      ClientLogger::Error(std::string("Wirte2File Error : ") + e.what());
      result = "error";
    }
  }
  if (result != "success" && (isStaged || outcome != "error")) removeBody();
  downloadFiles[localPath] = result;
}

void DownloadManager::OnProgress(const engine::VariantArray& params) {
  GameMessageManager::SendMsg(GameMessageType::UpdateDownload, engine::Variant(params));
}

// The list file's contents are written over the file in place, from `offset`
// on (the bytes before it are already the new list's), and the file is cut
// where they end. Replacing it through a renamed temporary file makes the file
// system write the new file out at once, which costs more than the download of
// a small file, once per file. A write broken off leaves a list that is no JSON object (or, where an
// entry was changed in place, an entry that no longer matches), which the next
// check takes as files not yet recorded: nothing unverified passes for
// recorded.
void DownloadManager::WriteListFile(const std::string& path, const std::string& text, size_t offset) {
  auto fail = [&path](int err) {
    throw engine::IOException("Cannot write " + path + ": " + std::strerror(err));
  };
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) throw engine::IOException("Cannot write " + path + ": the path is a folder");
    if ((st.st_mode & S_IWUSR) == 0) throw engine::IOException("Access to the path is denied: " + path);
  }
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) fail(errno);
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::pwrite(fd, text.data() + done, text.size() - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const int err = n < 0 ? errno : EIO;
      ::close(fd);
      fail(err);
    }
    done += static_cast<size_t>(n);
  }
  if (::ftruncate(fd, static_cast<off_t>(offset + text.size())) != 0) {
    const int err = errno;
    ::close(fd);
    fail(err);
  }
  if (::close(fd) != 0) fail(errno);
}

void DownloadManager::Wirte2File(const std::string& localPath, const std::string& md5, int64_t size) {
  std::unique_ptr<ListCache> cache = std::move(listCache_);  // kept again only when the write succeeded
  try {
    const std::string folder = Q7QFileUtil::BundleDataPathNew();
    const std::string listFile = folder + "files.txt";
    const bool exists = engine::FileSystem::Exists(listFile);
    const std::string onDisk = exists ? engine::FileSystem::ReadAllText(listFile) : std::string();
    if (!cache || cache->path != listFile || !exists || onDisk != cache->text) {
      cache = std::make_unique<ListCache>();
      cache->path = listFile;
      cache->list = nlohmann::ordered_json::object();
      if (exists) {
        auto parsed = nlohmann::ordered_json::parse(onDisk, nullptr, false);
        if (parsed.is_object()) {
          cache->list = std::move(parsed);
        } else {
          ClientLogger::Warn("Wirte2File: " + listFile + " is no JSON object; it is written anew");
        }
      }
    }
    nlohmann::ordered_json& list = cache->list;
    const std::string key = Utils::StringUtils::ReplaceAll(Utils::StringUtils::ReplaceAll(localPath, "\\", "/"), folder, "");
    auto it = list.find(key);
    if (it != list.end() && it->is_object()) {
      (*it)["md5"] = md5;
      (*it)["size"] = size;
    } else {
      nlohmann::ordered_json entry{{"name", key}, {"md5", md5}, {"size", size}};
      if (it == list.end() && cache->ours) {
        // A new key goes last, so the compact form on disk (this manager's own
        // text, never an empty list) changes only from its closing brace on:
        // that end alone is written.
        const std::string tail =
            "," + nlohmann::ordered_json(key).dump() + ":" + entry.dump() + "}";
        list[key] = std::move(entry);
        const size_t offset = cache->text.size() - 1;
        cache->text.replace(offset, 1, tail);
        WriteListFile(listFile, tail, offset);
        listCache_ = std::move(cache);
        return;
      }
      list[key] = std::move(entry);
    }
    cache->text = list.dump();
    WriteListFile(listFile, cache->text, 0);
    cache->ours = true;
    listCache_ = std::move(cache);
  } catch (const engine::IOException& e) {
    ClientLogger::Error(e.what());
  }
}

void DownloadManager::OnDownloadFailed(const std::string&) {
  GameMessageManager::SendMsg(GameMessageType::DownloadError, {});
}

}  // namespace OmbrelClient::Framework
