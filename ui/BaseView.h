#pragma once
// BaseView<T>: the base of the native window classes. A class-wide instance
// of T, made with T's parameterless constructor on first use, only tells the
// window name; Instance() is the window object that the native window
// registry (CtrlManager) holds under that name, as a T, or null.
#include <memory>

#include "ui/CtrlManager.h"
#include "ui/View.h"

namespace OmbrelClient::Framework {

template <class T>
class BaseView : public View {
 public:
  BaseView() = default;
  explicit BaseView(std::shared_ptr<WindowCfg> cfg) : View(std::move(cfg)) {}

  static std::shared_ptr<T> Instance() {
    static const std::shared_ptr<T> instance = std::make_shared<T>();
    return std::dynamic_pointer_cast<T>(CtrlManager::Instance().GetView(instance->viewName()));
  }
};

}  // namespace OmbrelClient::Framework
