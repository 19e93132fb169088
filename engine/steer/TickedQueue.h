#pragma once
// The steering library's ticked priority queue: a shared queue, found or made
// by name within the current engine, that calls each registered entry's
// callback every time the entry's tick length of game time has elapsed. The
// engine runs every queue once per frame in the update phase, after the
// behaviours' updates. Entries that are due are served in the order of their
// due time (then of registration), at most `maxProcessedPerUpdate` per frame
// when that is above 0, and for at most `maxProcessingTimePerUpdate` seconds
// of the engine's real-time clock when that is above 0 (the simulated clock
// does not advance within a frame, so simulated runs never cut there); the
// rest wait for the next frame. A callback may add
// or remove entries of any queue, itself included; an entry removed before its
// turn is not called. What a callback throws is logged and the queue goes on.
// Main thread only; NoEngineException without an engine.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::steer {

class TickedQueue;

class TickedObject {
 public:
  using Callback = std::function<void(TickedObject&)>;
  TickedObject(Callback callback, float tickLength) : callback(std::move(callback)), tickLength(tickLength) {}

  Callback callback;
  float tickLength;  // seconds of game time between two calls

  // Game time at which the entry is next due; meaningful while queued.
  double nextTick() const { return next_; }
  bool queued() const { return queue_ != nullptr; }

 private:
  friend class TickedQueue;
  // The tick length in clock seconds (widened once per value set).
  double TickSeconds();

  TickedQueue* queue_ = nullptr;
  double next_ = 0;
  float widenedOf_ = 0;  // WidenSeconds(0) is 0
  double widened_ = 0;
  uint64_t seq_ = 0;  // registration stamp; queue items of an older stamp are stale
};

class TickedQueue {
 public:
  explicit TickedQueue(std::string name) : name_(std::move(name)) {}

  // The queue of that name in the current engine, made on first use (or null
  // when createIfMissing is false and there is none).
  static std::shared_ptr<TickedQueue> Get(std::string_view name, bool createIfMissing = true);
  // Runs every queue of the current engine once (the engine's update hook).
  static void UpdateAll();

  const std::string& name() const { return name_; }
  int maxProcessedPerUpdate = 0;  // 0 or less: every due entry each frame
  float maxProcessingTimePerUpdate = 0;  // seconds; 0 or less: no time limit

  // Registers the entry, first due one tick length from now; an entry queued
  // elsewhere moves here. Adding a null entry does nothing.
  void Add(const std::shared_ptr<TickedObject>& item);
  // False when the entry is not in this queue.
  bool Remove(const std::shared_ptr<TickedObject>& item);
  size_t Count() const { return count_; }
  // Calls the entries due at the current game time.
  void Update();

 private:
  struct Item {
    double next;
    uint64_t seq;
    std::shared_ptr<TickedObject> object;
  };
  void Push(const std::shared_ptr<TickedObject>& item, double next);
  // Files the item at its place in the order.
  void Insert(Item&& item);
  // Drops the spent slots before the head when they are many.
  void Compact();

  std::string name_;
  // The waiting entries from `head_` on, in due order (then registration);
  // the slots before `head_` are spent. Stale entries (removed or re-added
  // since) are skipped when they come up.
  std::vector<Item> order_;
  size_t head_ = 0;
  std::vector<Item> served_;  // a pass's served entries; the buffer is reused
  size_t count_ = 0;
  uint64_t nextSeq_ = 1;
};

}  // namespace engine::steer
