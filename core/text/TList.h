#pragma once
// TList<T>: a list that several threads may share. Every operation takes the
// list's reader/writer lock, shared for queries and exclusive for changes,
// around the same operation of the inner std::vector, and releases it also
// when that operation throws. The lock is not recursive: a function handed to
// ForEach, TrueForAll, Find and the like must not call back into the same list.
// Enumeration (Snapshot) copies the list under the shared lock and walks the
// copy, so later changes are neither seen nor blocked.
//
// Failures: index-based operations throw engine::ArgumentOutOfRangeException
// for positions outside the list; a disposed list keeps working.
#include <algorithm>
#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"

template <class T>
class TList {
 public:
  using Predicate = std::function<bool(const T&)>;
  using Comparison = std::function<int(const T&, const T&)>;  // <0, 0, >0

  TList() = default;
  explicit TList(size_t capacity) { m_TList.reserve(capacity); }
  explicit TList(std::vector<T> items) : m_TList(std::move(items)) {}
  TList(std::initializer_list<T> items) : m_TList(items) {}
  TList(const TList& other) : m_TList(other.ToArray()) {}
  TList(TList&& other) noexcept : m_TList(other.TakeAll()) {}
  TList& operator=(const TList&) = delete;
  ~TList() { Dispose(false); }

  // ---- changes (exclusive) ----
  void Add(const T& item) { Write([&](auto& v) { v.push_back(item); }); }
  void AddRange(const std::vector<T>& items) { Write([&](auto& v) { v.insert(v.end(), items.begin(), items.end()); }); }
  // Adds the item unless the list holds it, under one hold; whether it was added.
  bool AddIfNotExist(const T& item) {
    return Write([&](auto& v) {
      if (std::find(v.begin(), v.end(), item) != v.end()) return false;
      v.push_back(item);
      return true;
    });
  }
  void set_Capacity(size_t capacity) {
    Write([&](auto& v) {
      if (capacity < v.size()) throw engine::ArgumentOutOfRangeException("capacity is less than the count");
      if (capacity > v.capacity()) v.reserve(capacity);
      else if (capacity < v.capacity()) {
        std::vector<T> shrunk;
        shrunk.reserve(capacity);
        shrunk.assign(v.begin(), v.end());
        v.swap(shrunk);
      }
    });
  }
  void Insert(size_t index, const T& item) {
    Write([&](auto& v) {
      CheckPosition(index, v.size());
      v.insert(v.begin() + static_cast<std::ptrdiff_t>(index), item);
    });
  }
  void InsertRange(size_t index, const std::vector<T>& items) {
    Write([&](auto& v) {
      CheckPosition(index, v.size());
      v.insert(v.begin() + static_cast<std::ptrdiff_t>(index), items.begin(), items.end());
    });
  }
  // Removes the first equal item; whether there was one.
  bool Remove(const T& item) {
    return Write([&](auto& v) {
      auto it = std::find(v.begin(), v.end(), item);
      if (it == v.end()) return false;
      v.erase(it);
      return true;
    });
  }
  // Removes every matching item; how many.
  size_t RemoveAll(const Predicate& match) {
    return Write([&](auto& v) { return static_cast<size_t>(std::erase_if(v, match)); });
  }
  void RemoveAt(size_t index) {
    Write([&](auto& v) {
      CheckIndex(index, v.size());
      v.erase(v.begin() + static_cast<std::ptrdiff_t>(index));
    });
  }
  void RemoveRange(size_t index, size_t count) {
    Write([&](auto& v) {
      CheckRange(index, count, v.size());
      auto first = v.begin() + static_cast<std::ptrdiff_t>(index);
      v.erase(first, first + static_cast<std::ptrdiff_t>(count));
    });
  }
  void Reverse() { Write([](auto& v) { std::reverse(v.begin(), v.end()); }); }
  void Reverse(size_t index, size_t count) {
    Write([&](auto& v) {
      CheckRange(index, count, v.size());
      auto first = v.begin() + static_cast<std::ptrdiff_t>(index);
      std::reverse(first, first + static_cast<std::ptrdiff_t>(count));
    });
  }
  void Sort() { Write([](auto& v) { std::sort(v.begin(), v.end()); }); }
  void Sort(const Comparison& comparison) {
    Write([&](auto& v) { std::sort(v.begin(), v.end(), [&](const T& a, const T& b) { return comparison(a, b) < 0; }); });
  }
  void Sort(size_t index, size_t count, const Comparison& comparison) {
    Write([&](auto& v) {
      CheckRange(index, count, v.size());
      auto first = v.begin() + static_cast<std::ptrdiff_t>(index);
      std::sort(first, first + static_cast<std::ptrdiff_t>(count),
                [&](const T& a, const T& b) { return comparison(a, b) < 0; });
    });
  }
  void TrimExcess() { Write([](auto& v) { v.shrink_to_fit(); }); }
  void Clear() { Write([](auto& v) { v.clear(); }); }
  // The function runs on every element while no other thread reads or writes the list.
  void ForEach(const std::function<void(T&)>& action) {
    Write([&](auto& v) {
      for (auto& e : v) action(e);
    });
  }
  bool TrueForAll(const Predicate& match) {
    return Write([&](auto& v) { return std::all_of(v.begin(), v.end(), match); });
  }

