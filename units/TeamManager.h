#pragma once
// TeamManager: the three teams of a battle (LM, BL, NE) and their relations,
// and every team test. The battle makes the teams when it starts
// (SingletonCreate) and drops them when it ends; in between the tests answer
// from them, outside they give the fallbacks noted per operation. Teams are
// recognised on scene objects by a team name contained in the object's name.
// Main thread only; nothing throws.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/context/Singleton.h"
#include "engine/base/Ref.h"
#include "units/Relation.h"
#include "units/Team.h"
#include "units/TeamType.h"

namespace engine {
class GameObject;
}

namespace OmbrelClient::Character {

class Entity;

class TeamManager : public Singleton<TeamManager> {
 public:
  static inline const std::string TEAm1 = "LM_TEAM";
  static inline const std::string TEAm2 = "BL_TEAM";
  static inline const std::string TEAm3 = "NE_TEAM";

  void SingletonCreate() override;
  void SingletonDestroy() override;

  // The teams while a battle runs, else none.
  static const std::vector<std::shared_ptr<Team>>* teams();
  // The team of a team type while a battle runs (held by the manager), else null.
  static const std::shared_ptr<Team>* TeamOf(int32_t teamType);

  // Neutral when either unit is missing.
  static Relation GetRelation(const engine::Ref<Entity>& a, const engine::Ref<Entity>& b);
  static bool CanAttack(const engine::Ref<Entity>& theurgist, const engine::Ref<Entity>& target);
  static bool CanAssist(const engine::Ref<Entity>& theurgist, const engine::Ref<Entity>& target);
  static bool CanFollow(const engine::Ref<Entity>& theurgist, const engine::Ref<Entity>& target);
  static TeamType GetEnemyTeam(TeamType selfTeam);
  // IDs of the teams in that relation to `team`; none without teams.
  static std::optional<std::vector<int32_t>> GetOtherTeam(const std::shared_ptr<Team>& team, Relation relation,
                                                          bool isContainNeutral);
  static std::string GetTeamName(int32_t teamType);
  static std::shared_ptr<Team> GetTeam(const engine::GameObject* gameObj);
  static bool CheckTeam(const engine::GameObject* target, int32_t teamid);
  static bool CheckTeam(const engine::GameObject* target, const std::vector<int32_t>* teamids);
  static bool CheckRelation(int32_t s_teamid, int32_t t_teamid, Relation re);
  static bool CheckTeamType(int32_t s_teamid, int32_t t_teamid);
  static bool CheckTeamType(int32_t source, const std::vector<int32_t>* targets);
  // The skill camp test (SkillTargetCamp); an unknown camp is logged as an error.
  static bool CheckTeam(const engine::GameObject* self, const engine::GameObject* target, int32_t targetCampType,
                        const engine::GameObject* parentUnit = nullptr);

  std::shared_ptr<std::vector<std::shared_ptr<Team>>> mTeams;

 private:
  static TeamManager* Live();  // the instance; its teams may be absent
};

}  // namespace OmbrelClient::Character
