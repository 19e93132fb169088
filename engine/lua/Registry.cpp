/*
 * Describes C++ classes to Lua and runs the calls scripts make on them. ClassInfo records collect
 * methods, accessors, bases and constants; Install turns them into a metatable per class for
 * instances and a global table for each class with a path. The C functions in those tables reach
 * their OverloadSet, Accessor or ClassInfo through raw pointers in upvalues, so the records must
 * stay alive and in place while Lua can call them. Exceptions are caught in noexcept helpers that
 * push a message and return -1; the outer function calls lua_error once the C++ frames are gone.
 */
#include "engine/lua/Registry.h"

#include <algorithm>
#include <cstdio>

#include "engine/base/TypeName.h"
#include "engine/base/TypeRegistry.h"
#include "engine/lua/LuaPath.h"
#include "engine/lua/StateCore.h"

namespace engine::lua {

namespace detail {

// MethodSet and AddReflectedFields copy this into the member's qualified name when it is added, so
// a path set later does not reach the error messages of earlier members.
const std::string& ClassInfo::DisplayName() const { return path.empty() ? name : path; }

// Finds or creates the set that all overloads of one name share. A name stays either instance or
// static, because MethodThunk uses that flag to decide where the arguments start.
OverloadSet& ClassInfo::MethodSet(const std::string& memberName, bool isInstance) {
  for (auto& m : methods) {
    if (m->name != memberName) continue;
    if (m->instance != isInstance)
      throw engine::InvalidOperationException(DisplayName() + "." + memberName +
                                              ": registered both as an instance and as a static method");
    return *m;
  }
  for (auto& p : properties)
    if (p->name == memberName)
      throw engine::InvalidOperationException(DisplayName() + "." + memberName +
                                              ": already registered as a field or property");
  auto set = std::make_unique<OverloadSet>();
  set->name = memberName;
  set->qualified = DisplayName() + "." + memberName;
  set->instance = isInstance;
  methods.push_back(std::move(set));
  // The reference stays valid when the list grows, since the list holds pointers and the set
  // itself does not move.
  return *methods.back();
}

// Takes ownership of the accessor. Both checks look only at this class's own members, so a name
// used by a base class is accepted.
void ClassInfo::AddProperty(std::unique_ptr<Accessor> accessor) {
  for (auto& m : methods)
    if (m->name == accessor->name)
      throw engine::InvalidOperationException(accessor->qualified + ": already registered as a method");
  for (auto& p : properties)
    if (p->name == accessor->name)
      throw engine::InvalidOperationException(accessor->qualified + ": registered twice");
  properties.push_back(std::move(accessor));
}

namespace {

// A field described by the engine's type registry. It keeps the type entry
// (whose address never changes) and the field's name, and finds the
// descriptor at each access, so that registering the type again is safe.
class ReflectedField final : public Accessor {
 public:
  // toObject is null for records; Target uses that to tell the two kinds apart.
  ReflectedField(const engine::TypeInfo* type, void* (*toObject)(void*)) : type_(type), toObject_(toObject) {}
  int Get(lua_State* L, void* self) const override {
    const FieldDescriptor& f = Descriptor();
    PushVariant(L, f.get(Target(f, self)));
    return 1;
  }
  void Set(lua_State* L, void* self, int valueIndex) const override {
    const FieldDescriptor& f = Descriptor();
    if (!f.set) throw engine::InvalidOperationException("read-only");
    f.set(Target(f, self), ToVariant(L, valueIndex));
  }

