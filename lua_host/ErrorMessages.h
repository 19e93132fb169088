#pragma once
// Window helpers of the Lua game interface: the Lua views opened and closed
// by name through the Lua module "ViewHelper" (nothing without a Lua state or
// that function), the ones this client leaves empty, and the error texts.
// They stand with the Lua host, below every subsystem that meets broken
// configuration or opens a view. Main thread.
#include <string>
#include <vector>

#include "engine/base/Variant.h"

namespace OmbrelClient::Framework {

class CViewHelper {
 public:
  // "ViewHelper"."OpenView"(viewName, params...) / "ViewHelper"."CloseView"(viewName).
  static void OpenLuaView(const std::string& viewName, const std::vector<engine::Variant>& params = {});
  static void CloseLuaView(const std::string& viewName);
  static void OpenInfoView(const engine::Variant&, const std::string&) {}
};

class CPopupManager {
 public:
  static void PopupViewFinish() {}
};

class CErrorMessageHelper {
 public:
  static void OpenErrorMessageView(const std::string&, const std::vector<engine::Variant>&) {}
};

struct CErrorMessageDefine {
  static inline const std::string Error_InvalidHigheffID = "无效的higheff_id：{0},请检查相关配表";
  static inline const std::string Error_LoadEffectRes = "加载特效资源{0}出错,请确认该特效资源是否存在";
};

}  // namespace OmbrelClient::Framework
