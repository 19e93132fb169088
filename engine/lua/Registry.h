#pragma once
// Registry: the declarative description of the native classes that Lua sees.
// Each folder lists its classes in one function
//   void Register<Folder>LuaTypes(engine::lua::Registry& r);
// declared in <folder>/Registration.h and called, in folder order, by the
// client's one registration list; the Lua state publishes them
// (LuaState::InstallClasses):
//
//   r.Class<Main>("OmbrelClient.Framework.Main")
//       .Constructor<>()
//       .Method("Start", &Main::Start)                 // obj:Start()
//       .StaticMethod("GetTestPlayer", &Main::GetTestPlayer)
//       .Field("webInfo", &Main::webInfo)              // obj.webInfo, read/write
//       .ReflectedFields({"LoadFromBundle"})           // as the type registry declares it
//       .Property("useBundle", &Main::useBundle)       // getter [, setter]
//       .StaticProperty("Instance", &Main::Instance)
//       .Indexer(&Main::Get, &Main::Set);              // obj[key] and obj.key for keys naming no member
//   r.Enum<ViewLayer>("OmbrelClient.Framework.ViewLayer", {{"BaseLayer", ViewLayer::BaseLayer}});
//
// A class becomes a global table at its dotted path (missing tables created)
// holding its static methods, its instance methods (callable as
// Class.Method(obj, ...)), "New" for the constructors (also Class(...)), its
// constants, and its static fields and properties (read and written through
// the table). Instances are userdata: engine objects hold a Ref, client objects
// the shared_ptr. Members of registered bases are visible on derived classes
// (engine classes without a registered base see engine::Object's members).
// Several registrations under one name are overloads, chosen by argument count
// and then by how well the arguments match the parameter types.
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "engine/base/SharedObject.h"
#include "engine/base/Variant.h"
#include "engine/lua/LuaFunction.h"
#include "engine/lua/LuaStack.h"
#include "engine/lua/LuaTable.h"

namespace engine::lua {

class Registry;
template <class T>
class ClassBuilder;

namespace detail {

struct ClassInfo;

// One callable form of a bound function (a constructor, method or static method).
class Callable {
 public:
  virtual ~Callable() = default;
  // Converts the arguments at first.. and calls; returns the number of results pushed.
  virtual int Invoke(lua_State* L, int first) const = 0;
  // kNoMatch when some argument cannot convert, else the sum of the argument scores.
  virtual int Score(lua_State* L, int first) const = 0;
  int arity = 0;
  // The closure body made for this form (DirectThunk), for a set of which it
  // is the only overload; null: the general one.
  int (*direct)(lua_State*) = nullptr;
};

struct OverloadSet {
  std::string name;
  std::string qualified;  // "Ns.Class.name", for messages
  bool instance = false;  // the receiver is argument 1
  std::vector<std::unique_ptr<Callable>> overloads;
  int closureRef = -2;  // the Lua closure, once installed
};

// The C++ part of a bound call: chooses the overload and runs it; returns the
// result count, or -1 with the error message pushed. No C++ object outlives
// it, so the caller may raise.
int RunSet(lua_State* L, const OverloadSet& set, int first) noexcept;
// Inside a handler catching what a bound call threw: pushes the message that
// the call's Lua error carries; returns -1.
int PushCallError(lua_State* L, const OverloadSet& set, int first) noexcept;
// The overload set in the running closure's first upvalue.
const OverloadSet& UpvalueSet(lua_State* L);
// Raises the message on top as a Lua error (a long jump: no C++ object with a
// destructor may be alive in the caller).
int RaiseError(lua_State* L);

// The closure body of a set whose only overload is a C: the same call as
// RunSet's without the overload choice and the virtual call. Should the set
// gain overloads after its closure was made, it takes the general path.
template <class C>
int DirectThunk(lua_State* L) {
  const OverloadSet& set = UpvalueSet(L);
  const int first = set.instance ? 2 : 1;
  int n;
  if (set.overloads.size() == 1) [[likely]] {
    try {
      n = static_cast<const C&>(*set.overloads.front()).Invoke(L, first);
    } catch (...) {
      n = PushCallError(L, set, first);
    }
  } else {
    n = RunSet(L, set, first);
  }
  return n < 0 ? RaiseError(L) : n;
}

// A field or property (instance or static).
class Accessor {
 public:
  virtual ~Accessor() = default;
  virtual int Get(lua_State* L, void* self) const = 0;  // pushes the value
  virtual void Set(lua_State* L, void* self, int valueIndex) const = 0;
  std::string name;
  std::string qualified;
  bool writable = false;
  bool isStatic = false;
  const ClassInfo* owner = nullptr;
};

struct BaseLink {
  ClassInfo* base;
  void* (*upcast)(void*);  // this class's pointer to the base's
  bool implicit;           // the automatic engine::Object base
};

struct ClassInfo {
  std::string path;  // dotted global path; empty: no class table
  std::string name;  // its last segment
  std::type_index type{typeid(void)};
  const std::type_info* typeInfo = &typeid(void);
  bool engineObject = false;
  std::vector<BaseLink> bases;
  void* (*fromObject)(engine::Object*) = nullptr;        // engine classes: the object as this class, or null
  void* (*fromShared)(engine::SharedObject*) = nullptr;  // polymorphic client classes: likewise
  void* (*toObject)(void*) = nullptr;                    // engine classes: this class's pointer as Object*
  std::vector<std::unique_ptr<OverloadSet>> methods;     // instance and static, in registration order
  std::vector<std::unique_ptr<Accessor>> properties;     // instance and static
  std::unique_ptr<OverloadSet> constructors;
  // The indexer: reads and writes of keys that name no member (obj[key],
  // obj.key); null when the class has none (then such keys are errors).
  std::unique_ptr<OverloadSet> indexGet, indexSet;
  std::vector<std::pair<std::string, Variant>> constants;
  int metatableRef = -2;  // once installed

