#pragma once
// ViewManager: every loaded window and the stack of open ones. It decides how
// an opened window is stacked: which windows a full-screen window hides (and
// shows back when it closes), which windows hear that a pop-up opened above
// them, which panel depths and render queue the window's panels get in its
// layer and at which z its root stands. It also carries the windows over a
// scene change (close what is not static, reopen what was remembered) and the
// whole-client close of restart and reload.
//
// Class-wide, main thread only. The two locks are re-entrant, because a close
// under the all-windows lock unregisters (open-list lock) and removes itself
// (all-windows lock) on the same thread. Windows' steps run while the lists
// are walked; every walk goes by index (or over a copy) so that they may
// change the lists.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace OmbrelClient::Framework {

class IView;

class ViewManager {
 public:
  using ViewPtr = std::shared_ptr<IView>;

  static void Add(const ViewPtr& view);
  static void Remove(const ViewPtr& view);
  // Full-screen hiding or pop-up notice, then depth, render queue and z; the
  // window becomes the top of the open list.
  static void Register(const ViewPtr& view);
  // Off the open list, then show-back (full-screen) or pop-up notice.
  static void UnRegister(const ViewPtr& view);

  // The highest open window that is neither static nor "GuideView" / "MaskView".
  static ViewPtr topView();
  static bool CheckOpenView(const std::string& viewName);
  static bool CheckTopView(const std::string& viewName);
  // A pop-up stands above the named window (any pop-up when it is not open).
  static bool HasPopView(const std::string& viewName);

  // Force-closes every loaded window, newest first; empties the open and remembered lists.
  static void CloseAll();
  // The scene-change close: remembers the open windows (scene index 1 only),
  // then force-closes every window that is not static.
  static void CloseAllWithoutStatic(int32_t sceneIndex);
  // Reopens the remembered windows, then forgets them.
  static void RebuildUI();
  static void FlushViewsInLastScene();
  // JSON array of the names of the open windows with active objects, bottom to top.
  static std::string GetOpenViewListString();
  // Refreshes every open window, bottom to top.
  static void Update();

  // The panels of the open windows of layer L are shifted so that the lowest
  // sits at L x 100; the result is the highest depth of the layer after that
  // (L x 100 for a layer without panels).
  static int32_t GetMaxDepth(int32_t layer);

  static std::vector<ViewPtr>& allViewList();
  static std::vector<ViewPtr>& openViewList();
  static std::vector<ViewPtr>& lastSceneViewTypeList();
  static std::recursive_mutex& allViewLock();
  static std::recursive_mutex& openViewLock();

 private:
  static void RegisterView(const ViewPtr& view);
  static void HidePrevFullUI(const ViewPtr& top);
  static void ShowPrevFullUI();
  static void NotifyPreUI(bool isOpen);
  static void ForceCloseWalk(bool skipStatic);
};

}  // namespace OmbrelClient::Framework
