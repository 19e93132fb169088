/*
 * Picks the units a battle act can reach, then narrows, orders or reduces that list to one unit. A
 * search first turns the relation code into either a direct answer or a list of team ids, then
 * lets the range shape choose between a physics query and a walk over the battle's registry. The
 * closest and dying picks run the same search without a count limit and choose from its result.
 * Sorting and in-place filtering change the list behind the shared handle, so other holders of
 * that list see the change; the copying filters work on a fresh list.
 */
#include "units/FindTargetHelper.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <optional>
#include <utility>
#include <vector>

#include "battle/MapManager.h"
#include "config_data/SkillTypes.h"
#include "core/log/ClientLogger.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TagManager.h"
#include "engine/scene/Transform.h"
#include "units/Entity.h"
#include "units/Relation.h"
#include "units/TagManager.h"
#include "units/TeamManager.h"
#include "units/UnitFeature.h"

namespace OmbrelClient::Utils {

using Character::Entity;
using Character::EntityList;
using Character::HeroCombatType;
using Character::TagManager;
using Character::TargetTag;
using Character::TeamManager;
using Character::UnitFeature;
using Core::Model::EffectiveRangeType;
using Core::Model::SkillTargetCamp;
using engine::Vector3;

namespace {

// Compares by pointer, so two handles to one unit count as the same entry.
bool Holds(const EntityList& list, const Entity* u) {
  return std::any_of(list.begin(), list.end(), [u](const FindTargetHelper::Unit& e) { return e.get() == u; });
}

// Only -1 means unlimited. With max_num 0 an empty list is already full, and so it is with -2. The
// widening cast keeps the comparison signed; against an unsigned size a negative limit would turn
// into a huge one.
bool Full(const EntityList& list, int32_t max_num) {
  return max_num != -1 && static_cast<int64_t>(list.size()) >= max_num;
}

// The relations whose team test admits somebody in an area search.
bool HandledRelation(int32_t code) {
  switch (static_cast<SkillTargetCamp>(code)) {
    case SkillTargetCamp::Self:
    case SkillTargetCamp::Enemy:
    case SkillTargetCamp::Partener:
    case SkillTargetCamp::All:
    case SkillTargetCamp::AllWhitOutSelf:
    case SkillTargetCamp::AttackYouTarget:
    case SkillTargetCamp::AttackTarget:
      return true;
    default:
      return false;
  }
}

// A missing unit on either side yields 0, which the callers below treat as the nearest possible
// distance: such an entry sorts to the front and passes a distance filter.
float SqrFrom(const Entity* from, const Entity* to) {
  return from && to ? UnitFeature::DistanceToTargetSqr(from->transform(), to->transform()) : 0.0f;
}

// Shapes 1 to 4: the unit colliders in the sphere, in the order physics
// reports them.
void AreaSearch(const FindTargetHelper::Unit& self, Vector3 pos, int32_t targetType, int32_t targetTag,
                int32_t rangeType, float param1, float param2, int32_t max_num, EntityList& out) {
  const auto target = self->GetAttackTarget();
  // The attack target's position overrides pos both for the sphere and for the shape test, while
  // the facing is still the caster's own.
  const Vector3 centre = target ? target->transform()->position() : pos;
  const Vector3 facing = self->transform()->eulerAngles();
  const int32_t vehicle = engine::LayerMask::GetMask({"Vehicle"});
  const bool handled = HandledRelation(targetType);
  // The enemy and companion tests read the caster's team list once per
  // search rather than once per candidate (TeamManager::CheckTeam's own
  // rule for these codes).
  std::optional<std::vector<int32_t>> teamIds;
  // Kept apart from teamIds because a caster without a team leaves teamIds empty; the candidate
  // must then still go through the team id overload, with a null list.
  bool byTeamIds = false;
  switch (static_cast<SkillTargetCamp>(targetType)) {
    case SkillTargetCamp::Enemy:
    case SkillTargetCamp::AttackYouTarget:
    case SkillTargetCamp::AttackTarget:
    case SkillTargetCamp::Partener:
      byTeamIds = true;
      if (auto own = TeamManager::GetTeam(self->gameObject()))
        teamIds = TeamManager::GetOtherTeam(own, targetType == static_cast<int32_t>(SkillTargetCamp::Partener)
                                                     ? Relation::Companion
                                                     : Relation::Hostility,
                                            false);
      break;
    default:
      break;
  }
  bool logged = false;
  // The unit colliders are triggers: asked for whatever the global setting.
  for (const auto& collider :
       engine::Physics::OverlapSphere(centre, param1, vehicle, engine::QueryTriggerInteraction::Collide)) {
    if (!collider) continue;
    // The collider sits on a child object; the tag, the team and the Entity component are read
    // from its parent.
    auto parent = collider->transform()->parent();
    engine::GameObject* unitObj = parent ? parent->gameObject() : nullptr;
    // A full list skips the remaining colliders, so with a limit of 3 the first three admitted in
    // physics order win, not the three nearest.
    if (!unitObj || Full(out, max_num)) continue;
    if (!TagManager::CheckTag(unitObj, static_cast<TargetTag>(targetTag))) continue;
    // The sphere query also reports colliders that merely touch it, so the collider's own position
    // is tested again against the exact shape.
    if (!UnitFeature::TargetInRange(collider->transform()->position(), rangeType, centre, facing, param1, param2))
      continue;
    // Reached only after the tag and shape tests, so a search that meets no fitting candidate logs
    // nothing.
    if (!handled) {
      // The team test can admit nobody: said once, not per candidate.
      if (!logged) ::ClientLogger::Error("目标类型异常");
      logged = true;
      continue;
    }
    const bool admitted = byTeamIds ? TeamManager::CheckTeam(unitObj, teamIds ? &*teamIds : nullptr)
                                    : TeamManager::CheckTeam(self->gameObject(), unitObj, targetType, nullptr);
    if (!admitted) continue;
    auto unit = unitObj->GetComponent<Entity>();
    // A unit with two colliders under the same parent is reported twice; without the Holds test it
    // would be listed twice and use up two places of max_num.
    if (unit && unit->isLive() && unit->CanSkillSelected() && !Holds(out, unit.get())) out.push_back(unit);
  }
}

// Shapes 5 and 7: the registry's units that pass the tests, in its order.
template <class Take>
void RegistryWalk(int32_t targetTag, const std::optional<std::vector<int32_t>>& teams, int32_t max_num,
                  const EntityList& out, Take take) {
  const auto& map = Battle::MapManager::Instance();
  if (!map) return;
  for (const auto& unit : map->GetAllMapEntity()) {
    // The limit is read from out again for each unit, so it takes effect only when take appends to
    // that same list. A take that merely remembers a unit sees the whole registry, unless max_num
    // is 0.
    if (!unit || !unit->isLive() || !unit->CanSkillSelected() || Full(out, max_num)) continue;
    if (!TagManager::CheckTagType(unit->tag(), static_cast<TargetTag>(targetTag))) continue;
    if (!TeamManager::CheckTeamType(unit->teamType(), teams ? &*teams : nullptr)) continue;
    if (!Holds(out, unit.get())) take(unit);
  }
}

}  // namespace

FindTargetHelper::Units FindTargetHelper::findTargets(const Unit& self, Vector3 pos, int32_t targetType,
                                                      int32_t targetTag, int32_t rangeType, float param1,
                                                      float param2, int32_t max_num) {
  auto out = std::make_shared<EntityList>();
  if (!self) return out;
  // Used by the registry shapes alone; AreaSearch builds its own team list from the caster's game
  // object. Relations that set nothing here pass a null list to the team test.
  std::optional<std::vector<int32_t>> teams;
  switch (static_cast<SkillTargetCamp>(targetType)) {
    case SkillTargetCamp::Self:
      out->push_back(self);
      break;
    case SkillTargetCamp::Enemy:
      teams = TeamManager::GetOtherTeam(self->team(), Relation::Hostility, false);
      break;
    case SkillTargetCamp::Partener:
      teams = TeamManager::GetOtherTeam(self->team(), Relation::Companion, true);
      break;
    case SkillTargetCamp::AttackYouTarget:
      // Without an attacker the list stays empty, and the search goes on among the hostile teams
      // fetched next.
      if (auto u = self->GetAttackedYouTarget()) out->push_back(u);
      teams = TeamManager::GetOtherTeam(self->team(), Relation::Hostility, true);
      break;
    case SkillTargetCamp::AttackTarget:
      if (auto u = self->GetAttackTarget()) out->push_back(u);
      teams = TeamManager::GetOtherTeam(self->team(), Relation::Hostility, true);
      break;
    default:
      break;
  }
  // The caster, its attacker or its attack target is the whole answer, untested;
  // the count limit holds for it too.
  if (!out->empty()) {
    if (max_num == 0) out->clear();
    return out;
  }
  switch (static_cast<EffectiveRangeType>(rangeType)) {
    case EffectiveRangeType::JuXing:
    case EffectiveRangeType::YuanXing:
    case EffectiveRangeType::ShanXing:
    case EffectiveRangeType::Single:
      AreaSearch(self, pos, targetType, targetTag, rangeType, param1, param2, max_num, *out);
      break;
    case EffectiveRangeType::AllMap:
      RegistryWalk(targetTag, teams, max_num, *out, [&](const Unit& u) { out->push_back(u); });
      break;
    case EffectiveRangeType::LowestHp: {
      Unit weakest;
      float least = std::numeric_limits<float>::max();
      RegistryWalk(targetTag, teams, max_num, *out, [&](const Unit& u) {
        // Ranks by share of maximum hp, not by hp: 300 of 1000 (0.3) beats 200 of 400 (0.5). The
        // strict comparison keeps the earlier unit on a tie.
        const float f = u->hp() / u->hp_max();
        if (f < least) {
          least = f;
          weakest = u;
        }
      });
      if (weakest) out->push_back(weakest);
      break;
    }
    default:
      break;
  }
  return out;
}

FindTargetHelper::Unit FindTargetHelper::findClosestTarget(const Unit& self, Vector3 pos, int32_t targetType,
                                                           int32_t targetTag, int32_t rangeType, float param1,
                                                           float param2) {
  auto found = findTargets(self, pos, targetType, targetTag, rangeType, param1, param2, -1);
  // Distance is measured from pos, even when the area search was centred on the attack target. A
  // single result is returned without measuring.
  if (found->size() > 1) return findClosestTarget(pos, found, std::numeric_limits<float>::infinity());
  return found->empty() ? Unit() : found->front();
}

FindTargetHelper::Unit FindTargetHelper::findClosestTarget(Vector3 cur_pos, const Units& targets, float minDistance) {
  if (!targets) return {};
  Unit pick;
  // The bound is a squared distance: pass 25 for a reach of 5. With squared distances 16, 9 and 9
  // the first 9 wins, since an equal one does not replace it, and a unit at exactly 25 is not
  // taken.
  float bound = minDistance;
  for (const auto& u : *targets) {
    if (!u) continue;
    const float d = UnitFeature::DistanceToPointSqr(cur_pos, u->transform()->position());
    if (d < bound) {
      bound = d;
      pick = u;
    }
  }
  return pick;
}

FindTargetHelper::Unit FindTargetHelper::findDyingTarget(const Unit& self, Vector3 pos, int32_t targetType,
                                                         int32_t targetTag, int32_t rangeType, float param1,
                                                         float param2) {
  auto found = findTargets(self, pos, targetType, targetTag, rangeType, param1, param2, -1);
  if (found->empty()) return {};
  // A lone result skips the distance bound of the list overload. Below this point self is surely
  // set, because a null caster has already produced an empty list.
  if (found->size() == 1) return found->front();
  return findDyingTarget(self->transform()->position(), found);
}

FindTargetHelper::Unit FindTargetHelper::findDyingTarget(Vector3 cur_pos, const Units& targets) {
  if (!targets) return {};
  Unit pick;
  float bound = 1000;
  float pickHp = -1;
  for (const auto& u : *targets) {
    if (!u || !u->isLive()) continue;
    const float d = UnitFeature::DistanceToPointSqr(cur_pos, u->transform()->position());
    // A later unit must be both nearer and lower in hp than the current pick, so list order
    // matters. Take A at squared distance 100 with 50 hp and B at 400 with 10 hp: the order A, B
    // gives A, the order B, A gives B. The starting bound of 1000 is a radius of about 31.6.
    if (d < bound && (!pick || u->hp() < pickHp)) {
      pick = u;
      pickHp = u->hp();
      bound = d;
    }
  }
  return pick;
}

void FindTargetHelper::SortTargets(const Unit& self, SortType sortType, const Units& target_Entity) {
  if (!target_Entity || target_Entity->size() < 2) return;
  // Relies on Hatred and Occupation being the first and last real values of SortType; a new kind
  // must lie between them or move this bound.
  if (sortType < SortType::Hatred || sortType > SortType::Occupation) return;
  EntityList& list = *target_Entity;
  // Each key read once; the sort orders by (key, then distance for occupation).
  struct Keyed {
    float key = 0, distance = 0;
    Unit unit;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(list.size());
  for (const auto& u : list) {
    Keyed k{0, 0, u};
    if (u) switch (sortType) {
        // Negating turns highest first into an ascending sort: hatred 5, 20, 10 becomes -5, -20,
        // -10 and ends as 20, 10, 5. Without self the keys are all 0.
        case SortType::Hatred: k.key = self ? -static_cast<float>(self->GetTargetHatredValue(u)) : 0; break;
        case SortType::Distance: k.key = SqrFrom(self.get(), u.get()); break;
        case SortType::Blood: k.key = u->hp(); break;
        case SortType::Magic: k.key = u->mp(); break;
        case SortType::Priority: k.key = self ? -static_cast<float>(self->GetTargetPorityValue(u)) : 0; break;
        case SortType::Occupation:
          // Rank 3 gives key -3 and comes first; rank -1 gives key 1 and comes last, behind null
          // entries, whose key stays 0.
          k.key = -static_cast<float>(GetOccupationPriority(u));
          k.distance = SqrFrom(self.get(), u.get());
          break;
        default: break;
      }
    keyed.push_back(std::move(k));
  }
  std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
    if (a.key != b.key) return a.key < b.key;
    return a.distance < b.distance;
  });
  // Null entries were given a key as well, so keyed has exactly one element per list position.
  for (size_t i = 0; i < list.size(); ++i) list[i] = std::move(keyed[i].unit);
}

