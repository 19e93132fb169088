#pragma once
// The registry of the native windows: every view, the open ones and the ones
// remembered from the last scene.
#include <memory>
#include <mutex>
#include <vector>

namespace OmbrelClient::Framework {

class View;

class ViewManager {
 public:
  // Force-closes every view from the last to the first (under the lock of the
  // list of all views), then empties the open list and the remembered list.
  static void CloseAll();
  static void FlushViewsInLastScene();

  static inline std::vector<std::shared_ptr<View>> allViews;
  static inline std::vector<std::shared_ptr<View>> openViews;
  static inline std::vector<std::shared_ptr<View>> viewsInLastScene;
  static inline std::mutex allViewsLock;
};

}  // namespace OmbrelClient::Framework
