#include "core/tasks/ThreadManager.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <unordered_map>

#include "core/bus/NotiConst.h"
#include "core/context/ClientContext.h"
#include "core/log/ClientLogger.h"
#include "core/tasks/OmbrelWebClient.h"
#include "engine/base/EngineContext.h"
#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/net/Md5.h"
#include "engine/web/WebSecurity.h"

namespace OmbrelClient::Framework {
namespace {

using Clock = std::chrono::steady_clock;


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

// The class-level queue, one per client, and its lock. The workers that wait
// on it are joined before the client goes (the managers go with the scenes).
struct ThreadManager::JobQueue : ClientContext::Part {
  std::mutex lock;
  std::deque<ThreadEvent> events;
  std::condition_variable wakeup;  // a job is queued or a worker is stopped
};

ThreadManager::JobQueue& ThreadManager::TheQueue() { return ClientContext::Of<JobQueue>(); }

struct ThreadManager::State {
  std::mutex mutex;      // guards func, sw and currDownFile
  ThreadSyncEvent func;
  Stopwatch sw;
  std::string currDownFile;

  void Send(const NotiData& data) {
    ThreadSyncEvent f;
    {
      std::lock_guard lock(mutex);
      f = func;
    }
    if (f) f(data);
  }
};

ThreadManager::ThreadManager() : state_(std::make_shared<State>()), queue_(&TheQueue()) {}

ThreadManager::~ThreadManager() { StopThread(); }

void ThreadManager::AddEvent(ThreadEvent ev, ThreadSyncEvent func) {
  ThreadSyncEvent replaced;  // released after the lock: what it holds may take time to let go
  {
    std::lock_guard lock(state_->mutex);
    replaced = std::move(state_->func);
    state_->func = std::move(func);
  }
  // Queued after the callback is in place, so the job's notices reach it.
  JobQueue& queue = *queue_;
  {
    std::lock_guard lock(queue.lock);
    queue.events.push_back(std::move(ev));
  }
  queue.wakeup.notify_all();
}

void ThreadManager::OnSyncEvent(const NotiData& data) { state_->Send(data); }

float ThreadManager::DownloadSpeed(int64_t bytesReceived, double seconds) {
  const float elapsed = static_cast<float>(seconds);
  // A first progress event can come before the stopwatch has advanced: no
  // time measured gives no speed, never an infinite or undefined one.
  if (!(elapsed > 0.0f)) return 0.0f;
  return static_cast<float>(bytesReceived) * 0.0009765625f / elapsed;
}

bool ThreadManager::CheckValidationResult(const engine::ServerCertificate& certificate) {
  return certificate.policyErrors == engine::SslPolicyErrors::None;
}

size_t ThreadManager::PendingEvents() {
  JobQueue& queue = TheQueue();
  std::lock_guard lock(queue.lock);
  return queue.events.size();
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
  if (!thread.joinable()) return;
  {
    std::lock_guard lock(queue_->lock);
    stopping_ = true;
  }
  queue_->wakeup.notify_all();
  thread.join();
}

// Waits for a job instead of looking every millisecond: a queued job starts
// at once, and an idle worker takes no time.
void ThreadManager::Run() {
  for (;;) {
    std::optional<NotiData> dropped;
    {
      JobQueue& queue = *queue_;
      std::unique_lock lock(queue.lock);
      queue.wakeup.wait(lock, [this, &queue] { return stopping_ || !queue.events.empty(); });
      if (stopping_) return;
      ThreadEvent ev = std::move(queue.events.front());
      queue.events.pop_front();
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
    const float speed = ThreadManager::DownloadSpeed(p.bytesReceived, seconds);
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

// The bases' accessor of this manager.
engine::Ref<ThreadManager> Base::ThreadManager() { return CachedManager(m_ThreadMgr); }

}  // namespace OmbrelClient::Framework
