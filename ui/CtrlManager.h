#pragma once
// CtrlManager: the native window registry, one window object per native window
// class, made once by InitView (the start-up command's first step). Native
// window classes are the classes of the namespace OmbrelClient.Framework
// registered with the type registry whose names end in "View", do not begin
// with "UI" and are neither "IView" nor "View"; each is made through the
// window factory registered for it with RegisterViewClass. A class without a
// factory, or whose factory yields nothing, is logged and skipped.
// Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace OmbrelClient::Framework {

class IView;

class CtrlManager {
 public:
  using Factory = std::function<std::shared_ptr<IView>()>;

  static CtrlManager& Instance();
  // The window factory of a native window class (full name); registration time.
  static void RegisterViewClass(const std::string& fullName, Factory factory);

  void InitView();
  void Init() { InitView(); }
  std::shared_ptr<IView> GetView(const std::string& key) const;
  void RemoveView(const std::string& key);
  // Makes and adds the window of class `key` unless the key is present.
  void AddView(const std::string& key);
  // Adds a window under its window name.
  void AddView(const std::shared_ptr<IView>& view);

  // The windows by name; none before InitView.
  std::optional<std::map<std::string, std::shared_ptr<IView>>> mDicView;

 private:
  static std::map<std::string, Factory>& Factories();
  // The class's window, logged when it cannot be made.
  static std::shared_ptr<IView> Make(const std::string& shortName);
};

}  // namespace OmbrelClient::Framework