void FindTargetHelper::FilterTargetsRef(const Unit& self, const Units& targets, FindType findType, double param) {
  if (!targets || targets->empty()) return;
  EntityList& list = *targets;
  switch (findType) {
    case FindType::FirstIndex: {
      const double keep = param + 1;  // positions 0..n stay
      // Param 2 keeps three entries, and -1 empties the list. Resizing only when keep is below the
      // size means the list never grows null entries.
      if (keep < static_cast<double>(list.size())) list.resize(keep > 0 ? static_cast<size_t>(keep) : 0);
      return;
    }
    case FindType::Distance: {
      const double r2 = param * param;
      // Null entries survive this filter and the hp one; the tag filters below drop them.
      std::erase_if(list, [&](const Unit& u) { return u && SqrFrom(self.get(), u.get()) > r2; });
      return;
    }
    case FindType::Blood:
      // Multiplying avoids dividing by a maximum of 0. With param 0.5 and a maximum of 200, a unit
      // at 100 hp stays and one at 101 goes.
      std::erase_if(list, [&](const Unit& u) { return u && u->hp() > param * u->hp_max(); });
      return;
    default:
      return;
  }
}

FindTargetHelper::Units FindTargetHelper::FilterTargets(const Unit& self, const Units& targets, FindType findType,
                                                        double param) {
  if (!targets) return nullptr;
  // Copies the handles only: the new list is independent, the units in it are shared.
  auto copy = std::make_shared<EntityList>(*targets);
  FilterTargetsRef(self, copy, findType, param);
  return copy;
}

