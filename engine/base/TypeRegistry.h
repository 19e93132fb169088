#pragma once
// The type registry: for each registered class its full and short name, base,
// factory, field descriptors (shared by templates, serialised records and the
// Lua binding) and the message names it answers (named messages and timed
// calls). Registration is explicit: each folder declares its registration in
// <folder>/Registration.h and the client's one list calls them at start-up,
// on the main thread. A type may register before its base: the link is made
// when the base registers. Registering a type again replaces its fields and
// messages in place (its entry keeps its address); a handler already found
// stays callable.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/base/FieldTraits.h"
#include "engine/base/Object.h"
#include "engine/base/TypeName.h"
#include "engine/base/Variant.h"

namespace engine {

struct FieldDescriptor {
  std::string name;
  const std::type_info* valueType = nullptr;
  std::function<Variant(const void* obj)> get;
  std::function<void(void* obj, const Variant& value)> set;
};

// A named message handler; arg is null for a message sent without an argument.
using MessageHandler = std::function<void(Object& target, const Variant* arg)>;
// Handlers are shared: one found by FindMessage stays callable while it runs,
// even when its type registers again meanwhile.
using MessageHandlerPtr = std::shared_ptr<const MessageHandler>;

struct TypeInfo {
  std::string fullName;
  std::string shortName;
  std::type_index type{typeid(void)};
  const TypeInfo* base = nullptr;        // null until the base type registers
  std::type_index baseType{typeid(void)};  // void: no base
  bool isRecord = false;
  // Engine object types: a new instance. Records: a new default record.
  std::function<std::shared_ptr<Object>()> factory;
  std::function<std::shared_ptr<void>()> recordFactory;
  // Engine object types: the object as this type (null when it is not one).
  std::function<void*(Object*)> cast;
  std::vector<FieldDescriptor> fields;
  // Own message handlers; set them through SetMessage, which keeps the
  // lookups' caches current.
  std::unordered_map<std::string, MessageHandlerPtr> messages;
  // Flags that a base class computes for each registered class through its
  // static `template <class T> ClassTraits()`; all set when it has none.
  uint32_t traits = ~0u;

  // Own and inherited fields, base class first.
  std::vector<const FieldDescriptor*> AllFields() const;
  const FieldDescriptor* FindField(std::string_view name) const;
  // The handler of a message name (own or inherited); null when none.
  MessageHandlerPtr FindMessage(std::string_view name) const;
  // The same by the name's id (TypeRegistry::MessageId); main thread only.
  const MessageHandlerPtr* FindMessage(uint32_t id) const;
  void SetMessage(std::string name, MessageHandlerPtr handler);
  bool IsSubclassOf(const TypeInfo& other) const;
  // The address of obj as the registered class that declares field f (a base's
  // fields are read and written through the base's cast).
  void* FieldTarget(const FieldDescriptor* f, Object& obj) const;

 private:
  // Own and inherited handlers by message id, sorted; built on first lookup
  // in each registry generation.
  mutable uint32_t flatGen_ = 0;
  mutable std::vector<std::pair<uint32_t, MessageHandlerPtr>> flat_;
};

template <class T>
class ClassBuilder;

class TypeRegistry {
 public:
  // The entry registered for exactly this type, or null.
  static TypeInfo* Find(std::type_index type);
  // By full name, or by short name when it is unambiguous.
  static const TypeInfo* FindByName(std::string_view name);
  // The most derived registered type of an object (its own class or a base).
  // Cached on the object until a type registers or gains a message.
  static const TypeInfo* Of(const Object& obj);
  // A small number naming a message name that some type answers; 0 when no
  // type has ever registered a handler of that name.
  static uint32_t MessageId(std::string_view name);
  // Goes up whenever a registration changes what lookups find.
  static uint32_t Generation();
  template <class T>
  static const TypeInfo* Of() {
    return Find(typeid(T));
  }

  // Registers T (an engine object type when derived from Object, a record
  // otherwise) under its full name, with Base as its registered base class.
  template <class T, class Base = void>
  static ClassBuilder<T> Class(std::string fullName = std::string());

