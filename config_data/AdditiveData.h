#pragma once
// AdditiveData: one additive attribute change (single unit or team), a plain
// record; nothing creates one yet.
#include "config_data/AttrType.h"
#include "config_data/DataAdditiveType.h"

namespace OmbrelClient::Core::Model {

class AdditiveData {
 public:
  AdditiveData(Character::DataAdditiveType additive_type, Character::AttrType attr_type, bool is_percent, float value)
      : additive_type(additive_type), attr_type(attr_type), is_percent(is_percent), value(value) {}

  Character::DataAdditiveType additive_type = Character::DataAdditiveType::None;
  Character::AttrType attr_type = Character::AttrType::None;
  bool is_percent = false;
  float value = 0;
};

}  // namespace OmbrelClient::Core::Model
