#pragma once
// Base of every native window.
#include <memory>

namespace OmbrelClient::Framework {

class View : public std::enable_shared_from_this<View> {
 public:
  virtual ~View() = default;
  bool isOpen() const { return isOpen_; }
  // Closes the window at once, whatever its state.
  virtual void ForceClose() { isOpen_ = false; }

 protected:
  bool isOpen_ = false;
};

}  // namespace OmbrelClient::Framework
