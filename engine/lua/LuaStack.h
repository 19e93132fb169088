#pragma once
// Moving C++ values on and off the Lua stack. Stack<T> says, for one C++
// type, how a Lua value converts to it (Get, with Score for overload choice)
// and how a C++ value is pushed (Push). The templates only call the
// out-of-line primitives below, so this header stays free of the Lua headers.
//
// Nothing here raises a Lua error: a value that does not convert throws
// ArgumentError (a C++ exception), which the bound-function wrapper
// turns into a Lua error once every C++ object of the call is gone.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/base/Convert.h"
#include "engine/base/Exceptions.h"
#include "engine/base/Ref.h"
#include "engine/base/SharedObject.h"
#include "engine/base/Variant.h"

struct lua_State;

namespace engine::lua {

class LuaHandle;
class LuaFunction;
class LuaTable;

namespace detail {

// Lua's type tags (LUA_TNONE .. LUA_TTHREAD).
enum class LuaType : int {
  None = -1, Nil = 0, Boolean = 1, LightUserdata = 2, Number = 3, String = 4, Table = 5, Function = 6,
  Userdata = 7, Thread = 8
};

// A value at stack index `index` that does not convert to the parameter type.
// index 0 stands for the receiver (self) of a method.
class ArgumentError : public engine::ArgumentException {
 public:
  ArgumentError(int index, const std::string& message) : engine::ArgumentException(message), index_(index) {}
  int index() const { return index_; }

