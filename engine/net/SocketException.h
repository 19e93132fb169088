#pragma once
// A failure of the socket layer: a lookup, a connect, a send or a receive.
// `code` is the system's error number (0 when there is none).
#include "engine/base/Exceptions.h"

namespace engine {

class SocketException : public Exception {
 public:
  explicit SocketException(const std::string& message, int code = 0) : Exception(message), code(code) {}
  int code;
};

}  // namespace engine
