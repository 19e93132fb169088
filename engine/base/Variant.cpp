/*
 * Reads, converts, prints and compares the value a Variant holds, choosing the path from its kind.
 * The kind is the index of the active storage alternative, so the enumerators and the storage's
 * type list must stay in the same order. The typed accessors fetch their alternative directly and
 * end in one shared throw when another is active; the conversions switch on the kind instead. Byte
 * buffers, arrays and maps sit behind shared pointers, so copies of a Variant refer to the same
 * contents.
 */
#include "engine/base/Variant.h"

#include "engine/base/Format.h"
#include "engine/base/Parse.h"
#include "engine/base/TypeName.h"

namespace engine {

const char* Variant::KindName(Kind k) {
  switch (k) {
    case Kind::Null: return "null";
    case Kind::Bool: return "bool";
    case Kind::Int: return "int";
    case Kind::Long: return "long";
    case Kind::Float: return "float";
    case Kind::Double: return "double";
    case Kind::String: return "string";
    case Kind::Bytes: return "byte[]";
    case Kind::Object: return "Object";
    case Kind::Shared: return "object";
    case Kind::Vector2: return "Vector2";
    case Kind::Vector3: return "Vector3";
    case Kind::Vector4: return "Vector4";
    case Kind::Quaternion: return "Quaternion";
    case Kind::Color: return "Color";
    case Kind::Array: return "object[]";
    case Kind::Map: return "Dictionary";
  }
  return "?";
}

// Accepts either a plain name such as "byte[]" or a typeid name from as<T>(), hence the Demangle.
// It never returns, which lets the accessors below end without a return statement.
void Variant::BadCast(const char* wanted) const {
  throw InvalidCastException(std::string("Specified cast is not valid: ") + KindName(kind()) +
                             " is not " + Demangle(wanted));
}

bool Variant::isNull() const {
  if (kind() == Kind::Null) return true;
  // A destroyed engine object counts as null here while kind() still reports Object, so testing
  // the kind alone misses it.
  if (auto* r = objectRef()) return !r->alive();
  return false;
}

bool Variant::isNumber() const {
  switch (kind()) {
    case Kind::Int: case Kind::Long: case Kind::Float: case Kind::Double: return true;
    default: return false;
  }
}

// Null throws here too; as<std::string>() turns it into empty text before calling this.
const std::string& Variant::str() const {
  if (auto* s = std::get_if<std::string>(&v_)) return *s;
  BadCast("string");
}

const Variant::Bytes& Variant::bytes() const {
  if (auto* b = std::get_if<std::shared_ptr<Bytes>>(&v_)) return **b;
  BadCast("byte[]");
}

// The reference is mutable although the method is const: a change made through it shows in every
// Variant sharing the array.
VariantArray& Variant::array() const {
  if (auto* a = std::get_if<std::shared_ptr<VariantArray>>(&v_)) return **a;
  BadCast("object[]");
}

VariantMap& Variant::map() const {
  if (auto* m = std::get_if<std::shared_ptr<VariantMap>>(&v_)) return **m;
  BadCast("Dictionary");
}

const std::shared_ptr<VariantArray>& Variant::arrayPtr() const {
  if (auto* a = std::get_if<std::shared_ptr<VariantArray>>(&v_)) return *a;
  BadCast("object[]");
}

const std::shared_ptr<VariantMap>& Variant::mapPtr() const {
  if (auto* m = std::get_if<std::shared_ptr<VariantMap>>(&v_)) return *m;
  BadCast("Dictionary");
}

// Scans in member order, so the first of two equal keys wins. The result points into the map's
// vector and is invalidated when that vector reallocates.
const Variant* Variant::find(std::string_view key) const {
  auto* m = std::get_if<std::shared_ptr<VariantMap>>(&v_);
  if (!m) return nullptr;
  for (auto& [k, v] : **m)
    if (k == key) return &v;
  return nullptr;
}

double Variant::ConvertToDouble() const {
  switch (kind()) {
    case Kind::Null: return 0.0;
    case Kind::Bool: return std::get<bool>(v_) ? 1.0 : 0.0;
    case Kind::Int: return std::get<int32_t>(v_);
    // Beyond 2^53 not every integer fits a double: 9007199254740993 becomes 9007199254740992.
    case Kind::Long: return static_cast<double>(std::get<int64_t>(v_));
    case Kind::Float: return std::get<float>(v_);
    case Kind::Double: return std::get<double>(v_);
    case Kind::String: return ParseDouble(std::get<std::string>(v_));
    default: BadCast("double");
  }
}

std::string Variant::ToString() const {
  switch (kind()) {
    case Kind::Null: return std::string();
    // The qualifier is needed because the member ToString hides the free functions of that name.
    case Kind::Bool: return engine::ToString(std::get<bool>(v_));
    case Kind::Int: return engine::ToString(std::get<int32_t>(v_));
    case Kind::Long: return engine::ToString(std::get<int64_t>(v_));
    case Kind::Float: return engine::ToString(std::get<float>(v_));
    case Kind::Double: return engine::ToString(std::get<double>(v_));
    case Kind::String: return std::get<std::string>(v_);
    case Kind::Bytes: return "System.Byte[]";
    case Kind::Object: {
      auto& r = std::get<Ref<engine::Object>>(v_);
      // A destroyed object prints "null", whereas the Null kind prints empty text.
      return r.alive() ? r->ToString() : std::string("null");
    }
    case Kind::Shared: return Demangle(std::get<SharedBox>(v_).type->name());
    case Kind::Vector2: {
      auto v = std::get<engine::Vector2>(v_);
      return "(" + Format(v.x, "F1") + ", " + Format(v.y, "F1") + ")";
    }
    case Kind::Vector3: {
      auto v = std::get<engine::Vector3>(v_);
      return "(" + Format(v.x, "F1") + ", " + Format(v.y, "F1") + ", " + Format(v.z, "F1") + ")";
    }
    case Kind::Vector4: {
      auto v = std::get<engine::Vector4>(v_);
      return "(" + Format(v.x, "F1") + ", " + Format(v.y, "F1") + ", " + Format(v.z, "F1") + ", " +
             Format(v.w, "F1") + ")";
    }
    case Kind::Quaternion: {
      auto v = std::get<engine::Quaternion>(v_);
      return "(" + Format(v.x, "F1") + ", " + Format(v.y, "F1") + ", " + Format(v.z, "F1") + ", " +
             Format(v.w, "F1") + ")";
    }
    case Kind::Color: {
      auto v = std::get<engine::Color>(v_);
      return "RGBA(" + Format(v.r, "F3") + ", " + Format(v.g, "F3") + ", " + Format(v.b, "F3") + ", " +
             Format(v.a, "F3") + ")";
    }
    case Kind::Array: return "System.Object[]";
    case Kind::Map: return "System.Collections.Hashtable";
  }
  return std::string();
}

bool Variant::operator==(const Variant& o) const {
  // No numeric promotion: an Int 1 and a Double 1.0 are unequal. Likewise a destroyed object
  // differs from a Null Variant, though isNull() is true for both.
  if (kind() != o.kind()) return false;
  switch (kind()) {
    case Kind::Object: return std::get<Ref<engine::Object>>(v_).raw() == std::get<Ref<engine::Object>>(o.v_).raw();
    case Kind::Shared: return std::get<SharedBox>(v_).ptr == std::get<SharedBox>(o.v_).ptr;
    case Kind::Bytes: return std::get<std::shared_ptr<Bytes>>(v_) == std::get<std::shared_ptr<Bytes>>(o.v_);
    // Compares the pointers, so two arrays built separately from equal elements are unequal.
    case Kind::Array: return std::get<std::shared_ptr<VariantArray>>(v_) == std::get<std::shared_ptr<VariantArray>>(o.v_);
    case Kind::Map: return std::get<std::shared_ptr<VariantMap>>(v_) == std::get<std::shared_ptr<VariantMap>>(o.v_);
    // Floating-point rules apply, so a Double holding NaN is not equal even to itself.
    default: return v_ == o.v_;
  }
}

}  // namespace engine
