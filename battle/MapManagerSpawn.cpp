// MapManager: the registry's life cycle, spawning and despawning of units,
// recycling, reviving and the pools.
#include "battle/MapManager.h"

#include <cmath>
#include <limits>
#include <optional>

#include "ai/AIManager.h"
#include "config_data/AttrType.h"
#include "core/log/ClientLogger.h"
#include "core/tasks/Task.h"
#include "engine/pool/SpawnPool.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/WaitInstruction.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Transform.h"
#include "resources/PoolRoot.h"
#include "resources/ResourceManager.h"
#include "scene_control/PlayerControlMgr.h"
#include "units/Entity.h"
#include "units/Hero.h"
#include "units/TagManager.h"

namespace OmbrelClient::Battle {

using Character::AttrKey;
using Character::DataType;
using Character::TagManager;

namespace {

const char* const kParamError = "SpawnUnit : 参数错误! 不能生成单位!";
const char* const kNoSide = "SpawnUnit : 未指定阵营!! 默认为lm，";

// The kinds of spawnable tags.
enum class SpawnKind { None, Unit, SkillObject, BuffObject };

// The kind decides whether a tag can be spawned at all, which load error is logged and how the
// instance is named. A new spawnable tag has to be added here, or both SpawnUnit and the placing
// RespawnUnit refuse it.
SpawnKind KindOf(const std::string& tag) {
  if (tag == TagManager::TAG_MONSTER || tag == TagManager::TAG_HOME || tag == TagManager::TAG_TOWER ||
      tag == TagManager::TAG_HERO || tag == TagManager::TAG_BOSS || tag == TagManager::TAG_PLAYER)
    return SpawnKind::Unit;
  if (tag == TagManager::TAG_ITEM) return SpawnKind::SkillObject;
  if (tag == TagManager::TAG_BUFF) return SpawnKind::BuffObject;
  return SpawnKind::None;
}

const char* LoadErrorOf(SpawnKind kind) {
  switch (kind) {
    case SpawnKind::SkillObject: return " ++++ Load SkillObject Error : npc_id = ";
    case SpawnKind::BuffObject: return " ++++ Load BuffObject Error : npc_id = ";
    default: return " ++++ Load Unit Error : npc_id = ";
  }
}

// Reads spawn attributes: an absent key (or a null value) gives the default;
// a value of another kind marks the map as bad, so the spawn is refused.
class AttrReader {
 public:
  // Only a reference is kept, so the attribute map must outlive the reader. The bad mark is never
  // reset, which lets a caller read every attribute first and test once at the end.
  explicit AttrReader(const MapManager::EntityAttrs& attrs) : attrs_(attrs) {}
  bool bad = false;

  const engine::Variant* Find(int32_t key) const {
    auto it = attrs_.find(key);
    // A null value counts as absent, so Has is false for it and a spawn with a null unique id is
    // given a fresh one.
    return it == attrs_.end() || it->second.isNull() ? nullptr : &it->second;
  }
  bool Has(DataType key) const { return Find(AttrKey(key)) != nullptr; }
  int32_t Int(DataType key, int32_t fallback) { return IntAt(AttrKey(key), fallback); }
  int32_t IntAt(int32_t key, int32_t fallback) {
    const engine::Variant* v = Find(key);
    if (!v) return fallback;
    if (v->is<int32_t>()) return v->as<int32_t>();
    if (v->isNumber() && v->kind() != engine::Variant::Kind::Bool) {
      const double d = v->ToDouble();
      // A number stored in another form is accepted only when it is whole and fits: 3.0 gives 3,
      // while 3.5 or 1e10 marks the map as bad. The range has to be checked before the cast,
      // because converting a double that does not fit is undefined behaviour in C++.
      if (std::isfinite(d) && d == std::trunc(d) && d >= std::numeric_limits<int32_t>::min() &&
          d <= std::numeric_limits<int32_t>::max())
        return static_cast<int32_t>(d);
    }
    bad = true;
    return fallback;
  }
  float Float(int32_t key, float fallback) {
    const engine::Variant* v = Find(key);
    if (!v) return fallback;
    if (v->isNumber() && v->kind() != engine::Variant::Kind::Bool && std::isfinite(v->ToDouble()))
      return static_cast<float>(v->ToDouble());
    // Reached for text, booleans, NaN and infinities, so no non-finite start value gets into a
    // unit.
    bad = true;
    return fallback;
  }
  std::optional<std::string> Text(DataType key) {
    const engine::Variant* v = Find(AttrKey(key));
    // Absent text and text of the wrong kind both give no value, and only the second sets bad.
    // Callers that need the text therefore test both.
    if (!v) return std::nullopt;
    if (v->is<std::string>()) return v->str();
    bad = true;
    return std::nullopt;
  }

