#pragma once
// Raised when a named child object or a built-in template or resource is
// missing. The detail travels in errInfo; the exception's own message is the
// default one of an exception of this type.
#include <string>
#include <utility>

#include "engine/base/Exceptions.h"

class NotFoundException : public engine::Exception {
 public:
  explicit NotFoundException(std::string info = std::string())
      : engine::Exception("Exception of type 'NotFoundException' was thrown."), errInfo(std::move(info)) {}

  std::string errInfo;
};

namespace OmbrelClient::Utils {
using ::NotFoundException;
}
