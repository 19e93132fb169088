#include "ui/CtrlManager.h"

#include "engine/base/TypeRegistry.h"

namespace OmbrelClient::Framework {

CtrlManager& CtrlManager::Instance() {
  static CtrlManager instance;
  return instance;
}

void CtrlManager::InitView() {
  if (views_) return;
  views_.emplace();
  static const std::string ns = "OmbrelClient.Framework.";
  for (const engine::TypeInfo* t : engine::TypeRegistry::All()) {
    if (t->fullName.compare(0, ns.size(), ns) != 0) continue;
    const std::string& name = t->shortName;
    if (name.size() < 4 || name.compare(name.size() - 4, 4, "View") != 0) continue;
    if (name.rfind("UI", 0) == 0 || name == "IView" || name == "View") continue;
    if (t->recordFactory) (*views_)[name] = t->recordFactory();
  }
}

}  // namespace OmbrelClient::Framework