  const std::string& DisplayName() const;
  OverloadSet& MethodSet(const std::string& name, bool instance);
  void AddProperty(std::unique_ptr<Accessor> accessor);
  bool IsA(const ClassInfo* other) const;
  // The indexer's read or write of this class or of its nearest base that has one; null when none.
  const OverloadSet* FindIndexer(bool write) const;
};

// Adds to cls the fields that the engine's type registry describes for `type`
// (every own and inherited one when names is empty), read and written through
// their descriptors as Variants. Throws InvalidOperationException for a type
// or a field the type registry does not have.
void AddReflectedFields(ClassInfo& cls, const std::type_info& type, std::initializer_list<std::string_view> names);

// The receiver of a method or accessor as `cls`; throws for a value that is
// not such an object and MissingReferenceException for a destroyed one.
void* ToSelf(lua_State* L, int index, const ClassInfo* cls);

template <class... A>
struct TypeList {};

template <class L>
struct Rest;
template <class H, class... T>
struct Rest<TypeList<H, T...>> {
  using First = H;
  using Type = TypeList<T...>;
};

template <class L>
struct RestType {
  using type = typename Rest<L>::Type;
};

template <class F, class = void>
struct Callee;
template <class R, class... A>
struct Callee<R (*)(A...)> {
  using Ret = R;
  using Args = TypeList<A...>;
  static constexpr bool kMember = false;
};
template <class R, class... A>
struct Callee<R (*)(A...) noexcept> : Callee<R (*)(A...)> {};
template <class R, class C, class... A>
struct Callee<R (C::*)(A...)> {
  using Ret = R;
  using Args = TypeList<A...>;
  using Class = C;
  static constexpr bool kMember = true;
};
template <class R, class C, class... A>
struct Callee<R (C::*)(A...) const> : Callee<R (C::*)(A...)> {};
template <class R, class C, class... A>
struct Callee<R (C::*)(A...) noexcept> : Callee<R (C::*)(A...)> {};
template <class R, class C, class... A>
struct Callee<R (C::*)(A...) const noexcept> : Callee<R (C::*)(A...)> {};

template <class M>
struct OperatorCallee;
template <class R, class C, class... A>
struct OperatorCallee<R (C::*)(A...) const> {
  using Ret = R;
  using Args = TypeList<A...>;
  static constexpr bool kMember = false;
};
template <class R, class C, class... A>
struct OperatorCallee<R (C::*)(A...)> : OperatorCallee<R (C::*)(A...) const> {};
template <class R, class C, class... A>
struct OperatorCallee<R (C::*)(A...) const noexcept> : OperatorCallee<R (C::*)(A...) const> {};
template <class R, class C, class... A>
struct OperatorCallee<R (C::*)(A...) noexcept> : OperatorCallee<R (C::*)(A...) const> {};
template <class F>
struct Callee<F, std::void_t<decltype(&F::operator())>> : OperatorCallee<decltype(&F::operator())> {};

template <class R>
int PushResult(lua_State* L, R&& value) {
  return Stack<std::decay_t<R>>::Push(L, std::forward<R>(value));
}

template <class R, class Args>
struct Invoker;
template <class R, class... A>
struct Invoker<R, TypeList<A...>> {
  static constexpr int kArity = static_cast<int>(sizeof...(A));

