/*
 * Keeps one process-wide table of registered types behind a mutex and answers lookups by type,
 * name, object or message. Registration fills an entry, links it to its base and to types already
 * waiting for it, and raises a generation number. Objects and types cache answers together with
 * the generation they were computed in, and compute them again once it differs. Messages are
 * looked up through a numeric id per name.
 */
#include "engine/base/TypeRegistry.h"

#include <algorithm>
#include <atomic>
#include <mutex>

#include "engine/base/Parse.h"

namespace engine {

namespace detail {
// Text is parsed and null counts as 0; a kind that is neither of these, a number nor a bool
// throws.
double NumberOf(const Variant& v) {
  switch (v.kind()) {
    case Variant::Kind::String: return ParseDouble(v.str());
    case Variant::Kind::Null: return 0.0;
    default:
      if (v.isNumber() || v.kind() == Variant::Kind::Bool) return v.ToDouble();
      throw InvalidCastException(std::string("a number is needed, got ") + Variant::KindName(v.kind()));
  }
}

// Arrays are read by index, maps by name, and they treat gaps differently: [1, 2] asked for index
// 2 throws, while a map without the name gives 0.
float Component(const Variant& v, size_t index, const char* name) {
  if (v.kind() == Variant::Kind::Array) {
    auto& a = v.array();
    if (index >= a.size()) throw InvalidCastException("vector has too few components");
    return static_cast<float>(NumberOf(a[index]));
  }
  if (v.kind() == Variant::Kind::Map) {
    auto* m = v.find(name);
    return m ? static_cast<float>(NumberOf(*m)) : 0.0f;
  }
  throw InvalidCastException(std::string("a vector needs an array or an object, got ") + Variant::KindName(v.kind()));
}
}  // namespace detail

namespace {
// is_transparent, together with std::equal_to<>, lets messageIds be searched by string_view
// without building a string.
struct NameHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
};

struct Registry {
  // Not recursive: code holding it must not call a lookup that locks it too, such as Find or
  // MessageId.
  std::mutex mutex;
  // Entries are held by pointer and never erased, so a TypeInfo keeps its address when the map
  // rehashes.
  std::unordered_map<std::type_index, std::unique_ptr<TypeInfo>> byType;
  std::vector<TypeInfo*> ordered;
  std::unordered_map<std::type_index, const TypeInfo*> resolved;  // dynamic type -> nearest registered
  // Ids start at 1 and are never removed, which leaves 0 free to mean an unknown name.
  std::unordered_map<std::string, uint32_t, NameHash, std::equal_to<>> messageIds;
  // Bumped (under the mutex) by every change that can alter a lookup's answer;
  // caches on objects and types compare against it.
  std::atomic<uint32_t> generation{1};
};
Registry& R() {
  static Registry r;
  return r;
}
}  // namespace

// Collects the base's fields first; a field redeclared by the derived type takes over the base's
// position. The pointers lead into the types' own vectors, so adding fields or registering again
// can invalidate them.
std::vector<const FieldDescriptor*> TypeInfo::AllFields() const {
  std::vector<const FieldDescriptor*> out;
  if (base) out = base->AllFields();
  for (auto& f : fields) {
    bool replaced = false;
    for (auto*& existing : out)
      if (existing->name == f.name) { existing = &f; replaced = true; }
    if (!replaced) out.push_back(&f);
  }
  return out;
}

const FieldDescriptor* TypeInfo::FindField(std::string_view n) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (auto& f : t->fields)
      if (f.name == n) return &f;
  return nullptr;
}

MessageHandlerPtr TypeInfo::FindMessage(std::string_view n) const {
  const MessageHandlerPtr* h = FindMessage(TypeRegistry::MessageId(n));
  return h ? *h : nullptr;
}

// The result points into flat_ and lasts only until a later lookup rebuilds it; the overload by
// name returns a shared copy instead.
const MessageHandlerPtr* TypeInfo::FindMessage(uint32_t id) const {
  if (id == 0) return nullptr;
  auto& r = R();
  // flatGen_ starts at 0 and the generation at 1, so the first lookup always builds the table.
  if (flatGen_ != r.generation.load(std::memory_order_acquire)) {
    std::lock_guard lock(r.mutex);
    flat_.clear();
    // A derived type's handler hides its base's of the same name.
    for (const TypeInfo* t = this; t; t = t->base)
      for (auto& [name, handler] : t->messages) {
        auto mid = r.messageIds.find(name);
        if (mid == r.messageIds.end()) continue;
        bool hidden = false;
        for (auto& [have, _] : flat_) hidden = hidden || have == mid->second;
        if (!hidden) flat_.emplace_back(mid->second, handler);
      }
    std::sort(flat_.begin(), flat_.end(), [](auto& a, auto& b) { return a.first < b.first; });
    // Read while the lock still keeps changes out, so the number belongs to exactly the table just
    // built.
    flatGen_ = r.generation.load(std::memory_order_relaxed);
  }
  auto it = std::lower_bound(flat_.begin(), flat_.end(), id, [](auto& e, uint32_t v) { return e.first < v; });
  return it != flat_.end() && it->first == id ? &it->second : nullptr;
}

