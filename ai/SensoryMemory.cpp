/*
 * Keeps what one unit knows of the others: a map from unit id to record, and beside it a list of
 * the same ids in the order they were first remembered. Events such as spawns, hits and sounds
 * change single records, while the refresh walks the remembered ids, marks them in or out of view
 * and then adds newcomers. Units are looked up in the battle's registry by id during a pass, and
 * those found dead or missing are dropped on the way. Queries read the records or fill the one
 * shared result list.
 */
#include "ai/SensoryMemory.h"

#include <algorithm>
#include <functional>

#include "battle/MapManager.h"
#include "config_data/HeroDataTool.h"
#include "core/bases/MobaProfiler.h"
#include "engine/base/Convert.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Transform.h"
#include "units/Entity.h"
#include "units/StateType.h"
#include "units/TagManager.h"
#include "units/TeamManager.h"

namespace OmbrelClient::AI {

namespace {
double Now() { return engine::Time::timeAsDouble(); }

// A unit without a transform counts as standing at the origin.
engine::Vector3 PositionOf(const SensoryMemory::Unit& unit) {
  const auto& t = unit->mTransform();
  return t ? t->position() : engine::Vector3();
}

bool Alive(const SensoryMemory::Unit& unit) { return unit && unit->isLive(); }

// A pass's copy of the memory's ids in the memory's reused buffer, given back
// on every way out of the pass.
struct PassIds {
  std::vector<int32_t>& buffer;
  std::vector<int32_t> ids;
  // Members are set up in the order they are declared: the reference is bound first, then the
  // storage is moved out. A pass started inside another would find an empty buffer and allocate
  // its own, and could not overwrite the ids being walked.
  PassIds(std::vector<int32_t>& b, const std::vector<int32_t>& from) : buffer(b), ids(std::move(b)) {
    ids.assign(from.begin(), from.end());
  }
  ~PassIds() { buffer = std::move(ids); }
  // A copy would hand storage back to the same buffer twice, so copying is ruled out.
  PassIds(const PassIds&) = delete;
  PassIds& operator=(const PassIds&) = delete;
};

// The registry once for a pass over the remembered ids, not once per id.
Battle::MapManager* Registry() { return Battle::MapManager::Instance().get(); }

// No registry answers a null unit, which the passes treat like a dead one and forget.
SensoryMemory::Unit Lookup(const Battle::MapManager* map, int32_t id) {
  return map ? map->GetUnit(id) : SensoryMemory::Unit();
}
}  // namespace

SensoryMemory::SensoryMemory(const Unit& owner, const engine::Ref<engine::GameObject>&, double)
    : mOwner(owner), target_Entity(std::make_shared<Character::EntityList>()) {
  // A virtual call made in a constructor runs this class's own version, so an override in a
  // derived class does not take part here.
  InitTargetPorityValue();
}

// The table is keyed by the unit's tag. After ClearMemory it stays empty, and priorities answer 0,
// until this is called again.
void SensoryMemory::InitTargetPorityValue() {
  mMemoryPority.clear();
  mMemoryPority["Boss"] = 101;
  mMemoryPority["Home"] = 100;
  mMemoryPority["Building"] = 99;
  mMemoryPority["Hero"] = 98;
  mMemoryPority["Player"] = 97;
  mMemoryPority["Monster"] = 96;
}

bool SensoryMemory::IsHostile(const Unit& unit) const { return IsHostile(mOwner.raw(), unit); }

// Takes a plain pointer so that a pass can resolve the owner once and reuse it. A missing owner or
// unit is not hostile.
bool SensoryMemory::IsHostile(const Character::Entity* owner, const Unit& unit) {
  return owner && unit && Character::TeamManager::CheckRelation(owner->teamType(), unit->teamType(), Relation::Hostility);
}

// The pointer leads into the map's own node: adding or removing other ids leaves it valid,
// forgetting this id or clearing the memory does not.
const MemoryRecord* SensoryMemory::Record(int32_t uniqueId) const {
  auto it = mMemoryMap.find(uniqueId);
  return it == mMemoryMap.end() ? nullptr : &it->second;
}

const MemoryRecord* SensoryMemory::Find(const Unit& unit) const { return unit ? Record(unit->unique_id) : nullptr; }

MemoryRecord* SensoryMemory::Find(const Unit& unit) {
  if (!unit) return nullptr;
  auto it = mMemoryMap.find(unit->unique_id);
  return it == mMemoryMap.end() ? nullptr : &it->second;
}

// The id joins the list only when the map had no such key, so an id stands there once. Replacing a
// record keeps its place in the order.
void SensoryMemory::AddToMemory(int32_t id, const MemoryRecord& record) {
  auto [it, added] = mMemoryMap.insert_or_assign(id, record);
  (void)it;
  if (added) mMemoryId.push_back(id);
}

// Map and list must lose the id together. Erasing from the vector shifts the later ids, which is
// why the passes walk a copy. The search can stop at the first match because ids are not repeated.
void SensoryMemory::ClearMemoryMap(int32_t id) {
  if (mMemoryMap.erase(id) == 0) return;
  for (auto it = mMemoryId.begin(); it != mMemoryId.end(); ++it)
    if (*it == id) {
      mMemoryId.erase(it);
      break;
    }
}

namespace {
// Wraps as the runtime's int addition does, instead of overflowing.
void AddHatred(MemoryRecord& r, int32_t value) {
  // For example, 2147483647 plus 1 becomes -2147483648.
  r.fHatredValue = static_cast<int32_t>(static_cast<uint32_t>(r.fHatredValue) + static_cast<uint32_t>(value));
}
}  // namespace

void SensoryMemory::AddHatredValue(const Unit& unit, int32_t value) {
  if (auto* r = Find(unit)) AddHatred(*r, value);
}

void SensoryMemory::ResetHatredValue(const Unit& unit) {
  if (auto* r = Find(unit)) r->fHatredValue = 0;
}

// Remembered units are handled first and newcomers added afterwards, so a unit added by this
// refresh does not also go through the in-view step.
void SensoryMemory::UpdateMemory(const std::vector<Unit>& detected) {
  // The objects seen, sorted for a membership test only (their order is never
  // read), so that each remembered unit costs a search, not a scan of the list.
  std::vector<const engine::Object*> seenObjects = std::move(seenBuffer_);
  // Clearing drops the last refresh's pointers but keeps the capacity, so a steady number of units
  // needs no new allocation.
  seenObjects.clear();
  for (const auto& d : detected) seenObjects.push_back(d.raw());
  // std::less gives a total order even for pointers to unrelated objects, which the plain operator
  // does not promise. The binary search below must use the same order.
  std::sort(seenObjects.begin(), seenObjects.end(), std::less<>());
  // The owner once for the pass, not once per remembered unit.
  const Unit owner = mOwner.lock();
  const auto* map = Registry();
  // Every remembered id once, over the ids as they were when the pass began.
  PassIds pass(passIds_, mMemoryId);
  for (int32_t id : pass.ids) {
    auto it = mMemoryMap.find(id);
    // Guards against an id in the copy that has lost its record since the pass began.
    if (it == mMemoryMap.end()) continue;
    Unit unit = Lookup(map, id);
    if (!Alive(unit)) {
      ClearMemoryMap(id);
      continue;
    }
    if (unit == owner) continue;
    const bool seen = std::binary_search(seenObjects.begin(), seenObjects.end(),
                                         static_cast<const engine::Object*>(unit.raw()), std::less<>());
    // The unit registered under the id carries it: the record found is its
    // own, as UpdateBotWithVisibile / UpdateBotWithoutVisibile would find it.
    if (seen)
      InView(owner.raw(), unit, it->second);
    else
      OutOfView(owner.raw(), unit, it->second);
  }
  // Counting again for each entry means that a unit listed twice is added once. Units just
  // forgotten as dead may turn up here too, and UpdateBotWithVisibile turns them away.
  for (const auto& d : detected)
    if (d && !mMemoryMap.count(d->unique_id)) UpdateBotWithVisibile(d);
  seenBuffer_ = std::move(seenObjects);
}

void SensoryMemory::UpdateBotWithVisibile(const Unit& unit) {
  if (!Alive(unit) || unit == mOwner) return;
  if (auto* r = Find(unit)) {
    InView(mOwner.raw(), unit, *r);
    return;
  }
  const double now = Now();
  MemoryRecord record;
  // The record starts out in view, so the next refresh sees no new entry and does not give the
  // hate points a second time.
  record.dTimeBecameVisible = now;
  record.dTimeLastSensed = now;
  record.dTimeLastVisible = now;
  record.bWithingFOV = true;
  record.vLastSensedPosition = PositionOf(unit);
  AddToMemory(unit->unique_id, record);
  // Must follow AddToMemory: hatred is added through a lookup, which ignores units without a
  // record.
  if (IsHostile(unit)) AddHatredValue(unit, Core::Model::HeroDataTool::GetHatePoint(unit->npc_id, unit->isNPC()));
}

void SensoryMemory::InView(const Character::Entity* owner, const Unit& unit, MemoryRecord& r) {
  const double now = Now();
  // Read before the flag is set below; afterwards each entry would look like a unit that had
  // stayed in view, and no hate points would be given.
  const bool cameIntoView = !r.bWithingFOV;
  r.dTimeLastSensed = now;
  r.dTimeLastVisible = now;
  r.bWithingFOV = true;
  r.vLastSensedPosition = PositionOf(unit);
  if (cameIntoView && IsHostile(owner, unit))
    AddHatred(r, Core::Model::HeroDataTool::GetHatePoint(unit->npc_id, unit->isNPC()));
}

void SensoryMemory::UpdateBotWithoutVisibile(const Unit& unit) {
  if (!Alive(unit) || unit == mOwner) return;
  if (auto* r = Find(unit)) OutOfView(mOwner.raw(), unit, *r);
}

// The last sensed time and place stay as they were. Hatred gained from a hit while out of view
// lasts until the next refresh that does not see the unit.
void SensoryMemory::OutOfView(const Character::Entity* owner, const Unit& unit, MemoryRecord& r) {
  r.bWithingFOV = false;
  r.dTimeLastOutOfView = Now();
  // Hatred already none stays none: the relation is asked only when there is some to lose.
  if (r.fHatredValue != 0 && IsHostile(owner, unit)) r.fHatredValue = 0;
}

// The view flag is left unset, so the first later sight counts as an entry and brings the hate
// points. A unit already remembered keeps its record.
void SensoryMemory::UpdateBotWithSpawned(const Unit& unit) {
  if (!Alive(unit) || unit == mOwner || Find(unit)) return;
  MemoryRecord record;
  record.dTimeSpawned = Now();
  record.dTimeLastSensed = record.dTimeSpawned;
  record.vLastSensedPosition = PositionOf(unit);
  AddToMemory(unit->unique_id, record);
  if (IsHostile(unit)) ResetHatredValue(unit);
}

void SensoryMemory::UpdateBotsWithSpawned() {
  auto* map = Battle::MapManager::Instance().get();
  if (!map) return;
  for (const auto& unit : map->GetAllMapEntity())
    if (unit.raw() && unit != mOwner) UpdateBotWithSpawned(unit);
}

void SensoryMemory::UpdateBotWithDeath(const Unit& unit) {
  // Tests the raw pointer and not Alive, because a unit reported dead would fail that test and
  // stay remembered.
  if (!unit.raw() || unit == mOwner) return;
  ClearMemoryMap(unit.raw()->unique_id);
}

// Shared by damage and healing. Time and place are updated whatever the relation, while hatred
// grows for hostile units alone. With a factor of 1.5 and an amount of 3 the product 4.5 adds 4.
void SensoryMemory::UpdateBotWithHit(const Unit& unit, float amount) {
  if (!Alive(unit) || unit == mOwner) return;
  auto* r = Find(unit);
  if (!r) return;
  r->dTimeLastSensed = Now();
  r->vLastSensedPosition = PositionOf(unit);
  if (IsHostile(unit)) {
    const float factor = Core::Model::HeroDataTool::GetHateFactor(unit->npc_id, unit->isNPC());
    AddHatredValue(unit, engine::ToInt32(factor * amount));
  }
}

void SensoryMemory::UpdateBotWithAttack(const Unit& unit, float damage) { UpdateBotWithHit(unit, damage); }

void SensoryMemory::UpdateBotWithTreatment(const Unit& unit, float heal) { UpdateBotWithHit(unit, heal); }

void SensoryMemory::UpdateBotWithSoundSource(const Unit& unit) {
  if (!Alive(unit) || unit == mOwner) return;
  auto* r = Find(unit);
  if (!r) {
    AddToMemory(unit->unique_id, MemoryRecord());
    // AddToMemory stores a copy, so the record is looked up again to change the one in the map. A
    // sound brings no hatred and does not put the unit in view.
    r = Find(unit);
  }
  r->dTimeLastSensed = Now();
  r->vLastSensedPosition = PositionOf(unit);
}

void SensoryMemory::ClearMemory() {
  mMemoryMap.clear();
  mMemoryId.clear();
  // The list object is emptied, not replaced, so whoever holds the reference from an earlier query
  // sees it become empty.
  target_Entity->clear();
  mMemoryPority.clear();
}

const Character::EntityListRef& SensoryMemory::GetListOfRecentlySensedOpponents(Relation relation,
                                                                                Character::TargetTag tagType,
                                                                                bool visibleOnly, bool checkTaunted,
                                                                                SortType sortType, FindType findType,
                                                                                double param) {
  MobaProfiler::StartProfile("GetListOfRecentlySensedOpponents");
  auto& out = *target_Entity;
  out.clear();
  // The owner once for the pass, not once per remembered unit.
  const Unit owner = mOwner.lock();
  const auto* map = Registry();
  PassIds pass(passIds_, mMemoryId);
  for (int32_t id : pass.ids) {
    const MemoryRecord* r = Record(id);
    // The view test comes before the lookup, so a visible-only query neither looks up nor forgets
    // a unit that died out of sight.
    if (!r || (visibleOnly && !r->bWithingFOV)) continue;
    Unit unit = Lookup(map, id);
    if (!Alive(unit)) {
      ClearMemoryMap(id);
      continue;
    }
    // Relations other than these two collect nothing, though dead units met on the way are still
    // forgotten.
    if (relation == Relation::Companion) {
      if (Character::TeamManager::CanAssist(owner, unit) && Character::TagManager::CheckTagType(unit->tag(), tagType))
        out.push_back(unit);
    } else if (relation == Relation::Hostility) {
      if (!Character::TeamManager::CanAttack(owner, unit)) continue;
      // Asked before the tag test, so an attackable taunter is the answer even if its tag is not
      // the one wanted.
      if (checkTaunted && unit->In(Character::StateType::ChaoFeng)) {
        out.clear();
        out.push_back(unit);
        // The early return must close the profiler section itself; it also skips sorting and
        // filtering, which a list of one does not need.
        MobaProfiler::EndProfile("GetListOfRecentlySensedOpponents");
        return target_Entity;
      }
      if (Character::TagManager::CheckTagType(unit->tag(), tagType)) out.push_back(unit);
    }
  }
  // Sorting comes first, so the filter receives the units already in the requested order.
  if (sortType != SortType::None) Utils::FindTargetHelper::SortTargets(mOwner, sortType, target_Entity);
  if (findType != FindType::None) Utils::FindTargetHelper::FilterTargetsRef(mOwner, target_Entity, findType, param);
  MobaProfiler::EndProfile("GetListOfRecentlySensedOpponents");
  return target_Entity;
}

// Reads the registry and not the records, so the answer may be a unit this memory has not sensed.
// An owner on neither side has no opposite side and gets none.
SensoryMemory::Unit SensoryMemory::GetTargetOfMapOpponents(SortType sortType) {
  auto* owner = mOwner.get();
  auto* map = Battle::MapManager::Instance().get();
  if (!owner || !map) return Unit();
  Character::TeamType side;
  if (owner->isLM())
    side = Character::TeamType::BL;
  else if (owner->isBL())
    side = Character::TeamType::LM;
  else
    return Unit();
  auto list = map->GetMapEntity(side, Character::TargetTag::All, true);
  if (!list || list->empty()) return Unit();
  if (sortType != SortType::None) Utils::FindTargetHelper::SortTargets(mOwner, sortType, list);
  return list->front();
}

int32_t SensoryMemory::GetHatredValue(const Unit& unit) const {
  const auto* r = Find(unit);
  return r ? r->fHatredValue : 0;
}

int32_t SensoryMemory::GetTargetPorityValue(const Unit& unit) const {
  if (!unit) return 0;
  auto it = mMemoryPority.find(unit->tag());
  return it == mMemoryPority.end() ? 0 : it->second;
}

bool SensoryMemory::isOpponentSensed(const Unit& unit) const { return Find(unit) != nullptr; }

bool SensoryMemory::isOpponentWithinFOV(const Unit& unit) const {
  const auto* r = Find(unit);
  return r && r->bWithingFOV;
}

bool SensoryMemory::isOpponentShootable(const Unit& unit) const {
  const auto* r = Find(unit);
  return r && r->bShootable;
}

// An empty optional tells a unit that is not remembered from one last sensed at the origin.
std::optional<engine::Vector3> SensoryMemory::GetLastRecordedPositionOfOpponent(const Unit& unit) const {
  const auto* r = Find(unit);
  if (!r) return std::nullopt;
  return r->vLastSensedPosition;
}

double SensoryMemory::GetTimeOpponentHasBeenVisible(const Unit& unit) const {
  const auto* r = Find(unit);
  return r ? r->dTimeBecameVisible : 0;
}

// Answers the stored stamp on the engine's clock, not the seconds passed since. The two
// neighbouring time queries do the same.
double SensoryMemory::GetTimeSinceLastSensed(const Unit& unit) const {
  const auto* r = Find(unit);
  return r ? r->dTimeLastSensed : 0;
}

double SensoryMemory::GetTimeOpponentHasBeenOutOfView(const Unit& unit) const {
  const auto* r = Find(unit);
  return r ? r->dTimeLastOutOfView : 0;
}

}  // namespace OmbrelClient::AI
