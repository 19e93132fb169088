/*
 * Picks at compile time, from a field's static type, the pair of conversions between that field
 * and a Variant. The primary template treats a type with no specialization as a record, while
 * lists and shared pointers call the traits of their element type, so nested data is converted by
 * recursion. ToVariant builds a new value and leaves the field alone; Assign writes through a
 * reference and reports input it cannot use by throwing. Numeric input funnels through
 * detail::NumberOf, and the math types read part by part through detail::Component.
 */
#pragma once
// FieldTraits<V>: how a field of type V reads into and writes from a Variant.
// Writes are lenient where data files are: any number kind sets a numeric
// field, vectors come from [x, y, z] arrays or {"x":..} maps, records from maps
// of their fields, lists from arrays. A number outside an integer or
// enumeration field's range, or NaN, is an OverflowException (CheckedToInteger).
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/base/Convert.h"
#include "engine/base/Variant.h"

namespace engine {

// Declared ahead because the primary template below calls both; their definitions have to be
// available wherever a record field is instantiated.
template <class T>
Variant RecordToVariant(const T& rec);
template <class T>
void RecordAssign(T& rec, const Variant& v);

namespace detail {
// The result is a double, which holds integers exactly up to 2^53 only; the int64_t path below
// avoids it for that reason.
double NumberOf(const Variant& v);  // any number or bool; text parsed; else InvalidCast
float Component(const Variant& v, size_t index, const char* name);
}  // namespace detail

template <class V, class Enable = void>
struct FieldTraits {
  // Records (registered plain structs).
  static Variant ToVariant(const V& v) { return RecordToVariant(v); }
  static void Assign(V& field, const Variant& v) { RecordAssign(field, v); }
};

template <>
struct FieldTraits<bool> {
  static Variant ToVariant(bool v) { return Variant(v); }
  // Numbers count as true unless they equal zero, so 0.5 is true, and so is NaN, since NaN != 0.0
  // holds. No range check applies here.
  static void Assign(bool& f, const Variant& v) {
    f = v.kind() == Variant::Kind::Bool ? v.as<bool>() : detail::NumberOf(v) != 0.0;
  }
};

template <class V>
struct FieldTraits<V, std::enable_if_t<std::is_arithmetic_v<V> && !std::is_same_v<V, bool>>> {
  // Integers of up to four bytes travel as int32_t and wider ones as int64_t, so small field types
  // share one Variant kind.
  static Variant ToVariant(V v) {
    if constexpr (std::is_floating_point_v<V>) return Variant(v);
    else if constexpr (sizeof(V) <= 4) return Variant(static_cast<int32_t>(v));
    else return Variant(static_cast<int64_t>(v));
  }
  static void Assign(V& f, const Variant& v) {
    if constexpr (std::is_same_v<V, int64_t>) {
      // A Long is copied directly: through a double, 9007199254740993 would come back as
      // 9007199254740992.
      if (v.kind() == Variant::Kind::Long) { f = v.as<int64_t>(); return; }
    }
    if constexpr (std::is_integral_v<V>) f = CheckedToInteger<V>(detail::NumberOf(v));
    else f = static_cast<V>(detail::NumberOf(v));
  }
};

template <class V>
struct FieldTraits<V, std::enable_if_t<std::is_enum_v<V>>> {
  static Variant ToVariant(V v) { return Variant(static_cast<int32_t>(v)); }
  // The range check is against the underlying type, not the named enumerators, so a number that
  // matches no enumerator is still stored.
  static void Assign(V& f, const Variant& v) {
    f = static_cast<V>(CheckedToInteger<std::underlying_type_t<V>>(detail::NumberOf(v)));
  }
};

template <>
struct FieldTraits<std::string> {
  static Variant ToVariant(const std::string& v) { return Variant(v); }
  static void Assign(std::string& f, const Variant& v) { f = v.kind() == Variant::Kind::String ? v.str() : v.ToString(); }
};

template <>
struct FieldTraits<Vector2> {
  static Variant ToVariant(Vector2 v) { return Variant(v); }
  static void Assign(Vector2& f, const Variant& v) {
    if (v.is<Vector2>()) { f = v.as<Vector2>(); return; }
    f = Vector2(detail::Component(v, 0, "x"), detail::Component(v, 1, "y"));
  }
};
template <>
struct FieldTraits<Vector3> {
  static Variant ToVariant(Vector3 v) { return Variant(v); }
  static void Assign(Vector3& f, const Variant& v) {
    if (v.is<Vector3>()) { f = v.as<Vector3>(); return; }
    f = Vector3(detail::Component(v, 0, "x"), detail::Component(v, 1, "y"), detail::Component(v, 2, "z"));
  }
};
template <>
struct FieldTraits<Vector4> {
  static Variant ToVariant(Vector4 v) { return Variant(v); }
  static void Assign(Vector4& f, const Variant& v) {
    if (v.is<Vector4>()) { f = v.as<Vector4>(); return; }
    f = Vector4(detail::Component(v, 0, "x"), detail::Component(v, 1, "y"), detail::Component(v, 2, "z"),
                detail::Component(v, 3, "w"));
  }
};
template <>
struct FieldTraits<Quaternion> {
  static Variant ToVariant(Quaternion v) { return Variant(v); }
  static void Assign(Quaternion& f, const Variant& v) {
    if (v.is<Quaternion>()) { f = v.as<Quaternion>(); return; }
    f = Quaternion(detail::Component(v, 0, "x"), detail::Component(v, 1, "y"), detail::Component(v, 2, "z"),
                   detail::Component(v, 3, "w"));
  }
};
template <>
struct FieldTraits<Color> {
  static Variant ToVariant(Color v) { return Variant(v); }
  static void Assign(Color& f, const Variant& v) {
    if (v.is<Color>()) { f = v.as<Color>(); return; }
    // An array of three numbers is an opaque colour: [1, 0.5, 0] gets alpha 1. A map, or an array
    // of four, has its alpha read like the other parts.
    f = Color(detail::Component(v, 0, "r"), detail::Component(v, 1, "g"), detail::Component(v, 2, "b"),
              v.kind() == Variant::Kind::Array && v.array().size() < 4 ? 1.0f : detail::Component(v, 3, "a"));
  }
};

template <class T>
struct FieldTraits<Ref<T>> {
  static Variant ToVariant(const Ref<T>& r) { return Variant(r); }
  static void Assign(Ref<T>& f, const Variant& v) { f = v.as<Ref<T>>(); }
};

template <class T>
struct FieldTraits<std::shared_ptr<T>> {
  static Variant ToVariant(const std::shared_ptr<T>& p) {
    if constexpr (std::is_class_v<T> && !std::is_base_of_v<SharedObject, T>) {
      // shared records read as their fields
      return p ? FieldTraits<T>::ToVariant(*p) : Variant();
    } else {
      return Variant(p);
    }
  }
  // A Shared value replaces the pointer and Null empties it. Other input is written into the
  // object already held, so other owners of that object see the change; an empty pointer first
  // gets a default-made object.
  static void Assign(std::shared_ptr<T>& f, const Variant& v) {
    if (v.kind() == Variant::Kind::Shared) { f = v.as<std::shared_ptr<T>>(); return; }
    if (v.kind() == Variant::Kind::Null) { f = nullptr; return; }
    if (!f) f = std::make_shared<T>();
    FieldTraits<T>::Assign(*f, v);
  }
};

template <class T>
struct FieldTraits<std::vector<T>> {
  static Variant ToVariant(const std::vector<T>& list) {
    VariantArray a;
    a.reserve(list.size());
    for (auto& x : list) a.push_back(FieldTraits<T>::ToVariant(x));
    return Variant(std::move(a));
  }
  static void Assign(std::vector<T>& f, const Variant& v) {
    if (v.kind() == Variant::Kind::Null) { f.clear(); return; }
    auto& a = v.array();
    // Elements are converted into a separate list that is moved in at the end, so an element that
    // throws leaves the field as it was. Old elements are not merged: each new one starts from its
    // default.
    std::vector<T> out(a.size());
    for (size_t i = 0; i < a.size(); ++i) FieldTraits<T>::Assign(out[i], a[i]);
    f = std::move(out);
  }
};

}  // namespace engine
