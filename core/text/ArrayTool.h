#pragma once
// Size helpers for arrays that may be null (a null pointer or an empty
// optional stands for the null array).
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/base/Variant.h"

class ArrayTool {
 public:
  template <class T>
  static bool isNullOrEmpty(const std::vector<T>* arr) {
    return arr == nullptr || arr->empty();
  }
  template <class T>
  static bool isNullOrEmpty(const std::vector<T>& arr) {
    return arr.empty();
  }
  template <class T>
  static bool isNullOrEmpty(const std::shared_ptr<std::vector<T>>& arr) {
    return isNullOrEmpty(arr.get());
  }
  template <class T>
  static bool isNullOrEmpty(const std::optional<std::vector<T>>& arr) {
    return !arr || arr->empty();
  }

  template <class T>
  static int32_t getSize(const std::vector<T>* arr) {
    return arr ? static_cast<int32_t>(arr->size()) : 0;
  }
  template <class T>
  static int32_t getSize(const std::vector<T>& arr) {
    return static_cast<int32_t>(arr.size());
  }
  template <class T>
  static int32_t getSize(const std::shared_ptr<std::vector<T>>& arr) {
    return getSize(arr.get());
  }
  template <class T>
  static int32_t getSize(const std::optional<std::vector<T>>& arr) {
    return arr ? static_cast<int32_t>(arr->size()) : 0;
  }

  // The summed element counts of the elements that are arrays; other elements
  // count 0. A null `arrs` throws NullReferenceException.
  static int32_t getTotalSize(const engine::VariantArray* arrs);
  static int32_t getTotalSize(const engine::VariantArray& arrs) { return getTotalSize(&arrs); }
  static int32_t getTotalSize(const engine::Variant& arrs);
};
