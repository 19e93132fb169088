#pragma once
// LuaError: a failure raised inside Lua (a runtime error, a syntax error, a
// missing file) as seen by native code. what() is the Lua error message;
// traceback() is the stack traceback taken where the error was raised.
#include <string>

#include "engine/base/Exceptions.h"

namespace engine::lua {

class LuaError : public engine::Exception {
 public:
  explicit LuaError(const std::string& message, std::string traceback = std::string())
      : engine::Exception(message), traceback_(std::move(traceback)) {}

  // "stack traceback:" followed by one line per frame, innermost first;
  // empty when the error was not raised by running Lua code.
  const std::string& traceback() const { return traceback_; }
  // The message followed by the traceback (the form written to the log).
  std::string FullText() const {
    return traceback_.empty() ? std::string(what()) : std::string(what()) + "\n" + traceback_;
  }

 private:
  std::string traceback_;
};

}  // namespace engine::lua
