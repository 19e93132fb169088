#pragma once
// A store of parts by type: at most one part of each type T (derived from
// PartBase, default-constructible), made on first use and destroyed, newest
// first, by DestroyAll or with the store. The engine context and the client
// context keep their state in one each.
//
// Every store of one PartBase shares the slot numbering: each part type gets
// its slot once for the process (a number, the same in every store), so a
// lookup is an array index. More part types than N slots throw
// InvalidOperationException naming the store.
//
// Any thread: making and destroying take the store's lock; a made part is
// published atomically, and each part guards its own data. A part's
// constructor or destructor may reach another part of the same store (made
// then, or again after it was destroyed: DestroyAll goes on until none is
// left).
#include <array>
#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/base/Exceptions.h"

namespace engine {

template <class PartBase, size_t N>
class PartStore {
 public:
  PartStore() = default;
  ~PartStore() { DestroyAll(); }
  PartStore(const PartStore&) = delete;
  PartStore& operator=(const PartStore&) = delete;

  // The part T, made on first use.
  template <class T>
  T& Get() {
    static_assert(std::is_base_of_v<PartBase, T>);
    const size_t slot = SlotOf<T>();
    if (PartBase* p = parts_[slot].load(std::memory_order_acquire)) return static_cast<T&>(*p);
    return static_cast<T&>(Make(slot, [] { return std::unique_ptr<PartBase>(new T()); }));
  }
  // The part T, or null while it has not been made.
  template <class T>
  T* Find() const {
    static_assert(std::is_base_of_v<PartBase, T>);
    return static_cast<T*>(parts_[SlotOf<T>()].load(std::memory_order_acquire));
  }

  // Calls f(part) for every part made so far, newest first.
  template <class F>
  void ForEachNewestFirst(F&& f) {
    std::vector<size_t> made;
    {
      std::lock_guard lock(mutex_);
      made = made_;
    }
    for (auto it = made.rbegin(); it != made.rend(); ++it)
      if (PartBase* part = parts_[*it].load(std::memory_order_acquire)) f(*part);
  }

  // Destroys every part, newest first, until none is left.
  void DestroyAll() {
    for (;;) {
      PartBase* part = nullptr;
      {
        std::lock_guard lock(mutex_);
        if (made_.empty()) return;
        const size_t slot = made_.back();
        made_.pop_back();
        part = parts_[slot].exchange(nullptr, std::memory_order_acq_rel);
      }
      delete part;
    }
  }

  // The number of part types that have a slot in this kind of store.
  static size_t SlotsTaken() { return Next().load(); }

 private:
  using Factory = std::unique_ptr<PartBase> (*)();

  static std::atomic<size_t>& Next() {
    static std::atomic<size_t> next{0};  // slots handed out, for the process
    return next;
  }
  template <class T>
  static size_t SlotOf() {
    static const size_t slot = TakeSlot();
    return slot;
  }
  // Kept out of line: each lookup inlines only the read of its slot.
  [[gnu::noinline]] static size_t TakeSlot() {
    const size_t s = Next().fetch_add(1);
    if (s >= N)
      throw InvalidOperationException("more part types than the " + std::to_string(N) + " slots of a store of " +
                                      std::string(typeid(PartBase).name()));
    return s;
  }

  [[gnu::noinline]] PartBase& Make(size_t slot, Factory make) {
    std::lock_guard lock(mutex_);
    if (PartBase* p = parts_[slot].load(std::memory_order_acquire)) return *p;
    std::unique_ptr<PartBase> part = make();
    PartBase* raw = part.release();
    parts_[slot].store(raw, std::memory_order_release);
    made_.push_back(slot);
    return *raw;
  }

  std::array<std::atomic<PartBase*>, N> parts_{};
  std::recursive_mutex mutex_;  // guards making and destroying (a part's constructor may make another)
  std::vector<size_t> made_;    // slots in the order their parts were made
};

}  // namespace engine
