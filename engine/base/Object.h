#pragma once
// Base of every engine object (scene objects, components, assets).
// Engine objects are reference-counted; Ref<T> keeps one alive and compares
// equal to null once the object is destroyed.
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Object : public std::enable_shared_from_this<Object> {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  virtual const std::string& name() const { return name_; }
  virtual void set_name(std::string value) { name_ = std::move(value); }

  int32_t GetInstanceID() const { return instanceId_; }
  // True once the engine has destroyed the object; its memory stays while referenced.
  bool IsDestroyed() const { return destroyed_; }

  // Text form: the name followed by the type's short name in brackets.
  virtual std::string ToString() const;

  // Throws MissingReferenceException naming the type once the object is destroyed;
  // engine members call it before touching engine state.
  void RequireAlive() const {
    if (destroyed_) ThrowDestroyed();
  }

 protected:
  Object();
  explicit Object(std::string name);
  void MarkDestroyed() { destroyed_ = true; }
  [[noreturn]] void ThrowDestroyed() const;

 private:
  friend struct ObjectAccess;
  std::string name_;
  int32_t instanceId_;
  bool destroyed_ = false;
};

// Engine-internal access to the destroyed flag.
struct ObjectAccess {
  static void MarkDestroyed(Object& o) { o.destroyed_ = true; }
};

}  // namespace engine