  // Registers (or registers again) the entry's type with its name, base type,
  // casts and factories; fields and messages start empty. The entry is
  // complete before any lookup sees it.
  static TypeInfo& Add(TypeInfo entry);
  static std::vector<const TypeInfo*> All();
};

template <class T>
class ClassBuilder {
 public:
  explicit ClassBuilder(TypeInfo& info) : info_(info) {}

  template <class V>
  ClassBuilder& Field(std::string name, V T::*member) {
    FieldDescriptor f;
    f.name = std::move(name);
    f.valueType = &typeid(V);
    f.get = [member](const void* obj) { return FieldTraits<V>::ToVariant(static_cast<const T*>(obj)->*member); };
    f.set = [member](void* obj, const Variant& v) { FieldTraits<V>::Assign(static_cast<T*>(obj)->*member, v); };
    info_.fields.push_back(std::move(f));
    return *this;
  }
  // A field whose reads and writes go through accessors.
  ClassBuilder& Property(std::string name, std::function<Variant(const T&)> get,
                         std::function<void(T&, const Variant&)> set) {
    FieldDescriptor f;
    f.name = std::move(name);
    f.get = [get](const void* obj) { return get(*static_cast<const T*>(obj)); };
    if (set) f.set = [set](void* obj, const Variant& v) { set(*static_cast<T*>(obj), v); };
    info_.fields.push_back(std::move(f));
    return *this;
  }
  // A message answered without an argument (an argument sent with it is ignored).
  template <class M>
  ClassBuilder& Message(std::string name, M method) {
    if constexpr (std::is_invocable_v<M, T&>) {
      info_.SetMessage(std::move(name), std::make_shared<const MessageHandler>([method](Object& o, const Variant*) {
        std::invoke(method, static_cast<T&>(o));
      }));
    } else {
      info_.SetMessage(std::move(name),
                       std::make_shared<const MessageHandler>([method](Object& o, const Variant* arg) {
                         std::invoke(method, static_cast<T&>(o), arg ? *arg : Variant());
                       }));
    }
    return *this;
  }
  TypeInfo& info() { return info_; }

 private:
  TypeInfo& info_;
};

template <class T, class Base>
ClassBuilder<T> TypeRegistry::Class(std::string fullName) {
  TypeInfo entry;
  entry.type = typeid(T);
  entry.fullName = fullName.empty() ? FullTypeName(typeid(T)) : std::move(fullName);
  if constexpr (!std::is_void_v<Base>) {
    static_assert(std::is_base_of_v<Base, T>, "Base must be a base class of T");
    entry.baseType = typeid(Base);
  }
  if constexpr (std::is_base_of_v<Object, T>) {
    entry.isRecord = false;
    if constexpr (requires { T::template ClassTraits<T>(); }) entry.traits = T::template ClassTraits<T>();
    entry.cast = [](Object* o) -> void* { return dynamic_cast<T*>(o); };
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
      entry.factory = [] { return std::static_pointer_cast<Object>(std::make_shared<T>()); };
    }
  } else {
    entry.isRecord = true;
    if constexpr (std::is_default_constructible_v<T>) {
      entry.recordFactory = [] { return std::static_pointer_cast<void>(std::make_shared<T>()); };
    }
  }
  return ClassBuilder<T>(Add(std::move(entry)));
}

// Record conversions, declared in FieldTraits.h: a registered record to and
// from a Map of its fields.
template <class T>
Variant RecordToVariant(const T& rec) {
  VariantMap map;
  if (auto* info = TypeRegistry::Find(typeid(T)))
    for (auto* f : info->AllFields()) map.emplace_back(f->name, f->get(&rec));
  return Variant(std::move(map));
}

template <class T>
void RecordAssign(T& rec, const Variant& v) {
  if (v.kind() != Variant::Kind::Map) {
    if (v.kind() == Variant::Kind::Null) return;
    throw InvalidCastException("a record needs an object of fields, got " + std::string(Variant::KindName(v.kind())));
  }
  auto* info = TypeRegistry::Find(typeid(T));
  if (!info) throw InvalidCastException("record type not registered: " + FullTypeName(typeid(T)));
  for (auto& [k, val] : v.map()) {
    if (auto* f = info->FindField(k))
      if (f->set) f->set(&rec, val);
  }
}

}  // namespace engine
