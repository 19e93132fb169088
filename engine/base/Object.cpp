#include "engine/base/Object.h"

#include <atomic>

#include "engine/base/TypeName.h"

namespace engine {

namespace {
std::atomic<int32_t> g_nextId{1};
}

Object::Object() : instanceId_(g_nextId.fetch_add(1)) {}
Object::Object(std::string name) : name_(std::move(name)), instanceId_(g_nextId.fetch_add(1)) {}
Object::~Object() = default;

std::string Object::ToString() const { return name() + " (" + ShortTypeName(typeid(*this)) + ")"; }

}  // namespace engine
