#include "core/tasks/ThreadManager.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <unordered_map>

#include "core/log/ClientLogger.h"
#include "core/bus/NotiConst.h"
#include "core/tasks/OmbrelWebClient.h"
#include "engine/base/Exceptions.h"
#include "engine/base/EngineContext.h"
#include "engine/base/Log.h"
#include "engine/net/Md5.h"
#include "engine/web/WebSecurity.h"

namespace OmbrelClient::Framework {
namespace {

using Clock = std::chrono::steady_clock;

// The class-level queue and its lock (which also guards every manager's callback).
std::mutex& LockObj() {
  static std::mutex m;
  return m;
}
std::deque<ThreadEvent>& Events() {
  static std::deque<ThreadEvent> events;
  return events;
}
// Wakes the waiting workers when a job is queued or a worker is stopped.
std::condition_variable& Wakeup() {
  static std::condition_variable cv;
  return cv;
}

enum class Job { Download, Extract, GuideProgress };

const std::unordered_map<std::string, Job>& JobTable() {
  static const std::unordered_map<std::string, Job> table = {
      {NotiConst::UPDATE_DOWNLOAD, Job::Download},
      {NotiConst::UPDATE_EXTRACT, Job::Extract},
      {NotiConst::UPDATE_GUIDE_PROGRESS, Job::GuideProgress},
  };
  return table;
}

// Engine-log writes from the worker and transfer threads; the engine may be
// gone when a transfer that outlived the manager ends.
void LogErrorSafe(const std::string& text) {
  try {
    engine::Debug::LogError(text);
  } catch (...) {
  }
}

// A stopwatch that keeps counting from where it stands until it is reset.
class Stopwatch {
 public:
  void Start() {
    if (running_) return;
    running_ = true;
    since_ = Clock::now();
  }
  void Reset() {
    running_ = false;
    elapsed_ = Clock::duration::zero();
  }
  double Seconds() const {
    auto total = elapsed_;
    if (running_) total += Clock::now() - since_;
    return std::chrono::duration<double>(total).count();
  }

 private:
  bool running_ = false;
  Clock::time_point since_;
  Clock::duration elapsed_ = Clock::duration::zero();
};

}  // namespace

struct ThreadManager::State {
  ThreadSyncEvent func;  // guarded by LockObj()
  std::mutex mutex;      // guards sw and currDownFile
  Stopwatch sw;
  std::string currDownFile;