 private:
  using FieldDescriptor = engine::FieldDescriptor;
  // The lookup uses the accessor's name, which AddReflectedFields fills in after construction, so
  // it must be set before the first access.
  const FieldDescriptor& Descriptor() const {
    const FieldDescriptor* f = type_->FindField(name);
    if (!f) throw engine::InvalidOperationException("no longer a field of " + type_->fullName);
    return *f;
  }
  // Engine objects: the object as the class declaring the field. Records:
  // the record itself (only their own fields are taken).
  void* Target(const FieldDescriptor& f, void* self) const {
    // toObject_ turns the class pointer into an engine::Object pointer first, because a cast
    // straight from void* could not correct for a base at another offset.
    return toObject_ ? type_->FieldTarget(&f, *static_cast<engine::Object*>(toObject_(self))) : self;
  }
  const engine::TypeInfo* type_;
  void* (*toObject_)(void*);
};

}  // namespace

// Publishes the named fields of a registered type, or all its fields when the list is empty. An
// unknown name throws, and fields added before it in the list stay added.
void AddReflectedFields(ClassInfo& cls, const std::type_info& type, std::initializer_list<std::string_view> names) {
  const engine::TypeInfo* info = engine::TypeRegistry::Find(type);
  if (!info)
    throw engine::InvalidOperationException(cls.DisplayName() + ": " + engine::FullTypeName(type) +
                                            " is not registered with the type registry");
  std::vector<std::string> wanted(names.begin(), names.end());
  if (wanted.empty())
    for (const engine::FieldDescriptor* f : info->AllFields()) wanted.push_back(f->name);
  for (const std::string& n : wanted) {
    const engine::FieldDescriptor* f = info->FindField(n);
    // FindField may also return an inherited field. Comparing addresses with the type's own list
    // tells the two apart.
    bool own = f && std::any_of(info->fields.begin(), info->fields.end(), [f](auto& o) { return &o == f; });
    // Records are limited to their own fields because Target hands on their pointer unchanged,
    // with no step to a base.
    if (!f || (!cls.engineObject && !own))
      throw engine::InvalidOperationException(cls.DisplayName() + "." + n + ": not a registered field of " +
                                              info->fullName);
    auto a = std::make_unique<ReflectedField>(info, cls.engineObject ? cls.toObject : nullptr);
    a->name = n;
    a->qualified = cls.DisplayName() + "." + n;
    a->owner = &cls;
    // Recorded once, for the early check in SetProperty. ReflectedField::Set tests the setter
    // again because it looks the descriptor up at each access.
    a->writable = static_cast<bool>(f->set);
    cls.AddProperty(std::move(a));
  }
}

// A class counts as its own kind; otherwise the search goes up through all base links.
bool ClassInfo::IsA(const ClassInfo* other) const {
  if (this == other) return true;
  return std::any_of(bases.begin(), bases.end(), [other](const BaseLink& l) { return l.base->IsA(other); });
}

// Looks at the class itself first, then at its bases depth first in link order. Null means that
// neither offers an indexer for this direction.
const OverloadSet* ClassInfo::FindIndexer(bool write) const {
  if (const auto& own = write ? indexSet : indexGet) return own.get();
  // A class with a read-only indexer does not take its base's write.
  if (indexGet || indexSet) return nullptr;
  for (const auto& link : bases)
    if (const OverloadSet* s = link.base->FindIndexer(write)) return s;
  return nullptr;
}

namespace {

// Converts a pointer one base link at a time, so each link can apply its own offset. From C
// through B to A, it runs C's link and then B's. The first path that reaches the target wins; null
// means there is none.
void* Upcast(const ClassInfo* from, void* ptr, const ClassInfo* to) {
  if (from == to) return ptr;
  for (auto& link : from->bases)
    if (void* p = Upcast(link.base, link.upcast(ptr), to)) return p;
  return nullptr;
}

std::string KeyText(lua_State* L, int index) {
  if (lua_type(L, index) == LUA_TSTRING) return std::string(ToStringView(L, index));
  if (lua_type(L, index) == LUA_TNUMBER) {
    char buf[64];
    // Formats the number in a local buffer, because lua_tolstring would turn the stack slot itself
    // into a string. A key of 3 gives "3".
    std::snprintf(buf, sizeof buf, "%.14g", lua_tonumber(L, index));
    return buf;
  }
  return "(" + TypeNameAt(L, index) + ")";
}

// Picks the overload for the arguments from slot first up to the stack top. A lone overload is
// returned unchecked, so that its own conversion reports a wrong count or type.
const Callable* Choose(lua_State* L, const OverloadSet& set, int first) {
  auto& all = set.overloads;
  if (all.size() == 1) return all.front().get();
  // With first at 2 and the top at 3 this gives 2 arguments. A method called without even a self
  // has top 0, which would give -1, hence the clamp to 0.
  int nargs = std::max(0, lua_gettop(L) - first + 1);
  const Callable* only = nullptr;
  const Callable* best = nullptr;
  int count = 0;
  int bestScore = kNoMatch;
  for (auto& c : all) {
    if (c->arity != nargs) continue;
    ++count;
    only = c.get();
    int score = c->Score(L, first);
    // The strict comparison keeps the earliest registered overload on a tie, and a score of
    // kNoMatch can never become the best.
    if (score > bestScore) {
      best = c.get();
      bestScore = score;
    }
  }
  if (best) return best;
  if (count == 1) return only;  // its conversion names the argument that fails
  if (count == 0)
    throw engine::ArgumentException("no overload takes " + std::to_string(nargs) + " argument(s)");
  std::string types;
  for (int i = first; i <= lua_gettop(L); ++i) types += (i > first ? ", " : "") + TypeNameAt(L, i);
  throw engine::ArgumentException("no overload matches the arguments (" + types + ")");
}

}  // namespace

// Returns the number of results, or -1 with the error message on top of the stack. It never raises
// the Lua error itself, so that the exception and all locals are gone before the caller does.
int RunSet(lua_State* L, const OverloadSet& set, int first) noexcept {
  try {
    return Choose(L, set, first)->Invoke(L, first);
  } catch (...) {
    return PushCallError(L, set, first);
  }
}

// Must be called from inside a catch block: the bare throw below rethrows the current exception to
// sort it by type, and would end the program if there were none.
int PushCallError(lua_State* L, const OverloadSet& set, int first) noexcept {
  try {
    throw;
  } catch (const ArgumentError& e) {
    // Index 0 is what ToSelf uses for a wrong object. Other indexes are stack slots: with first at
    // 2, slot 3 is reported as argument 2.
    std::string where = e.index() == 0 ? "bad self" : "argument " + std::to_string(e.index() - first + 1);
    PushErrorMessage(L, set.qualified + ": " + where + ": " + e.what());
  } catch (const LuaError& e) {
    // An error that came from Lua keeps its message without a new prefix, and its traceback is
    // stored separately because only the text is pushed.
    if (!e.traceback().empty()) RememberNestedError(L, e.message(), e.traceback());
    lua_pushlstring(L, e.message().data(), e.message().size());
  } catch (const std::exception& e) {
    PushErrorMessage(L, set.qualified + ": " + e.what());
  } catch (...) {
    PushErrorMessage(L, set.qualified + ": unknown native exception");
  }
  return -1;
}

const OverloadSet& UpvalueSet(lua_State* L) {
  return *static_cast<const OverloadSet*>(lua_touserdata(L, lua_upvalueindex(1)));
}

// Does not return. The jump may skip destructors, so callers should hold no C++ object that needs
// one.
int RaiseError(lua_State* L) { return lua_error(L); }

namespace {

int MethodThunk(lua_State* L) {
  auto* set = static_cast<const OverloadSet*>(lua_touserdata(L, lua_upvalueindex(1)));
  // Instance methods have the object in slot 1, so their arguments start at 2; static ones start
  // at 1. In obj:f(5), the 5 is in slot 2.
  int n = RunSet(L, *set, set->instance ? 2 : 1);
  if (n < 0) return lua_error(L);
  return n;
}

// __call of a class table: Class(...) constructs.
int ConstructThunk(lua_State* L) {
  auto* set = static_cast<const OverloadSet*>(lua_touserdata(L, lua_upvalueindex(1)));
  // Lua passes the called class table as slot 1. Without it, Class(4, 5) has 4 and 5 in slots 1
  // and 2, just as Class.New(4, 5) does.
  lua_remove(L, 1);
  int n = RunSet(L, *set, 1);
  if (n < 0) return lua_error(L);
  return n;
}

// Runs the C++ part of a property access: its result count, or -1 with the
// error message pushed (nothing of C++ outlives it, so the caller may raise).
template <class F>
int GuardAccess(lua_State* L, const Accessor& a, F&& body) noexcept {
  try {
    return body();
  } catch (const LuaError& e) {
    if (!e.traceback().empty()) RememberNestedError(L, e.message(), e.traceback());
    lua_pushlstring(L, e.message().data(), e.message().size());
  } catch (const std::exception& e) {
    PushErrorMessage(L, a.qualified + ": " + e.what());
  } catch (...) {
    PushErrorMessage(L, a.qualified + ": unknown native exception");
  }
  return -1;
}

int GetProperty(lua_State* L, const Accessor& a) noexcept {
  return GuardAccess(L, a, [&] {
    // The object is converted to the class that declared the accessor, which may be a base of the
    // object's own class.
    void* self = a.isStatic ? nullptr : ToSelf(L, 1, a.owner);
    return a.Get(L, self);
  });
}

int SetProperty(lua_State* L, const Accessor& a, int valueIndex) noexcept {
  return GuardAccess(L, a, [&] {
    // Checked before the object is converted, so a read-only property reports that even when self
    // is wrong.
    if (!a.writable) throw engine::InvalidOperationException("read-only");
    void* self = a.isStatic ? nullptr : ToSelf(L, 1, a.owner);
    a.Set(L, self, valueIndex);
    return 0;
  });
}

int NoMember(lua_State* L, const ClassInfo& cls, int keyIndex) noexcept {
  try {
    PushErrorMessage(L, cls.DisplayName() + ": no member named '" + KeyText(L, keyIndex) + "'");
  } catch (...) {
    // Building the full message can itself throw, for instance when memory runs out, so this text
    // needs no C++ allocation.
    lua_pushliteral(L, "no such member");
  }
  return -1;
}

// __index of instances: (object, key); upvalues: methods, accessors, class.
int InstanceIndex(lua_State* L) {
  lua_pushvalue(L, 2);
  lua_rawget(L, lua_upvalueindex(1));
  // Methods are tried before accessors, and a hit returns the stored closure directly.
  if (!lua_isnil(L, -1)) return 1;
  lua_pop(L, 1);
  lua_pushvalue(L, 2);
  lua_rawget(L, lua_upvalueindex(2));
  auto* a = static_cast<const Accessor*>(lua_touserdata(L, -1));
  // The stack must be back to object and key before the indexer runs, because Choose counts
  // arguments from the top: 2 - 2 + 1 gives one. The Accessor belongs to C++, so the pointer
  // survives the pop.
  lua_pop(L, 1);
  int n;
  if (a) {
    n = GetProperty(L, *a);
  } else {
    const auto& cls = *static_cast<const ClassInfo*>(lua_touserdata(L, lua_upvalueindex(3)));
    const OverloadSet* indexer = cls.FindIndexer(false);
    n = indexer ? RunSet(L, *indexer, 2) : NoMember(L, cls, 2);
  }
  if (n < 0) return lua_error(L);
  return n;
}

// __index of the method table of a class with methods only: (table, key);
// upvalue: class. Every key reaching it names no member.
int MethodTableMiss(lua_State* L) {
  if (NoMember(L, *static_cast<const ClassInfo*>(lua_touserdata(L, lua_upvalueindex(1))), 2) < 0) return lua_error(L);
  return 0;
}

// __newindex of instances: (object, key, value); upvalues: accessors, class.
int InstanceNewIndex(lua_State* L) {
  // The method table is not consulted for writes, so assigning to a method's name goes to the
  // indexer or ends in the no-member error.
  lua_pushvalue(L, 2);
  lua_rawget(L, lua_upvalueindex(1));
  auto* a = static_cast<const Accessor*>(lua_touserdata(L, -1));
  lua_pop(L, 1);
  int n;
  if (a) {
    n = SetProperty(L, *a, 3);
  } else {
    const auto& cls = *static_cast<const ClassInfo*>(lua_touserdata(L, lua_upvalueindex(2)));
    const OverloadSet* indexer = cls.FindIndexer(true);
    // The indexer gets the key and the value, slots 2 and 3. Any results it returns are dropped,
    // as an assignment has none.
    n = indexer ? RunSet(L, *indexer, 2) : NoMember(L, cls, 2);
  }
  if (n < 0) return lua_error(L);
  return 0;
}

// __index of class tables: static fields and properties; anything else is nil.
int StaticIndex(lua_State* L) {
  // Lua calls this only for keys absent from the class table itself, so methods, New and constants
  // are found without it.
  lua_pushvalue(L, 2);
  lua_rawget(L, lua_upvalueindex(1));
  auto* a = static_cast<const Accessor*>(lua_touserdata(L, -1));
  lua_pop(L, 1);
  if (!a) {
    lua_pushnil(L);
    return 1;
  }
  int n = GetProperty(L, *a);
  if (n < 0) return lua_error(L);
  return n;
}

// __newindex of class tables: static setters; other keys are stored raw.
int StaticNewIndex(lua_State* L) {
  lua_pushvalue(L, 2);
  lua_rawget(L, lua_upvalueindex(1));
  auto* a = static_cast<const Accessor*>(lua_touserdata(L, -1));
  lua_pop(L, 1);
  if (!a) {
    lua_settop(L, 3);
    // A raw write avoids calling this same metamethod again. Once stored, the key is present in
    // the table, and later writes to it no longer come here.
    lua_rawset(L, 1);
    return 0;
  }
  if (SetProperty(L, *a, 3) < 0) return lua_error(L);
  return 0;
}

int BoxGc(lua_State* L) {
  if (Box* b = ToBox(L, 1)) {
    // Lua owns and frees the memory, so the destructor is run in place instead of through delete.
    b->~Box();
    b->magic = 0;
  }
  return 0;
}

// Kept apart from BoxToString so that the strings are destroyed before lua_error is called. A
// destroyed engine object prints as "null"; other boxes print their type name and address.
int ToStringBody(lua_State* L) noexcept {
  try {
    Box* b = ToBox(L, 1);
    std::string text;
    if (!b) {
      text = "?";
    } else if (b->IsEngine()) {
      text = b->object.alive() ? b->object->ToString() : "null";
    } else {
      char buf[32];
      std::snprintf(buf, sizeof buf, "%p", b->identity);
      text = TypeNameAt(L, 1) + ": " + buf;
    }
    lua_pushlstring(L, text.data(), text.size());
    return 1;
  } catch (const std::exception& e) {
    PushErrorMessage(L, std::string("tostring: ") + e.what());
  } catch (...) {
    PushErrorMessage(L, "tostring: unknown native exception");
  }
  return -1;
}

int BoxToString(lua_State* L) {
  int n = ToStringBody(L);
  if (n < 0) return lua_error(L);
  return n;
}

// Pushes the table at a dotted global path, making missing tables (raw access).
void PushPathTable(lua_State* L, const std::string& path) {
  // The walk starts at the globals table. For "A.B" it replaces globals by A and then A by B, so
  // exactly one table is left on the stack.
  lua_pushvalue(L, LUA_GLOBALSINDEX);
  LuaPath walk(path);
  for (std::string_view segment; walk.Next(segment);) {
    lua_pushlstring(L, segment.data(), segment.size());
    lua_rawget(L, -2);
    if (lua_isnil(L, -1)) {
      lua_pop(L, 1);
      lua_newtable(L);
      lua_pushlstring(L, segment.data(), segment.size());
      lua_pushvalue(L, -2);
      // The stack holds parent, new table, key and a copy of the new table, so the parent is at
      // -4. The original stays on top as the next step's parent.
      lua_rawset(L, -4);
    } else if (!lua_istable(L, -1)) {
      // Removes the parent and the offending value, so the stack is balanced when the exception
      // leaves.
      lua_pop(L, 2);
      throw engine::InvalidOperationException("cannot publish '" + path + "': '" + std::string(walk.Head()) +
                                              "' holds a value that is not a table");
    }
    lua_remove(L, -2);
  }
}

// Stores the value on top of the stack under the key and pops it. The table index must be
// absolute, because the pushed key shifts relative ones.
void SetRaw(lua_State* L, int table, const char* key) {
  lua_pushstring(L, key);
  lua_insert(L, -2);
  lua_rawset(L, table);
}

}  // namespace

// Returns the box's pointer as the given class, or throws. The type is checked before liveness, so
// a wrong type is reported as such even if the object has been destroyed.
void* ToSelf(lua_State* L, int index, const ClassInfo* cls) {
  Box* b = ToBox(L, index);
  void* p = nullptr;
  if (b) p = b->cls == cls ? b->ptr : Upcast(b->cls, b->ptr, cls);
  if (!p) throw ArgumentError(0, cls->DisplayName() + " expected, got " + TypeNameAt(L, index));
  if (b->IsEngine() && !b->object.alive())
    throw engine::MissingReferenceException("the " + b->cls->DisplayName() + " object has been destroyed");
  return p;
}

// Two destroyed engine objects compare equal, much like two nulls, while a destroyed and a live
// one do not. Live objects and records compare by identity, and an engine object never equals a
// record.
int BoxEquals(lua_State* L) {
  Box* a = ToBox(L, 1);
  Box* b = ToBox(L, 2);
  bool equal = false;
  if (a && b && a->IsEngine() == b->IsEngine()) {
    if (a->IsEngine()) {
      bool deadA = !a->object.alive(), deadB = !b->object.alive();
      equal = (deadA && deadB) || (!deadA && !deadB && a->identity == b->identity);
    } else {
      equal = a->identity == b->identity;
    }
  }
  lua_pushboolean(L, equal);
  return 1;
}

// True for nil, a missing argument and a destroyed engine object. A record is never null, and
// neither is a plain value such as false or 0.
int IsNullFunction(lua_State* L) {
  int t = lua_type(L, 1);
  bool isNull = t == LUA_TNIL || t == LUA_TNONE;
  if (Box* b = ToBox(L, 1)) isNull = b->IsEngine() && !b->object.alive();
  lua_pushboolean(L, isNull);
  return 1;
}

}  // namespace detail

using detail::ClassInfo;

Registry::Registry() {
  objectClass_ = &Declare(typeid(engine::Object), true);
  objectClass_->name = "Object";
  FillEngineCasts<engine::Object>(*objectClass_);
  // The type void serves as a key here because no C++ object can have it.
  sharedClass_ = &Declare(typeid(void), false);
  sharedClass_->name = "object";
}

Registry::~Registry() = default;

// Returns the existing entry when the type is already known; the engineObject argument then has no
// effect.
ClassInfo& Registry::Declare(const std::type_info& type, bool engineObject) {
  auto it = byType_.find(type);
  if (it != byType_.end()) return *it->second;
  auto cls = std::make_unique<ClassInfo>();
  cls->type = type;
  cls->typeInfo = &type;
  cls->engineObject = engineObject;
  cls->name = ShortTypeName(type);
  ClassInfo* raw = cls.get();
  byType_.emplace(type, raw);
  classes_.push_back(std::move(cls));
  // A new class may be a closer match for a type already resolved by ClassOf, so the cached
  // answers are dropped.
  dynamicClass_.clear();
  return *raw;
}

// A class gets its path once. An empty or identical path changes nothing, and a different one
// throws. The name ends up as the last segment: "Game.UI.Button" gives "Button".
void Registry::SetPath(ClassInfo& cls, const std::string& path) {
  if (path.empty() || cls.path == path) return;
  if (!cls.path.empty())
    throw engine::InvalidOperationException("class " + cls.path + " registered again as " + path);
  cls.path = path;
  LuaPath walk(path);
  for (std::string_view segment; walk.Next(segment);) cls.name = segment;
}

void Registry::AddEnum(const std::string& path, std::vector<std::pair<std::string, double>> values) {
  enums_.push_back({path, std::move(values)});
}

ClassInfo* Registry::Find(const std::type_info& type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

namespace {
// Length of the longest chain of bases: 0 for a class without bases, 2 for one whose base has a
// base of its own.
int Depth(const ClassInfo* cls) {
  int d = 0;
  for (auto& l : cls->bases) d = std::max(d, 1 + Depth(l.base));
  return d;
}
}  // namespace

// Finds the class to present an object as, by its dynamic type. A type that was not registered
// falls back to the deepest registered class the object can be converted to, and the answer is
// cached.
ClassInfo* Registry::ClassOf(const engine::Object& object) {
  std::type_index key(typeid(object));
  auto it = dynamicClass_.find(key);
  if (it != dynamicClass_.end()) return it->second;
  ClassInfo* best = nullptr;
  auto exact = byType_.find(key);
  if (exact != byType_.end() && exact->second->engineObject) {
    best = exact->second;
  } else {
    int bestDepth = -1;
    auto* o = const_cast<engine::Object*>(&object);
    for (auto& c : classes_) {
      if (!c->engineObject || !c->fromObject || !c->fromObject(o)) continue;
      int d = Depth(c.get());
      // The greatest depth is the most derived match; at equal depth the class declared first
      // stays.
      if (d > bestDepth) {
        best = c.get();
        bestDepth = d;
      }
    }
  }
  if (!best) best = objectClass_;
  dynamicClass_.emplace(key, best);
  return best;
}

// Pushes the Lua function for a set and returns its stack index. The function is made once and
// kept in the registry, so a method inherited by several classes is the same Lua value in all
// their tables.
int Registry::Closure(lua_State* L, detail::OverloadSet& set) {
  // The body is chosen on the first call only. Overloads must be complete by then, since a set
  // that had one direct overload would go on running just that one.
  if (set.closureRef == LUA_NOREF) {
    // One overload: its own body, without the choice and the virtual call.
    lua_CFunction body = set.overloads.size() == 1 && set.overloads.front()->direct ? set.overloads.front()->direct
                                                                                    : &detail::MethodThunk;
    lua_pushlightuserdata(L, &set);
    lua_pushcclosure(L, body, 1);
    set.closureRef = luaL_ref(L, LUA_REGISTRYINDEX);
  }
  lua_rawgeti(L, LUA_REGISTRYINDEX, set.closureRef);
  return lua_gettop(L);
}

void Registry::PushMetatable(lua_State* L, ClassInfo& cls) {
  // Covers a class whose metatable was not made by Install, by filling it at first use.
  if (cls.metatableRef == LUA_NOREF) FillMetatable(L, cls);
  lua_rawgeti(L, LUA_REGISTRYINDEX, cls.metatableRef);
}

namespace {
// Instance methods and accessors of cls and its bases (bases first, so the
// derived class's own members win).
void CollectInstanceMembers(lua_State* L, Registry& r, ClassInfo& cls, int methods, int accessors,
                            int (Registry::*closure)(lua_State*, detail::OverloadSet&)) {
  for (auto& link : cls.bases) CollectInstanceMembers(L, r, *link.base, methods, accessors, closure);
  for (auto& m : cls.methods) {
    if (!m->instance) continue;
    lua_pushlstring(L, m->name.data(), m->name.size());
    (r.*closure)(L, *m);
    lua_rawset(L, methods);
  }
  for (auto& a : cls.properties) {
    if (a->isStatic) continue;
    lua_pushlstring(L, a->name.data(), a->name.size());
    lua_pushlightuserdata(L, a.get());
    lua_rawset(L, accessors);
  }
}

// Every method (static and instance) and the static accessors, bases first.
void CollectClassMembers(lua_State* L, Registry& r, ClassInfo& cls, int table, int accessors,
                         int (Registry::*closure)(lua_State*, detail::OverloadSet&)) {
  for (auto& link : cls.bases) CollectClassMembers(L, r, *link.base, table, accessors, closure);
  // Instance methods are included too, so a script can write Class.Method(obj, x); the object is
  // then in slot 1, as in obj:Method(x).
  for (auto& m : cls.methods) {
    lua_pushlstring(L, m->name.data(), m->name.size());
    (r.*closure)(L, *m);
    lua_rawset(L, table);
  }
  for (auto& a : cls.properties) {
    if (!a->isStatic) continue;
    lua_pushlstring(L, a->name.data(), a->name.size());
    lua_pushlightuserdata(L, a.get());
    lua_rawset(L, accessors);
  }
}
}  // namespace

void Registry::FillMetatable(lua_State* L, ClassInfo& cls) {
  // The recursive collectors leave nothing on the stack between members, so the space needed does
  // not grow with the depth of the bases.
  lua_checkstack(L, 10);
  // The table is created once and refilled on later calls, so objects that already carry it see
  // the new members.
  if (cls.metatableRef == LUA_NOREF) {
    lua_newtable(L);
    cls.metatableRef = luaL_ref(L, LUA_REGISTRYINDEX);
  }
  lua_rawgeti(L, LUA_REGISTRYINDEX, cls.metatableRef);
  int mt = lua_gettop(L);
  lua_newtable(L);
  int methods = lua_gettop(L);
  lua_newtable(L);
  int accessors = lua_gettop(L);
  CollectInstanceMembers(L, *this, cls, methods, accessors, &Registry::Closure);

  lua_pushnil(L);
  const bool hasAccessors = lua_next(L, accessors) != 0;
  // lua_next leaves a key and a value only when it finds an entry; for an empty table it has
  // already consumed the nil.
  if (hasAccessors) lua_pop(L, 2);
  if (!hasAccessors && !cls.FindIndexer(false)) {
    // Methods only: instances index the method table itself (no native call
    // per lookup); a key it lacks reaches the no-member error through the
    // table's own metatable.
    lua_newtable(L);
    const int miss = lua_gettop(L);
    lua_pushlightuserdata(L, &cls);
    lua_pushcclosure(L, &detail::MethodTableMiss, 1);
    detail::SetRaw(L, miss, "__index");
    lua_setmetatable(L, methods);
    lua_pushvalue(L, methods);
  } else {
    lua_pushvalue(L, methods);
    lua_pushvalue(L, accessors);
    lua_pushlightuserdata(L, &cls);
    // The order of the three upvalues must match the indexes InstanceIndex reads: methods,
    // accessors, class.
    lua_pushcclosure(L, &detail::InstanceIndex, 3);
  }
  detail::SetRaw(L, mt, "__index");
  lua_pushvalue(L, accessors);
  lua_pushlightuserdata(L, &cls);
  lua_pushcclosure(L, &detail::InstanceNewIndex, 2);
  detail::SetRaw(L, mt, "__newindex");
  lua_pushcfunction(L, &detail::BoxGc);
  detail::SetRaw(L, mt, "__gc");
  lua_pushcfunction(L, &detail::BoxToString);
  detail::SetRaw(L, mt, "__tostring");
  // Lua 5.1 calls __eq only when both operands have the very same function. One shared function
  // per state therefore lets objects of different classes be compared.
  lua_rawgeti(L, LUA_REGISTRYINDEX, detail::StateCore::From(L)->equals);
  detail::SetRaw(L, mt, "__eq");
  lua_pushlstring(L, cls.DisplayName().data(), cls.DisplayName().size());
  detail::SetRaw(L, mt, "__name");
  lua_settop(L, mt - 1);
}

void Registry::FillClassTable(lua_State* L, ClassInfo& cls) {
  lua_checkstack(L, 10);
  // The table may already exist, for example because a class below it was published first. It is
  // extended, and its other entries stay.
  detail::PushPathTable(L, cls.path);
  int table = lua_gettop(L);
  lua_newtable(L);
  int accessors = lua_gettop(L);
  CollectClassMembers(L, *this, cls, table, accessors, &Registry::Closure);
  if (cls.constructors) {
    Closure(L, *cls.constructors);
    detail::SetRaw(L, table, "New");
  }
  // Written after the methods and New, so a constant with the same name replaces them.
  for (auto& [name, value] : cls.constants) {
    lua_pushlstring(L, name.data(), name.size());
    detail::PushVariant(L, value);
    lua_rawset(L, table);
  }
  lua_newtable(L);
  int meta = lua_gettop(L);
  lua_pushvalue(L, accessors);
  lua_pushcclosure(L, &detail::StaticIndex, 1);
  detail::SetRaw(L, meta, "__index");
  lua_pushvalue(L, accessors);
  // Both metamethods share one accessors table, so a static property is found alike for reading
  // and writing.
  lua_pushcclosure(L, &detail::StaticNewIndex, 1);
  detail::SetRaw(L, meta, "__newindex");
  if (cls.constructors) {
    // Class(...) and Class.New(...) run the same constructor set; only the entry function differs.
    lua_pushlightuserdata(L, cls.constructors.get());
    lua_pushcclosure(L, &detail::ConstructThunk, 1);
    detail::SetRaw(L, meta, "__call");
  }
  lua_setmetatable(L, table);
  lua_settop(L, table - 1);
}

// Publishes everything declared so far into the state. Classes without a path get a metatable but
// no global table, so scripts can use their instances but not name the class.
void Registry::Install(lua_State* L) {
  for (auto& c : classes_) FillMetatable(L, *c);
  for (auto& c : classes_)
    if (!c->path.empty()) FillClassTable(L, *c);
  for (auto& e : enums_) {
    detail::PushPathTable(L, e.path);
    for (auto& [name, value] : e.values) {
      lua_pushlstring(L, name.data(), name.size());
      lua_pushnumber(L, value);
      // The enum's table is at -3, below name and number. Its values are plain Lua numbers, and a
      // repeated name keeps the last one.
      lua_rawset(L, -3);
    }
    lua_pop(L, 1);
  }
}

}  // namespace engine::lua