  template <class Fn>
  static int Run(lua_State* L, int first, Fn&& fn) {
    return RunImpl(L, first, fn, std::index_sequence_for<A...>{});
  }
  static int Score(lua_State* L, int first) { return ScoreImpl(L, first, std::index_sequence_for<A...>{}); }

 private:
  template <class Fn, size_t... I>
  static int RunImpl(lua_State* L, int first, Fn& fn, std::index_sequence<I...>) {
    (void)L;
    (void)first;
    std::tuple<typename Arg<A>::Holder...> held{Arg<A>::Get(L, first + static_cast<int>(I))...};
    (void)held;
    if constexpr (std::is_void_v<R>) {
      fn(Arg<A>::Pass(std::get<I>(held))...);
      return 0;
    } else {
      return PushResult<R>(L, fn(Arg<A>::Pass(std::get<I>(held))...));
    }
  }
  template <size_t... I>
  static int ScoreImpl(lua_State* L, int first, std::index_sequence<I...>) {
    (void)L;
    (void)first;
    int scores[] = {1, Arg<A>::Score(L, first + static_cast<int>(I))...};
    int total = 0;
    for (int s : scores) {
      if (s == kNoMatch) return kNoMatch;
      total += s;
    }
    return total;
  }
};

// The receiver parameter of a free function used as a method: T&, const T& or T*.
template <class T, class S>
decltype(auto) SelfArg(T* self) {
  if constexpr (std::is_pointer_v<S>) return self;
  else return (*self);
}
template <class T, class S>
inline constexpr bool kIsSelfParam =
    std::is_same_v<std::remove_cv_t<std::remove_pointer_t<std::remove_reference_t<S>>>, T> ||
    std::is_base_of_v<std::remove_cv_t<std::remove_pointer_t<std::remove_reference_t<S>>>, T>;

template <class T, class F>
class MethodCallable final : public Callable {
  using C = Callee<F>;

 public:
  MethodCallable(F f, const ClassInfo* cls) : f_(std::move(f)), cls_(cls) {
    arity = Inv::kArity;
    direct = &DirectThunk<MethodCallable>;
  }
  int Invoke(lua_State* L, int first) const override {
    T* self = static_cast<T*>(ToSelf(L, first - 1, cls_));
    if constexpr (C::kMember) {
      auto call = [&](auto&&... a) -> decltype(auto) { return (self->*f_)(std::forward<decltype(a)>(a)...); };
      return Inv::Run(L, first, call);
    } else {
      using S = typename Rest<typename C::Args>::First;
      auto call = [&](auto&&... a) -> decltype(auto) {
        return f_(SelfArg<T, S>(self), std::forward<decltype(a)>(a)...);
      };
      return Inv::Run(L, first, call);
    }
  }
  int Score(lua_State* L, int first) const override { return Inv::Score(L, first); }

