#pragma once
// Downloads the changed data files that the update flow found, one at a time:
// each becomes a job of the download worker (ThreadManager); the worker's
// notices arrive on transfer threads and are posted to the main-thread queue
// (OnThreadCompleted touches nothing else). On the main thread a finished file
// is accepted only when its size and MD5 match its list entry (the MD5 the
// worker took of the bytes as they arrived, or, for a notice without one, of
// the file read back), and is then
// recorded at once in the data folder's "files.txt", so a run broken off keeps
// every accepted file. A body reaches the file's local path only once it is
// verified; one that fails its check is removed and logged. Progress goes out on the numbered bus
// (UpdateDownload, UpdateDownloadProgress); the first failed file ends the run
// with DownloadError and no finish callback; DownloadFinished and the
// callback follow the last file. A component of the root object, registered
// with the facade by the start-up command.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "core/bus/NotiData.h"
#include "core/facade/Manager.h"
#include "engine/runtime/Routine.h"
#include "resources/DownloadInfo.h"

namespace engine {
class MainThreadQueue;
}

namespace OmbrelClient::Framework {

class DownloadManager : public Manager {
 public:
  using FinishCallback = std::function<void()>;

  // Both keyed by local path and emptied when a run starts.
  std::map<std::string, DownloadInfo> requestDownloadFiles;
  std::map<std::string, std::string> downloadFiles;  // "success" or "error"

  DownloadManager();
  ~DownloadManager() override;

  // Starts the run as a step routine of this manager.
  void StartDownload(const DownloadList& list, FinishCallback finish);
  // Queues the worker job for one file (md5 and size are checked on
  // completion). The worker writes the body to a new file beside the local
  // path, which takes the local path's place only once it is verified; a
  // body that fails its check is removed and logged with the expected and
  // the found size and MD5. A staged file that cannot be made fails the file.
  void BeginDownload(const std::string& remotePath, const std::string& localPath, const std::string& md5,
                     int64_t size);
  // Any thread: posts the notice's main-thread step and returns.
  void OnThreadCompleted(const NotiData& data);
  bool IsDownOK(const std::string& localPath) const;
  bool IsDownError(const std::string& localPath) const;
  // Records an accepted file in the data folder's "files.txt" under its path
  // relative to the data bundle folder. A list file that cannot be read as a
  // JSON object is replaced by a fresh one (logged as a warning), so that it
  // cannot fail every later file. The list is written over the file in place
  // (see the .cpp) and kept parsed while the file holds what was last written;
  // a new key is then written as the file's new end alone.
  // Input/output failures are logged and leave the file accepted.
  void Wirte2File(const std::string& localPath, const std::string& md5, int64_t size);
  void OnDownloadFailed(const std::string& file);

  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Routine StartDownload_Coroutine(DownloadList list, FinishCallback finish);
  void OnDownloadCompleted(const std::string& path, const std::string& outcome, const std::string& digest);
  void OnProgress(const engine::VariantArray& params);
  void Dispatch(const NotiData& data);
  static void Post(const std::shared_ptr<engine::MainThreadQueue>& queue, const std::shared_ptr<DownloadManager*>& self,
                   const NotiData& data);

  struct ListCache;
  static void WriteListFile(const std::string& path, const std::string& text, size_t offset);

  // Lets posted steps find out that the manager is gone.
  std::shared_ptr<DownloadManager*> self_;
  std::shared_ptr<engine::MainThreadQueue> mainThread_;
  // The files the worker writes bodies to, each with the local path it is for.
  std::map<std::string, std::string> staged_;
  std::unique_ptr<ListCache> listCache_;
};

}  // namespace OmbrelClient::Framework
