#include "ui/ViewManager.h"

#include "ui/View.h"

namespace OmbrelClient::Framework {

void ViewManager::CloseAll() {
  {
    std::lock_guard lock(allViewsLock);
    for (size_t i = allViews.size(); i-- > 0;)
      if (allViews[i]) allViews[i]->ForceClose();
  }
  openViews.clear();
  viewsInLastScene.clear();
}

void ViewManager::FlushViewsInLastScene() { viewsInLastScene.clear(); }

}  // namespace OmbrelClient::Framework
