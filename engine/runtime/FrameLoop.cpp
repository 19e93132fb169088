#include "engine/runtime/FrameLoop.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>

#include "engine/base/CallGuarded.h"
#include "engine/base/EngineContext.h"
#include "engine/base/Exceptions.h"
#include "engine/runtime/AsyncOperation.h"
#include "engine/runtime/ClockMath.h"
#include "engine/runtime/MainThreadQueue.h"
#include "engine/runtime/RoutineScheduler.h"
#include "engine/runtime/TimedCalls.h"

namespace engine {

namespace {
// The engine's running loop.
struct LoopPart : EngineContext::Part {
  FrameLoop* loop = nullptr;
};

int64_t NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
}  // namespace

FrameLoop::FrameLoop()
    : routines_(std::make_unique<RoutineScheduler>(*this)),
      timed_(std::make_unique<TimedCalls>(*this)),
      mainThread_(std::make_shared<MainThreadQueue>()) {
  context_ = EngineContext::Current();
  if (context_) {
    auto& part = context_->Get<LoopPart>();
    previous_ = part.loop;
    part.loop = this;
  }
  realStartNs_ = lastFrameNs_ = NowNs();
}

FrameLoop::~FrameLoop() {
  routines_.reset();
  // A loop that outlives its engine has no record there to put back.
  auto* part = EngineContext::IsAlive(context_) ? context_->Find<LoopPart>() : nullptr;
  if (part && part->loop == this) part->loop = previous_;
}

FrameLoop* FrameLoop::Current() {
  EngineContext* context = EngineContext::Current();
  auto* part = context ? context->Find<LoopPart>() : nullptr;
  return part ? part->loop : nullptr;
}

FrameLoop& FrameLoop::Require() {
  FrameLoop* loop = EngineContext::Require("FrameLoop").Get<LoopPart>().loop;
  if (!loop) throw InvalidOperationException("no frame loop is running");
  return *loop;
}

void FrameLoop::UseSimulatedClock(double dt) {
  simulated_ = true;
  simDt_ = dt > 0.0 ? dt : 1.0 / 30.0;
}

void FrameLoop::UseRealClock() {
  simulated_ = false;
  lastFrameNs_ = NowNs();
}

void FrameLoop::set_fixedDeltaTime(float v) { fixedDeltaTime_ = v > 0.0001f ? WidenSeconds(v) : 0.0001; }
void FrameLoop::set_maximumDeltaTime(float v) { maximumDeltaTime_ = WidenSeconds(v); }
void FrameLoop::set_timeScale(float v) { timeScale_ = v < 0.0f ? 0.0 : WidenSeconds(v); }

double FrameLoop::realtimeSinceStartup() const {
  if (simulated_) return realtime_;
  return static_cast<double>(NowNs() - realStartNs_) * 1e-9;
}

int FrameLoop::AddHook(FramePhase phase, Hook hook, int order) {
  auto& list = hooks_[static_cast<int>(phase)];
  int id = nextHookId_++;
  HookEntry e{id, order, std::make_shared<const Hook>(std::move(hook))};
  auto pos = std::upper_bound(list.begin(), list.end(), order,
                              [](int o, const HookEntry& h) { return o < h.order; });
  list.insert(pos, std::move(e));
  return id;
}

void FrameLoop::RemoveHook(int id) {
  for (auto& list : hooks_)
    list.erase(std::remove_if(list.begin(), list.end(), [id](const HookEntry& h) { return h.id == id; }), list.end());
}

void FrameLoop::Track(std::shared_ptr<AsyncOperation> op) {
  if (op && !op->isDone()) async_.push_back(std::move(op));
}

void FrameLoop::RunPhase(FramePhase p) {
  phase_ = p;
  // The phase's hooks as it starts: a hook may add or remove hooks (a hook
  // added runs from the next time, one removed still runs this time).
  if (phaseDepth_ == phaseHooks_.size()) phaseHooks_.emplace_back();
  auto& list = phaseHooks_[phaseDepth_];
  for (const auto& h : hooks_[static_cast<int>(p)]) list.push_back(h.fn);
  ++phaseDepth_;
  struct Done {
    std::vector<std::shared_ptr<const Hook>>& list;
    size_t& depth;
    ~Done() {
      list.clear();
      --depth;
    }
  } done{list, phaseDepth_};
  for (const auto& h : list) CallGuarded("Exception: ", *h);
}

void FrameLoop::AdvanceTime() {
  double real;
  if (simulated_) {
    real = simDt_;
    realtime_ += real;
  } else {
    int64_t now = NowNs();
    if (targetFrameRate_ > 0 && frameCount_ > 0) {
      int64_t frameNs = 1000000000LL / targetFrameRate_;
      int64_t wait = lastFrameNs_ + frameNs - now;
      if (wait > 0) {
        std::this_thread::sleep_for(std::chrono::nanoseconds(wait));
        now = NowNs();
      }
    }
    real = frameCount_ == 0 ? 0.0 : static_cast<double>(now - lastFrameNs_) * 1e-9;
    lastFrameNs_ = now;
  }
  ++frameCount_;
  unscaledDeltaTime_ = real;
  deltaTime_ = std::min(real, maximumDeltaTime_) * timeScale_;
  time_ += deltaTime_;
  unscaledTime_ += real;
}

void FrameLoop::RunFixedSteps() {
  // As many steps as the scaled time allows; none while the time scale is 0,
  // since then the scaled clock stands still.
  while (ClockReached(time_, fixedTime_ + fixedDeltaTime_)) {
    fixedTime_ += fixedDeltaTime_;
    inFixedStep_ = true;
    RunPhase(FramePhase::FixedUpdate);
    RunPhase(FramePhase::Physics);
    routines_->RunFixedWaits();
    inFixedStep_ = false;
  }
}

void FrameLoop::PollAsync() {
  // Operations added while polling are polled from the next frame on.
  auto ops = async_;
  for (auto& op : ops) {
    if (op->isDone()) continue;
    bool finished = false;
    if (!CallGuarded("Exception in asynchronous operation: ", [&] { finished = op->Poll(); })) finished = true;
    if (finished) op->Complete();
  }
  async_.erase(std::remove_if(async_.begin(), async_.end(), [](auto& op) { return op->isDone(); }), async_.end());
}

// While a frame runs, this loop and its engine are current and the loop is
// in its frame. All of it is put back when the frame ends, also when
// something leaves the frame by an exception.
class FrameLoop::FrameScope {
 public:
  explicit FrameScope(FrameLoop& loop)
      : loop_(loop),
        engine_(loop.context_),
        part_(loop.context_ ? &loop.context_->Get<LoopPart>() : nullptr),
        saved_(part_ ? std::exchange(part_->loop, &loop) : nullptr) {
    loop.inFrame_ = true;
  }
  ~FrameScope() {
    EndPhases();
    if (saved_) part_->loop = saved_;
  }
  // The phases are over; the loop and its engine stay current.
  void EndPhases() {
    loop_.inFrame_ = false;
    loop_.inFixedStep_ = false;
    loop_.phase_ = FramePhase::Input;
  }
  FrameScope(const FrameScope&) = delete;
  FrameScope& operator=(const FrameScope&) = delete;

 private:
  FrameLoop& loop_;
  EngineContext::Scope engine_;
  LoopPart* part_;
  FrameLoop* saved_;
};

void FrameLoop::RunFrame() {
  if (inFrame_) throw InvalidOperationException("RunFrame called inside a frame");
  FrameScope frame(*this);
  AdvanceTime();
  RunPhase(FramePhase::Input);
  RunPhase(FramePhase::Start);  // so that Start precedes a component's first FixedUpdate
  RunFixedSteps();
  RunPhase(FramePhase::Start);  // components woken since the first start pass
  RunPhase(FramePhase::Update);
  routines_->RunUpdateWaits();
  PollAsync();
  routines_->RunAsyncWaits();
  timed_->RunDue();
  mainThread_->RunPending();
  RunPhase(FramePhase::LateUpdate);
  RunPhase(FramePhase::Destruction);
  RunPhase(FramePhase::Render);
  routines_->RunEndOfFrameWaits();
  RunPhase(FramePhase::SceneLoad);
  frame.EndPhases();
  if (afterFrame) CallGuarded("Exception after the frame: ", afterFrame);
}

void FrameLoop::RunFrames(int n) {
  for (int i = 0; i < n; ++i) RunFrame();
}

}  // namespace engine
