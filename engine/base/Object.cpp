/*
 * Gives each engine object its instance number and builds the two texts that name its type.
 */
#include "engine/base/Object.h"

#include <atomic>

#include "engine/base/Exceptions.h"
#include "engine/base/TypeName.h"

namespace engine {

namespace {
std::atomic<int32_t> g_nextId{1};
}

Object::Object() : instanceId_(g_nextId.fetch_add(1)) {}
Object::Object(std::string name) : name_(std::move(name)), instanceId_(g_nextId.fetch_add(1)) {}
Object::~Object() = default;

void Object::ThrowDestroyed() const {
  // typeid on a polymorphic object yields the most derived type, so the message names that class
  // and not Object.
  throw MissingReferenceException("The object of type '" + ShortTypeName(typeid(*this)) +
                                  "' has been destroyed but you are still trying to access it.");
}

std::string Object::ToString() const { return name() + " (" + ShortTypeName(typeid(*this)) + ")"; }

}  // namespace engine
