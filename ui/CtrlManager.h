#pragma once
// Creates the native window objects once: one per registered class of the
// namespace OmbrelClient.Framework whose name ends with "View".
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace OmbrelClient::Framework {

class CtrlManager {
 public:
  static CtrlManager& Instance();
  void InitView();
  // The view objects by class name; none before InitView.
  const std::optional<std::map<std::string, std::shared_ptr<void>>>& views() const { return views_; }

 private:
  std::optional<std::map<std::string, std::shared_ptr<void>>> views_;
};

}  // namespace OmbrelClient::Framework
