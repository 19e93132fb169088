#pragma once
// ResourceWrapper: the engine's built-in resource load, instantiate and
// destroy calls behind one static front.
#include <string>

#include "engine/base/Ref.h"

namespace engine {
class GameObject;
class Object;
}  // namespace engine

namespace OmbrelClient::Resource {

class ResourceWrapper {
 public:
  // From the built-in resource folder (path without extension); null when missing.
  static engine::Ref<engine::Object> Load(const std::string& path);
  template <class T>
  static engine::Ref<T> Load(const std::string& path) {
    return Load(path).template As<T>();
  }
  static engine::Ref<engine::GameObject> Instantiate(const engine::Ref<engine::GameObject>& obj);
  // Removal at the end of the frame, after t scaled seconds, or at once.
  static void Destroy(const engine::Ref<engine::Object>& obj);
  static void Destroy(const engine::Ref<engine::Object>& obj, float t);
  static void DestroyImmediate(const engine::Ref<engine::Object>& obj);
};

}  // namespace OmbrelClient::Resource
