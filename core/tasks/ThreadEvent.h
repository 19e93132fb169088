#pragma once
// A job for the download worker: the event name and its arguments.
#include <string>

#include "engine/base/Variant.h"

class ThreadEvent {
 public:
  std::string Key;
  engine::VariantArray evParams;
};
