#pragma once
// Page ids and the page registry that the object lookups used from Lua consult.
#include <string>
#include <unordered_map>

#include "engine/base/Ref.h"
#include "engine/scene/GameObject.h"

namespace OmbrelClient::Framework {

class ObjectsHelper {
 public:
  // The first two groups of a new random GUID joined without the dash
  // (12 hexadecimal digits); the whole GUID text when it cannot be cut.
  static std::string SpawnPageID();
  // Registers parentObj as the root of page parentID (replacing an earlier
  // root); nothing when the id is empty or the object is none.
  static void SetPageID(const std::string& parentID, const engine::Ref<engine::GameObject>& parentObj);
  static engine::Ref<engine::GameObject> GetPageRoot(const std::string& parentID);

 private:
  static std::unordered_map<std::string, engine::Ref<engine::GameObject>>& pages_();
};

}  // namespace OmbrelClient::Framework
