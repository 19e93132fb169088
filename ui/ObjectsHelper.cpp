/*
 * Makes short page ids and maps ids to root objects in a table held by the client context.
 */
#include "ui/ObjectsHelper.h"

#include "core/context/ClientContext.h"
#include "engine/base/Guid.h"

namespace OmbrelClient::Framework {

namespace {
struct ObjectsHelperStatics : ClientContext::Part {
  std::unordered_map<std::string, engine::Ref<engine::GameObject>> pages_;
};
}  // namespace

std::unordered_map<std::string, engine::Ref<engine::GameObject>>& ObjectsHelper::pages_() {
  return ClientContext::Of<ObjectsHelperStatics>().pages_;
}

// In the usual 8-4-4-4-12 form the dashes are at 8 and 13, so the result is characters 0 to 7
// followed by the 13 - 8 - 1 = 4 from position 9.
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
  pages_()[parentID] = parentObj;
}

// An unknown id gives an empty reference and adds no entry to the table.
engine::Ref<engine::GameObject> ObjectsHelper::GetPageRoot(const std::string& parentID) {
  auto& pages = pages_();
  auto it = pages.find(parentID);
  return it == pages.end() ? engine::Ref<engine::GameObject>() : it->second;
}

}  // namespace OmbrelClient::Framework
