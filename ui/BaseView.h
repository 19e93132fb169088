#pragma once
// BaseView<T>: the base of the native window classes. A class-wide instance
// of T (one per client), made with T's parameterless constructor on first
// use, only tells the window name; Instance() is the window object that the
// native window registry (CtrlManager) holds under that name, as a T, or null.
#include <memory>

#include "core/context/ClientContext.h"
#include "ui/CtrlManager.h"
#include "ui/View.h"

namespace OmbrelClient::Framework {

template <class T>
class BaseView : public View {
 public:
  BaseView() = default;
  explicit BaseView(std::shared_ptr<WindowCfg> cfg) : View(std::move(cfg)) {}

  static std::shared_ptr<T> Instance() {
    const std::shared_ptr<T>& instance = OmbrelClient::ClientContext::Of<Statics>().instance;
    return std::dynamic_pointer_cast<T>(CtrlManager::Instance().GetView(instance->viewName()));
  }

 private:
  struct Statics : OmbrelClient::ClientContext::Part {
    const std::shared_ptr<T> instance = std::make_shared<T>();
  };
};

}  // namespace OmbrelClient::Framework
