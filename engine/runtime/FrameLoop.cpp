#include "engine/runtime/FrameLoop.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>

#include "engine/base/EngineContext.h"
#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/runtime/AsyncOperation.h"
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
      mainThread_(std::make_unique<MainThreadQueue>()) {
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
  auto* part = context_ ? context_->Find<LoopPart>() : nullptr;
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

double FrameLoop::realtimeSinceStartup() const {
  if (simulated_) return realtime_;
  return static_cast<double>(NowNs() - realStartNs_) * 1e-9;
}

int FrameLoop::AddHook(FramePhase phase, Hook hook, int order) {
  auto& list = hooks_[static_cast<int>(phase)];
  int id = nextHookId_++;
  HookEntry e{id, order, std::move(hook)};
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
  // Copy: a hook may add or remove hooks.
  auto list = hooks_[static_cast<int>(p)];
  for (auto& h : list) {
    try {
      h.fn();
    } catch (const std::exception& e) {
      Debug::LogError(std::string("Exception: ") + e.what());
    }
  }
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
  unscaledDeltaTime_ = static_cast<float>(real);
  double capped = std::min(real, static_cast<double>(maximumDeltaTime_));
  deltaTime_ = static_cast<float>(capped * timeScale_);
  time_ += deltaTime_;
  unscaledTime_ += real;
}

void FrameLoop::PollAsync() {
  // Operations added while polling are polled from the next frame on.
  auto ops = async_;
  for (auto& op : ops) {
    if (op->isDone()) continue;
    bool finished = false;
    try {
      finished = op->Poll();
    } catch (const std::exception& e) {
      Debug::LogError(std::string("Exception in asynchronous operation: ") + e.what());
      finished = true;
    }
    if (finished) op->Complete();
  }
  async_.erase(std::remove_if(async_.begin(), async_.end(), [](auto& op) { return op->isDone(); }), async_.end());
}

void FrameLoop::RunFrame() {
  if (inFrame_) throw InvalidOperationException("RunFrame called inside a frame");
  // While the frame runs, this loop and its engine are current.
  EngineContext::Scope engine(context_);
  LoopPart* part = context_ ? &context_->Get<LoopPart>() : nullptr;
  FrameLoop* saved = part ? std::exchange(part->loop, this) : nullptr;
  inFrame_ = true;
  AdvanceTime();

  RunPhase(FramePhase::Input);

  // Fixed steps: as many as the accumulated scaled time allows.
  if (timeScale_ > 0.0f) {
    fixedAccumulator_ += deltaTime_;
    const double step = fixedDeltaTime_;
    while (fixedAccumulator_ + 1e-9 >= step) {
      fixedAccumulator_ -= step;
      fixedTime_ += step;
      inFixedStep_ = true;
      RunPhase(FramePhase::FixedUpdate);
      RunPhase(FramePhase::Physics);
      routines_->RunFixedWaits();
      inFixedStep_ = false;
    }
  }

  RunPhase(FramePhase::Start);
  RunPhase(FramePhase::Update);
  phase_ = FramePhase::Update;
  routines_->RunUpdateWaits();
  PollAsync();
  routines_->RunAsyncWaits();
  timed_->RunDue();
  mainThread_->RunPending();

  RunPhase(FramePhase::LateUpdate);
  RunPhase(FramePhase::Destruction);
  RunPhase(FramePhase::Render);
  phase_ = FramePhase::Render;
  routines_->RunEndOfFrameWaits();
  RunPhase(FramePhase::SceneLoad);

  inFrame_ = false;
  phase_ = FramePhase::Input;
  if (afterFrame) afterFrame();
  if (saved) part->loop = saved;
}

void FrameLoop::RunFrames(int n) {
  for (int i = 0; i < n; ++i) RunFrame();
}

}  // namespace engine
