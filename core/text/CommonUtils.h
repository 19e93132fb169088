#pragma once
// Thin wrappers through which the client removes and (de)activates objects.
#include "engine/base/Ref.h"

namespace engine {
class GameObject;
}

namespace OmbrelClient::Utils {

class CommonUtils {
 public:
  // Destruction in the current frame's destruction phase; a null or already
  // destroyed object is ignored.
  static void DestroyObject(const engine::Ref<engine::Object>& obj);
  // The same after `delay` seconds of scaled game time.
  static void DestroyObject(const engine::Ref<engine::Object>& obj, float delay);
  // Throws NullReferenceException for a null object and
  // MissingReferenceException for a destroyed one.
  static void SetActive(const engine::Ref<engine::GameObject>& obj, bool state);
};

}  // namespace OmbrelClient::Utils