void TypeInfo::SetMessage(std::string name, MessageHandlerPtr handler) {
  auto& r = R();
  std::lock_guard lock(r.mutex);
  // Must come before name is moved from. A known name keeps its id; the third new name gets 3.
  r.messageIds.try_emplace(name, static_cast<uint32_t>(r.messageIds.size() + 1));
  messages[std::move(name)] = std::move(handler);
  r.generation.fetch_add(1, std::memory_order_release);
}

// Matches the descriptor by address, so f must be one that FindField or AllFields returned, not a
// copy.
void* TypeInfo::FieldTarget(const FieldDescriptor* f, Object& obj) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (auto& own : t->fields)
      if (&own == f) return t->cast ? t->cast(&obj) : &obj;
  return &obj;
}

// A type counts as a subclass of itself.
bool TypeInfo::IsSubclassOf(const TypeInfo& other) const {
  for (const TypeInfo* t = this; t; t = t->base)
    if (t == &other) return true;
  return false;
}

TypeInfo* TypeRegistry::Find(std::type_index type) {
  auto& r = R();
  std::lock_guard lock(r.mutex);
  auto it = r.byType.find(type);
  return it == r.byType.end() ? nullptr : it->second.get();
}

// A full-name match wins at once, even after short-name matches. With "a.Node" and "b.Node"
// registered, "Node" gives null.
const TypeInfo* TypeRegistry::FindByName(std::string_view name) {
  auto& r = R();
  std::lock_guard lock(r.mutex);
  const TypeInfo* byShort = nullptr;
  int shortMatches = 0;
  for (auto* t : r.ordered) {
    if (t->fullName == name) return t;
    if (t->shortName == name) {
      byShort = t;
      ++shortMatches;
    }
  }
  return shortMatches == 1 ? byShort : nullptr;
}

const TypeInfo* TypeRegistry::Of(const Object& obj) {
  auto& r = R();
  const uint32_t gen = r.generation.load(std::memory_order_acquire);
  // A cached null is an answer too: no registered type fits this object.
  if (obj.typeGen_ == gen) return obj.typeInfo_;
  std::type_index dyn(typeid(obj));
  std::lock_guard lock(r.mutex);
  const TypeInfo* found = nullptr;
  auto it = r.byType.find(dyn);
  auto cached = r.resolved.find(dyn);
  if (it != r.byType.end()) {
    found = it->second.get();
  } else if (cached != r.resolved.end()) {
    found = cached->second;
  } else {
    // Nearest registered base: the matching type that no other match derives from.
    auto* o = const_cast<Object*>(&obj);
    for (auto* t : r.ordered) {
      if (t->isRecord || !t->cast || !t->cast(o)) continue;
      // With Node, Twig and Branch registered in that order and an object of a class derived from
      // Twig, found goes from Node to Twig and stays there, as Branch does not derive from Twig.
      if (!found || t->IsSubclassOf(*found)) found = t;
    }
    r.resolved[dyn] = found;
  }
  obj.typeInfo_ = found;
  // Read again under the lock, because a type registered since gen was read is already part of
  // this answer.
  obj.typeGen_ = r.generation.load(std::memory_order_relaxed);
  return found;
}

uint32_t TypeRegistry::MessageId(std::string_view name) {
  auto& r = R();
  std::lock_guard lock(r.mutex);
  auto it = r.messageIds.find(name);
  return it == r.messageIds.end() ? 0 : it->second;
}

uint32_t TypeRegistry::Generation() { return R().generation.load(std::memory_order_acquire); }

TypeInfo& TypeRegistry::Add(TypeInfo entry) {
  auto& r = R();
  std::lock_guard lock(r.mutex);
  auto& slot = r.byType[entry.type];
  if (!slot) {
    slot = std::make_unique<TypeInfo>();
    r.ordered.push_back(slot.get());
  }
  // Registering again replaces the earlier description; the entry keeps its
  // address, so base links and cached lookups that name it stay valid.
  TypeInfo& info = *slot;
  info.fullName = std::move(entry.fullName);
  info.type = entry.type;
  // A type that is its own base would make the walks along base endless, so it is stored as having
  // none.
  info.baseType = entry.baseType == entry.type ? std::type_index(typeid(void)) : entry.baseType;
  info.isRecord = entry.isRecord;
  info.factory = std::move(entry.factory);
  info.recordFactory = std::move(entry.recordFactory);
  info.cast = std::move(entry.cast);
  info.traits = entry.traits;
  info.fields.clear();
  // messageIds is left alone, so names keep their ids when a type registers again.
  info.messages.clear();
  auto lt = info.fullName.find('<');
  std::string head = lt == std::string::npos ? info.fullName : info.fullName.substr(0, lt);
  auto dot = head.rfind('.');
  info.shortName = dot == std::string::npos ? head : head.substr(dot + 1);
  auto base = info.baseType == std::type_index(typeid(void)) ? r.byType.end() : r.byType.find(info.baseType);
  info.base = base == r.byType.end() ? nullptr : base->second.get();
  // Types registered before this one that name it as their base.
  for (auto* t : r.ordered)
    if (t != &info && t->baseType == info.type) t->base = &info;
  // The new type may be nearer to an unregistered class than the base remembered for it.
  r.resolved.clear();
  r.generation.fetch_add(1, std::memory_order_release);
  return info;
}

std::vector<const TypeInfo*> TypeRegistry::All() {
  auto& r = R();
  std::lock_guard lock(r.mutex);
  return {r.ordered.begin(), r.ordered.end()};
}

}  // namespace engine