 private:
  int index_;
};

// Scores for overload choice: a value that cannot convert, one that converts
// (nil for a reference, a number for a text, anything for a Variant), and one
// of exactly the parameter's kind.
inline constexpr int kNoMatch = 0;
inline constexpr int kConvertible = 1;
inline constexpr int kExact = 2;

// The value kinds that cross as tables with their own metatable.
enum class ValueKind : int { Vector2, Vector3, Vector4, Quaternion, Color };

LuaType TypeOf(lua_State* L, int index);
// "nil", "number", ... or the class name of a bound native object; for messages.
std::string TypeNameAt(lua_State* L, int index);
int GetTop(lua_State* L);
void SetTop(lua_State* L, int top);
int AbsIndex(lua_State* L, int index);
[[noreturn]] void ThrowArgumentError(lua_State* L, int index, const char* expected);
// The same, naming the expected C++ type (its bound class name when registered).
[[noreturn]] void ThrowArgumentError(lua_State* L, int index, const std::type_info& expected);

bool CheckBool(lua_State* L, int index);
// A number, or a string holding one (as luaL_checknumber takes).
double CheckNumber(lua_State* L, int index);
// kExact for a number (an integral one when `integral`), kConvertible for a
// fractional number to an integer or a numeric string, else kNoMatch.
int ScoreNumber(lua_State* L, int index, bool integral);
// A string, or a number in its Lua text form; nil (or no value) gives "".
std::string_view CheckString(lua_State* L, int index);
std::string_view ToStringView(lua_State* L, int index);  // string only; else empty

void PushNil(lua_State* L);
void PushBool(lua_State* L, bool value);
void PushNumber(lua_State* L, double value);
void PushString(lua_State* L, std::string_view value);
void NewTable(lua_State* L, int arraySize, int recordSize);
// t[i] = the value on top (popped), t at tableIndex; raw access.
void RawSetIndex(lua_State* L, int tableIndex, int i);
// Pushes t[i]; raw access.
void RawGetIndex(lua_State* L, int tableIndex, int i);
int RawLength(lua_State* L, int index);

// Vectors, quaternions and colours: an exact match is a table with the kind's
// metatable, a convertible one a plain table with numeric fields (x, y, z, w or
// r, g, b, a; a missing alpha reads as 1).
int ScoreValue(lua_State* L, int index, ValueKind kind);
// Fills out[0..n) with the components; false when the value does not convert.
bool ReadValue(lua_State* L, int index, ValueKind kind, float* out);
void PushValue(lua_State* L, ValueKind kind, const float* components);

// Native objects. Engine objects cross as userdata holding a Ref (a destroyed
// object pushes as nil); client objects as userdata holding the shared_ptr.
void PushObject(lua_State* L, const Ref<engine::Object>& object);
// `object` is a Variant of the Shared kind (a null one pushes nil).
void PushShared(lua_State* L, const Variant& object);
// The engine object held by the userdata at index (destroyed or not); false
// when the value is not a bound engine object.
bool ToObjectRef(lua_State* L, int index, Ref<engine::Object>* out);
// A client object held by the userdata at index, as type `want` when that is
// its registered class or one of its registered bases; null otherwise.
void* ToInstance(lua_State* L, int index, const std::type_info& want, std::shared_ptr<void>* owner);
// The client object as SharedObject when it derives from it; null otherwise.
engine::SharedObject* ToSharedObject(lua_State* L, int index, std::shared_ptr<void>* owner);

// Lua functions and tables as canonical handles (null for other values).
std::shared_ptr<LuaFunction> ToFunction(lua_State* L, int index);
std::shared_ptr<LuaTable> ToTable(lua_State* L, int index);
// Pushes the handle's value; nil for a null or released handle. A handle of
// another state throws InvalidOperationException.
void PushHandle(lua_State* L, const LuaHandle* handle);
void PushFunction(lua_State* L, const LuaFunction* handle);
void PushTable(lua_State* L, const LuaTable* handle);

// Any Lua value as a Variant: nil -> Null, numbers -> Double, strings ->
// String, vectors and colours -> their kinds, tables and functions -> handles
// (Shared kind), bound objects -> Object or Shared; threads and foreign
// userdata -> Null.
Variant ToVariant(lua_State* L, int index);
// The reverse; Array and Map become new tables, Bytes a string.
void PushVariant(lua_State* L, const Variant& value);
// A table as a map from its keys' text to its values (nil: empty).
VariantMap ToVariantMap(lua_State* L, int index);

template <class T>
inline constexpr bool kIsHandle = std::is_same_v<T, LuaFunction> || std::is_same_v<T, LuaTable> ||
                                  std::is_same_v<T, LuaHandle>;

template <class T>
std::shared_ptr<T> SharedFromThisOrNull(T& v) {
  if constexpr (requires { v.shared_from_this(); }) {
    return std::static_pointer_cast<T>(v.shared_from_this());
  } else {
    return nullptr;
  }
}

}  // namespace detail

// The extension points of client code: what its own Stack<T> specialisations
// (parameter types of its bound functions) use to read one stack slot.
using detail::ArgumentError;
using detail::CheckBool;
using detail::CheckNumber;
using detail::CheckString;
using detail::kConvertible;
using detail::kExact;
using detail::kNoMatch;
using detail::LuaType;
using detail::ScoreNumber;
using detail::ThrowArgumentError;
using detail::ToStringView;
using detail::TypeOf;

// Stack<T>: the conversion of one C++ type. Holder is what Get returns and
// what lives during the call; Pass gives the parameter from it.
//
// The primary template covers registered classes (engine objects and client
// objects) taken by reference or by value.
template <class T, class Enable = void>
struct Stack {
  static_assert(std::is_class_v<T>, "engine::lua::Stack: unsupported type");
  static_assert(!engine::detail::IsSharedPtr<T>::value,
                "engine::lua::Stack: engine objects cross as Ref<T>, handles as shared_ptr<LuaFunction|LuaTable>");
  using Holder = T*;
  static int Score(lua_State* L, int i) {
    if constexpr (std::is_base_of_v<engine::Object, T>) {
      Ref<engine::Object> r;
      return detail::ToObjectRef(L, i, &r) && r.alive() && dynamic_cast<T*>(r.raw()) ? detail::kExact
                                                                                     : detail::kNoMatch;
    } else {
      std::shared_ptr<void> owner;
      if (detail::ToInstance(L, i, typeid(T), &owner)) return detail::kExact;
      if constexpr (std::is_base_of_v<engine::SharedObject, T>)
        if (auto* so = detail::ToSharedObject(L, i, &owner); so && dynamic_cast<T*>(so)) return detail::kExact;
      return detail::kNoMatch;
    }
  }
  static T* Get(lua_State* L, int i) {
    if constexpr (std::is_base_of_v<engine::Object, T>) {
      Ref<engine::Object> r;
      if (!detail::ToObjectRef(L, i, &r)) detail::ThrowArgumentError(L, i, typeid(T));
      if (!r.alive()) throw detail::ArgumentError(i, "the object has been destroyed");
      if (auto* p = dynamic_cast<T*>(r.raw())) return p;
      detail::ThrowArgumentError(L, i, typeid(T));
    } else {
      std::shared_ptr<void> owner;
      if (void* p = detail::ToInstance(L, i, typeid(T), &owner)) return static_cast<T*>(p);
      if constexpr (std::is_base_of_v<engine::SharedObject, T>)
        if (auto* so = detail::ToSharedObject(L, i, &owner))
          if (auto* p = dynamic_cast<T*>(so)) return p;
      detail::ThrowArgumentError(L, i, typeid(T));
    }
  }
  static T& Pass(T* h) { return *h; }
  // An engine object pushes as its Ref; a client object as itself when it can
  // give its shared_ptr (enable_shared_from_this), otherwise as a copy.
  static int Push(lua_State* L, const T& v) {
    T& m = const_cast<T&>(v);
    if constexpr (std::is_base_of_v<engine::Object, T>) {
      detail::PushObject(L, Ref<engine::Object>(static_cast<engine::Object*>(&m)));
    } else {
      std::shared_ptr<T> p = detail::SharedFromThisOrNull(m);
      if (!p) {
        if constexpr (std::is_copy_constructible_v<T>) {
          p = std::make_shared<T>(v);
        } else {
          static_assert(std::is_copy_constructible_v<T>,
                        "a client object pushed by reference needs enable_shared_from_this or a copy constructor");
        }
      }
      detail::PushShared(L, Variant(std::move(p)));
    }
    return 1;
  }
};

// Registered classes by pointer: nil is the null pointer.
template <class T>
struct Stack<T*, std::enable_if_t<std::is_class_v<T>>> {
  using U = std::remove_const_t<T>;
  using Holder = U*;
  static int Score(lua_State* L, int i) {
    auto t = detail::TypeOf(L, i);
    if (t == detail::LuaType::Nil || t == detail::LuaType::None) return detail::kConvertible;
    if constexpr (std::is_base_of_v<engine::Object, U>) {
      Ref<engine::Object> r;
      if (detail::ToObjectRef(L, i, &r) && !r.alive()) return detail::kConvertible;
    }
    return Stack<U>::Score(L, i);
  }
  static U* Get(lua_State* L, int i) {
    auto t = detail::TypeOf(L, i);
    if (t == detail::LuaType::Nil || t == detail::LuaType::None) return nullptr;
    if constexpr (std::is_base_of_v<engine::Object, U>) {
      Ref<engine::Object> r;
      if (detail::ToObjectRef(L, i, &r) && !r.alive()) return nullptr;
    }
    return Stack<U>::Get(L, i);
  }
  static U*& Pass(U*& h) { return h; }
  static int Push(lua_State* L, T* v) {
    if (!v) {
      detail::PushNil(L);
      return 1;
    }
    return Stack<U>::Push(L, *v);
  }
};

template <>
struct Stack<bool> {
  using Holder = bool;
  static int Score(lua_State* L, int i) {
    return detail::TypeOf(L, i) == detail::LuaType::Boolean ? detail::kExact : detail::kNoMatch;
  }
  static bool Get(lua_State* L, int i) { return detail::CheckBool(L, i); }
  static bool& Pass(bool& h) { return h; }
  static int Push(lua_State* L, bool v) {
    detail::PushBool(L, v);
    return 1;
  }
};

// Numbers and enumerations. Integers truncate as the runtime's cast does
// (engine::ToInt32: NaN and out-of-range values give the minimum).
template <class T>
struct Stack<T, std::enable_if_t<(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) || std::is_enum_v<T>>> {
  using Holder = T;
  // Integer parameters match integral numbers best, so that of two overloads
  // (int, int) and (float, float) a fractional argument picks the second.
  static int Score(lua_State* L, int i) {
    if constexpr (std::is_floating_point_v<T>) return detail::ScoreNumber(L, i, false);
    else return detail::ScoreNumber(L, i, true);
  }
  static T Get(lua_State* L, int i) {
    double d = detail::CheckNumber(L, i);
    if constexpr (std::is_floating_point_v<T>) {
      return static_cast<T>(d);
    } else if constexpr (std::is_enum_v<T>) {
      return static_cast<T>(engine::ToInt32(d));
    } else if constexpr (sizeof(T) < 8) {
      return static_cast<T>(sizeof(T) == 4 && std::is_unsigned_v<T> ? engine::ToInt64(d)
                                                                    : engine::ToInt32(d));
    } else {
      return static_cast<T>(engine::ToInt64(d));
    }
  }
  static T& Pass(T& h) { return h; }
  static int Push(lua_State* L, T v) {
    detail::PushNumber(L, static_cast<double>(v));
    return 1;
  }
};

template <>
struct Stack<std::string> {
  using Holder = std::string;
  static int Score(lua_State* L, int i) {
    auto t = detail::TypeOf(L, i);
    if (t == detail::LuaType::String) return detail::kExact;
    return t == detail::LuaType::Number || t == detail::LuaType::Nil || t == detail::LuaType::None
               ? detail::kConvertible
               : detail::kNoMatch;
  }
  static std::string Get(lua_State* L, int i) { return std::string(detail::CheckString(L, i)); }
  static std::string& Pass(std::string& h) { return h; }
  static int Push(lua_State* L, const std::string& v) {
    detail::PushString(L, v);
    return 1;
  }
};

// A view of the Lua string itself, valid for the call.
template <>
struct Stack<std::string_view> {
  using Holder = std::string_view;
  static int Score(lua_State* L, int i) { return Stack<std::string>::Score(L, i); }
  static std::string_view Get(lua_State* L, int i) { return detail::CheckString(L, i); }
  static std::string_view& Pass(std::string_view& h) { return h; }
  static int Push(lua_State* L, std::string_view v) {
    detail::PushString(L, v);
    return 1;
  }
};

template <>
struct Stack<const char*> {
  using Holder = const char*;
  static int Score(lua_State* L, int i) { return Stack<std::string>::Score(L, i); }
  static const char* Get(lua_State* L, int i) {
    auto t = detail::TypeOf(L, i);
    if (t == detail::LuaType::Nil || t == detail::LuaType::None) return nullptr;
    return detail::CheckString(L, i).data();
  }
  static const char*& Pass(const char*& h) { return h; }
  static int Push(lua_State* L, const char* v) {
    if (v) detail::PushString(L, v);
    else detail::PushNil(L);
    return 1;
  }
};

// Byte arrays cross as Lua strings (embedded zeros kept).
template <>
struct Stack<Variant::Bytes> {
  using Holder = Variant::Bytes;
  static int Score(lua_State* L, int i) { return Stack<std::string>::Score(L, i); }
  static Variant::Bytes Get(lua_State* L, int i) {
    auto s = detail::CheckString(L, i);
    return Variant::Bytes(s.begin(), s.end());
  }
  static Variant::Bytes& Pass(Variant::Bytes& h) { return h; }
  static int Push(lua_State* L, const Variant::Bytes& v) {
    detail::PushString(L, std::string_view(reinterpret_cast<const char*>(v.data()), v.size()));
    return 1;
  }
};

template <>
struct Stack<Variant> {
  using Holder = Variant;
  static int Score(lua_State*, int) { return detail::kConvertible; }
  static Variant Get(lua_State* L, int i) { return detail::ToVariant(L, i); }
  static Variant& Pass(Variant& h) { return h; }
  static int Push(lua_State* L, const Variant& v) {
    detail::PushVariant(L, v);
    return 1;
  }
};

namespace detail {
template <class T, ValueKind K, int N>
struct ValueStack {
  using Holder = T;
  static int Score(lua_State* L, int i) { return ScoreValue(L, i, K); }
  static T Get(lua_State* L, int i) {
    float c[4] = {0, 0, 0, 1};
    if (!ReadValue(L, i, K, c)) ThrowArgumentError(L, i, Name());
    if constexpr (N == 2) return T(c[0], c[1]);
    else if constexpr (N == 3) return T(c[0], c[1], c[2]);
    else return T(c[0], c[1], c[2], c[3]);
  }
  static T& Pass(T& h) { return h; }
  static int Push(lua_State* L, const T& v) {
    float c[4];
    if constexpr (K == ValueKind::Color) {
      c[0] = v.r; c[1] = v.g; c[2] = v.b; c[3] = v.a;
    } else {
      c[0] = v.x; c[1] = v.y;
      if constexpr (N > 2) c[2] = v.z;
      if constexpr (N > 3) c[3] = v.w;
    }
    PushValue(L, K, c);
    return 1;
  }
  static const char* Name() {
    switch (K) {
      case ValueKind::Vector2: return "Vector2";
      case ValueKind::Vector3: return "Vector3";
      case ValueKind::Vector4: return "Vector4";
      case ValueKind::Quaternion: return "Quaternion";
      case ValueKind::Color: return "Color";
    }
    return "value";
  }
};
}  // namespace detail

template <>
struct Stack<Vector2> : detail::ValueStack<Vector2, detail::ValueKind::Vector2, 2> {};
template <>
struct Stack<Vector3> : detail::ValueStack<Vector3, detail::ValueKind::Vector3, 3> {};
template <>
struct Stack<Vector4> : detail::ValueStack<Vector4, detail::ValueKind::Vector4, 4> {};
template <>
struct Stack<Quaternion> : detail::ValueStack<Quaternion, detail::ValueKind::Quaternion, 4> {};
template <>
struct Stack<Color> : detail::ValueStack<Color, detail::ValueKind::Color, 4> {};

// Engine object references: nil and destroyed objects read as the null Ref.
template <class T>
struct Stack<Ref<T>> {
  using Holder = Ref<T>;
  static int Score(lua_State* L, int i) {
    auto t = detail::TypeOf(L, i);
    if (t == detail::LuaType::Nil || t == detail::LuaType::None) return detail::kConvertible;
    Ref<engine::Object> r;
    if (!detail::ToObjectRef(L, i, &r)) return detail::kNoMatch;
    if (!r.alive()) return detail::kConvertible;
    return dynamic_cast<T*>(r.raw()) ? detail::kExact : detail::kNoMatch;
  }
  static Ref<T> Get(lua_State* L, int i) {
    auto t = detail::TypeOf(L, i);
    if (t == detail::LuaType::Nil || t == detail::LuaType::None) return Ref<T>();
    Ref<engine::Object> r;
    if (!detail::ToObjectRef(L, i, &r)) detail::ThrowArgumentError(L, i, typeid(T));
    Ref<T> out = r.template As<T>();
    if (!out.raw()) detail::ThrowArgumentError(L, i, typeid(T));
    return out;
  }
  static Ref<T>& Pass(Ref<T>& h) { return h; }
  static int Push(lua_State* L, const Ref<T>& v) {
    detail::PushObject(L, Ref<engine::Object>(v));
    return 1;
  }
};

namespace detail {
template <class H, std::shared_ptr<H> (*To)(lua_State*, int), void (*PushH)(lua_State*, const H*), LuaType Kind>
struct HandleStack {
  using Holder = std::shared_ptr<H>;
  static int Score(lua_State* L, int i) {
    auto t = TypeOf(L, i);
    if (t == Kind) return kExact;
    return t == LuaType::Nil || t == LuaType::None ? kConvertible : kNoMatch;
  }
  static std::shared_ptr<H> Get(lua_State* L, int i) {
    auto t = TypeOf(L, i);
    if (t == LuaType::Nil || t == LuaType::None) return nullptr;
    auto h = To(L, i);
    if (!h) ThrowArgumentError(L, i, Kind == LuaType::Function ? "function" : "table");
    return h;
  }
  static std::shared_ptr<H>& Pass(std::shared_ptr<H>& h) { return h; }
  static int Push(lua_State* L, const std::shared_ptr<H>& v) {
    PushH(L, v.get());
    return 1;
  }
};
}  // namespace detail

template <>
struct Stack<std::shared_ptr<LuaFunction>>
    : detail::HandleStack<LuaFunction, &detail::ToFunction, &detail::PushFunction, detail::LuaType::Function> {};
template <>
struct Stack<std::shared_ptr<LuaTable>>
    : detail::HandleStack<LuaTable, &detail::ToTable, &detail::PushTable, detail::LuaType::Table> {};

namespace detail {
template <class T>
inline constexpr bool kIsVariantContainer =
    std::is_same_v<T, VariantArray> || std::is_same_v<T, VariantMap> || std::is_same_v<T, Variant::Bytes>;
}  // namespace detail

// Client objects by shared_ptr (engine objects go by Ref).
template <class T>
struct Stack<std::shared_ptr<T>, std::enable_if_t<!detail::kIsHandle<T> && !std::is_base_of_v<engine::Object, T> &&
                                                  !detail::kIsVariantContainer<std::remove_const_t<T>>>> {
  using Holder = std::shared_ptr<T>;
  static int Score(lua_State* L, int i) {
    auto t = detail::TypeOf(L, i);
    if (t == detail::LuaType::Nil || t == detail::LuaType::None) return detail::kConvertible;
    return Stack<T>::Score(L, i);
  }
  static std::shared_ptr<T> Get(lua_State* L, int i) {
    auto t = detail::TypeOf(L, i);
    if (t == detail::LuaType::Nil || t == detail::LuaType::None) return nullptr;
    std::shared_ptr<void> owner;
    if (void* p = detail::ToInstance(L, i, typeid(T), &owner)) return std::shared_ptr<T>(owner, static_cast<T*>(p));
    if constexpr (std::is_base_of_v<engine::SharedObject, T>)
      if (auto* so = detail::ToSharedObject(L, i, &owner))
        if (auto* p = dynamic_cast<T*>(so)) return std::shared_ptr<T>(owner, p);
    detail::ThrowArgumentError(L, i, typeid(T));
  }
  static std::shared_ptr<T>& Pass(std::shared_ptr<T>& h) { return h; }
  static int Push(lua_State* L, const std::shared_ptr<T>& v) {
    detail::PushShared(L, Variant(std::const_pointer_cast<std::remove_const_t<T>>(v)));
    return 1;
  }
};

// Lists cross as sequences (t[1] .. t[#t]).
template <class T>
struct Stack<std::vector<T>, std::enable_if_t<!std::is_same_v<T, uint8_t>>> {
  using Holder = std::vector<T>;
  static int Score(lua_State* L, int i) {
    auto t = detail::TypeOf(L, i);
    if (t == detail::LuaType::Table) return detail::kExact;
    return t == detail::LuaType::Nil || t == detail::LuaType::None ? detail::kConvertible : detail::kNoMatch;
  }
  static std::vector<T> Get(lua_State* L, int i) {
    std::vector<T> out;
    auto t = detail::TypeOf(L, i);
    if (t == detail::LuaType::Nil || t == detail::LuaType::None) return out;
    if (t != detail::LuaType::Table) detail::ThrowArgumentError(L, i, "table");
    int index = detail::AbsIndex(L, i);
    int n = detail::RawLength(L, index);
    out.reserve(static_cast<size_t>(n));
    for (int k = 1; k <= n; ++k) {
      detail::RawGetIndex(L, index, k);
      struct Pop {
        lua_State* L;
        ~Pop() { detail::SetTop(L, detail::GetTop(L) - 1); }
      } pop{L};
      try {
        auto h = Stack<T>::Get(L, detail::GetTop(L));
        out.push_back(static_cast<T>(Stack<T>::Pass(h)));
      } catch (const detail::ArgumentError& e) {
        throw detail::ArgumentError(i, "element " + std::to_string(k) + ": " + e.what());
      }
    }
    return out;
  }
  static std::vector<T>& Pass(std::vector<T>& h) { return h; }
  static int Push(lua_State* L, const std::vector<T>& v) {
    detail::NewTable(L, static_cast<int>(v.size()), 0);
    int table = detail::GetTop(L);
    for (size_t k = 0; k < v.size(); ++k) {
      if constexpr (std::is_same_v<T, bool>) Stack<bool>::Push(L, static_cast<bool>(v[k]));
      else Stack<T>::Push(L, v[k]);
      detail::RawSetIndex(L, table, static_cast<int>(k + 1));
    }
    return 1;
  }
};

// String-keyed maps cross as tables: keys in their text form (numbers in the
// general format), entries in lua_next order.
template <>
struct Stack<VariantMap> {
  using Holder = VariantMap;
  static int Score(lua_State* L, int i) { return Stack<VariantArray>::Score(L, i); }
  static VariantMap Get(lua_State* L, int i) { return detail::ToVariantMap(L, i); }
  static VariantMap& Pass(VariantMap& h) { return h; }
  static int Push(lua_State* L, const VariantMap& v) {
    detail::PushVariant(L, Variant(v));
    return 1;
  }
};

// Shared arrays, maps and byte arrays cross as their contents.
template <class T>
struct Stack<std::shared_ptr<T>, std::enable_if_t<detail::kIsVariantContainer<std::remove_const_t<T>>>> {
  using U = std::remove_const_t<T>;
  using Holder = std::shared_ptr<T>;
  static int Score(lua_State* L, int i) { return Stack<U>::Score(L, i); }
  static std::shared_ptr<T> Get(lua_State* L, int i) {
    auto t = detail::TypeOf(L, i);
    if (t == detail::LuaType::Nil || t == detail::LuaType::None) return nullptr;
    return std::make_shared<U>(Stack<U>::Get(L, i));
  }
  static std::shared_ptr<T>& Pass(std::shared_ptr<T>& h) { return h; }
  static int Push(lua_State* L, const std::shared_ptr<T>& v) {
    if (!v) detail::PushNil(L);
    else Stack<U>::Push(L, *v);
    return 1;
  }
};

// An optional value: nil (or no value) is nullopt, and nullopt pushes nil.
template <class T>
struct Stack<std::optional<T>> {
  using Holder = std::optional<T>;
  static int Score(lua_State* L, int i) {
    auto t = detail::TypeOf(L, i);
    if (t == detail::LuaType::Nil || t == detail::LuaType::None) return detail::kConvertible;
    return Stack<T>::Score(L, i);
  }
  static std::optional<T> Get(lua_State* L, int i) {
    auto t = detail::TypeOf(L, i);
    if (t == detail::LuaType::Nil || t == detail::LuaType::None) return std::nullopt;
    auto h = Stack<T>::Get(L, i);
    return std::optional<T>(static_cast<T>(Stack<T>::Pass(h)));
  }
  static std::optional<T>& Pass(std::optional<T>& h) { return h; }
  static int Push(lua_State* L, const std::optional<T>& v) {
    if (!v) {
      detail::PushNil(L);
      return 1;
    }
    Stack<T>::Push(L, *v);
    return 1;
  }
};

// Several results: a bound function returning a tuple gives Lua its elements,
// in order, as that many values (local a, b = f()). Results only.
template <class... T>
struct Stack<std::tuple<T...>> {
  static int Push(lua_State* L, const std::tuple<T...>& v) {
    int n = 0;
    std::apply([L, &n](const T&... e) { ((n += Stack<std::decay_t<T>>::Push(L, e)), ...); }, v);
    return n;
  }
};

// A parameter of type A: its conversion and how the held value is passed.
template <class A>
struct Arg {
  using S = Stack<std::remove_cv_t<std::remove_reference_t<A>>>;
  using Holder = typename S::Holder;
  static int Score(lua_State* L, int i) { return S::Score(L, i); }
  static Holder Get(lua_State* L, int i) { return S::Get(L, i); }
  // References bind to the held value; a by-value parameter moves from a
  // holder of its own type and copies otherwise (never from a Lua-held object).
  static decltype(auto) Pass(Holder& h) {
    if constexpr (std::is_reference_v<A>) {
      return static_cast<A>(S::Pass(h));
    } else if constexpr (std::is_same_v<std::remove_cv_t<A>, Holder>) {
      return static_cast<Holder&&>(S::Pass(h));
    } else {
      return std::remove_cv_t<A>(S::Pass(h));
    }
  }
};

}  // namespace engine::lua