 private:
  using ArgList = typename std::conditional_t<C::kMember, std::type_identity<typename C::Args>,
                                              RestType<typename C::Args>>::type;
  using Inv = Invoker<typename C::Ret, ArgList>;
  F f_;
  const ClassInfo* cls_;
};

template <class F>
class StaticCallable final : public Callable {
  using C = Callee<F>;
  using Inv = Invoker<typename C::Ret, typename C::Args>;

 public:
  explicit StaticCallable(F f) : f_(std::move(f)) {
    arity = Inv::kArity;
    direct = &DirectThunk<StaticCallable>;
  }
  int Invoke(lua_State* L, int first) const override { return Inv::Run(L, first, f_); }
  int Score(lua_State* L, int first) const override { return Inv::Score(L, first); }

 private:
  F f_;
};

template <class T, class... A>
class ConstructorCallable final : public Callable {
  using Inv = Invoker<void, TypeList<A...>>;

 public:
  ConstructorCallable() { arity = Inv::kArity; }
  int Invoke(lua_State* L, int first) const override {
    auto make = [L](auto&&... a) {
      if constexpr (std::is_base_of_v<engine::Object, T>) {
        Stack<Ref<T>>::Push(L, engine::New<T>(std::forward<decltype(a)>(a)...));
      } else {
        Stack<std::shared_ptr<T>>::Push(L, std::make_shared<T>(std::forward<decltype(a)>(a)...));
      }
    };
    Inv::Run(L, first, make);
    return 1;
  }
  int Score(lua_State* L, int first) const override { return Inv::Score(L, first); }
};

template <class T, class V, class C>
class FieldAccessor final : public Accessor {
 public:
  explicit FieldAccessor(V C::*member) : member_(member) { writable = !std::is_const_v<V>; }
  int Get(lua_State* L, void* self) const override { return PushResult<V&>(L, static_cast<T*>(self)->*member_); }
  void Set(lua_State* L, void* self, int valueIndex) const override {
    if constexpr (!std::is_const_v<V>) {
      auto h = Arg<V>::Get(L, valueIndex);
      static_cast<T*>(self)->*member_ = static_cast<V>(Arg<V>::Pass(h));
    }
  }

 private:
  V C::*member_;
};

template <class V>
class StaticFieldAccessor final : public Accessor {
 public:
  explicit StaticFieldAccessor(V* variable) : variable_(variable) {
    writable = !std::is_const_v<V>;
    isStatic = true;
  }
  int Get(lua_State* L, void*) const override { return PushResult<V&>(L, *variable_); }
  void Set(lua_State* L, void*, int valueIndex) const override {
    if constexpr (!std::is_const_v<V>) {
      auto h = Arg<V>::Get(L, valueIndex);
      *variable_ = static_cast<V>(Arg<V>::Pass(h));
    }
  }

 private:
  V* variable_;
};

// A class-wide variable reached through its accessor (a function returning a
// reference to it), as the client keeps its per-engine class-wide fields.
template <class V>
class StaticSlotAccessor final : public Accessor {
 public:
  explicit StaticSlotAccessor(V& (*slot)()) : slot_(slot) {
    writable = !std::is_const_v<V>;
    isStatic = true;
  }
  int Get(lua_State* L, void*) const override { return PushResult<V&>(L, slot_()); }
  void Set(lua_State* L, void*, int valueIndex) const override {
    if constexpr (!std::is_const_v<V>) {
      auto h = Arg<V>::Get(L, valueIndex);
      slot_() = static_cast<V>(Arg<V>::Pass(h));
    }
  }

