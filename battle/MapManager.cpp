/*
 * Keeps the battle's units findable by id, by side and target tag, and by wave, and answers the
 * win and loss questions from those lists. Registering writes a unit into its side's counts and
 * tag lists, then into the id map with its order and index; unregistering takes back only the
 * side's part, so a dead unit still resolves by id. Every lookup by id passes one check that
 * rejects stale entries. The home slots are derived from the side's home list, so that list has to
 * be up to date before they are refreshed. Player and team are cached at the first search that
 * succeeds.
 */
#include "battle/MapManager.h"

#include <algorithm>

#include "core/context/ClientContext.h"
#include "core/log/ClientLogger.h"
#include "engine/base/Log.h"
#include "units/Entity.h"
#include "units/TagManager.h"

namespace OmbrelClient::Battle {

using Character::EntityList;
using Character::EntityListRef;
using Character::TagManager;

namespace {

// The start values leave different remainders when divided by the step of 3, so the three
// sequences do not meet. A changed step or start value has to keep that property.
struct MapManagerStatics : ClientContext::Part {
  int32_t spawn_lmid = 0, spawn_bl_id = 1, spawn_ne_id = 2;
};
MapManagerStatics& Statics() { return ClientContext::Of<MapManagerStatics>(); }

// The player shares the count of the heroes, so a side's hero count falls to zero only when both
// are gone. The result refers to the argument or to the constant, so the tag passed in must
// outlive it.
const std::string& CountKey(const std::string& tag) { return tag == TagManager::TAG_PLAYER ? TagManager::TAG_HERO : tag; }

template <class T>
void AddOnce(std::vector<T>& list, const T& value) {
  if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(value);
}

template <class T>
void RemoveOne(std::vector<T>& list, const T& value) {
  // Removing the first match is enough because AddOnce lets no value in twice. The order of the
  // remaining entries is kept, which RefreshHome relies on to find the first home.
  auto it = std::find(list.begin(), list.end(), value);
  if (it != list.end()) list.erase(it);
}

// A unit that awaits its rebirth is still in the fight.
bool AllDead(const EntityListRef& list) {
  // A null entry does not count as alive, and an empty list gives true because no element
  // contradicts it.
  return std::none_of(list->begin(), list->end(),
                      [](const MapManager::Unit& u) { return u && (u->isLive() || u->AwaitsRebirth()); });
}

}  // namespace

// ---- ids

int32_t& MapManager::spawn_lmid() { return Statics().spawn_lmid; }
int32_t& MapManager::spawn_bl_id() { return Statics().spawn_bl_id; }
int32_t& MapManager::spawn_ne_id() { return Statics().spawn_ne_id; }

int32_t MapManager::assign_id(TeamType teamType) {
  switch (teamType) {
    case TeamType::LM: return spawn_lmid() += DEFAULT_STEP;
    case TeamType::BL: return spawn_bl_id() += DEFAULT_STEP;
    case TeamType::Neutral: return spawn_ne_id() += DEFAULT_STEP;
    // SpawnUnit_Internal refuses an id of 0, so a spawn for an unknown side fails unless its
    // attributes carry an id of their own.
    default: return 0;
  }
}

// ---- registration

MapManager::Side* MapManager::SideOf(int32_t teamType) {
  return teamType >= 0 && teamType < 3 ? &sides_[teamType] : nullptr;
}

const MapManager::Side* MapManager::SideOf(int32_t teamType) const {
  return teamType >= 0 && teamType < 3 ? &sides_[teamType] : nullptr;
}

void MapManager::AddToTagCount(int32_t teamType, const std::string& tag, int32_t unique_id) {
  // Ids are stored rather than a plain number, so registering a unit twice counts it once and a
  // repeated removal cannot push the count below the truth.
  if (Side* side = SideOf(teamType)) AddOnce(side->counts[tag], static_cast<int>(unique_id));
}

void MapManager::RemoveFromTagCount(int32_t teamType, const std::string& tag, int32_t unique_id) {
  Side* side = SideOf(teamType);
  if (!side) return;
  auto counted = side->counts.find(tag);
  if (counted != side->counts.end()) RemoveOne(counted->second, static_cast<int>(unique_id));
}

void MapManager::AddToTagEntity(int32_t teamType, const std::string& tag, const Unit& target) {
  Side* side = SideOf(teamType);
  if (!side) return;
  // One tag may belong to several target tags, so the unit can sit in several lists. A list is
  // made when its first unit arrives, which is why a query can still answer null for a tag.
  for (TargetTag t : TagManager::GetTagType(tag)) {
    auto& list = side->tags[t];
    if (!list) list = std::make_shared<EntityList>();
    AddOnce(*list, target);
  }
}

// From every list of the side, so that a unit whose tag changed while it was
// registered (the player's mark moving between heroes) leaves none behind.
void MapManager::RemoveFromTagEntity(int32_t teamType, const std::string& /*tag*/, const Unit& target) {
  Side* side = SideOf(teamType);
  if (!side) return;
  // An emptied list stays in the map, so later queries give an empty list and not null.
  // isEnemyAllDeath depends on that difference.
  for (auto& [t, list] : side->tags)
    if (list) RemoveOne(*list, target);
}

// A unit whose object was destroyed while registered is still unregistered
// here (its fields stay readable through the reference), so that the side
// lists and counts never keep a unit that is gone.
void MapManager::AddToMapEntity(const Unit& target) {
  if (!target) return;
  const int32_t id = target->unique_id;
  const std::string tag = target->tag();
  const int32_t team = target->teamType();
  AddToTagCount(team, CountKey(tag), id);
  AddToTagEntity(team, tag, target);
  // This test has to come before the entry is created on the next line, or a new id would look
  // known and never enter order_. A unit that registers again under its id keeps its first place.
  if (!map_Entity.count(id)) order_.push_back(id);
  Unit& entry = map_Entity[id];
  entry = target;
  if (id >= 0 && id < kIndexedIds) {
    // Id 7 with an index of size 4 grows it to 8 and leaves 4 to 6 null. The stored pointers
    // survive later insertions because std::map does not move its entries.
    if (byId_.size() <= static_cast<size_t>(id)) byId_.resize(static_cast<size_t>(id) + 1, nullptr);
    byId_[static_cast<size_t>(id)] = &entry;
  }
  if (tag == TagManager::TAG_HOME) RefreshHome(team);
}

void MapManager::RemoveFromMapEntity(const Unit& target) {
  if (!target.raw()) return;
  // Tag, side and id are read from the unit as they are now, so it must be unregistered before
  // they change; otherwise its id would stay in the old count.
  const std::string tag = target->tag();
  const int32_t team = target->teamType();
  RemoveFromTagCount(team, CountKey(tag), target->unique_id);
  RemoveFromTagEntity(team, tag, target);
  // Runs after the unit has left the home list, or the refresh would choose the same unit again.
  if (target == mHomeYDN_1 || target == mHomeYDN_2) RefreshHome(team);
}

// The side's home slot holds the first unit of its home list: filled when a
// home registers, handed on (or emptied) when it leaves.
void MapManager::RefreshHome(int32_t teamType) {
  Unit* slot = teamType == static_cast<int32_t>(TeamType::LM)   ? &mHomeYDN_1
               : teamType == static_cast<int32_t>(TeamType::BL) ? &mHomeYDN_2
                                                                 : nullptr;
  if (!slot) return;
  // The side's own list comes back here, dead homes included, so a dead home keeps the slot until
  // it is unregistered.
  auto list = GetMapEntity(static_cast<TeamType>(teamType), TargetTag::Home, false);
  *slot = nullptr;
  if (!list) return;
  for (const Unit& u : *list)
    if (u) {
      *slot = u;
      return;
    }
}

void MapManager::ClearAllTagCount() {
  for (Side& side : sides_) side.counts.clear();
}

void MapManager::ClearAllTagEntity() {
  for (Side& side : sides_) side.tags.clear();
}

void MapManager::ClearAllMapEntity() {
  enemyWaves.clear();
  waveFoundList.clear();
  order_.clear();
  map_Entity.clear();
  // The index points into map_Entity, so the two are emptied together, with no lookup in between.
  byId_.clear();
  ClearAllTagCount();
  ClearAllTagEntity();
  mPlayer = nullptr;
  mTeam = nullptr;
  mHomeYDN_1 = nullptr;
  mHomeYDN_2 = nullptr;
}

// ---- queries

// A pooled object taken again for a unit of another id no longer answers for
// the old id: the entry is stale.
const MapManager::Unit* MapManager::Current(int32_t id) const {
  const Unit* u = nullptr;
  if (id >= 0 && id < kIndexedIds) {
    // An id below the bound that has no place in the index was never registered.
    if (static_cast<size_t>(id) < byId_.size()) u = byId_[static_cast<size_t>(id)];
  } else if (auto it = map_Entity.find(id); it != map_Entity.end()) {
    u = &it->second;
  }
  if (!u || !*u || (*u)->unique_id != id) return nullptr;
  return u;
}

MapManager::Unit MapManager::GetUnit(int32_t unique_id) const {
  const Unit* u = Current(unique_id);
  return u ? *u : Unit();
}

std::vector<MapManager::Unit> MapManager::GetAllMapEntity() const {
  std::vector<Unit> out;
  out.reserve(order_.size());
  for (int32_t id : order_)
    if (const Unit* u = Current(id)) out.push_back(*u);
  return out;
}

EntityListRef MapManager::GetMapEntity(TeamType teamType, TargetTag targetTag, bool checkLive) const {
  // For these three sides the list is the registry's own and changes as units come and go. Whoever
  // despawns units while walking it must walk a copy, as ClearHeros does.
  if (const Side* side = SideOf(static_cast<int32_t>(teamType))) {
    auto it = side->tags.find(targetTag);
    return it == side->tags.end() ? nullptr : it->second;
  }
  return GetMapEntity(targetTag, checkLive);
}

EntityListRef MapManager::GetMapEntity(TargetTag targetTag, bool checkLive) const {
  auto out = std::make_shared<EntityList>();
  for (int32_t id : order_) {
    const Unit* u = Current(id);
    if (!u || !TagManager::CheckTagType((*u)->tag(), targetTag)) continue;
    if (!checkLive || (*u)->isLive()) out->push_back(*u);
  }
  return out;
}

EntityListRef MapManager::GetPlayers(bool checkLive) const { return GetMapEntity(TargetTag::Hero, checkLive); }

MapManager::Unit MapManager::GetHome(TeamType teamType) const {
  switch (teamType) {
    case TeamType::LM: return mHomeYDN_1;
    case TeamType::BL: return mHomeYDN_2;
    default: return nullptr;
  }
}

MapManager::Unit MapManager::GetPlayer() {
  // A cached player whose object was destroyed tests false, so the search runs again. A search
  // without result is not cached either.
  if (mPlayer) return mPlayer;
  for (int32_t id : order_) {
    const Unit* u = Current(id);
    if (u && (*u)->isPlayer() && (*u)->isLM()) return mPlayer = *u;
  }
  return nullptr;
}

EntityListRef MapManager::GetTeam() {
  if (mTeam) return mTeam;
  auto heroes = GetPlayers();
  if (!heroes) return nullptr;
  auto team = std::make_shared<EntityList>();
  for (const Unit& u : *heroes)
    if (u && !u->isPlayer()) team->push_back(u);
  // Nothing is cached while there are no allies, so an early call does not fix an empty team for
  // the whole battle.
  if (team->empty()) return nullptr;
  return mTeam = team;
}

MapManager::Unit MapManager::GetUnitData(const std::string& npc_Id) const {
  // When several units share the npc id, the one registered first wins.
  for (int32_t id : order_)
    if (const Unit* u = Current(id); u && (*u)->npc_id == npc_Id) return *u;
  return nullptr;
}

MapManager::Unit MapManager::GetUnitDataByHeroId(int32_t hero_id) const {
  for (int32_t id : order_)
    if (const Unit* u = Current(id); u && (*u)->hero_id == hero_id) return *u;
  return nullptr;
}

int32_t MapManager::GetTargetCount(TeamType teamType, TargetTag targetTag) const {
  const Side* side = SideOf(static_cast<int32_t>(teamType));
  // Counts follow registration, not life: a unit that died but has not been unregistered is still
  // counted.
  return side ? TagManager::GetTagCount(side->counts, targetTag) : 0;
}

bool MapManager::isOurHerosDeath() const { return GetTargetCount(TeamType::LM, TargetTag::Hero) <= 0; }
bool MapManager::isEnemyHerosDeath() const { return GetTargetCount(TeamType::BL, TargetTag::Hero) <= 0; }
bool MapManager::isOurAllDeath() const { return GetTargetCount(TeamType::LM, TargetTag::All) <= 0; }

bool MapManager::isEnemyAllDeath() const {
  auto list = GetMapEntity(TeamType::BL, TargetTag::All, false);
  // A null list means that no BL unit has registered since the last clear, and gives false, so the
  // enemy does not count as beaten before its first spawn.
  return list && AllDead(list);
}

bool MapManager::isClearAllEnemies() const {
  return GetTargetCount(TeamType::BL, TargetTag::Monster) + GetTargetCount(TeamType::BL, TargetTag::Hero) <= 0;
}

// An empty slot counts as destroyed, so this is also true while no home has registered.
bool MapManager::isOurHomeDestroyed() const { return !mHomeYDN_1 || !mHomeYDN_1->isLive(); }
bool MapManager::isEnemyHomeDestroyed() const { return !mHomeYDN_2 || !mHomeYDN_2->isLive(); }

// ---- waves

void MapManager::AddToWave(const Unit& e, int32_t waveIndex) {
  // A wave that made no unit (every entry refused or skipped) files nothing,
  // so the next wave's index may pass the count: the waves between stay empty
  // (and count as dead) rather than leaving the later wave's units unfiled.
  if (waveIndex < 0 || waveIndex > kMaxWaves) {
    ClientLogger::Error("AddToWave: wave index out of range #" + std::to_string(waveIndex));
    return;
  }
  while (WaveCount() <= waveIndex) enemyWaves.push_back(std::make_shared<EntityList>());
  // The waves were appended before this test, so a null unit still extends the list: with 2 waves
  // and index 4, waves 2, 3 and 4 are added empty.
  if (!e) return;
  AddOnce(*enemyWaves[waveIndex], e);
  e->waveIndex = waveIndex;
}

EntityListRef MapManager::GetWaveEntities(int32_t waveIndex) const {
  if (waveIndex < 0) {
    engine::Debug::Log("Shit");
    return nullptr;
  }
  return waveIndex < WaveCount() ? enemyWaves[waveIndex] : nullptr;
}

int32_t MapManager::GetWaveIndexForEntity(const Unit& enemy) const {
  // AddToWave checks for duplicates only within one wave. A unit filed in two is reported here
  // under the lower index, while its own waveIndex holds the one filed last.
  for (int32_t i = 0; i < WaveCount(); ++i) {
    const auto& wave = *enemyWaves[i];
    if (std::find(wave.begin(), wave.end(), enemy) != wave.end()) return i;
  }
  return -1;
}

void MapManager::FoundWave(int32_t index) {
  // Only the length of the list matters, and one call adds at most one entry, so waves have to be
  // reported in order from 0.
  if (index >= static_cast<int32_t>(waveFoundList.size())) waveFoundList.push_back(true);
}

bool MapManager::CheckWaveFound(int32_t index) const { return index < static_cast<int32_t>(waveFoundList.size()); }

}  // namespace OmbrelClient::Battle