  // ---- queries (shared) ----
  // The inner list itself, read without a lock afterwards.
  const std::vector<T>& AsReadOnly() const {
    return Read([](const auto& v) -> const std::vector<T>& { return v; });
  }
  // The item's index in the sorted list, or the bitwise complement of the
  // index of the first larger item.
  int BinarySearch(const T& item) const { return BinarySearch(0, Count(), item, nullptr); }
  int BinarySearch(const T& item, const Comparison& comparison) const {
    return Read([&](const auto& v) { return Search(v, 0, v.size(), item, comparison); });
  }
  int BinarySearch(size_t index, size_t count, const T& item, const Comparison& comparison) const {
    return Read([&](const auto& v) {
      CheckRange(index, count, v.size());
      return Search(v, index, count, item, comparison);
    });
  }
  size_t Capacity() const {
    return Read([](const auto& v) { return v.capacity(); });
  }
  bool Contains(const T& item) const {
    return Read([&](const auto& v) { return std::find(v.begin(), v.end(), item) != v.end(); });
  }
  template <class U>
  TList<U> ConvertAll(const std::function<U(const T&)>& converter) const {
    return TList<U>(Read([&](const auto& v) {
      std::vector<U> out;
      out.reserve(v.size());
      for (auto& e : v) out.push_back(converter(e));
      return out;
    }));
  }
  void CopyTo(std::vector<T>& array, size_t arrayIndex = 0) const {
    Read([&](const auto& v) {
      if (arrayIndex > array.size() || array.size() - arrayIndex < v.size())
        throw engine::ArgumentException("the target array is too small");
      std::copy(v.begin(), v.end(), array.begin() + static_cast<std::ptrdiff_t>(arrayIndex));
    });
  }
  size_t Count() const {
    return Read([](const auto& v) { return v.size(); });
  }
  bool Exists(const Predicate& match) const {
    return Read([&](const auto& v) { return std::any_of(v.begin(), v.end(), match); });
  }
  // The first matching item, or T's default value.
  T Find(const Predicate& match) const {
    return Read([&](const auto& v) {
      auto it = std::find_if(v.begin(), v.end(), match);
      return it == v.end() ? T() : *it;
    });
  }
  TList FindAll(const Predicate& match) const {
    return TList(Read([&](const auto& v) {
      std::vector<T> out;
      std::copy_if(v.begin(), v.end(), std::back_inserter(out), match);
      return out;
    }));
  }
  // Index of the first match in [start, start + count), or -1.
  int FindIndex(const Predicate& match) const { return FindIndex(0, std::nullopt, match); }
  int FindIndex(size_t start, const Predicate& match) const { return FindIndex(start, std::nullopt, match); }
  int FindIndex(size_t start, std::optional<size_t> count, const Predicate& match) const {
    return Read([&](const auto& v) {
      CheckPosition(start, v.size());
      const size_t n = count.value_or(v.size() - start);
      CheckRange(start, n, v.size());
      for (size_t i = start; i < start + n; ++i)
        if (match(v[i])) return static_cast<int>(i);
      return -1;
    });
  }
  T FindLast(const Predicate& match) const {
    return Read([&](const auto& v) {
      auto it = std::find_if(v.rbegin(), v.rend(), match);
      return it == v.rend() ? T() : *it;
    });
  }
  // Index of the last match searching backwards from start over count items, or -1.
  int FindLastIndex(const Predicate& match) const {
    return Read([&](const auto& v) { return LastIndex(v, v.empty() ? 0 : v.size() - 1, v.size(), match); });
  }
  int FindLastIndex(size_t start, const Predicate& match) const {
    return Read([&](const auto& v) {
      CheckIndex(start, v.size());
      return LastIndex(v, start, start + 1, match);
    });
  }
  int FindLastIndex(size_t start, size_t count, const Predicate& match) const {
    return Read([&](const auto& v) {
      CheckIndex(start, v.size());
      if (count > start + 1) throw engine::ArgumentOutOfRangeException("count runs before the start of the list");
      return LastIndex(v, start, count, match);
    });
  }
  TList GetRange(size_t index, size_t count) const {
    return TList(Read([&](const auto& v) {
      CheckRange(index, count, v.size());
      auto first = v.begin() + static_cast<std::ptrdiff_t>(index);
      return std::vector<T>(first, first + static_cast<std::ptrdiff_t>(count));
    }));
  }
  int IndexOf(const T& item) const { return FindIndex([&](const T& e) { return e == item; }); }
  int IndexOf(const T& item, size_t index) const { return FindIndex(index, [&](const T& e) { return e == item; }); }
  int IndexOf(const T& item, size_t index, size_t count) const {
    return FindIndex(index, count, [&](const T& e) { return e == item; });
  }
  int LastIndexOf(const T& item) const { return FindLastIndex([&](const T& e) { return e == item; }); }
  int LastIndexOf(const T& item, size_t index) const {
    return FindLastIndex(index, [&](const T& e) { return e == item; });
  }
  int LastIndexOf(const T& item, size_t index, size_t count) const {
    return FindLastIndex(index, count, [&](const T& e) { return e == item; });
  }
  std::vector<T> ToArray() const {
    return Read([](const auto& v) { return v; });
  }
  // The element at the index (a copy, taken under the shared lock).
  T Get(size_t index) const {
    return Read([&](const auto& v) {
      CheckIndex(index, v.size());
      return v[index];
    });
  }
  void Set(size_t index, const T& item) {
    Write([&](auto& v) {
      CheckIndex(index, v.size());
      v[index] = item;
    });
  }
  // The enumeration: a copy of the list at this moment.
  std::vector<T> Snapshot() const { return ToArray(); }