 private:
  V& (*slot_)();
};

// The value type a setter takes: its last parameter.
template <class Args>
struct LastArg;
template <class A>
struct LastArg<TypeList<A>> {
  using Type = A;
};
template <class A, class B>
struct LastArg<TypeList<A, B>> {
  using Type = B;
};

struct NoSetter {};

template <class T, class G, class S>
class PropertyAccessor final : public Accessor {
 public:
  PropertyAccessor(G getter, S setter, bool isStaticProperty) : get_(std::move(getter)), set_(std::move(setter)) {
    writable = !std::is_same_v<S, NoSetter>;
    isStatic = isStaticProperty;
  }
  int Get(lua_State* L, void* self) const override {
    using C = Callee<G>;
    if constexpr (C::kMember) {
      return PushResult<typename C::Ret>(L, (static_cast<T*>(self)->*get_)());
    } else if constexpr (std::is_same_v<typename C::Args, TypeList<>>) {
      (void)self;
      return PushResult<typename C::Ret>(L, get_());
    } else {
      using P = typename Rest<typename C::Args>::First;
      return PushResult<typename C::Ret>(L, get_(SelfArg<T, P>(static_cast<T*>(self))));
    }
  }
  void Set(lua_State* L, void* self, int valueIndex) const override {
    if constexpr (!std::is_same_v<S, NoSetter>) {
      using C = Callee<S>;
      using V = typename LastArg<typename C::Args>::Type;
      auto h = Arg<V>::Get(L, valueIndex);
      if constexpr (C::kMember) {
        (static_cast<T*>(self)->*set_)(Arg<V>::Pass(h));
      } else if constexpr (std::is_same_v<typename C::Args, TypeList<V>>) {
        (void)self;
        set_(Arg<V>::Pass(h));
      } else {
        using P = typename Rest<typename C::Args>::First;
        set_(SelfArg<T, P>(static_cast<T*>(self)), Arg<V>::Pass(h));
      }
    } else {
      (void)L;
      (void)self;
      (void)valueIndex;
    }
  }

 private:
  G get_;
  S set_;
};

}  // namespace detail

class Registry {
 public:
  Registry();
  ~Registry();
  Registry(const Registry&) = delete;
  Registry& operator=(const Registry&) = delete;

  // Declares T under its dotted path (the same T again adds to it).
  template <class T>
  ClassBuilder<T> Class(const std::string& path);

  // An enumeration as a table of numbers at its dotted path.
  template <class E>
  Registry& Enum(const std::string& path, std::initializer_list<std::pair<const char*, E>> values) {
    std::vector<std::pair<std::string, double>> v;
    for (auto& [name, value] : values) v.emplace_back(name, static_cast<double>(static_cast<int64_t>(value)));
    AddEnum(path, std::move(v));
    return *this;
  }

  // The class of exactly this type, or null.
  detail::ClassInfo* Find(const std::type_info& type) const;
  // The class an engine object shows in Lua: its own class when registered,
  // else its most derived registered base, else engine::Object's.
  detail::ClassInfo* ClassOf(const engine::Object& object);
  detail::ClassInfo& ObjectClass() { return *objectClass_; }

  // Engine class T: its casts from and to engine::Object, and the implicit
  // engine::Object base while it has no registered base.
  template <class T>
  void FillEngineCasts(detail::ClassInfo& info) {
    info.fromObject = [](engine::Object* o) -> void* { return dynamic_cast<T*>(o); };
    info.toObject = [](void* p) -> void* { return static_cast<engine::Object*>(static_cast<T*>(p)); };
    if (&info != objectClass_ && info.bases.empty()) info.bases.push_back({objectClass_, info.toObject, true});
  }
  detail::ClassInfo& SharedClass() { return *sharedClass_; }

  // Publishes every class and enumeration into the state (again after new
  // registrations: existing metatables are refreshed in place).
  void Install(lua_State* L);
  // Pushes the metatable of a class's instances (made when not installed yet).
  void PushMetatable(lua_State* L, detail::ClassInfo& cls);

 private:
  template <class T>
  friend class ClassBuilder;
  struct EnumInfo {
    std::string path;
    std::vector<std::pair<std::string, double>> values;
  };

