#pragma once
// TQueue<T>: a first-in, first-out queue that several threads may share,
// guarded like TList by its own reader/writer lock (shared for queries,
// exclusive for changes). EnqueueAll and DequeueAll move many items under one
// exclusive hold, so no other thread sees a part of them; EnqueueAll from a
// TList takes the queue's lock, then the list's shared lock for its copy.
// Enumeration (Snapshot) walks a copy taken under the shared lock.
//
// Failures: Dequeue and Peek of an empty queue throw
// engine::InvalidOperationException.
#include <deque>
#include <mutex>
#include <shared_mutex>
#include <vector>

#include "core/text/TList.h"
#include "engine/base/Exceptions.h"

template <class T>
class TQueue {
 public:
  // A plain object handed out as SyncRoot; nothing locks it.
  struct SyncObject {};

  TQueue() = default;
  explicit TQueue(size_t /*capacity*/) {}
  explicit TQueue(const std::vector<T>& items) : m_Queue(items.begin(), items.end()) {}

  void Enqueue(const T& item) {
    std::unique_lock lock(LockQ);
    m_Queue.push_back(item);
  }
  T Dequeue() {
    std::unique_lock lock(LockQ);
    if (m_Queue.empty()) throw engine::InvalidOperationException("Queue empty.");
    T item = std::move(m_Queue.front());
    m_Queue.pop_front();
    return item;
  }
  void EnqueueAll(const std::vector<T>& items) {
    std::unique_lock lock(LockQ);
    m_Queue.insert(m_Queue.end(), items.begin(), items.end());
  }
  void EnqueueAll(const TList<T>& list) {
    std::unique_lock lock(LockQ);
    const std::vector<T> items = list.Snapshot();
    m_Queue.insert(m_Queue.end(), items.begin(), items.end());
  }
  // Every item in queue order; the queue is left empty.
  TList<T> DequeueAll() {
    std::unique_lock lock(LockQ);
    std::vector<T> items(std::make_move_iterator(m_Queue.begin()), std::make_move_iterator(m_Queue.end()));
    m_Queue.clear();
    return TList<T>(std::move(items));
  }
  void Clear() {
    std::unique_lock lock(LockQ);
    m_Queue.clear();
  }
  void TrimExcess() {
    std::unique_lock lock(LockQ);
    m_Queue.shrink_to_fit();
  }

  void CopyTo(std::vector<T>& array, size_t index) const {
    std::shared_lock lock(LockQ);
    if (index > array.size() || array.size() - index < m_Queue.size())
      throw engine::ArgumentException("the target array is too small");
    std::copy(m_Queue.begin(), m_Queue.end(), array.begin() + static_cast<std::ptrdiff_t>(index));
  }
  size_t Count() const {
    std::shared_lock lock(LockQ);
    return m_Queue.size();
  }
  bool Contains(const T& item) const {
    std::shared_lock lock(LockQ);
    return std::find(m_Queue.begin(), m_Queue.end(), item) != m_Queue.end();
  }
  T Peek() const {
    std::shared_lock lock(LockQ);
    if (m_Queue.empty()) throw engine::InvalidOperationException("Queue empty.");
    return m_Queue.front();
  }
  std::vector<T> ToArray() const {
    std::shared_lock lock(LockQ);
    return std::vector<T>(m_Queue.begin(), m_Queue.end());
  }
  std::vector<T> Snapshot() const { return ToArray(); }

  bool IsSynchronized() const { return true; }
  const SyncObject& SyncRoot() const { return objSyncRoot; }

 private:
  std::deque<T> m_Queue;
  mutable std::shared_mutex LockQ;
  SyncObject objSyncRoot;
};