  // ---- without the lock ----
  bool IsReadOnly() const { return false; }
  bool Disposed() const { return m_Disposed.load() == 1; }
  void Dispose() { Dispose(true); }

 protected:
  void Dispose(bool /*disposing*/) {
    int expected = 0;
    m_Disposed.compare_exchange_strong(expected, 1);
  }

 private:
  template <class U>
  friend class TQueue;

  template <class F>
  decltype(auto) Write(F&& f) {
    std::unique_lock lock(LockList);
    return f(m_TList);
  }
  template <class F>
  decltype(auto) Read(F&& f) const {
    std::shared_lock lock(LockList);
    return f(m_TList);
  }
  std::vector<T> TakeAll() {
    std::unique_lock lock(LockList);
    return std::move(m_TList);
  }
  static void CheckIndex(size_t index, size_t size) {
    if (index >= size) throw engine::ArgumentOutOfRangeException("index " + std::to_string(index) + " is outside the list");
  }
  static void CheckPosition(size_t index, size_t size) {
    if (index > size) throw engine::ArgumentOutOfRangeException("index " + std::to_string(index) + " is outside the list");
  }
  static void CheckRange(size_t index, size_t count, size_t size) {
    if (index > size || count > size - index)
      throw engine::ArgumentOutOfRangeException("the range runs outside the list");
  }
  static int Search(const std::vector<T>& v, size_t index, size_t count, const T& item, const Comparison& cmp) {
    size_t lo = index, hi = index + count;
    while (lo < hi) {
      const size_t mid = lo + (hi - lo) / 2;
      const int c = cmp ? cmp(v[mid], item) : (v[mid] < item ? -1 : item < v[mid] ? 1 : 0);
      if (c == 0) return static_cast<int>(mid);
      if (c < 0) lo = mid + 1;
      else hi = mid;
    }
    return ~static_cast<int>(lo);
  }
  static int LastIndex(const std::vector<T>& v, size_t start, size_t count, const Predicate& match) {
    for (size_t n = 0; n < count; ++n)
      if (match(v[start - n])) return static_cast<int>(start - n);
    return -1;
  }

  std::vector<T> m_TList;
  mutable std::shared_mutex LockList;
  std::atomic<int> m_Disposed{0};
};
