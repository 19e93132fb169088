#pragma once
// Variant: a value typed as "any object": null, bool, integers, floats, text,
// bytes, an engine object (Ref), a shared client object with its type, the math
// value types, and arrays and ordered maps of variants (shared, as the
// runtime's reference types are). as<T>() of the wrong kind throws
// InvalidCastException.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <variant>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/base/Ref.h"
#include "engine/base/SharedObject.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

class Variant;

namespace detail {
// Bit i set when alternative i of the std::variant V is trivially destructible.
template <class V, size_t... I>
constexpr uint32_t TriviallyDestructibleAlternatives(std::index_sequence<I...>) {
  return ((std::is_trivially_destructible_v<std::variant_alternative_t<I, V>> ? 1u << I : 0u) | ...);
}
}  // namespace detail

using VariantArray = std::vector<Variant>;
using VariantMap = std::vector<std::pair<std::string, Variant>>;  // member order kept

class Variant {
 public:
  enum class Kind : uint8_t {
    Null, Bool, Int, Long, Float, Double, String, Bytes, Object, Shared,
    Vector2, Vector3, Vector4, Quaternion, Color, Array, Map
  };
  using Bytes = std::vector<uint8_t>;

  struct SharedBox {
    std::shared_ptr<void> ptr;
    const std::type_info* type = nullptr;
    SharedObject* poly = nullptr;  // set when the object derives from SharedObject
    bool operator==(const SharedBox& o) const { return ptr == o.ptr; }
  };

 private:
  using Storage = std::variant<std::monostate, bool, int32_t, int64_t, float, double, std::string,
                               std::shared_ptr<Bytes>, Ref<engine::Object>, SharedBox, engine::Vector2,
                               engine::Vector3, engine::Vector4, engine::Quaternion, engine::Color,
                               std::shared_ptr<VariantArray>, std::shared_ptr<VariantMap>>;

 public:
  Variant() : v_() {}
  Variant(std::nullptr_t) : v_() {}
  Variant(bool v) : v_(v) {}
  Variant(int32_t v) : v_(v) {}
  Variant(int64_t v) : v_(v) {}
  Variant(float v) : v_(v) {}
  Variant(double v) : v_(v) {}
  Variant(const char* v) : v_(std::string(v)) {}
  Variant(std::string v) : v_(std::move(v)) {}
  Variant(std::string_view v) : v_(std::string(v)) {}
  Variant(Bytes v) : v_(std::make_shared<Bytes>(std::move(v))) {}
  Variant(engine::Vector2 v) : v_(v) {}
  Variant(engine::Vector3 v) : v_(v) {}
  Variant(engine::Vector4 v) : v_(v) {}
  Variant(engine::Quaternion v) : v_(v) {}
  Variant(engine::Color v) : v_(v) {}
  Variant(VariantArray v) : v_(std::make_shared<VariantArray>(std::move(v))) {}
  Variant(VariantMap v) : v_(std::make_shared<VariantMap>(std::move(v))) {}
  Variant(std::shared_ptr<VariantArray> v) : v_() {
    if (v) v_ = std::move(v);
  }
  Variant(std::shared_ptr<VariantMap> v) : v_() {
    if (v) v_ = std::move(v);
  }
  template <class T>
  Variant(const Ref<T>& r) : v_() {
    if (r.raw()) v_ = Ref<engine::Object>(r);
  }
  template <class T, class = std::enable_if_t<!std::is_same_v<T, VariantArray> && !std::is_same_v<T, VariantMap> && !std::is_same_v<T, Bytes> && !std::is_base_of_v<engine::Object, T>>>
  Variant(std::shared_ptr<T> p) : v_() {
    if (!p) return;
    SharedBox box;
    if constexpr (std::is_base_of_v<SharedObject, T>) box.poly = p.get();
    box.type = &typeid(T);
    box.ptr = std::move(p);
    v_ = std::move(box);
  }

  Variant(const Variant& o) : v_(o.v_) {}
  Variant(Variant&& o) noexcept(std::is_nothrow_move_constructible_v<Storage>) : v_(std::move(o.v_)) {}
  Variant& operator=(const Variant& o) {
    v_ = o.v_;
    return *this;
  }
  Variant& operator=(Variant&& o) noexcept(std::is_nothrow_move_assignable_v<Storage>) {
    v_ = std::move(o.v_);
    return *this;
  }
  // Numbers, flags, null and the math values own nothing: they skip the
  // storage's destructor (an indirect call per value otherwise).
  ~Variant() {
    const size_t i = v_.index();
    if (i >= 32 || !((kPlainKinds >> i) & 1u)) v_.~Storage();
  }

  Kind kind() const { return static_cast<Kind>(v_.index()); }
  bool isNull() const;  // null, or an engine object that was destroyed
  bool isNumber() const;

  template <class T>
  bool is() const;
  template <class T>
  T as() const;

