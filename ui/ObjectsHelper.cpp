#include "ui/ObjectsHelper.h"

#include "engine/base/Guid.h"

namespace OmbrelClient::Framework {

std::string ObjectsHelper::SpawnPageID() {
  std::string text = engine::Guid::NewGuid().ToString();
  auto first = text.find('-');
  if (first == std::string::npos) return text;
  auto second = text.find('-', first + 1);
  if (second == std::string::npos) return text;
  return text.substr(0, first) + text.substr(first + 1, second - first - 1);
}

void ObjectsHelper::SetPageID(const std::string& parentID, const engine::Ref<engine::GameObject>& parentObj) {
  if (parentID.empty() || !parentObj) return;
  pages_[parentID] = parentObj;
}

engine::Ref<engine::GameObject> ObjectsHelper::GetPageRoot(const std::string& parentID) {
  auto it = pages_.find(parentID);
  return it == pages_.end() ? engine::Ref<engine::GameObject>() : it->second;
}

}  // namespace OmbrelClient::Framework
