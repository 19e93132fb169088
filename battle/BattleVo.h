#pragma once
// BattleVo: one battle-configuration entry. A plain record that nothing in
// the battle fills or reads.
#include <cstdint>
#include <string>

namespace OmbrelClient::Battle {

class BattleVo {
 public:
  int32_t battle_type = 0;
  std::string battle_id;
  bool unlock = false;
};

}  // namespace OmbrelClient::Battle
