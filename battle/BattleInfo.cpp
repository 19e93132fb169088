#include "battle/BattleInfo.h"

namespace OmbrelClient::Battle {

// The lists are emptied before they are dropped: a spawner that still holds
// the same list object sees it empty.
void BattleInfo::Reset() {
  if (selfHeros) selfHeros->clear();
  selfHeros = nullptr;
  if (enemyHeros) enemyHeros->clear();
  enemyHeros = nullptr;
  heroHps.reset();
  heroSkills.reset();
  heroHpPercents.reset();
}

}  // namespace OmbrelClient::Battle
