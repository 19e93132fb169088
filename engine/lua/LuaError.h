#pragma once
// LuaError: a failure raised inside Lua (a runtime error, a syntax error, a
// missing file) as seen by native code. message() is the Lua error message
// (the value Lua code sees); traceback() is the stack traceback taken where
// the error was raised. what() is the message followed by the traceback, so
// that every log path that writes an exception's text keeps the traceback.
#include <string>

#include "engine/base/Exceptions.h"

namespace engine::lua {

class LuaError : public engine::Exception {
 public:
  explicit LuaError(const std::string& message, std::string traceback = std::string())
      : engine::Exception(traceback.empty() ? message : message + "\n" + traceback),
        message_(message),
        traceback_(std::move(traceback)) {}

  const std::string& message() const { return message_; }
  // "stack traceback:" followed by one line per frame, innermost first;
  // empty when the error was not raised by running Lua code.
  const std::string& traceback() const { return traceback_; }
  // The message followed by the traceback: what().
  std::string FullText() const { return what(); }

 private:
  std::string message_;
  std::string traceback_;
};

}  // namespace engine::lua
