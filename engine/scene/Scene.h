#pragma once
// Scene: a named set of root objects. The scene system keeps the loaded scenes
// and one special scene for objects kept across scene loads.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class GameObject;

class Scene {
 public:
  explicit Scene(std::string name) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  bool isLoaded() const { return loaded_; }
  int rootCount() const { return static_cast<int>(roots().size()); }
  std::vector<Ref<GameObject>> GetRootGameObjects() const;
  const std::vector<std::shared_ptr<GameObject>>& roots() const {
    if (detachedRoots_) DropDetached();
    return roots_;
  }

 private:
  friend class SceneSystem;
  friend class GameObject;
  friend class Transform;
  friend class ObjectCloner;
  std::string name_;
  bool loaded_ = true;
  std::vector<std::shared_ptr<GameObject>> roots_;
  // Roots destroyed by a running destruction batch and not yet erased from
  // roots_ (see SceneSystem::Destroy); the members above erase them first.
  mutable uint32_t detachedRoots_ = 0;
  void DropDetached() const;
};

}  // namespace engine
