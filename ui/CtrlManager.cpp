/*
 * Creates native windows and finds them by name. Factories are collected in one map for the whole
 * process, while the windows belong to the CtrlManager held by the ClientContext. InitView and
 * AddView by key both go through Make, which finds a factory by the class's short name, so
 * registration has to come before either.
 */
#include "ui/CtrlManager.h"

#include "core/context/ClientContext.h"
#include "core/log/ClientLogger.h"
#include "engine/base/TypeRegistry.h"
#include "ui/IView.h"

namespace OmbrelClient::Framework {

namespace {
const std::string kNamespace = "OmbrelClient.Framework.";

bool IsNativeWindowClass(const engine::TypeInfo& t) {
  if (t.fullName.compare(0, kNamespace.size(), kNamespace) != 0) return false;
  const std::string& name = t.shortName;
  // The length is checked first: with fewer than four characters the subtraction would wrap and
  // compare would throw. "CheckVersionView" passes, "UICheckVersionView" fails on its prefix.
  if (name.size() < 4 || name.compare(name.size() - 4, 4, "View") != 0) return false;
  return name.rfind("UI", 0) != 0 && name != "IView" && name != "View";
}
}  // namespace

namespace {
struct CtrlManagerStatics : ClientContext::Part {
  CtrlManager instance;
};
}  // namespace

CtrlManager& CtrlManager::Instance() { return ClientContext::Of<CtrlManagerStatics>().instance; }

std::map<std::string, CtrlManager::Factory>& CtrlManager::Factories() {
  // Built on first use, so classes can register at any point of start-up.
  static std::map<std::string, Factory> factories;
  return factories;
}

void CtrlManager::RegisterViewClass(const std::string& fullName, Factory factory) {
  // Registering a name again replaces its factory.
  Factories()[fullName] = std::move(factory);
}

std::shared_ptr<IView> CtrlManager::Make(const std::string& shortName) {
  auto it = Factories().find(kNamespace + shortName);
  if (it == Factories().end() || !it->second) {
    ClientLogger::Error(" CreateView Error: " + shortName);
    return nullptr;
  }
  auto view = it->second();
  if (!view) ClientLogger::Error(" CreateView Error : " + shortName);
  return view;
}

void CtrlManager::InitView() {
  // Later calls do nothing, so a window taken out by RemoveView is not made again here.
  if (mDicView) return;
  mDicView.emplace();
  for (const engine::TypeInfo* t : engine::TypeRegistry::All()) {
    if (!IsNativeWindowClass(*t) || mDicView->count(t->shortName)) continue;
    // Stored under the window's own name, or the class's short name when that is empty.
    if (auto view = Make(t->shortName)) (*mDicView)[view->viewName().empty() ? t->shortName : view->viewName()] = view;
  }
}

std::shared_ptr<IView> CtrlManager::GetView(const std::string& key) const {
  if (!mDicView) return nullptr;
  auto it = mDicView->find(key);
  return it == mDicView->end() ? nullptr : it->second;
}

void CtrlManager::RemoveView(const std::string& key) {
  // Drops only the registry's share; a window held elsewhere lives on.
  if (mDicView) mDicView->erase(key);
}

void CtrlManager::AddView(const std::string& key) {
  if (!mDicView) mDicView.emplace();
  if (mDicView->count(key)) return;
  if (auto view = Make(key)) (*mDicView)[view->viewName().empty() ? key : view->viewName()] = view;
}

void CtrlManager::AddView(const std::shared_ptr<IView>& view) {
  if (!view) return;
  if (!mDicView) mDicView.emplace();
  (*mDicView)[view->viewName()] = view;
}

}  // namespace OmbrelClient::Framework
