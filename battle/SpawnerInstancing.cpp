// The spawner's unit instancing: one spawn record becomes one unit through the
// registry's spawn operations, dressed with its weapons on named bones, the
// battle effects Lua adds to its model and, for monsters, a spawn effect.
#include <functional>

#include "battle/MapManager.h"
#include "battle/Spawner.h"
#include "config_data/AttrType.h"
#include "config_data/Model_configData.h"
#include "core/log/ClientLogger.h"
#include "core/text/StringUtils.h"
#include "engine/lua/LuaTable.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Transform.h"
#include "lua_host/LuaModelTools.h"
#include "lua_host/Util.h"
#include "resources/ResourceManager.h"
#include "units/DataType.h"
#include "units/Entity.h"
#include "units/TagManager.h"

namespace OmbrelClient::Battle {

using Character::AttrKey;
using Character::AttrType;
using Character::DataType;
using Character::EntityAttrs;
using Character::EntityType;
using OmbrelScript::Util;
using Resource::ResourceManager;

namespace {

using LuaTableRef = std::shared_ptr<engine::lua::LuaTable>;

// The tag passed to doSpawnInstance is compared with these to choose its branch, and SpawnMonster
// passes kTagMonster itself.
const std::string& kTagHero = Character::TagManager::TAG_HERO;
const std::string& kTagPlayer = Character::TagManager::TAG_PLAYER;
const std::string& kTagHome = Character::TagManager::TAG_HOME;
const std::string& kTagMonster = Character::TagManager::TAG_MONSTER;
const std::string& kTagBoss = Character::TagManager::TAG_BOSS;

// A missing row and a row that holds Lua null both come back as nullptr, so callers need a single
// test.
LuaTableRef Row(const std::string& table, const std::string& key) {
  auto row = Model_configData::Get_configData_byId(table, key);
  return row && !row->IsNull() ? row : nullptr;
}

// Dereferences row unchecked, so the caller must have tested the result of Row first.
std::string RowText(const LuaTableRef& row, const char* field) { return Util::LuaString(row->Get(field)); }

}  // namespace

// The switch has no default: a value outside the enumerators falls through to the empty text at
// the end, and the log lines built from it then name no type.
const char* Spawner::EntityTypeName(EntityType type) {
  switch (type) {
    case EntityType::None:
      return "None";
    case EntityType::Hero:
      return "Hero";
    case EntityType::Monster:
      return "Monster";
    case EntityType::Tower:
      return "Tower";
    case EntityType::Home:
      return "Home";
    case EntityType::Creep:
      return "Creep";
    case EntityType::Test:
      return "Test";
  }
  return "";
}

namespace {

// DataType keys go through AttrKey, while AttrType values such as Hp are stored under their plain
// integer in the same map. A second Put under one key replaces the first value.
void Put(EntityAttrs& attrs, DataType key, engine::Variant value) { attrs[AttrKey(key)] = std::move(value); }

// The attributes of a hero record (the player's heroes and the enemy heroes).
EntityAttrs HeroAttrs(const Spawner::Record& vo, const LuaTableRef& row, Character::TeamType team) {
  // The model id and the job come from the config row, the rest from the record and the team
  // argument.
  EntityAttrs attrs;
  Put(attrs, DataType::PlayerType, static_cast<int32_t>(vo->playerType));
  Put(attrs, DataType::HeroId, vo->hero_id);
  Put(attrs, DataType::NpcId, vo->npc_id);
  Put(attrs, DataType::ModelId, RowText(row, "model_id"));
  Put(attrs, DataType::TeamType, static_cast<int32_t>(team));
  Put(attrs, DataType::AIType, vo->ai_type);
  Put(attrs, DataType::Level, vo->level);
  Put(attrs, DataType::JinJie, vo->jinjie);
  Put(attrs, DataType::JueXing, vo->juexing);
  Put(attrs, DataType::QueueIndex, vo->queueIndex);
  Put(attrs, DataType::Skin, vo->skin);
  // Zero means "not given" for uid, hp and mp. The key is then left out rather than stored as 0,
  // so the registry hands out the side's next id and the unit starts at full hit points; a stored
  // 0 would be taken as a real value.
  if (vo->uid != 0) Put(attrs, DataType::UniqueId, vo->uid);
  if (vo->hp != 0) attrs[static_cast<int32_t>(AttrType::Hp)] = vo->hp;
  if (vo->mp != 0) attrs[static_cast<int32_t>(AttrType::Mp)] = vo->mp;
  Put(attrs, DataType::Job, RowText(row, "hero_jobs"));
  return attrs;
}

// The attributes of a monster, boss, home or other non-hero record.
EntityAttrs MonsterAttrs(const Spawner::Record& vo, const LuaTableRef& row, Character::TeamType team) {
  // Unlike HeroAttrs, this passes on no level, skin, hp or mp, so values the record holds for
  // those do not reach the registry from here.
  EntityAttrs attrs;
  Put(attrs, DataType::NpcId, vo->npc_id);
  Put(attrs, DataType::ModelId, RowText(row, "model_id"));
  Put(attrs, DataType::TeamType, static_cast<int32_t>(team));
  Put(attrs, DataType::AIType, vo->ai_type);
  Put(attrs, DataType::QueueIndex, vo->queueIndex);
  if (vo->uid != 0) Put(attrs, DataType::UniqueId, vo->uid);
  Put(attrs, DataType::Job, RowText(row, "hero_jobs"));
  return attrs;
}

// The values of a Lua table, in the binding's enumeration order, as texts.
std::vector<std::string> Values(const LuaTableRef& table) {
  std::vector<std::string> values;
  // The keys are dropped and the position in the vector is what counts afterwards:
  // doWeaponInstance pairs model i with effect i.
  for (const auto& [key, value] : table->Entries()) values.push_back(Util::LuaString(value));
  return values;
}

// Takes the first table among the Lua results and gives nullptr when there is none. LoadWeaponRes
// stops on that for weapon ids but carries on without effects when the effect table is missing.
LuaTableRef CallTable(const char* module, const char* function, const std::vector<engine::Variant>& args) {
  auto table = Framework::LuaModelTools::FirstTable(Util::CallMethod(module, function, args));
  return table && !table->IsNull() ? table : nullptr;
}

// The point node of a spawn; an error when the scene has none there.
MapManager::Node SpawnPoint(Character::TeamType team, int32_t key, const std::string& npcId) {
  // The empty node is still returned after the error, so callers must test it before they read its
  // position.
  auto point = MapManager::Instance()->GetSpawnPos(team, key);
  if (!point)
    ClientLogger::Error("doSpawnInstance: no spawn point " + std::to_string(key) + " of side " +
                        std::to_string(static_cast<int32_t>(team)) + " #" + npcId);
  return point;
}

// Called after SetParent to put the node exactly on its parent, unturned and at scale 1, whatever
// local values attaching left it with.
void ResetLocal(engine::Transform* node) {
  node->set_localPosition(engine::Vector3{0, 0, 0});
  node->set_localRotation(engine::Quaternion::identity);
  node->set_localScale(engine::Vector3{1, 1, 1});
}

}  // namespace

// The tag chooses the config table and the attributes, while the record's entity_type later
// chooses the weapons. The two may differ: a Tower record tagged "Monster" still spawns from the
// monster table, and LoadWeaponRes then logs that it cannot support Tower.
Spawner::Unit Spawner::doSpawnInstance(const Record& npcinfo, const std::string& tag, TeamType teamType,
                                       int32_t spawnPos, const engine::Ref<engine::Transform>& newSpawnPoint) {
  // A null record or an empty npc id gives null without a log line; a missing row or point is
  // logged.
  if (!npcinfo || npcinfo->npc_id.empty()) return nullptr;
  const auto& map = MapManager::Instance();
  const std::string& npc = npcinfo->npc_id;
  Unit unit;
  if (tag == kTagHero || tag == kTagPlayer) {
    auto row = Row("SysHeroMainVo", npc);
    if (!row) {
      ClientLogger::Error("doSpawnInstance: no hero found #" + npc);
      return nullptr;
    }
    EntityAttrs attrs = HeroAttrs(npcinfo, row, teamType);
    // A point handed in wins, then a non-zero spawnPos, then the record's own pos. With pos 3, a
    // spawnPos of 0 gives point 3 and a spawnPos of 2 gives point 2.
    auto point = newSpawnPoint ? newSpawnPoint : SpawnPoint(teamType, spawnPos != 0 ? spawnPos : npcinfo->pos, npc);
    if (!point) return nullptr;
    unit = map->SpawnUnit(tag, attrs, point->position(), point->rotation(), Character::UnitControlType::None, true);
  } else {
    const bool home = tag == kTagHome;
    // spawnPos is not used on this branch: without a point handed in, the record's pos decides.
    // The lookup runs before the row test, so a record that lacks both logs both errors.
    auto point = newSpawnPoint ? newSpawnPoint : SpawnPoint(teamType, npcinfo->pos, npc);
    auto row = Row("SysMonsterMainVo", npc);
    if (!row) {
      ClientLogger::Error(std::string(home ? "doSpawnInstance: no home found #" : "doSpawnInstance: no npc found #") +
                          npc);
      return nullptr;
    }
    if (!point) return nullptr;
    EntityAttrs attrs = MonsterAttrs(npcinfo, row, teamType);
    unit = map->SpawnUnit(tag, attrs, point->position(), point->rotation(), Character::UnitControlType::None, false);
    // A home is returned as spawned, with no weapons or battle effect; so is a unit whose tag is
    // neither monster nor boss, one line below.
    if (home || !unit) return unit;
    if (tag != kTagMonster && tag != kTagBoss) return unit;
  }
  if (!unit) return nullptr;
  // Neither dressing step reports back, so a unit whose weapons could not be loaded still gets its
  // model effect and is returned.
  LoadWeaponRes(unit, npcinfo);
  LoadModelEffect(engine::Ref<engine::GameObject>(unit->gameObjectRef()), npcinfo);
  return unit;
}

// Rebuilds the attributes from the unit itself, with no config row or spawn record. Skin, player
// type, job, hp and mp are not among them.
Spawner::Unit Spawner::doRespawnUnit(const Unit& target) {
  if (!target) return nullptr;
  EntityAttrs attrs;
  Put(attrs, DataType::HeroId, target->hero_id);
  Put(attrs, DataType::NpcId, target->npc_id);
  Put(attrs, DataType::ModelId, target->model_id);
  Put(attrs, DataType::TeamType, target->teamType());
  Put(attrs, DataType::AIType, target->aiType());
  Put(attrs, DataType::Level, target->level);
  Put(attrs, DataType::JinJie, target->jinjie);
  Put(attrs, DataType::JueXing, target->juexing);
  Put(attrs, DataType::QueueIndex, target->QueueIndex);
  Put(attrs, DataType::UniqueId, target->unique_id);
  // The unit's own id lets the registry find the parked object, so a hero returns as the same
  // object under the same id. It is placed at its recorded spawn position, not where it died.
  Unit unit = MapManager::Instance()->RespawnUnit(target->unique_id, target->tag(), attrs, target->spwan_pos,
                                                  target->spwan_rotation, Character::UnitControlType::None);
  target->broadCastMsg(MobaMono::MSG_REBORN, false);
  return unit;
}

Spawner::Unit Spawner::SpawnPlayer(const Record& heroinfo, const std::string& tag, TeamType teamType, int32_t spawnPos,
                                   const std::string& /*respawnInterval*/) {
  return doSpawnPlayer(heroinfo, tag, teamType, spawnPos, std::nullopt);
}

// Stricter and plainer than doSpawnInstance: a hero id of 0 is refused, so the story partners
// added by InitAllHeroes make no unit here. The AI type is fixed to AI_Hero whatever the record
// says, and the unit gets no weapons or battle effect.
Spawner::Unit Spawner::doSpawnPlayer(const Record& heroinfo, const std::string& tag, TeamType teamType,
                                     int32_t spawn_pos, const std::optional<std::string>& /*respawn_interval*/) {
  if (!heroinfo || heroinfo->hero_id == 0) return nullptr;
  auto row = Row("SysHeroMainVo", heroinfo->npc_id);
  if (!row) return nullptr;
  EntityAttrs attrs;
  Put(attrs, DataType::NpcId, heroinfo->npc_id);
  Put(attrs, DataType::ModelId, RowText(row, "model_id"));
  Put(attrs, DataType::TeamType, static_cast<int32_t>(teamType));
  Put(attrs, DataType::AIType, static_cast<int32_t>(Character::CharacterAIType::AI_Hero));
  Put(attrs, DataType::Level, heroinfo->level);
  Put(attrs, DataType::JinJie, heroinfo->jinjie);
  Put(attrs, DataType::JueXing, heroinfo->juexing);
  Put(attrs, DataType::QueueIndex, heroinfo->queueIndex);
  Put(attrs, DataType::Skin, heroinfo->skin);
  // As in HeroAttrs, a zero leaves the key out so that the registry fills in its own value.
  if (heroinfo->uid != 0) Put(attrs, DataType::UniqueId, heroinfo->uid);
  if (heroinfo->hp != 0) attrs[static_cast<int32_t>(AttrType::Hp)] = heroinfo->hp;
  if (heroinfo->mp != 0) attrs[static_cast<int32_t>(AttrType::Mp)] = heroinfo->mp;
  // The spare form always takes the LM side's point, whatever the side.
  auto point = SpawnPoint(TeamType::LM, spawn_pos, heroinfo->npc_id);
  if (!point) return nullptr;
  return MapManager::Instance()->SpawnUnit(tag, attrs, point->position(), point->rotation(),
                                           Character::UnitControlType::None, false);
}

Spawner::Unit Spawner::SpawnMonster(const Record& vo, TeamType team, int32_t pos) {
  // pos does not move the monster: with this tag doSpawnInstance stands it on the record's own
  // pos.
  return doSpawnInstance(vo, kTagMonster, team, pos, nullptr);
}

// Works by the record's entity_type. The early returns leave target->Weapons as it was; past them
// the list is replaced.
void Spawner::LoadWeaponRes(const Unit& target, const Record& vo) {
  if (!target || !vo || vo->npc_id.empty()) return;
  const std::string& npc = vo->npc_id;
  std::vector<std::string> models;
  std::optional<std::vector<std::string>> effects;
  if (vo->entity_type == EntityType::Monster) {
    auto ids = CallTable("HeroDataTool", "GetMonsterWeaponId", {engine::Variant(npc)});
    if (!ids) return;
    models = Values(ids);
    // Effects are optional. Without a table the optional stays empty and the weapons are made
    // bare.
    if (auto fx = CallTable("HeroDataTool", "GetMonsterWeaponBattleEffect", {engine::Variant(npc)}))
      effects = Values(fx);
  } else if (vo->entity_type == EntityType::Hero) {
    auto row = Row("SysHeroMainVo", npc);
    if (!row) {
      ClientLogger::Info("error heroVo id:" + npc);
      return;
    }
    const std::string shenbing = RowText(row, "shenbing");
    // "[]" is the text of an empty list: the hero has no such weapon, so Lua is not asked at all.
    if (shenbing == "[]") return;
    // Both Lua calls get the same arguments, so the models and the effects belong to the same
    // refine level and their positions match.
    const std::vector<engine::Variant> args{engine::Variant(shenbing), engine::Variant(vo->divineRefineLevel)};
    auto ids = CallTable("DivineDataTool", "DivineModel", args);
    if (!ids) return;
    models = Values(ids);
    if (auto fx = CallTable("DivineDataTool", "DivineBattleEffect", args)) effects = Values(fx);
  } else {
    ClientLogger::Error(std::string("cannot support ") + EntityTypeName(vo->entity_type));
    return;
  }
  auto weapons = doWeaponInstance(models, effects, engine::Ref<engine::Transform>(target->transform()));
  // When a weapon model could not be loaded the result is nullopt, and the unit gets an empty list
  // instead of a partial one.
  target->Weapons = weapons ? std::move(*weapons) : std::vector<engine::Ref<engine::GameObject>>{};
}

// An empty modelIds gives an empty vector, whereas nullopt means that a model failed to load.
std::optional<std::vector<engine::Ref<engine::GameObject>>> Spawner::doWeaponInstance(
    const std::vector<std::string>& modelIds, const std::optional<std::vector<std::string>>& effectIds,
    const engine::Ref<engine::Transform>& target) {
  std::vector<engine::Ref<engine::GameObject>> weapons;
  for (size_t i = 0; i < modelIds.size(); ++i) {
    auto prefab = ResourceManager::Load<engine::GameObject>(modelIds[i]);
    if (!prefab) return std::nullopt;
    auto weapon = engine::Instantiate(prefab);
    // The effect list may be shorter than the model list: with two models and one effect, the
    // second weapon has none. An effect that fails to load is skipped and its weapon is kept.
    if (effectIds && i < effectIds->size()) {
      if (auto fxPrefab = ResourceManager::Load<engine::GameObject>((*effectIds)[i])) {
        auto fx = engine::Instantiate(fxPrefab);
        fx->transform()->SetParent(weapon->transform(), true);
        ResetLocal(fx->transform());
      }
    }
    // The bone's name is derived from the model id and looked up below the unit's transform, so a
    // rename of model or bone must keep to the WeaponMountName rule.
    auto bone = TraiteByOneMatch(target, WeaponMountName(modelIds[i]));
    weapon->transform()->SetParent(bone.raw(), true);
    ResetLocal(weapon->transform());
    weapons.push_back(weapon);
  }
  return weapons;
}

// Searches depth first and returns the first match. The root's own name is not tested, so a node
// named like the root can be found below it. With root holding body and then hand, a "hand" inside
// body wins over the later sibling.
engine::Ref<engine::Transform> Spawner::TraiteByOneMatch(const engine::Ref<engine::Transform>& traiteRoot,
                                                         const std::string& name) {
  if (!traiteRoot) return nullptr;
  // A std::function captured by reference lets the lambda call itself.
  std::function<engine::Transform*(engine::Transform*)> search = [&](engine::Transform* node) -> engine::Transform* {
    const int n = node->childCount();
    for (int i = 0; i < n; ++i) {
      engine::Transform* child = node->GetChildRaw(i);
      if (!child) continue;
      if (child->gameObject()->name() == name) return child;
      if (auto* found = search(child)) return found;
    }
    return nullptr;
  };
  engine::Transform* found = search(traiteRoot.raw());
  return found ? engine::Ref<engine::Transform>(found) : nullptr;
}

// Replaces the second part of the id with "wuqi" and keeps the others: "a_b" gives "a_wuqi" and
// "a_b_c_d" gives "a_wuqi_c_d". An id with fewer than two parts is returned unchanged.
std::string Spawner::WeaponMountName(const std::string& modelId) {
  const std::vector<std::string> parts = Utils::StringUtils::Split(modelId, '_');
  if (parts.size() < 2) return modelId;
  std::string mount = parts[0] + "_wuqi";
  for (size_t k = 2; k < parts.size(); ++k) mount += "_" + parts[k];
  return mount;
}

// Lua is told whether this is a hero by the record's entity_type, not by the unit's tag.
void Spawner::LoadModelEffect(const engine::Ref<engine::GameObject>& objModel, const Record& objEntity) {
  if (!objEntity) return;
  Util::CallMethod("ActorHelper", "AddBattleEffect",
                   {engine::Variant(objModel), engine::Variant(objEntity->npc_id),
                    engine::Variant(objEntity->entity_type == EntityType::Hero)});
}

void Spawner::mostersEffects(const Unit& entity) {
  if (!entity) return;
  auto prefab = ResourceManager::Load<engine::GameObject>("guaiwushuaxin_effect");
  if (!prefab) return;
  // The effect gets the unit's position at this moment and no parent, so it does not follow the
  // unit.
  engine::Instantiate(prefab, entity->transform()->position(), engine::Quaternion::identity);
}

}  // namespace OmbrelClient::Battle
