#pragma once
// SensoryMemory: one unit's memory of the units it has sensed: a MemoryRecord
// per remembered unit (ids in the order first remembered), and the table of
// tag priorities that target sorting reads. The targeting system refreshes it
// with the radar's units on every AI tick and feeds it spawns, deaths, wounds
// and heals; a hostile unit gains its hate points each time it comes into view
// and loses all hatred on the first refresh it is out of view. Made by the AI
// manager at the unit's init. Null units are ignored everywhere; queries on
// units not remembered answer false, 0, none. Main thread only.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ai/MemoryRecord.h"
#include "engine/base/Ref.h"
#include "engine/base/WeakRef.h"
#include "units/EntityList.h"
#include "units/FindTargetHelper.h"
#include "units/Relation.h"
#include "units/TargetTag.h"

namespace engine {
class GameObject;
}
namespace OmbrelClient::Character {
class Entity;
}

namespace OmbrelClient::AI {

using Utils::FindType;
using Utils::SortType;

class SensoryMemory {
 public:
  using Unit = engine::Ref<Character::Entity>;

  // The memory object and the span are not kept.
  SensoryMemory(const Unit& owner, const engine::Ref<engine::GameObject>& memoryObject, double memorySpan);
  virtual ~SensoryMemory() = default;

  // Tag priorities: "Boss" 101, "Home" 100, "Building" 99, "Hero" 98, "Player" 97, "Monster" 96.
  virtual void InitTargetPorityValue();

  // The per-tick refresh with the radar's units (an empty list: none seen).
  void UpdateMemory(const std::vector<Unit>& detected);
  void UpdateBotWithSpawned(const Unit& unit);
  // UpdateBotWithSpawned for every unit of the battle's registry but the owner.
  void UpdateBotsWithSpawned();
  void UpdateBotWithDeath(const Unit& unit);
  void UpdateBotWithAttack(const Unit& unit, float damage);
  void UpdateBotWithTreatment(const Unit& unit, float heal);
  void UpdateBotWithSoundSource(const Unit& unit);
  // Empties the records, the ids, the result list and the tag priorities.
  void ClearMemory();

  // The remembered units that stand in `relation` to the owner (Companion or
  // Hostility), of `tagType`, optionally in view only; with `checkTaunted` a
  // taunting hostile is the whole answer. Sorted and filtered as asked. The
  // answer is the memory's one result list, reused by the next call.
  const Character::EntityListRef& GetListOfRecentlySensedOpponents(Relation relation, Character::TargetTag tagType,
                                                                   bool visibleOnly, bool checkTaunted,
                                                                   SortType sortType, FindType findType, double param);
  // The first unit of the opposite side's registry list (sorted when asked;
  // it may be dead), or none.
  Unit GetTargetOfMapOpponents(SortType sortType);

  int32_t GetHatredValue(const Unit& unit) const;
  int32_t GetCurrentTargetHateValue(const Unit& unit) const { return GetHatredValue(unit); }
  int32_t GetTargetPorityValue(const Unit& unit) const;
  bool isOpponentSensed(const Unit& unit) const;
  bool isOpponentWithinFOV(const Unit& unit) const;
  bool isOpponentShootable(const Unit& unit) const;
  std::optional<engine::Vector3> GetLastRecordedPositionOfOpponent(const Unit& unit) const;
  double GetTimeOpponentHasBeenVisible(const Unit& unit) const;
  double GetTimeSinceLastSensed(const Unit& unit) const;
  // The record's last out-of-view time stamp.
  double GetTimeOpponentHasBeenOutOfView(const Unit& unit) const;
  void Destroy() {}

  // The record of a remembered unit id, or null.
  const MemoryRecord* Record(int32_t uniqueId) const;

  engine::WeakRef<Character::Entity> mOwner;
  std::vector<int32_t> mMemoryId;
  std::map<int32_t, MemoryRecord> mMemoryMap;
  Character::EntityListRef target_Entity;  // never null
  std::map<std::string, int32_t> mMemoryPority;

 private:
  void UpdateBotWithVisibile(const Unit& unit);
  void UpdateBotWithoutVisibile(const Unit& unit);
  // The remembered, live unit (not the owner) with its record is in view now.
  void InView(const Character::Entity* owner, const Unit& unit, MemoryRecord& record);
  // The remembered, live unit (not the owner) with its record is out of view now.
  void OutOfView(const Character::Entity* owner, const Unit& unit, MemoryRecord& record);
  void UpdateBotWithHit(const Unit& unit, float amount);
  bool IsHostile(const Unit& unit) const;
  static bool IsHostile(const Character::Entity* owner, const Unit& unit);
  void AddToMemory(int32_t id, const MemoryRecord& record);
  void ClearMemoryMap(int32_t id);
  void AddHatredValue(const Unit& unit, int32_t value);
  void ResetHatredValue(const Unit& unit);
  const MemoryRecord* Find(const Unit& unit) const;
  MemoryRecord* Find(const Unit& unit);

  // The passes' copy of the ids (the passes forget ids as they go); the buffer is reused.
  std::vector<int32_t> passIds_;
  // The refresh's sorted list of the objects seen; the buffer is reused.
  std::vector<const engine::Object*> seenBuffer_;
};

}  // namespace OmbrelClient::AI