  void Send(const NotiData& data) {
    ThreadSyncEvent f;
    {
      std::lock_guard lock(LockObj());
      f = func;
    }
    if (f) f(data);
  }
};

ThreadManager::ThreadManager() : state_(std::make_shared<State>()) {}

ThreadManager::~ThreadManager() { StopThread(); }

void ThreadManager::AddEvent(ThreadEvent ev, ThreadSyncEvent func) {
  ThreadSyncEvent replaced;  // released after the lock: what it holds may take time to let go
  {
    std::lock_guard lock(LockObj());
    replaced = std::move(state_->func);
    state_->func = std::move(func);
    Events().push_back(std::move(ev));
  }
  Wakeup().notify_all();
}

void ThreadManager::OnSyncEvent(const NotiData& data) { state_->Send(data); }

bool ThreadManager::CheckValidationResult(const engine::ServerCertificate& certificate) {
  return certificate.policyErrors == engine::SslPolicyErrors::None;
}

size_t ThreadManager::PendingEvents() {
  std::lock_guard lock(LockObj());
  return Events().size();
}

void ThreadManager::ClearEvents() {
  std::lock_guard lock(LockObj());
  Events().clear();
}

void ThreadManager::Awake() {
  auto state = state_;
  m_SyncEvent = [state](const NotiData& data) { state->Send(data); };
}

void ThreadManager::Start() {
  if (thread.joinable()) return;
  stopping_ = false;
  // The worker logs and reports with this engine current.
  thread = std::thread(engine::EngineContext::Bind([this] { Run(); }));
}

void ThreadManager::OnDestroy() { StopThread(); }

void ThreadManager::StopThread() {
  {
    std::lock_guard lock(LockObj());
    stopping_ = true;
  }
  Wakeup().notify_all();
  if (thread.joinable()) thread.join();
}

// Waits for a job instead of looking every millisecond: a queued job starts
// at once, and an idle worker takes no time.
void ThreadManager::Run() {
  for (;;) {
    std::optional<NotiData> dropped;
    {
      std::unique_lock lock(LockObj());
      Wakeup().wait(lock, [this] { return stopping_ || !Events().empty(); });
      if (stopping_) return;
      ThreadEvent ev = std::move(Events().front());
      Events().pop_front();
      try {
        HandleEvent(ev);
      } catch (const std::exception& e) {
        LogErrorSafe(e.what());
        // A download job that could not start still ends in its notice.
        if (ev.Key == NotiConst::UPDATE_DOWNLOAD) {
          const std::string path = ev.evParams.size() > 1 ? ev.evParams[1].ToString() : std::string();
          dropped.emplace(NotiConst::UPDATE_DOWNLOAD,
                          engine::Variant(engine::VariantArray{engine::Variant(path), engine::Variant("error")}));
        }
      }
    }
    if (dropped) m_SyncEvent(*dropped);
  }
}

void ThreadManager::HandleEvent(const ThreadEvent& ev) {
  auto it = JobTable().find(ev.Key);
  if (it == JobTable().end()) return;
  switch (it->second) {
    case Job::Download:
      OnDownloadFile(ev.evParams);
      break;
    case Job::Extract:
      // Recognised but without work: its notice would carry no parameters.
      throw engine::ArgumentException("ThreadManager: \"" + ev.Key + "\" has no work and sends no notice");
    case Job::GuideProgress:
      break;
  }
}

void ThreadManager::OnDownloadFile(const engine::VariantArray& evParams) {
  if (evParams.size() < 2 || evParams[0].isNull() || evParams[1].isNull())
    throw engine::ArgumentException("ThreadManager: a download job needs a source address and a local path");
  const std::string url = evParams[0].ToString();
  const std::string path = evParams[1].ToString();
  {
    std::lock_guard lock(state_->mutex);
    state_->currDownFile = path;
  }
  OmbrelWebClient client(10);
  engine::WebSecurity::set_ServerCertificateValidationCallback(&ThreadManager::CheckValidationResult);
  {
    std::lock_guard lock(state_->mutex);
    state_->sw.Start();
  }
  auto state = state_;
  auto send = m_SyncEvent;
  client.DownloadProgressChanged += [state, send](const engine::DownloadProgress& p) {
    double seconds;
    {
      std::lock_guard lock(state->mutex);
      seconds = state->sw.Seconds();
    }
    const float speed = static_cast<float>(p.bytesReceived) * 0.0009765625f / static_cast<float>(seconds);
    const float percentage = static_cast<float>(p.progressPercentage);
    send(NotiData(NotiConst::UPDATE_PROGRESS,
                  engine::Variant(engine::VariantArray{engine::Variant(percentage), engine::Variant(speed)})));
  };
  // The path of this download: the same as currDownFile while downloads run
  // one at a time, and still right for an earlier one that ends late.
  client.DownloadFileCompleted += [state, send, path](const engine::DownloadCompleted& c) {
    std::string outcome = "success";
    if (!c.error.empty() || c.cancelled) {
      outcome = "error";
      try {
        ClientLogger::Error("Download Error : " + path);
        ClientLogger::Error(c.error);
      } catch (...) {  // the engine went before this transfer ended
      }
    } else {
      std::lock_guard lock(state->mutex);
      state->sw.Reset();
    }
    engine::VariantArray params{engine::Variant(path), engine::Variant(outcome)};
    if (outcome == "success" && c.md5) params.emplace_back(engine::ToHexText(*c.md5, false));
    send(NotiData(NotiConst::UPDATE_DOWNLOAD, engine::Variant(std::move(params))));
  };
  client.DownloadFileAsync(url, path);
}

}  // namespace OmbrelClient::Framework
