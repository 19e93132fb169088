#pragma once
// Boundaries where engine code calls client code (frame hooks, routine steps,
// timed calls, queued actions, completion handlers) catch every exception, of
// any type, log it as an error and go on. CurrentExceptionText() gives the
// message of the exception being handled (inside a catch block only).
#include <exception>
#include <string>
#include <string_view>
#include <utility>

#include "engine/base/Log.h"

namespace engine {

inline std::string CurrentExceptionText() {
  try {
    throw;
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown exception (not derived from std::exception)";
  }
}

// Runs f; whatever it throws is logged as "<prefix><message>". False when f threw.
template <class F>
bool CallGuarded(std::string_view prefix, F&& f) {
  try {
    std::forward<F>(f)();
    return true;
  } catch (...) {
    Debug::LogError(std::string(prefix) + CurrentExceptionText());
    return false;
  }
}

}  // namespace engine
