/*
 * Holds the table of a battle's teams and derives from it who may attack, assist or follow whom.
 * Units reach their team by a number that indexes the table, scene objects by a team name inside
 * their own name. A team's ID equals its position in the table, so IDs from GetOtherTeam can be
 * passed on to CheckTeam. SingletonCreate has to fill the table first; SingletonDestroy empties
 * it, and pointers handed out by teams and TeamOf must not be kept beyond that.
 */
#include "units/TeamManager.h"

#include "core/log/ClientLogger.h"
#include "engine/scene/GameObject.h"
#include "units/Entity.h"

namespace OmbrelClient::Character {

namespace {
bool NameContains(const engine::GameObject* obj, const std::string& part) {
  return obj && obj->name().find(part) != std::string::npos;
}

// The team of a team type in the battle's table, or null (as TeamOf).
const std::shared_ptr<Team>* TeamAt(const std::vector<std::shared_ptr<Team>>& ts, int32_t teamType) {
  if (teamType < 0 || teamType >= static_cast<int32_t>(ts.size())) return nullptr;
  return &ts[static_cast<size_t>(teamType)];
}

// Team::getRelation to a team of the table, which the caller keeps alive: a
// listed team that is that very team has its ID without a reference being taken.
Relation RelationTo(const Team& own, const std::shared_ptr<Team>& other) {
  if (!other) return Relation::Hostility;
  // Stops at the shorter list, so a listed team without a relation is never matched.
  for (size_t i = 0; i < own.teams.size() && i < own.relations.size(); ++i) {
    const auto& w = own.teams[i];
    // Neither ordered before the other means both share one control block, hence one team.
    // expired() screens out an empty weak_ptr, which would compare equal to a shared_ptr that owns
    // nothing.
    if (!w.owner_before(other) && !other.owner_before(w) && !w.expired()) return own.relations[i];
    auto t = w.lock();
    if (t && t->ID == other->ID) return own.relations[i];
  }
  return Relation::Hostility;
}

// GetRelation for the live manager: the table is fetched once for both units.
Relation RelationIn(const TeamManager& m, const Entity* a, const Entity* b) {
  // Neutral makes attack, assist and follow all come out false for a missing unit.
  if (!a || !b) return Relation::Neutral;
  const auto* ts = m.mTeams.get();
  const auto* ta = ts ? TeamAt(*ts, a->teamType()) : nullptr;
  if (!ta || !*ta) return Relation::Hostility;  // no own team: nothing listed
  const auto* tb = TeamAt(*ts, b->teamType());
  return tb ? RelationTo(**ta, *tb) : Relation::Hostility;
}
}  // namespace

// RelationTo has to give the same answers as this loop, so change both together. Here each entry
// is locked and compared by ID; the first match decides, and expired entries are skipped.
Relation Team::getRelation(const Team* otherTeam) const {
  if (!otherTeam) return Relation::Hostility;
  for (size_t i = 0; i < teams.size() && i < relations.size(); ++i) {
    auto t = teams[i].lock();
    if (t && t->ID == otherTeam->ID) return relations[i];
  }
  return Relation::Hostility;
}

void TeamManager::SingletonCreate() {
  ::ClientLogger::Info(" ====> TeamManager SingletonCreate");
  // A repeated call keeps the present teams together with relations edited since.
  if (mTeams) return;
  // IDs 0, 1, 2 must match the order in mTeams, since lookups index by them.
  auto lm = std::make_shared<Team>(0, TEAm1), bl = std::make_shared<Team>(1, TEAm2),
       ne = std::make_shared<Team>(2, TEAm3);
  mTeams = std::make_shared<std::vector<std::shared_ptr<Team>>>(std::vector{lm, bl, ne});
  // Each team lists all three, itself included; shared pointers here would form cycles and keep
  // the teams alive after the table is dropped.
  const std::vector<std::weak_ptr<Team>> all{lm, bl, ne};
  using R = Relation;
  lm->setRelation(all, {R::Companion, R::Hostility, R::Neutral});
  bl->setRelation(all, {R::Hostility, R::Companion, R::Neutral});
  ne->setRelation(all, {R::Neutral, R::Neutral, R::Companion});
}

void TeamManager::SingletonDestroy() {
  ::ClientLogger::Info(" ====> TeamManager SingletonDestroy");
  mTeams.reset();
}

TeamManager* TeamManager::Live() { return Instance().get(); }

const std::vector<std::shared_ptr<Team>>* TeamManager::teams() {
  auto* m = Live();
  return m && m->mTeams ? m->mTeams.get() : nullptr;
}

const std::shared_ptr<Team>* TeamManager::TeamOf(int32_t teamType) {
  const auto* ts = teams();
  if (!ts || teamType < 0 || teamType >= static_cast<int32_t>(ts->size())) return nullptr;
  return &(*ts)[static_cast<size_t>(teamType)];
}

// The relation tests run for every remembered unit on every AI tick: each
// looks the manager up once.
Relation TeamManager::GetRelation(const engine::Ref<Entity>& a, const engine::Ref<Entity>& b) {
  const auto* m = Live();
  // All marks a missing manager. With a manager but no teams, two present units get Hostility.
  return m ? RelationIn(*m, a.get(), b.get()) : Relation::All;
}

bool TeamManager::CanAttack(const engine::Ref<Entity>& theurgist, const engine::Ref<Entity>& target) {
  const auto* m = Live();
  if (!m) return false;
  const Entity* t = target.get();
  // Must precede the relation test: an item with team type 1 is Hostility to a unit of team 0.
  if (t && (t->isBuffItem() || t->isItem())) return false;
  return RelationIn(*m, theurgist.get(), t) == Relation::Hostility;
}

bool TeamManager::CanAssist(const engine::Ref<Entity>& theurgist, const engine::Ref<Entity>& target) {
  const auto* m = Live();
  if (!m) return false;
  const Relation r = RelationIn(*m, theurgist.get(), target.get());
  // SingletonCreate sets no Friendly; it counts once a relation list is edited to hold it.
  return r == Relation::Companion || r == Relation::Friendly;
}

bool TeamManager::CanFollow(const engine::Ref<Entity>& theurgist, const engine::Ref<Entity>& target) {
  const auto* m = Live();
  return m && RelationIn(*m, theurgist.get(), target.get()) == Relation::Companion;
}

TeamType TeamManager::GetEnemyTeam(TeamType selfTeam) {
  if (selfTeam == TeamType::LM) return TeamType::BL;
  if (selfTeam == TeamType::BL) return TeamType::LM;
  return TeamType::None;
}

std::optional<std::vector<int32_t>> TeamManager::GetOtherTeam(const std::shared_ptr<Team>& team, Relation relation,
                                                              bool isContainNeutral) {
  const auto* ts = teams();
  // nullopt means no table, an empty vector means no team qualified.
  if (!ts) return std::nullopt;
  std::vector<int32_t> out;
  for (auto& t : *ts) {
    if (relation == Relation::All) {
      out.push_back(t->ID);
      continue;
    }
    if (!team) continue;
    const Relation r = team->getRelation(t);
    // For LM and Hostility this gives {1}, or {1, 2} with isContainNeutral.
    if (r == relation || (isContainNeutral && r == Relation::Neutral)) out.push_back(t->ID);
  }
  return out;
}

std::string TeamManager::GetTeamName(int32_t teamType) {
  if (!Live()) return "";
  switch (teamType) {
    case 0: return "LM";
    case 1: return "BL";
    case 2: return "NE";
    default: return "Neutral";
  }
}

std::shared_ptr<Team> TeamManager::GetTeam(const engine::GameObject* gameObj) {
  const auto* ts = teams();
  if (!ts || !gameObj) return nullptr;
  // Table order decides when a name holds several: "Hero_BL_TEAM_LM_TEAM" is on LM.
  for (auto& t : *ts)
    if (NameContains(gameObj, t->name)) return t;
  return nullptr;
}

bool TeamManager::CheckTeam(const engine::GameObject* target, int32_t teamid) {
  const auto* ts = teams();
  if (!ts || !target || teamid < 0 || teamid >= static_cast<int32_t>(ts->size())) return false;
  return NameContains(target, (*ts)[teamid]->name);
}

bool TeamManager::CheckTeam(const engine::GameObject* target, const std::vector<int32_t>* teamids) {
  if (!teams() || !teamids) return false;
  for (int32_t id : *teamids)
    if (CheckTeam(target, id)) return true;
  return false;
}

bool TeamManager::CheckRelation(int32_t s_teamid, int32_t t_teamid, Relation re) {
  const auto* ts = teams();
  const auto n = ts ? static_cast<int32_t>(ts->size()) : 0;
  if (s_teamid < 0 || s_teamid >= n || t_teamid < 0 || t_teamid >= n) return false;
  return (*ts)[s_teamid]->getRelation((*ts)[t_teamid]) == re;
}

bool TeamManager::CheckTeamType(int32_t s_teamid, int32_t t_teamid) { return Live() && s_teamid == t_teamid; }

bool TeamManager::CheckTeamType(int32_t source, const std::vector<int32_t>* targets) {
  if (!Live() || !targets) return false;
  for (int32_t t : *targets)
    if (t == source) return true;
  return false;
}

bool TeamManager::CheckTeam(const engine::GameObject* self, const engine::GameObject* target, int32_t targetCampType,
                            const engine::GameObject* parentUnit) {
  if (!Live()) return false;
  // Goes from self's name to its team, then to the IDs in relation r, then tests target's name.
  // "A_LM_TEAM" with Hostility yields {1}, which "C_BL_TEAM" passes. Neutral teams stay out.
  auto hostileOrCompanion = [&](Relation r) {
    auto own = GetTeam(self);
    if (!own) return false;
    auto ids = GetOtherTeam(own, r, false);
    return ids && CheckTeam(target, &*ids);
  };
  switch (targetCampType) {
    // Identity is by name, so two objects of the same name count as one.
    case 1: return self && target && self->name() == target->name();
    case 2:
    case 6:
    case 8: return hostileOrCompanion(Relation::Hostility);
    case 3: return hostileOrCompanion(Relation::Companion);
    case 4: return true;
    // A null object counts as an empty name: two nulls give false, null against a named one true.
    case 5: return (self ? self->name() : std::string()) != (target ? target->name() : std::string());
    case 9: return parentUnit && target && parentUnit->name() == target->name();
    default:
      ::ClientLogger::Error("目标类型异常");
      return false;
  }
}

}  // namespace OmbrelClient::Character
