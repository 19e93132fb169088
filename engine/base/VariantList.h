#pragma once
// VariantList: a list of Variants that keeps its first kInline values in
// place and moves onto the heap only beyond them, so a short list (the
// results of a Lua call, mostly none to a few) costs no allocation. It reads
// as a std::vector<Variant> does (size, [], at, begin/end, front/back, push
// and emplace at the end, reserve, clear), compares with a list or a vector
// element by element (Variant::operator==), and converts to a
// std::vector<Variant> for code that keeps or passes one. Not thread-safe, as
// a vector is not; at() of a bad index throws std::out_of_range, and an
// allocation failure leaves the list as it was.
#include <cstddef>
#include <initializer_list>
#include <new>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/base/Variant.h"

namespace engine {

class VariantList {
 public:
  static constexpr size_t kInline = 4;
  using value_type = Variant;
  using size_type = size_t;
  using difference_type = std::ptrdiff_t;
  using reference = Variant&;
  using const_reference = const Variant&;
  using pointer = Variant*;
  using const_pointer = const Variant*;
  using iterator = Variant*;
  using const_iterator = const Variant*;

  VariantList() noexcept : data_(Inline()) {}
  VariantList(std::initializer_list<Variant> values) : VariantList() {
    reserve(values.size());
    for (const Variant& v : values) new (data_ + size_++) Variant(v);
  }
  VariantList(const VariantList& o) : VariantList() {
    reserve(o.size_);
    for (const Variant& v : o) new (data_ + size_++) Variant(v);
  }
  VariantList(VariantList&& o) noexcept : VariantList() { Take(o); }
  VariantList& operator=(const VariantList& o) {
    if (this != &o) {
      VariantList copy(o);
      clear();
      Release();
      Take(copy);
    }
    return *this;
  }
  VariantList& operator=(VariantList&& o) noexcept {
    if (this != &o) {
      clear();
      Release();
      Take(o);
    }
    return *this;
  }
  ~VariantList() {
    clear();
    Release();
  }

  size_t size() const noexcept { return size_; }
  bool empty() const noexcept { return size_ == 0; }
  size_t capacity() const noexcept { return capacity_; }
  Variant* data() noexcept { return data_; }
  const Variant* data() const noexcept { return data_; }
  iterator begin() noexcept { return data_; }
  iterator end() noexcept { return data_ + size_; }
  const_iterator begin() const noexcept { return data_; }
  const_iterator end() const noexcept { return data_ + size_; }
  const_iterator cbegin() const noexcept { return data_; }
  const_iterator cend() const noexcept { return data_ + size_; }
  Variant& operator[](size_t i) noexcept { return data_[i]; }
  const Variant& operator[](size_t i) const noexcept { return data_[i]; }
  Variant& at(size_t i) {
    if (i >= size_) throw std::out_of_range("VariantList::at: index out of range");
    return data_[i];
  }
  const Variant& at(size_t i) const { return const_cast<VariantList*>(this)->at(i); }
  Variant& front() noexcept { return data_[0]; }
  const Variant& front() const noexcept { return data_[0]; }
  Variant& back() noexcept { return data_[size_ - 1]; }
  const Variant& back() const noexcept { return data_[size_ - 1]; }

  void reserve(size_t n) {
    if (n > capacity_) Grow(n);
  }
  template <class... A>
  Variant& emplace_back(A&&... args) {
    if (size_ == capacity_) {
      // Built before the move, so an argument that refers into the list
      // stays valid.
      Variant value(std::forward<A>(args)...);
      Grow(capacity_ * 2);
      return *new (data_ + size_++) Variant(std::move(value));
    }
    return *new (data_ + size_++) Variant(std::forward<A>(args)...);
  }
  void push_back(const Variant& v) { emplace_back(v); }
  void push_back(Variant&& v) { emplace_back(std::move(v)); }
  void pop_back() noexcept { data_[--size_].~Variant(); }
  void clear() noexcept {
    for (size_t i = size_; i > 0; --i) data_[i - 1].~Variant();
    size_ = 0;
  }

  std::vector<Variant> ToVector() const& { return std::vector<Variant>(begin(), end()); }
  std::vector<Variant> ToVector() && {
    std::vector<Variant> out;
    out.reserve(size_);
    for (Variant& v : *this) out.push_back(std::move(v));
    return out;
  }
  operator std::vector<Variant>() const& { return ToVector(); }
  operator std::vector<Variant>() && { return std::move(*this).ToVector(); }

  friend bool operator==(const VariantList& a, const VariantList& b) { return Equal(a, b.data_, b.size_); }
  friend bool operator==(const VariantList& a, const std::vector<Variant>& b) { return Equal(a, b.data(), b.size()); }
  friend bool operator==(const std::vector<Variant>& a, const VariantList& b) { return Equal(b, a.data(), a.size()); }
  friend bool operator!=(const VariantList& a, const VariantList& b) { return !(a == b); }
  friend bool operator!=(const VariantList& a, const std::vector<Variant>& b) { return !(a == b); }
  friend bool operator!=(const std::vector<Variant>& a, const VariantList& b) { return !(a == b); }

 private:
  Variant* Inline() noexcept { return reinterpret_cast<Variant*>(inline_); }
  bool OnHeap() const noexcept { return data_ != reinterpret_cast<const Variant*>(inline_); }
  void Release() noexcept {
    if (OnHeap()) ::operator delete(data_);
    data_ = Inline();
    capacity_ = kInline;
  }
  // Moves o's values into this empty list with its in-place room; o is left empty.
  void Take(VariantList& o) noexcept {
    if (o.OnHeap()) {
      data_ = o.data_;
      capacity_ = o.capacity_;
      size_ = o.size_;
      o.data_ = o.Inline();
      o.capacity_ = kInline;
    } else {
      for (size_t i = 0; i < o.size_; ++i) new (data_ + i) Variant(std::move(o.data_[i]));
      size_ = o.size_;
      o.clear();
    }
    o.size_ = 0;
  }
  void Grow(size_t n) {
    auto* fresh = static_cast<Variant*>(::operator new(n * sizeof(Variant)));
    for (size_t i = 0; i < size_; ++i) {
      new (fresh + i) Variant(std::move(data_[i]));
      data_[i].~Variant();
    }
    if (OnHeap()) ::operator delete(data_);
    data_ = fresh;
    capacity_ = n;
  }
  static bool Equal(const VariantList& a, const Variant* b, size_t n) {
    if (a.size_ != n) return false;
    for (size_t i = 0; i < n; ++i)
      if (!(a.data_[i] == b[i])) return false;
    return true;
  }

  Variant* data_;
  size_t size_ = 0;
  size_t capacity_ = kInline;
  alignas(Variant) unsigned char inline_[kInline * sizeof(Variant)];
};

static_assert(std::is_nothrow_move_constructible_v<Variant>,
              "VariantList moves its values in noexcept steps");

}  // namespace engine