FindTargetHelper::Units FindTargetHelper::FindTargetsByTag(const Unit& self, const Units& targets, FindType findType,
                                                           double param, const std::string& tag) {
  auto copy = FilterTargets(self, targets, findType, param);
  // The tag is tested after the filter, so FirstIndex counts positions among units of any tag:
  // with param 0, a first unit of another tag leaves the result empty.
  if (copy) std::erase_if(*copy, [&](const Unit& u) { return !u || u->tag() != tag; });
  return copy;
}

void FindTargetHelper::FindTargetsByTagRef(const Unit& self, const Units& targets, FindType findType, double param,
                                           const std::string& tag) {
  if (!targets) return;
  FilterTargetsRef(self, targets, findType, param);
  std::erase_if(*targets, [&](const Unit& u) { return !u || u->tag() != tag; });
}

const FindTargetHelper::Units& FindTargetHelper::TargetsFromNearToFar(const Units& enemys, const Unit& entity) {
  if (!enemys) return enemys;
  ::ClientLogger::Info("enemys.Length=" + std::to_string(enemys->size()));
  EntityList& list = *enemys;
  auto d = [&](const Unit& u) { return SqrFrom(entity.get(), u.get()); };
  // Each pass moves the farthest remaining unit to the end, so the inner loop shrinks: 9, 4, 1
  // becomes 4, 1, 9, then 1, 4, 9. Writing pass + 1 < size, not size - 1, keeps the unsigned size
  // of an empty list from wrapping round.
  for (size_t pass = 0; pass + 1 < list.size(); ++pass)
    for (size_t i = 0; i + 1 < list.size() - pass; ++i)
      if (d(list[i]) > d(list[i + 1])) std::swap(list[i], list[i + 1]);
  // The reference is to the caller's own handle, so it must not outlive the argument.
  return enemys;
}

int32_t FindTargetHelper::GetOccupationPriority(const Unit& e) {
  // A missing unit shares the player's rank, which SortTargets puts behind the ranked positions.
  if (!e || e->isPlayer()) return -1;
  switch (e->combat_positioning) {
    case HeroCombatType::Combat_LongDistanceFZ: return 0;
    case HeroCombatType::Combat_LongDistanceFS: return 1;
    case HeroCombatType::Combat_Melee: return 2;
    case HeroCombatType::Combat_Strong: return 3;
    default: return -1;
  }
}

}  // namespace OmbrelClient::Utils
