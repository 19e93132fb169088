#pragma once
// BattleManager: the battle flow's single instance; holds the description of
// the current battle, one record reused for every battle. Main thread.
#include <memory>

#include "battle/BattleInfo.h"
#include "core/context/Singleton.h"

namespace OmbrelClient::Battle {

class BattleManager : public Singleton<BattleManager> {
 public:
  void SingletonCreate() override {}
  void SingletonDestroy() override {}

  // The current battle; an empty description until a battle fills it.
  std::shared_ptr<BattleInfo> battleInfo = std::make_shared<BattleInfo>();

  // The extra skill the current battle gives a hero, or none.
  std::optional<std::string> GetHeroSkill(int32_t heroId) const {
    return battleInfo ? battleInfo->GetHeroSkill(heroId) : std::nullopt;
  }
};

}  // namespace OmbrelClient::Battle
