#pragma once
// A window's configuration record and its layers.
#include <cstdint>
#include <string>

namespace OmbrelClient::Framework {

enum class ViewLayer : int32_t {
  NoneLayer = 0,
  BaseLayer = 1,
  LowLayer = 2,
  MiddleLayer = 3,
  HighLayer = 4,
  TopLayer = 5,
  GuideLayer = 6,
};

struct WindowCfg {
  std::string url;       // template path
  std::string viewName;
  int32_t layerType = 0;  // a ViewLayer value
  int32_t zType = 0;
  int32_t queueType = 0;
  bool IsStatic = false;
  bool IsFullUI = false;
  bool IsPop = false;
  bool isDestroy = false;
  bool isUnloadDelay = false;
  bool isWaitingBeforeCloseView = false;
  bool useLua = false;
  bool loadBundle = true;
  bool rememberWhenSceneChanged = true;
  bool showWhenBack = true;
};

}  // namespace OmbrelClient::Framework