  const std::string& str() const;           // String kind, else InvalidCastException
  const Bytes& bytes() const;               // Bytes kind
  VariantArray& array() const;              // Array kind
  VariantMap& map() const;                  // Map kind
  // Member of a Map by name; null when absent or not a map.
  const Variant* find(std::string_view key) const;
  const std::shared_ptr<VariantArray>& arrayPtr() const;
  const std::shared_ptr<VariantMap>& mapPtr() const;

  // The general conversions: any number or bool to double; ToText as the
  // runtime's Convert.ToString (numbers in the general format, "True"/"False").
  // (A Double is read in place; the other kinds convert out of line.)
  double ToDouble() const {
    if (const double* d = std::get_if<double>(&v_)) return *d;
    return ConvertToDouble();
  }
  std::string ToString() const;

  const SharedBox* sharedBox() const { return std::get_if<SharedBox>(&v_); }
  const Ref<engine::Object>* objectRef() const { return std::get_if<Ref<engine::Object>>(&v_); }

  // Identity for reference kinds, value equality for the rest.
  bool operator==(const Variant& o) const;

  static const char* KindName(Kind k);

 private:
  [[noreturn]] void BadCast(const char* wanted) const;
  double ConvertToDouble() const;

  static constexpr uint32_t kPlainKinds =
      detail::TriviallyDestructibleAlternatives<Storage>(std::make_index_sequence<std::variant_size_v<Storage>>{});

  // In a union so that the destructor above decides whether the storage's runs.
  union {
    Storage v_;
  };
};

namespace detail {
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
}  // namespace detail

template <class T>
bool Variant::is() const {
  using namespace detail;
  if constexpr (std::is_same_v<T, bool>) return kind() == Kind::Bool;
  else if constexpr (std::is_same_v<T, int32_t>) return kind() == Kind::Int;
  else if constexpr (std::is_same_v<T, int64_t>) return kind() == Kind::Long;
  else if constexpr (std::is_same_v<T, float>) return kind() == Kind::Float;
  else if constexpr (std::is_same_v<T, double>) return kind() == Kind::Double;
  else if constexpr (std::is_same_v<T, std::string>) return kind() == Kind::String;
  else if constexpr (std::is_same_v<T, Bytes>) return kind() == Kind::Bytes;
  else if constexpr (std::is_same_v<T, engine::Vector2>) return kind() == Kind::Vector2;
  else if constexpr (std::is_same_v<T, engine::Vector3>) return kind() == Kind::Vector3;
  else if constexpr (std::is_same_v<T, engine::Vector4>) return kind() == Kind::Vector4;
  else if constexpr (std::is_same_v<T, engine::Quaternion>) return kind() == Kind::Quaternion;
  else if constexpr (std::is_same_v<T, engine::Color>) return kind() == Kind::Color;
  else if constexpr (std::is_same_v<T, VariantArray>) return kind() == Kind::Array;
  else if constexpr (std::is_same_v<T, VariantMap>) return kind() == Kind::Map;
  else if constexpr (IsRef<T>::value) {
    auto* r = objectRef();
    return r && dynamic_cast<typename T::element_type*>(r->raw()) != nullptr;
  } else if constexpr (IsSharedPtr<T>::value) {
    using E = typename T::element_type;
    auto* b = sharedBox();
    if (!b) return false;
    if constexpr (std::is_base_of_v<SharedObject, E> && std::is_polymorphic_v<E>) {
      return b->poly && dynamic_cast<E*>(b->poly) != nullptr;
    } else {
      return *b->type == typeid(E);
    }
  } else {
    static_assert(sizeof(T) == 0, "Variant::is: unsupported type");
  }
}

template <class T>
T Variant::as() const {
  using namespace detail;
  if constexpr (IsRef<T>::value) {
    if (kind() == Kind::Null) return T();
    if (!is<T>()) BadCast(typeid(T).name());
    return objectRef()->template As<typename T::element_type>();
  } else if constexpr (IsSharedPtr<T>::value) {
    using E = typename T::element_type;
    if (kind() == Kind::Null) return T();
    if (!is<T>()) BadCast(typeid(T).name());
    auto* b = sharedBox();
    if constexpr (std::is_base_of_v<SharedObject, E> && std::is_polymorphic_v<E>) {
      // Alias the owning pointer with the correctly adjusted derived pointer.
      return std::shared_ptr<E>(b->ptr, dynamic_cast<E*>(b->poly));
    } else {
      return std::static_pointer_cast<E>(b->ptr);
    }
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (kind() == Kind::Null) return std::string();
    return str();
  } else if constexpr (std::is_same_v<T, Bytes>) {
    if (kind() == Kind::Null) return Bytes();
    return bytes();
  } else if constexpr (std::is_same_v<T, VariantArray>) {
    return array();
  } else if constexpr (std::is_same_v<T, VariantMap>) {
    return map();
  } else {
    if (!is<T>()) BadCast(typeid(T).name());
    return std::get<T>(v_);
  }
}

}  // namespace engine
