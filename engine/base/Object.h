#pragma once
// Base of every engine object (scene objects, components, assets).
// Engine objects are reference-counted; Ref<T> keeps one alive and compares
// equal to null once the object is destroyed.
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

struct TypeInfo;

// Where an engine object is in its life. Scene objects and components move
// through these states, changed only by the scene system; other objects go
// from Created straight to Destroyed.
enum class Lifecycle : uint8_t {
  Created,     // a component not yet woken; an object outside any scene (a template)
  Awake,       // a component whose Awake ran and that is not enabled
  Enabled,     // a component whose OnEnable ran; an object active in its scene
  Disabled,    // a component whose OnDisable ran; an object inactive in its scene
  Destroying,  // destruction under way: its callbacks run, nothing new is taken
  Destroyed,
};

class Object : public std::enable_shared_from_this<Object> {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  virtual const std::string& name() const { return name_; }
  virtual void set_name(std::string value) { name_ = std::move(value); }

  int32_t GetInstanceID() const { return instanceId_; }
  // True once the engine has destroyed the object; its memory stays while referenced.
  bool IsDestroyed() const { return state_ == Lifecycle::Destroyed; }
  Lifecycle lifecycle() const { return state_; }

  // Text form: the name followed by the type's short name in brackets.
  virtual std::string ToString() const;

  // Throws MissingReferenceException naming the type once the object is destroyed;
  // engine members call it before touching engine state.
  void RequireAlive() const {
    if (IsDestroyed()) ThrowDestroyed();
  }

 protected:
  Object();
  explicit Object(std::string name);
  void MarkDestroyed() { state_ = Lifecycle::Destroyed; }
  [[noreturn]] void ThrowDestroyed() const;

 private:
  friend struct ObjectAccess;
  friend class TypeRegistry;
  std::string name_;
  int32_t instanceId_;
  Lifecycle state_ = Lifecycle::Created;
  // The registry's answer for this object's dynamic type, valid while the
  // registry's generation is typeGen_ (0: not looked up yet).
  mutable uint32_t typeGen_ = 0;
  mutable const TypeInfo* typeInfo_ = nullptr;
};

// Engine-internal access to the lifecycle state.
struct ObjectAccess {
  static void MarkDestroyed(Object& o) { o.state_ = Lifecycle::Destroyed; }
  static void SetState(Object& o, Lifecycle s) { o.state_ = s; }
};

}  // namespace engine
