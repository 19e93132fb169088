/*
 * Hands the window calls to ViewManager's static methods and keeps no state; CloseAllWhenRestart
 * alone joins two of them, in a fixed order.
 */
#include "lua_api/CViewManager.h"

#include "ui/ViewManager.h"

namespace OmbrelScript {

using OmbrelClient::Framework::ViewManager;

void CViewManager::RebuildUI() { ViewManager::RebuildUI(); }
void CViewManager::CloseAllWithoutStatic(int32_t sceneIndex) { ViewManager::CloseAllWithoutStatic(sceneIndex); }
void CViewManager::CloseAllWhenRestart() {
  ViewManager::FlushViewsInLastScene();
  ViewManager::CloseAll();
}
void CViewManager::FlushViewsInLastScene() { ViewManager::FlushViewsInLastScene(); }
void CViewManager::CloseAll() { ViewManager::CloseAll(); }
// Bound to the string form of the list, so the caller gets one text and not a container.
std::string CViewManager::GetOpenViewList() { return ViewManager::GetOpenViewListString(); }
bool CViewManager::HasPopView(const std::string& viewName) { return ViewManager::HasPopView(viewName); }

}  // namespace OmbrelScript
