#pragma once
// The client's one background worker: jobs (ThreadEvent) queued from any
// thread with AddEvent are taken one by one from a locked queue by the worker
// thread, which sleeps until a job comes, and started. The only job that does
// work is "UpdateDownload" [source address, local path]: a download through
// OmbrelWebClient with a 10 s time-out, whose progress ("UpdateProgress"
// [percentage, KB/s]) and end ("UpdateDownload" [local path, "success" |
// "error"]; a success adds the MD5 of the bytes written, 32 lower-case
// hexadecimal digits, taken as they arrived) come back as NotiData notices to
// the callback of the most recent job, on the web client's transfer threads
// (the receiver moves them to the main thread itself). A job that cannot be
// started is logged and still ends in an "error" notice, so a caller waiting
// for it never waits forever. The queue is class-level: jobs left when the
// manager goes are taken by the next one; a download in transfer is not
// cancelled and still reports.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "core/bus/NotiData.h"
#include "core/facade/Manager.h"
#include "core/tasks/ThreadEvent.h"

namespace engine {
struct ServerCertificate;
}

namespace OmbrelClient::Framework {

class ThreadManager : public Manager {
 public:
  using ThreadSyncEvent = std::function<void(const NotiData&)>;

  ThreadManager();
  ~ThreadManager() override;

  // Any thread: the callback replaces the one of earlier jobs, the job joins the queue.
  void AddEvent(ThreadEvent ev, ThreadSyncEvent func);
  // Calls the current callback with the notice on the calling thread; dropped without one.
  void OnSyncEvent(const NotiData& data);
  // The download's server-certificate check: only a chain that verified with
  // a matching host name (no policy error) is accepted.
  static bool CheckValidationResult(const engine::ServerCertificate& certificate);

  // Kilobytes per second of a download: bytes / 1024 / seconds, 0 while no
  // time has been measured.
  static float DownloadSpeed(int64_t bytesReceived, double seconds);

  // Jobs waiting in the class-level queue (tests).
  static size_t PendingEvents();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Shared with the download handlers, which may outlive the manager.
  struct State;

 private:
  void Run();
  void HandleEvent(const ThreadEvent& ev);
  void OnDownloadFile(const engine::VariantArray& evParams);
  void StopThread();

  // The client's class-level queue; it outlives the worker.
  struct JobQueue;
  static JobQueue& TheQueue();
  std::shared_ptr<State> state_;
  JobQueue* queue_;
  ThreadSyncEvent m_SyncEvent;
  std::thread thread;
  std::atomic<bool> stopping_{false};
};

}  // namespace OmbrelClient::Framework