  detail::ClassInfo& Declare(const std::type_info& type, bool engineObject);
  void SetPath(detail::ClassInfo& cls, const std::string& path);
  void AddEnum(const std::string& path, std::vector<std::pair<std::string, double>> values);
  void FillMetatable(lua_State* L, detail::ClassInfo& cls);
  void FillClassTable(lua_State* L, detail::ClassInfo& cls);
  int Closure(lua_State* L, detail::OverloadSet& set);

  std::vector<std::unique_ptr<detail::ClassInfo>> classes_;
  std::unordered_map<std::type_index, detail::ClassInfo*> byType_;
  std::unordered_map<std::type_index, detail::ClassInfo*> dynamicClass_;  // engine objects' dynamic types
  std::vector<EnumInfo> enums_;
  detail::ClassInfo* objectClass_;
  detail::ClassInfo* sharedClass_;
};

template <class T>
class ClassBuilder {
 public:
  ClassBuilder(Registry& registry, detail::ClassInfo& info) : registry_(registry), info_(info) {}

  // B is a base class of T whose registered members T shows.
  template <class B>
  ClassBuilder& Base() {
    static_assert(std::is_base_of_v<B, T>, "Base<B>: B must be a base class of T");
    constexpr bool engineBase = std::is_base_of_v<engine::Object, B>;
    detail::ClassInfo& base = registry_.Declare(typeid(B), engineBase);
    std::erase_if(info_.bases, [](const detail::BaseLink& l) { return l.implicit; });
    if constexpr (engineBase) registry_.template FillEngineCasts<B>(base);
    info_.bases.push_back({&base, [](void* p) -> void* { return static_cast<B*>(static_cast<T*>(p)); }, false});
    return *this;
  }

  template <class... A>
  ClassBuilder& Constructor() {
    static_assert(std::is_constructible_v<T, A...>, "Constructor<A...>: T is not constructible from A...");
    if (!info_.constructors) {
      info_.constructors = std::make_unique<detail::OverloadSet>();
      info_.constructors->name = "New";
      info_.constructors->qualified = info_.DisplayName() + ".New";
    }
    info_.constructors->overloads.push_back(std::make_unique<detail::ConstructorCallable<T, A...>>());
    return *this;
  }

  // An instance method: a member function of T (or of a base), or a callable
  // whose first parameter is T&, const T& or T*.
  template <class F>
  ClassBuilder& Method(const std::string& name, F f) {
    using C = detail::Callee<F>;
    if constexpr (C::kMember) {
      static_assert(std::is_base_of_v<typename C::Class, T>, "Method: member function of another class");
    } else {
      static_assert(detail::kIsSelfParam<T, typename detail::Rest<typename C::Args>::First>,
                    "Method: a free function's first parameter must be T&, const T& or T*");
    }
    info_.MethodSet(name, true).overloads.push_back(std::make_unique<detail::MethodCallable<T, F>>(std::move(f), &info_));
    return *this;
  }

  template <class F>
  ClassBuilder& StaticMethod(const std::string& name, F f) {
    static_assert(!detail::Callee<F>::kMember, "StaticMethod: use a static or free function");
    info_.MethodSet(name, false).overloads.push_back(std::make_unique<detail::StaticCallable<F>>(std::move(f)));
    return *this;
  }

  // A data member, read and written (read only when const).
  template <class V, class C>
  ClassBuilder& Field(const std::string& name, V C::*member) {
    static_assert(std::is_base_of_v<C, T>, "Field: member of another class");
    Add(name, std::make_unique<detail::FieldAccessor<T, V, C>>(member));
    return *this;
  }

  // Fields declared once, with the engine's type registry
  // (engine::TypeRegistry::Class<T>().Field(...), registered first): each
  // named one, or all of T's when no name is given, read and written through
  // the registry's descriptor (writes convert as data files do). A field
  // whose type registers again follows the new description.
  ClassBuilder& ReflectedFields(std::initializer_list<std::string_view> names = {}) {
    detail::AddReflectedFields(info_, typeid(T), names);
    return *this;
  }