 private:
  const MapManager::EntityAttrs& attrs_;
};

bool Finite(engine::Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(engine::Quaternion q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}
// A delay that a wait can end: negative and non-finite ones count as none.
float Delay(float seconds) { return std::isfinite(seconds) && seconds > 0 ? seconds : 0.0f; }

// What every spawn form reads besides identity.
struct Identity {
  int32_t aiType, level, jinjie, juexing, exp;
  float hp, mp;
};

Identity ReadIdentity(AttrReader& r) {
  // The values are matched to the fields by position, so this order has to follow the declaration
  // of Identity. Hp and mp are looked up by their AttrType number instead of a DataType key.
  return Identity{r.Int(DataType::AIType, 0),  r.Int(DataType::Level, 1),
                  r.Int(DataType::JinJie, 1),  r.Int(DataType::JueXing, 1),
                  r.Int(DataType::Exp, 0),     r.Float(static_cast<int32_t>(Character::AttrType::Hp), 1.0f),
                  r.Float(static_cast<int32_t>(Character::AttrType::Mp), 1.0f)};
}

// The identity a spawn or a respawn gives a unit from its attribute map.
void Identify(Character::Entity& unit, const std::string& npc, const std::string& tag, int32_t uniqueId, int32_t heroId,
              int32_t team, engine::Vector3 position, engine::Quaternion rotation, const Identity& idt,
              Character::UnitControlType unitControlType) {
  // Id, tag and side are the keys under which the registry files a unit, so this may only run on a
  // unit that is not registered at that moment.
  unit.npc_id = npc;
  unit.set_tag(tag);
  // The game object carries the tag as well as the unit, and both are set together so that they
  // agree.
  unit.gameObject()->set_tag(tag);
  unit.unique_id = uniqueId;
  unit.hero_id = heroId;
  unit.set_teamType(team);
  unit.spwan_pos = position;
  unit.spwan_rotation = rotation;
  unit.set_aiType(idt.aiType);
  unit.level = idt.level;
  unit.jinjie = idt.jinjie;
  unit.juexing = idt.juexing;
  unit.exp = idt.exp;
  unit.set_unitControlType(unitControlType);
  unit.set_hp_init_p(idt.hp);
  unit.set_mp_init_p(idt.mp);
}

}  // namespace

// ---- life cycle

void MapManager::SingletonCreate() {
  if (isInitMap) return;
  // Ids depend on this battle only, whatever ran before in the client.
  spawn_lmid() = 0;
  spawn_bl_id() = 1;
  spawn_ne_id() = 2;
  FindMapPoints();
  CreateSpawnPool();
  // Set even when the pool object could not be made. mPoolRoot is then null and later spawns
  // return null.
  isInitMap = true;
}

void MapManager::SingletonDestroy() {
  // The order matters. Parked units need the pools, so they go back first; pending recycles are
  // stopped before the map is cleared, so none of them parks a unit afterwards; the pool object
  // goes only once the units have been handed back.
  DestroyRecycleEntity();
  mCoroutineManager.StopAllCoroutine();
  ClearMap();
  DestroySpawnPool();
  mMapPoints = nullptr;
  // Cleared after ClearMap, since each unit pooled there still raises its life count.
  lives_.clear();
  isInitMap = false;
}

void MapManager::CreateSpawnPool() {
  if (mSpawnPool) return;
  auto prefab = Resource::ResourceManager::LoadPrefab("Prefab/System/SpawnerPool");
  if (!prefab) {
    ClientLogger::Error("error prefab : Prefab/System/SpawnerPool");
    return;
  }
  mSpawnPool = engine::Instantiate(prefab);
  // A prefab without the PoolRoot component leaves this null, which the spawning and despawning
  // methods test for.
  mPoolRoot = mSpawnPool ? mSpawnPool->GetComponent<Resource::PoolRoot>() : nullptr;
}

void MapManager::DestroySpawnPool() {
  if (mSpawnPool) engine::Destroy(mSpawnPool);
  mSpawnPool = nullptr;
  mPoolRoot = nullptr;
}

void MapManager::ClearMap() {
  // The ids are copied because despawning runs unit code, and ForgetDestroyedUnit erases from
  // order_. For the same reason each id is looked up again before use.
  const std::vector<int32_t> ids = order_;
  for (int32_t id : ids) {
    auto it = map_Entity.find(id);
    if (it != map_Entity.end()) ForceDespawnUnit(it->second);
  }
  ClearAllMapEntity();
  auto& control = *Character::PlayerControlMgr::Instance();
  control.ResetPlayer(nullptr);
  control.CleanSelectTag();
}

// ---- lives

void MapManager::NewLife(const Unit& unit) {
  // The count belongs to the object and not to the id, so it goes on rising when a pooled object
  // is taken again for another unit.
  if (unit.raw()) ++lives_[unit.raw()];
}

uint32_t MapManager::LifeOf(const Unit& unit) const {
  auto it = lives_.find(unit.raw());
  // An object never counted is at life 0. Using find keeps a mere question from creating an entry.
  return it == lives_.end() ? 0 : it->second;
}

// ---- spawning

MapManager::Unit MapManager::SpawnUnit_Internal(const std::string& tag, const EntityAttrs& attrs,
                                                engine::Vector3 position, engine::Quaternion rotation,
                                                UnitControlType unitControlType, bool reuse) {
  AttrReader r(attrs);
  int32_t team = r.Int(DataType::TeamType, -1);
  const int32_t heroId = r.Int(DataType::HeroId, 0);
  const bool explicitId = r.Has(DataType::UniqueId);
  // An assigned id is used up even if the spawn is refused below: when the first LM spawn of a
  // battle fails, 3 is gone and the next one gets 6.
  const int32_t id = explicitId ? r.Int(DataType::UniqueId, 0) : assign_id(static_cast<TeamType>(team));
  const auto npc = r.Text(DataType::NpcId);
  const auto summoner = r.Text(DataType::SummorId);
  const auto modelId = r.Text(DataType::ModelId);
  const Identity idt = ReadIdentity(r);
  const int32_t queueIndex = r.Int(DataType::QueueIndex, 0);
  const int32_t playerType = r.Int(DataType::PlayerType, 0);
  const auto job = r.Text(DataType::Job);
  const int32_t skin = r.Int(DataType::Skin, 0);
  // All attributes have been read by now, so one test of r.bad covers them. Without a side and
  // without an explicit id, assign_id has returned 0 and the spawn ends here.
  if (id == 0 || !npc || npc->empty() || tag.empty() || r.bad || !Finite(position) || !Finite(rotation)) {
    ClientLogger::Error(kParamError);
    return nullptr;
  }
  // Only a spawn with an explicit id can arrive here without a side, and it is then filed under
  // LM.
  if (team == -1) {
    ClientLogger::Error(kNoSide + std::to_string(id) + " #" + *npc);
    team = static_cast<int32_t>(TeamType::LM);
  }
  if (!mPoolRoot) return nullptr;
  auto pool = mPoolRoot->GetPool(static_cast<TeamType>(team));
  if (!pool) return nullptr;
  const SpawnKind kind = KindOf(tag);
  if (kind == SpawnKind::None) {
    ClientLogger::Error("SpawnUnit : tag指定错误，不是可生成的类型!!");
    return nullptr;
  }
  const std::string model = modelId.value_or("");
  auto prefab = Resource::ResourceManager::Load<engine::GameObject>(model);
  if (!prefab) {
    ClientLogger::Error(LoadErrorOf(kind) + *npc + " modelId = " + model);
    return nullptr;
  }
  // The checks on attributes, tag and template come before this call, so a refusal there has no
  // instance to give back. After it, only a template without a unit needs that.
  auto node = pool->Spawn(prefab, position, rotation);
  if (!node) return nullptr;
  engine::GameObject* go = node->gameObject();
  // A unit is named after its template, the other kinds after the instance itself, whose older
  // team suffix GetName cuts off.
  go->set_name(GetName(kind == SpawnKind::Unit ? prefab->name() : go->name(), team));
  Unit unit = go->GetComponent<Entity>();
  if (!unit) {
    // A template without a unit gives no unit: its instance goes back at once.
    ClientLogger::Error(LoadErrorOf(kind) + *npc + " modelId = " + model);
    if (pool->IsSpawned(node.raw())) pool->Despawn(node);
    return nullptr;
  }
  // A pooled object may still have a wait running from its earlier use; raising the count makes
  // that wait end without touching the new unit.
  NewLife(unit);
  Identify(*unit, *npc, tag, id, heroId, team, position, rotation, idt, unitControlType);
  unit->summonerName = summoner.value_or("");
  // This mark decides at despawn time between parking the unit under its id and returning it to
  // the pool.
  unit->NeedRecycle = reuse;
  unit->QueueIndex = queueIndex;
  unit->job = job.value_or("");
  unit->playerType = static_cast<Character::PlayerType>(playerType);
  unit->skin = skin;
  return unit;
}

MapManager::Unit MapManager::SpawnUnit(const std::string& tag, const EntityAttrs& attrs, engine::Vector3 position,
                                       engine::Quaternion rotation, UnitControlType unitControlType, bool reuse) {
  Unit unit = SpawnUnit_Internal(tag, attrs, position, rotation, unitControlType, reuse);
  if (!unit) return nullptr;
  // Registration reads the id, tag and side set by Identify and so comes after it. It comes before
  // the two hooks, so a unit can already be found by id and by side while they run.
  AddToMapEntity(unit);
  unit->UnitInit();
  unit->UnitStart();
  return unit;
}

MapManager::Unit MapManager::SpawnMonster(const EntityAttrs& attrs, engine::Vector3 position,
                                          engine::Quaternion rotation) {
  // Like the tower, guard and hero forms, this passes false for reuse, so the unit goes back to
  // the pool at despawn and cannot be woken with RespawnUnit.
  return SpawnUnit(TagManager::TAG_MONSTER, attrs, position, rotation, UnitControlType::None, false);
}

MapManager::Unit MapManager::SpawnTower(const EntityAttrs& attrs, engine::Vector3 position,
                                        engine::Quaternion rotation) {
  return SpawnUnit(TagManager::TAG_TOWER, attrs, position, rotation, UnitControlType::None, false);
}

MapManager::Unit MapManager::SpawnGuard(const EntityAttrs& attrs, engine::Vector3 position,
                                        engine::Quaternion rotation) {
  // A guard carries the home tag, so the first one registered on the LM or BL side fills that
  // side's home slot.
  return SpawnUnit(TagManager::TAG_HOME, attrs, position, rotation, UnitControlType::None, false);
}

MapManager::Unit MapManager::SpawnHero(const std::string& tag, const EntityAttrs& attrs, engine::Vector3 position,
                                       engine::Quaternion rotation) {
  return SpawnUnit(tag, attrs, position, rotation, UnitControlType::None, false);
}

MapManager::Unit MapManager::RespawnUnit(int32_t uniqueId) {
  auto it = _recycledEntity.find(uniqueId);
  if (it == _recycledEntity.end() || !it->second) {
    // A parked unit whose object was destroyed meanwhile cannot be woken either.
    if (it != _recycledEntity.end()) _recycledEntity.erase(it);
    ClientLogger::Error("RespawnUnit: Entity not recycled #" + std::to_string(uniqueId));
    return nullptr;
  }
  // Copied before the erase, which destroys the map's own reference. The place is free before
  // UnitCreate runs, so the unit no longer counts as parked by then.
  Unit unit = it->second;
  _recycledEntity.erase(it);
  NewLife(unit);
  unit->gameObject()->SetActive(true);
  unit->UnitCreate();
  AddToMapEntity(unit);
  return unit;
}

MapManager::Unit MapManager::RespawnUnit(int32_t uniqueId, const std::string& tag, const EntityAttrs& unitAttrs,
                                         engine::Vector3 position, engine::Quaternion rotation,
                                         UnitControlType unitControlType) {
  AttrReader r(unitAttrs);
  int32_t team = r.Int(DataType::TeamType, -1);
  const int32_t heroId = r.Int(DataType::HeroId, 0);
  const auto npc = r.Text(DataType::NpcId);
  const Identity idt = ReadIdentity(r);
  // Everything is checked before the unit is woken, so a refused call leaves it parked and it can
  // be tried again.
  if (!npc || npc->empty() || tag.empty() || r.bad || !Finite(position) || !Finite(rotation)) {
    ClientLogger::Error(kParamError);
    return nullptr;
  }
  if (team == -1) {
    ClientLogger::Error(kNoSide + std::to_string(uniqueId) + " #" + *npc);
    team = static_cast<int32_t>(TeamType::LM);
  }
  const SpawnKind kind = KindOf(tag);
  if (kind == SpawnKind::None) {
    ClientLogger::Error("unkown tag: " + tag);
    return nullptr;
  }
  Unit unit = RespawnUnit(uniqueId);
  if (!unit) return nullptr;
  // Woken under its old tag and side: it leaves them before it is identified
  // again, so that a new tag or side never leaves it filed twice.
  RemoveFromMapEntity(unit);
  engine::Transform* node = unit->transform();
  node->set_position(position);
  node->set_rotation(rotation);
  if (kind != SpawnKind::Unit) unit->gameObject()->set_name(GetName(unit->gameObject()->name(), team));
  // Only the identity is renewed. Reuse mark, summoner, job, skin, player type and queue index
  // stay as they were, so the unit is parked again at its next despawn unless the mark is cleared.
  Identify(*unit, *npc, tag, uniqueId, heroId, team, position, rotation, idt, unitControlType);
  // The id is already known to the registry, so the unit keeps its first place in the registration
  // order.
  AddToMapEntity(unit);
  unit->UnitInit();
  unit->UnitStart();
  return unit;
}

MapManager::Unit MapManager::GetRecycledUnit(int32_t uniqueId) const {
  auto it = _recycledEntity.find(uniqueId);
  return it == _recycledEntity.end() ? Unit() : it->second;
}

// ---- despawning

void MapManager::PoolBack(const Unit& unit, float seconds) {
  if (!mPoolRoot || !unit) return;
  auto node = unit->mTransform();
  if (!node) return;
  // The side is only a hint for where to look first: the unit may have changed team since it was
  // spawned, and its object has to return to the pool it came from.
  auto pool = mPoolRoot->PoolOf(node.raw(), static_cast<TeamType>(unit->teamType()));
  if (!pool) return;
  // A negative value selects the immediate form. Delay never returns one, so the delayed
  // DespawnUnit reaches the other branch even with a wait of 0.
  if (seconds < 0) pool->Despawn(node);
  else pool->Despawn(node, seconds);
}

void MapManager::DespawnUnit(const Unit& unit) {
  if (unit.raw() && !unit) {
    // Its object is gone: nothing goes back to a pool, but no side keeps it.
    RemoveFromMapEntity(unit);
    return;
  }
  // True means that RecycleUnit has dealt with the unit, by parking it or by turning it away. A
  // null unit is logged there and the steps below then do nothing.
  if (RecycleUnit(unit) || !mPoolRoot) return;
  NewLife(unit);
  PoolBack(unit, -1);
  // Id, tag and side are read from the unit after its object went back, so the pool's despawn step
  // must leave those fields unchanged.
  RemoveFromMapEntity(unit);
}

void MapManager::DespawnUnit(const Unit& t, float seconds) {
  if (t.raw() && !t) {
    RemoveFromMapEntity(t);
    return;
  }
  // A marked unit stays registered until its wait ends, because RecycleUnit unregisters it only
  // then. An unmarked one leaves its side's lists now, while its object stays out of the pool for
  // the delay.
  if (RecycleUnit(t, seconds) || !mPoolRoot) return;
  NewLife(t);
  PoolBack(t, Delay(seconds));
  RemoveFromMapEntity(t);
}

void MapManager::ForceDespawnUnit(const Unit& unit) {
  if (!unit.raw()) return;
  // With the mark gone RecycleUnit answers false, so DespawnUnit goes on to the pool.
  unit->NeedRecycle = false;
  DespawnUnit(unit);
}

void MapManager::ForgetDestroyedUnit(const Unit& unit) {
  // The plain pointer is taken first because the reference passed in may be the very map entry
  // erased below. It also still compares equal after the object's destruction, when the reference
  // itself tests false.
  Entity* const gone = unit.raw();
  if (!gone) return;
  RemoveFromMapEntity(unit);
  // Every id under which the object was registered (a pooled object may have
  // served several ids).
  std::erase_if(order_, [&](int32_t id) {
    auto it = map_Entity.find(id);
    if (it == map_Entity.end() || it->second.raw() != gone) return false;
    // The index entry points into the map node erased next, so it is cleared first; otherwise
    // Current would follow a dangling pointer.
    if (id >= 0 && static_cast<size_t>(id) < byId_.size()) byId_[static_cast<size_t>(id)] = nullptr;
    map_Entity.erase(it);
    return true;
  });
  std::erase_if(_recycledEntity, [&](const auto& parked) { return parked.second.raw() == gone; });
  for (const auto& wave : enemyWaves)
    if (wave) std::erase_if(*wave, [&](const Unit& u) { return u.raw() == gone; });
  if (mTeam) std::erase_if(*mTeam, [&](const Unit& u) { return u.raw() == gone; });
  if (mPlayer.raw() == gone) mPlayer = nullptr;
  // An object created later at the same address then starts from life 0 and does not inherit this
  // one's count.
  lives_.erase(gone);
}

bool MapManager::RecycleUnit(const Unit& unit) {
  if (!unit) {
    ClientLogger::Error("RecycleUnit: target cannot be null");
    return false;
  }
  // False tells DespawnUnit that the unit is not to be parked and belongs in the pool.
  if (!unit->NeedRecycle) return false;
  RemoveFromMapEntity(unit);
  NewLife(unit);
  const int32_t id = unit->unique_id;
  auto parked = _recycledEntity.find(id);
  // A parked entry whose object was destroyed tests false and is simply replaced below. If the
  // entry is this same unit, the call is logged and the unit stays parked as it is.
  if (parked != _recycledEntity.end() && parked->second) {
    ClientLogger::Error("RecycleUnit: id already exists #" + std::to_string(id));
    if (parked->second != unit) {
      // The unit refused a place does not stay in the scene: stopped, it goes
      // back to its pool (or, outside every pool, out of sight).
      unit->NeedRecycle = false;
      unit->UnitStop();
      PoolBack(unit, -1);
      if (unit && unit->gameObject()->activeSelf()) unit->gameObject()->SetActive(false);
    }
    return true;
  }
  _recycledEntity[id] = unit;
  unit->UnitStop();
  // Tested again because UnitStop runs the unit's own code, after which its object may be gone.
  if (unit) unit->gameObject()->SetActive(false);
  return true;
}

engine::Routine MapManager::RecycleAfter(Unit unit, float seconds, uint32_t life) {
  // The parameters are taken by value so that they live in the coroutine's frame; references to
  // the caller's variables could be dangling when the wait ends.
  co_yield engine::WaitForSeconds(seconds);
  // If the wait began in life 4 and the unit was pooled and spawned again meanwhile, its count is
  // now 6 and nothing happens.
  if (!unit || LifeOf(unit) != life) co_return;
  RecycleUnit(unit);
}

bool MapManager::RecycleUnit(const Unit& unit, float seconds) {
  if (!unit) {
    ClientLogger::Error("target cannot be null");
    return false;
  }
  if (!unit->NeedRecycle) return false;
  // The life is noted when the wait starts. The answer is true although the unit is parked only
  // later, so that DespawnUnit does not pool it as well.
  mCoroutineManager.StartCoroutine(RecycleAfter(unit, Delay(seconds), LifeOf(unit)));
  return true;
}

void MapManager::DestroyRecycleEntity() {
  // The units are moved out first, so the member is already empty while pooling runs and nothing
  // can change the map being walked.
  const auto parked = std::move(_recycledEntity);
  _recycledEntity.clear();
  for (auto& [id, unit] : parked) {
    if (!unit) continue;
    unit->NeedRecycle = false;
    NewLife(unit);
    PoolBack(unit, -1);
  }
}

namespace {
std::vector<MapManager::Unit> Copy(const Character::EntityListRef& list) {
  // DespawnUnit removes units from the list that GetMapEntity returns, which would upset a loop
  // over it. The copy keeps the walk intact, and a null list becomes an empty one.
  return list ? *list : std::vector<MapManager::Unit>();
}
}  // namespace

void MapManager::ClearHeros() {
  // Neutral units are left alone, as in ClearMonsters and ClearTowers. Units marked for reuse are
  // parked and not pooled.
  for (TeamType side : {TeamType::LM, TeamType::BL})
    for (const Unit& u : Copy(GetMapEntity(side, TargetTag::Hero, true))) DespawnUnit(u);
}

void MapManager::ClearMonsters() {
  for (TeamType side : {TeamType::LM, TeamType::BL})
    for (const Unit& u : Copy(GetMapEntity(side, TargetTag::Monster, true))) DespawnUnit(u);
}

void MapManager::ClearTowers() {
  for (TeamType side : {TeamType::LM, TeamType::BL})
    for (const Unit& u : Copy(GetMapEntity(side, TargetTag::Tower, true))) DespawnUnit(u);
}

// ---- reviving

engine::Routine MapManager::DelayRelive(Unit unit, std::string new_npc_id, uint32_t life) {
  co_yield engine::WaitForSeconds(1.0f);
  if (!unit || LifeOf(unit) != life) co_return;
  unit->set_isLive(true);
  // The same order as in a spawn: identity and start values first, then UnitInit, then UnitStart,
  // with the AI set up between the two hooks.
  unit->npc_id = new_npc_id;
  unit->set_hp_init_p(1.0f);
  unit->set_mp_init_p(1.0f);
  unit->UnitInit();
  if (const auto& ai = unit->aiManager()) ai->OnInit();
  unit->UnitStart();
  if (auto monster = unit.As<Character::Monster>()) monster->SetOrigin(true, std::nullopt);
}

bool MapManager::ReliveNeutralMonster(const Unit& target, const std::string& new_npc_id, int32_t rebornTeam) {
  if (!target) return false;
  target->UnitStop();
  target->ChangeTeam(static_cast<TeamType>(rebornTeam));
  // While it waits the unit stays registered but not live, so queries that filter by life skip it.
  target->set_isLive(false);
  // This wait runs as a task of its own, outside mCoroutineManager, so StopAllCoroutine does not
  // end it. The life noted here does: if the unit is parked or pooled within the second, the
  // counts differ and it is not revived.
  std::make_shared<Tasks::Task>(DelayRelive(target, new_npc_id, LifeOf(target)), true);
  return true;
}

// ---- pools

void MapManager::doPreloadPool(TeamType teamType, const Template& prefab, int32_t count, int32_t cullAbove,
                               int32_t cullDelay, int32_t cullMaxPerPass) {
  if (!mPoolRoot || !prefab) return;
  auto pool = mPoolRoot->GetPool(teamType);
  if (!pool) return;
  if (auto entry = pool->GetPrefabPool(prefab)) {
    // Repeated preloads of one template add up, so 5 and then 3 ask for 8. The culling values of
    // the first call stay in force and those passed now are ignored.
    entry->preloadAmount += count;
    pool->CreatePrefabPool(entry);
    return;
  }
  auto entry = std::make_shared<engine::pool::PrefabPool>(prefab);
  entry->preloadAmount = count;
  entry->cullDespawned = true;
  entry->cullAbove = cullAbove;
  entry->cullDelay = static_cast<float>(cullDelay);
  entry->cullMaxPerPass = cullMaxPerPass;
  pool->CreatePrefabPool(entry);
}

int32_t MapManager::GetPrefabPoolPreloadCount(TeamType teamType, const Template& prefab) const {
  if (!mPoolRoot) return 0;
  auto pool = mPoolRoot->GetPool(teamType);
  auto entry = pool ? pool->GetPrefabPool(prefab) : nullptr;
  // 0 covers a missing root, a missing pool and a template that has no entry yet.
  return entry ? entry->preloadAmount : 0;
}

int32_t MapManager::GetAllLivedEnemies() const {
  if (!mPoolRoot) return 0;
  auto pool = mPoolRoot->GetPool(TeamType::BL);
  return pool ? pool->Count() : 0;
}

}  // namespace OmbrelClient::Battle
