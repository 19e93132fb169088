#pragma once
// Optional polymorphic base of client objects held in shared_ptr. A Variant that
// holds one can be read back as any of its base classes.
namespace engine {

class SharedObject {
 public:
  virtual ~SharedObject() = default;
};

}  // namespace engine
