#pragma once
// Model::DataInfo: a plain record of one property change by damage id (key,
// value, percent, formula and reverse flags). No behaviour; nothing creates
// one yet.
#include <cstdint>

namespace OmbrelClient::Core::Model {

class DataInfo {
 public:
  int32_t key = 0;
  float value = 0;
  bool percent = false;
  bool formula = false;
  bool reverse = false;
  int32_t damageID = 0;
};

}  // namespace OmbrelClient::Core::Model
