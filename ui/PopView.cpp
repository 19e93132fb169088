/*
 * Packs texts and callbacks into a parameter list, and later reads that list back to fill the
 * window. The Show methods end in OpenView; doUpdate then picks the form by the list's length,
 * stores the callbacks and gives the widgets two handlers that lead to the click methods. Init has
 * to find the widget component first, as doUpdate does nothing without it, and Destroy lets go of
 * it again.
 */
#include "ui/PopView.h"

#include "core/text/ColorUtils.h"
#include "engine/lua/LuaFunction.h"
#include "ui/UIPopView.h"

namespace OmbrelClient::Framework {

using engine::Variant;

namespace {
std::shared_ptr<WindowCfg> PopViewCfg() {
  auto cfg = std::make_shared<WindowCfg>();
  cfg->url = "Prefab/UI/PopView";
  cfg->viewName = "PopView";
  cfg->layerType = static_cast<int32_t>(ViewLayer::TopLayer);
  cfg->zType = static_cast<int32_t>(ViewZType::TopZ);
  cfg->queueType = 0;
  cfg->IsPop = true;
  cfg->isDestroy = true;
  cfg->loadBundle = false;
  return cfg;
}

// A native callback as it travels in the open parameters; empty when it is none.
PopView::Callback NativeCallback(const Variant& v) {
  if (v.kind() != Variant::Kind::Shared) return nullptr;
  // A shared value of another type makes the cast throw; it then counts as no callback, so the
  // button closes the pop-up.
  try {
    auto p = v.as<PopView::CallbackPtr>();
    return p ? *p : PopView::Callback();
  } catch (const engine::InvalidCastException&) {
    return nullptr;
  }
}

// A Lua function in the open parameters, called without arguments.
PopView::Callback LuaCallback(const Variant& v) {
  if (v.kind() != Variant::Kind::Shared) return nullptr;
  std::shared_ptr<engine::lua::LuaFunction> fn;
  try {
    fn = v.as<std::shared_ptr<engine::lua::LuaFunction>>();
  } catch (const engine::InvalidCastException&) {
    return nullptr;
  }
  // A null function has to give an empty callback: a wrapped one would count as set, and the
  // button would call it instead of closing the pop-up.
  if (!fn) return nullptr;
  return PopView::Callback([fn] { fn->Call(); });
}

std::string Text(const Variant& v) { return v.kind() == Variant::Kind::String ? v.str() : v.ToString(); }

// An empty callback is wrapped too, so it keeps its place and the list keeps the length by which
// doUpdate tells the forms apart.
Variant Pass(const PopView::Callback& cb) { return Variant(std::make_shared<PopView::Callback>(cb)); }
}  // namespace

PopView::PopView() : BaseView<PopView>(PopViewCfg()) {}

std::string PopView::TitleColorCode() {
  return Utils::ColorUtils::GetColorString(engine::Color(TITLE_COLOR.r / 255.0f, TITLE_COLOR.g / 255.0f,
                                                  TITLE_COLOR.b / 255.0f, TITLE_COLOR.a / 255.0f));
}

void PopView::ShowOneButton(const std::string& shuoMingStr, const std::string& oneButtonStr, const Callback& callback) {
  ShowOneButtonCustomColor(TitleColorCode() + shuoMingStr, oneButtonStr, callback);
}

void PopView::ShowTwoButton(const std::string& shuoMingStr, const std::string& LeftButtonStr,
                            const std::string& RightButtonStr, const Callback& callback1, const Callback& callback2) {
  ShowTwoButtonCustomColor(TitleColorCode() + shuoMingStr, LeftButtonStr, RightButtonStr, callback1, callback2);
}

void PopView::ShowOneButtonCustomColor(const std::string& shuoMingStr, const std::string& oneButtonStr,
                                       const Callback& callback) {
  OpenView({Variant(shuoMingStr), Variant(oneButtonStr), Pass(callback), Variant(kNativeOrigin)});
}

void PopView::ShowTwoButtonCustomColor(const std::string& shuoMingStr, const std::string& LeftButtonStr,
                                       const std::string& RightButtonStr, const Callback& callback1,
                                       const Callback& callback2) {
  OpenView({Variant(shuoMingStr), Variant(LeftButtonStr), Variant(RightButtonStr), Pass(callback1), Pass(callback2),
            Variant(kNativeOrigin)});
}

void PopView::Init() {
  if (auto go = gameObject()) mView = go->GetComponent<UIPopView>();
}

void PopView::doUpdate() {
  const auto& p = viewParam;
  if (p.empty() || !mView) return;
  // The handlers hold the pop-up weakly, so they do not prolong its life, and a tap that comes
  // after it is gone does nothing. shared_from_this needs the pop-up to be owned by a shared_ptr.
  std::weak_ptr<View> weak = shared_from_this();
  auto self = [weak] { return std::static_pointer_cast<PopView>(weak.lock()); };
  Callback left([self] {
    if (auto v = self()) v->OnClickLeftButton();
  });
  Callback right([self] {
    if (auto v = self()) v->OnClickRightButton();
  });
  // With one button the left callback serves it. Four entries (message, "OK", callback, marker)
  // take p[2] as a native callback, three take it as a Lua function; a count such as 2 leaves
  // widgets and callbacks as they are.
  if (p.size() == 3 || p.size() == 4) {
    onClickLeftButtonCallback = p.size() == 3 ? LuaCallback(p[2]) : NativeCallback(p[2]);
    mView->ShowOneButton(TitleColorCode() + Text(p[0]), Text(p[1]), left);
  } else if (p.size() == 5 || p.size() == 6) {
    onClickLeftButtonCallback = p.size() == 5 ? LuaCallback(p[3]) : NativeCallback(p[3]);
    onClickRightButtonCallback = p.size() == 5 ? LuaCallback(p[4]) : NativeCallback(p[4]);
    mView->ShowTwoButton(TitleColorCode() + Text(p[0]), Text(p[1]), Text(p[2]), left, right);
  }
}

void PopView::OnClickLeftButton() {
  if (onClickLeftButtonCallback) onClickLeftButtonCallback();
  else CloseView();
}

void PopView::OnClickRightButton() {
  if (onClickRightButtonCallback) onClickRightButtonCallback();
  else CloseView();
}

void PopView::CancelUpdateHandler() {
  if (mView) mView->PopView_OpenOrClose(false, false, false);
}

void PopView::Destroy() { mView.reset(); }

}  // namespace OmbrelClient::Framework
