#pragma once
// CViewManager: the native window stack as Lua sees it, each operation a
// forward to ViewManager's of the same meaning. Static, main thread only;
// what ViewManager does on failure is what the caller gets.
#include <cstdint>
#include <string>

namespace OmbrelScript {

class CViewManager {
 public:
  static void RebuildUI();
  static void CloseAllWithoutStatic(int32_t sceneIndex);
  // Forgets the remembered windows first, so a later RebuildUI reopens nothing.
  static void CloseAllWhenRestart();
  static void FlushViewsInLastScene();
  static void CloseAll();
  static std::string GetOpenViewList();
  static bool HasPopView(const std::string& viewName);
};

}  // namespace OmbrelScript
