#pragma once
// A notice from the download worker: the event name and its arguments.
#include <string>

#include "engine/base/Variant.h"

class NotiData {
 public:
  // evParams takes the elements of the array param in order (a copy: later
  // changes of the array do not reach it). A param that is no array (null
  // included) throws engine::ArgumentException.
  NotiData(std::string name, const engine::Variant& param);

  std::string evName;
  engine::VariantArray evParams;
};
