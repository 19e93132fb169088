#pragma once
// PoolAllocator<T>: a standard allocator for std::allocate_shared that takes
// single blocks from a process-wide free list per block size and alignment,
// so objects of one class made one after another sit side by side in memory
// and a loop over them touches few cache lines. A freed block goes back to its
// list and is handed out again; chunks are never returned to the system.
// Construction and destruction are the caller's as with any allocator: the
// pool only supplies memory. Any thread may allocate and free (one mutex per
// list). Arrays (n != 1) and builds under AddressSanitizer use plain operator
// new, so that use after free is still reported. Out of memory throws
// std::bad_alloc.
#include <cstddef>
#include <memory>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define ENGINE_POOL_PLAIN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ENGINE_POOL_PLAIN 1
#endif
#endif
#ifndef ENGINE_POOL_PLAIN
#define ENGINE_POOL_PLAIN 0
#endif

namespace engine {

namespace pool_detail {

// The free list of blocks of one size and alignment, refilled a chunk at a time.
template <size_t Size, size_t Align>
class BlockList {
 public:
  static constexpr size_t kBlock = (Size + Align - 1) / Align * Align;
  static constexpr size_t kPerChunk = kBlock >= 4096 ? 8 : 16384 / kBlock;

  static BlockList& Instance() {
    // Never destroyed: blocks may be freed by objects outliving static destruction.
    static BlockList* list = new BlockList;
    return *list;
  }

  void* Take() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!free_) Refill();
    Node* n = free_;
    free_ = n->next;
    return n;
  }

  void Give(void* p) noexcept {
    std::lock_guard<std::mutex> lock(mutex_);
    auto* n = static_cast<Node*>(p);
    n->next = free_;
    free_ = n;
  }

 private:
  struct Node {
    Node* next;
  };
  static_assert(kBlock >= sizeof(Node), "a block must hold a free-list link");

  // Links a new chunk's blocks in address order, so that they are handed out
  // front to back.
  void Refill() {
    chunks_.reserve(chunks_.size() + 1);
    auto* chunk = static_cast<char*>(::operator new(kBlock * kPerChunk, std::align_val_t(Align)));
    chunks_.push_back(chunk);
    for (size_t i = kPerChunk; i-- > 0;) {
      auto* n = reinterpret_cast<Node*>(chunk + i * kBlock);
      n->next = free_;
      free_ = n;
    }
  }

  std::mutex mutex_;
  Node* free_ = nullptr;
  std::vector<char*> chunks_;
};

}  // namespace pool_detail

template <class T>
class PoolAllocator {
 public:
  using value_type = T;
  // True when blocks come from the pool (false under AddressSanitizer).
  static constexpr bool kPooled = !ENGINE_POOL_PLAIN;

  PoolAllocator() noexcept = default;
  template <class U>
  PoolAllocator(const PoolAllocator<U>&) noexcept {}

  T* allocate(size_t n) {
    if (kPooled && n == 1) return static_cast<T*>(List::Instance().Take());
    return static_cast<T*>(::operator new(n * sizeof(T), std::align_val_t(alignof(T))));
  }

  void deallocate(T* p, size_t n) noexcept {
    if (kPooled && n == 1) return List::Instance().Give(p);
    ::operator delete(p, std::align_val_t(alignof(T)));
  }

  template <class U>
  bool operator==(const PoolAllocator<U>&) const noexcept {
    return true;
  }
  template <class U>
  bool operator!=(const PoolAllocator<U>&) const noexcept {
    return false;
  }

 private:
  using List = pool_detail::BlockList<sizeof(T), alignof(T)>;
};

// Ends an object made by MakePooled and gives its block back.
template <class T>
struct PoolDelete {
  void operator()(T* p) const noexcept {
    p->~T();
    PoolAllocator<T>().deallocate(p, 1);
  }
};

// A shared object whose block holds only the object, with the reference
// counts in a pooled block of their own: objects of one class then lie their
// own size apart (allocate_shared puts the counts in front of each). What
// T's constructor throws leaves nothing allocated.
template <class T, class... Args>
std::shared_ptr<T> MakePooled(Args&&... args) {
  PoolAllocator<T> alloc;
  T* p = alloc.allocate(1);
  try {
    ::new (static_cast<void*>(p)) T(std::forward<Args>(args)...);
  } catch (...) {
    alloc.deallocate(p, 1);
    throw;
  }
  return std::shared_ptr<T>(p, PoolDelete<T>(), alloc);  // a failure here deletes p
}

}  // namespace engine
