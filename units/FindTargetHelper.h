#pragma once
// FindTargetHelper: where battle code finds the units an act reaches. The
// area search (findTargets) takes a relation code (SkillTargetCamp), a target
// tag kind (TargetTag), a range shape (EffectiveRangeType) with its two range
// values and a count limit (-1: none): shapes 1 to 4 ask physics for the
// unit colliders on the layer "Vehicle" inside the sphere of radius param1
// around the caster's attack target (else `pos`) and keep those that pass
// the tag, shape, relation, alive and selectable tests; shape 5 walks the
// battle's unit registry, shape 7 keeps its weakest unit; 0 and 6 find none.
// Relations 1, 6 and 8 answer the caster itself, the unit that last attacked
// it, or its attack target without further tests when there is one; the
// count limit still applies, so max_num 0 finds nothing for every relation.
// Relations the search does not handle (0, 7, 9, 10) find nothing and log one
// error per search. Sorting and filtering of candidate lists work in place;
// closest and weakest picks answer one unit. Callers: the skills' target
// search, the high effects, the AI's memory, the Lua facade. No state; main
// thread only; nothing throws, missing units and lists give empty answers.
#include <cstdint>
#include <string>

#include "engine/base/Ref.h"
#include "engine/math/Vector3.h"
#include "units/EntityList.h"

namespace OmbrelClient::Utils {

enum class SortType : int32_t { None = 0, Hatred = 1, Distance = 2, Blood = 3, Magic = 4, Priority = 5, Occupation = 6 };

enum class FindType : int32_t {
  None = 0,
  FirstIndex = 1,
  LastIndex = 2,
  Distance = 3,
  Blood = 4,
  MinDistance = 5,
  MaxDistance = 6,
  MinBlood = 7,
  MaxBlood = 8,
};

class FindTargetHelper {
 public:
  using Unit = engine::Ref<Character::Entity>;
  using Units = Character::EntityListRef;

  // A new list, never null (possibly empty).
  static Units findTargets(const Unit& self, engine::Vector3 pos, int32_t targetType, int32_t targetTag,
                           int32_t rangeType, float param1, float param2, int32_t max_num);
  // The found unit closest to `pos`, or null.
  static Unit findClosestTarget(const Unit& self, engine::Vector3 pos, int32_t targetType, int32_t targetTag,
                                int32_t rangeType, float param1, float param2);
  // The unit of the list nearest to cur_pos whose squared ground distance is
  // below minDistance, or null.
  static Unit findClosestTarget(engine::Vector3 cur_pos, const Units& targets, float minDistance);
  // Of the found units, the living one with the least hp nearer than the
  // running pick (squared ground distance under 1000 to start), or null.
  static Unit findDyingTarget(const Unit& self, engine::Vector3 pos, int32_t targetType, int32_t targetTag,
                              int32_t rangeType, float param1, float param2);
  static Unit findDyingTarget(engine::Vector3 cur_pos, const Units& targets);

  // Sorts in place by one key from self's point of view: hatred and priority
  // highest first, distance, hp and mp lowest first, occupation rank highest
  // first (equal ranks nearest first). Equal keys keep no defined order.
  static void SortTargets(const Unit& self, SortType sortType, const Units& target_Entity);
  // In place: FirstIndex n keeps positions 0..n, Distance r keeps the units
  // within r of self, Blood f keeps those at or below f of their maximum hp;
  // other kinds keep everything. The order stays.
  static void FilterTargetsRef(const Unit& self, const Units& targets, FindType findType, double param);
  // A filtered copy (null for a null list).
  static Units FilterTargets(const Unit& self, const Units& targets, FindType findType, double param);
  // A filtered copy, then only the units whose tag is `tag`.
  static Units FindTargetsByTag(const Unit& self, const Units& targets, FindType findType, double param,
                                const std::string& tag);
  static void FindTargetsByTagRef(const Unit& self, const Units& targets, FindType findType, double param,
                                  const std::string& tag);
  // Orders the list nearest first from the unit (equal distances keep their
  // order) and answers the same list.
  static const Units& TargetsFromNearToFar(const Units& enemys, const Unit& entity);
  // -1 for the player's own hero; from the combat position otherwise: ranged
  // support 0, ranged damage 1, melee 2, strong 3, any other -1.
  static int32_t GetOccupationPriority(const Unit& e);
};

}  // namespace OmbrelClient::Utils