  // A getter (member function of T, or callable taking T) and an optional setter.
  template <class G>
  ClassBuilder& Property(const std::string& name, G getter) {
    Add(name, std::make_unique<detail::PropertyAccessor<T, G, detail::NoSetter>>(std::move(getter), detail::NoSetter{},
                                                                                false));
    return *this;
  }
  template <class G, class S>
  ClassBuilder& Property(const std::string& name, G getter, S setter) {
    Add(name, std::make_unique<detail::PropertyAccessor<T, G, S>>(std::move(getter), std::move(setter), false));
    return *this;
  }

  // The indexer: keys that name no member of the class (obj[key], obj.key)
  // are read through getter(key) and written through setter(key, value)
  // (member functions of T, or callables taking T first). Without a setter
  // such writes are errors.
  template <class G>
  ClassBuilder& Indexer(G getter) {
    SetIndexer(info_.indexGet, "get_Item", std::move(getter));
    return *this;
  }
  template <class G, class S>
  ClassBuilder& Indexer(G getter, S setter) {
    SetIndexer(info_.indexGet, "get_Item", std::move(getter));
    SetIndexer(info_.indexSet, "set_Item", std::move(setter));
    return *this;
  }

  // A static variable, read and written through the class table (read only when const).
  template <class V>
  ClassBuilder& StaticField(const std::string& name, V* variable) {
    Add(name, std::make_unique<detail::StaticFieldAccessor<V>>(variable));
    return *this;
  }
  // A static variable behind its accessor (`static V& name()`), read and
  // written through the class table like a variable (read only when const).
  template <class V>
  ClassBuilder& StaticField(const std::string& name, V& (*slot)()) {
    Add(name, std::make_unique<detail::StaticSlotAccessor<V>>(slot));
    return *this;
  }
  template <class G>
  ClassBuilder& StaticProperty(const std::string& name, G getter) {
    Add(name, std::make_unique<detail::PropertyAccessor<T, G, detail::NoSetter>>(std::move(getter), detail::NoSetter{},
                                                                                true));
    return *this;
  }
  template <class G, class S>
  ClassBuilder& StaticProperty(const std::string& name, G getter, S setter) {
    Add(name, std::make_unique<detail::PropertyAccessor<T, G, S>>(std::move(getter), std::move(setter), true));
    return *this;
  }

  // A plain value stored in the class table (numbers, texts, flags).
  ClassBuilder& Constant(const std::string& name, Variant value) {
    info_.constants.emplace_back(name, std::move(value));
    return *this;
  }

  detail::ClassInfo& info() { return info_; }

 private:
  template <class F>
  void SetIndexer(std::unique_ptr<detail::OverloadSet>& slot, const char* name, F f) {
    slot = std::make_unique<detail::OverloadSet>();
    slot->name = name;
    slot->qualified = info_.DisplayName() + "." + name;
    slot->instance = true;
    slot->overloads.push_back(std::make_unique<detail::MethodCallable<T, F>>(std::move(f), &info_));
  }
  void Add(const std::string& name, std::unique_ptr<detail::Accessor> a) {
    a->name = name;
    a->qualified = info_.DisplayName() + "." + name;
    a->owner = &info_;
    info_.AddProperty(std::move(a));
  }

  Registry& registry_;
  detail::ClassInfo& info_;
};

template <class T>
ClassBuilder<T> Registry::Class(const std::string& path) {
  constexpr bool engineObject = std::is_base_of_v<engine::Object, T>;
  detail::ClassInfo& info = Declare(typeid(T), engineObject);
  SetPath(info, path);
  if constexpr (engineObject) {
    FillEngineCasts<T>(info);
  } else if constexpr (std::is_base_of_v<engine::SharedObject, T> && std::is_polymorphic_v<T>) {
    info.fromShared = [](engine::SharedObject* o) -> void* { return dynamic_cast<T*>(o); };
  }
  return ClassBuilder<T>(*this, info);
}

}  // namespace engine::lua
