// The battle spawner's spawn events: the controlled hero, the enemy units'
// ground halo, units spawned during a cut scene, the boss's configured hit
// points, the enemy side's locks and formation, single heroes and monsters
// on request, the boss's wound events, the boss's summons and the HP/MP balls.
#include <nlohmann/json.hpp>

#include "battle/BattleManager.h"
#include "battle/GameManager.h"
#include "battle/GameSpawner.h"
#include "battle/MapManager.h"
#include "config_data/Model_configData.h"
#include "config_data/SkillTypes.h"
#include "core/bus/BattleMessageManager.h"
#include "core/bus/BattleMessageType.h"
#include "core/log/ClientLogger.h"
#include "core/settings/GlobalSettings.h"
#include "core/text/StringUtils.h"
#include "engine/base/Convert.h"
#include "engine/lua/LuaTable.h"
#include "engine/base/Random.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/SceneTemplates.h"
#include "engine/scene/Transform.h"
#include "lua_host/LuaModelTools.h"
#include "lua_host/Util.h"
#include "resources/ResourceManager.h"
#include "scene_control/PlayerControlMgr.h"
#include "units/Entity.h"
#include "units/UnitTypes.h"

namespace OmbrelClient::Battle {

using Character::TargetTag;
using Message::BattleMessageManager;
using Message::BattleMessageType;
using Utils::StringUtils;

namespace {

// Dereferences without a check, so the handlers below that use it count on a battle's info being
// set. It returns a reference, so each call reads the current values.
BattleInfo& Info() { return *BattleManager::Instance()->battleInfo; }

// The npc id text a message carries; empty for anything else.
std::string NpcIdOf(const GameSpawner::Msg& msg) {
  // The request handlers treat an empty result as nothing to do, so a number such as 7 and an
  // empty text both end without a spawn.
  if (!msg || !msg->Param().is<std::string>()) return {};
  return msg->Param().str();
}

// The result can be null, so callers test the list before they read or count it.
Character::EntityListRef Side(Character::TeamType side, TargetTag tag) {
  return MapManager::Instance()->GetMapEntity(side, tag, false);
}

// Hides every renderer of the unit's object and its children.
void HideRenders(const GameSpawner::Unit& unit) {
  if (!unit || !unit->gameObject()) return;
  for (auto& renderer : unit->gameObject()->GetComponentsInChildren<engine::Renderer>(true))
    if (renderer) renderer->enabled = false;
}

}  // namespace

void GameSpawner::OnGetMsg_Battle_Action_GetHpMp(const Msg& msg) {
  if (!msg || !msg->Param().is<engine::Ref<engine::GameObject>>()) return;
  auto ball = msg->Param().as<engine::Ref<engine::GameObject>>();
  // The key is the one Create_Sp_Mp_Boll stores the ball under. Erasing an id that is no longer in
  // the map does nothing, so a repeated message does no harm.
  if (ball) hpmpBalls.erase(ball->GetInstanceID());
}

void GameSpawner::OnGetMsg_SpawnPlayerFinished(const Msg& msg) {
  if (!msg || !msg->Param().is<Unit>()) return;
  Unit unit = msg->Param().as<Unit>();
  // Only an LM unit becomes the controlled one; for any other side the message changes nothing.
  if (!unit || !unit->isLM()) return;
  Character::PlayerControlMgr::Instance()->ChangePlayer(unit, false);
  unit->SetLockInputState(false);
}

void GameSpawner::OnGetMsg_SpawnOneFinished(const Msg& msg) {
  if (!msg || !msg->Param().is<Unit>()) return;
  Unit unit = msg->Param().as<Unit>();
  if (!unit) return;
  // The halo is given only to BL units, and only while the shadow setting is off.
  if (unit->isBL() && !Framework::GlobalSettings::useShadow()) {
    auto halo = Resource::ResourceManager::Load<engine::GameObject>("hero_halo");
    if (!halo) {
      ClientLogger::Warn("OnGetMsg_SpawnOneFinished: no template \"hero_halo\"; the unit gets no ground halo");
    } else if (auto effect = engine::Instantiate(halo)) {
      // The parent is set first so that the local position below is measured from the unit;
      // without settings the ground height falls back to 0.
      effect->transform()->SetParent(unit->transform());
      const auto& settings = Framework::GlobalSettings::Instance();
      const float ground = settings ? settings->GameSetting.sceneGroundHeight : 0.0f;
      effect->transform()->set_localPosition(engine::Vector3{0, ground, 0});
      unit->footEffect = effect;
    }
  }
  // The state is read when the message is handled, not when the unit was made, so the scene
  // running at that moment decides whether the unit is hidden.
  if (GameManager::GetGameState() == GameState::Game_CutScene) {
    unit->EnableAction(false);
    HideRenders(unit);
  }
  // Both must hold: the unit is a boss and the battle is marked as a boss battle. The number loses
  // its fraction, so a "bosshp" of 4321.9 sets 4321 hit points.
  if (unit->isBoss() && Info().isBoss) {
    auto boss = Framework::LuaModelTools::FirstTable(OmbrelScript::Util::CallMethod("ModelTools", "Get_bossData_X"));
    const engine::Variant hp = boss ? boss->Get("bosshp") : engine::Variant();
    if (hp.isNumber()) {
      unit->SetHp(static_cast<float>(engine::ToInt32(hp.ToDouble())));
    } else {
      ClientLogger::Warn("OnGetMsg_SpawnOneFinished: the boss data gives no \"bosshp\"; the boss keeps its hit points");
    }
  }
}

void GameSpawner::OnGetMsg_Spawn_BossSpawnMonster(const Msg& msg) {
  if (!msg || !msg->Param().is<std::shared_ptr<MonsterForBossWave>>()) return;
  auto wave = msg->Param().as<std::shared_ptr<MonsterForBossWave>>();
  if (wave) doSpawnMonsterForBoss(wave->boss, wave->waveInfo, 0);
}

// Reads the row anew on each call and keeps the order of the text: "{3#0.5#d1},{2#0.3#1003}" gives
// kind 3 at 0.5 with "d1", then kind 2 at 0.3 with "1003". A missing row or field gives an empty
// list.
std::vector<GameSpawner::BossWoundEvent> GameSpawner::BossWoundEvents(const std::string& sceneId) {
  std::vector<BossWoundEvent> events;
  auto row = Model_configData::Get_configData_byId("SysBattleSceneVo", sceneId);
  if (!row || row->IsNull()) return events;
  const engine::Variant field = row->Get("boss_spawn_type");
  if (!field.is<std::string>() || !StringUtils::CheckValid(field.str())) return events;
  for (const std::string& item : StringUtils::GetWaveString(field.str())) {
    BossWoundEvent event;
    const auto parts = StringUtils::GetStringValue(item, '#');
    try {
      // Thrown so that too few parts end in the same catch as a number that std::stoi or std::stof
      // cannot read. Parts after the third are ignored.
      if (parts.size() < 3) throw std::invalid_argument("not kind#threshold#parameter");
      event.kind = std::stoi(parts[0]);
      event.threshold = std::stof(parts[1]);
      event.parameter = parts[2];
    } catch (const std::exception&) {
      // Kept in its place, so the flags stay in step with the list; it does nothing.
      ClientLogger::Warn("boss_spawn_type of scene " + sceneId + ": the event \"" + item +
                         "\" is not kind#threshold#parameter; it does nothing");
      // The reset is needed because parsing may fail halfway: for "3#half#d1" the kind is already
      // 3 when the threshold throws.
      event = BossWoundEvent{};
    }
    events.push_back(event);
  }
  return events;
}

void GameSpawner::OnGetMsg_Entity_Wound(const Msg& msg) {
  if (!msg) return;
  Unit boss = MapManager::Instance()->GetUnit(msg->UnitID());
  if (!boss || !boss->isBLBosses()) return;
  const auto events = BossWoundEvents(Info().sceneId);
  if (events.empty()) return;
  // Flags are matched to events by index. An emptied vector differs in size from the list, so
  // clearing it is enough to arm every event again on the next boss wound.
  if (bossWoundEventStatus.size() != events.size()) bossWoundEventStatus.assign(events.size(), false);
  float damage = 0;
  try {
    if (!msg->Param().is<std::string>()) throw std::invalid_argument("no text");
    const auto wound = nlohmann::json::parse(msg->Param().str());
    const auto& value = wound.at("damage");
    // The damage may come as text or as a number. A missing key, another type or unreadable text
    // throws, and the wound then runs no event.
    damage = value.is_string() ? std::stof(value.get<std::string>()) : value.get<float>();
  } catch (const std::exception&) {
    ClientLogger::Warn("OnGetMsg_Entity_Wound: the wound notice gives no damage: " + msg->Param().ToString());
    return;
  }
  const float max = boss->hp_max();
  // Written as a negation so that NaN is turned away along with zero and negative maxima before
  // the division.
  if (!(max > 0)) return;
  // The notice comes after the wound, whose damage is negative for harm:
  // the hit points before it are the current ones less the damage.
  const float ratio = (boss->hp() - damage) / max;
  // With a maximum of 1000, a wound of -400 that leaves 200 gives (200 + 400) / 1000 = 0.6, which
  // is not below 0.5, so nothing fires. The next wound, of -100, leaves 100 and gives 0.2, which
  // fires the events at 0.5 and 0.3 in list order.
  for (size_t i = 0; i < events.size(); ++i) {
    const BossWoundEvent& event = events[i];
    // The comparison is strict: a ratio equal to the threshold does not fire.
    if (!(ratio < event.threshold) || bossWoundEventStatus[i]) continue;
    if (event.kind == 3) {
      BattleMessageManager::SendMsg(BattleMessageType::Battle_Dialog_Wound, engine::Variant(event.parameter));
    } else if (event.kind == 2) {
      // The interrupt goes before the cast; in the other order it would come after the new skill
      // had been started.
      boss->InterruptAction(Core::Model::SkillInterruptType::Force);
      boss->Conjure_Force(event.parameter, Unit(), std::nullopt);
    }
    // Set for whatever kind was reached, so an event of an unhandled kind such as 9 is also used
    // up.
    bossWoundEventStatus[i] = true;
  }
}

void GameSpawner::OnGetMsg_Battle_Spawn_Fight_Enemies_Finished(const Msg& msg) {
  if (!msg) return;
  auto enemies = Side(TeamType::BL, TargetTag::All);
  Unit player = MapManager::Instance()->GetPlayer();
  auto manager = GameManager::Instance();
  // Must be read before the auto-only branch below switches auto-battle on, or the earlier setting
  // would be lost.
  if (manager) isAutoGameBefore = manager->m_GameAuto();
  if (player) {
    // One value drives both locks, so a battle that is not auto-only also clears locks left on the
    // player.
    const bool locked = Info().isOnlyAuto;
    player->SetLockCharaControl(locked);
    player->SetLockInputState(locked);
    if (locked && manager) manager->set_m_GameAuto(true);
  }
  // Runs before the null check because ResetSeat accepts a missing list.
  if (!IsRobotOpponent()) ResetSeat(enemies);
  if (player) player->SortPlayerSkills();
  if (!enemies) return;
  // Loops over a copy of the list, so a change to the registry's list during the calls cannot
  // invalidate the iteration.
  for (const Unit& enemy : Units(*enemies)) {
    if (!enemy) continue;
    enemy->SetLockCharaControl(true);
    enemy->SetLockInputState(true);
  }
}

void GameSpawner::Create_Sp_Mp_Boll(const Unit& enti) {
  if (!enti || Info().isPVP) return;
  // Relies on Range leaving out its upper bound, so three offsets give indices 0 to 2. The draw
  // precedes the template load, so a missing template still uses up one number of the generator.
  const engine::Vector3 offset = spmppoint[static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(spmppoint.size())))];
  auto tmpl = Resource::ResourceManager::Load<engine::GameObject>("hp_ball");
  if (!tmpl) {
    ClientLogger::Warn("Create_Sp_Mp_Boll: no template \"hp_ball\"; no ball is dropped");
    return;
  }
  auto ball = engine::Instantiate(tmpl, enti->transform()->position() + offset, engine::Quaternion::identity);
  if (ball) hpmpBalls[ball->GetInstanceID()] = ball;
}

void GameSpawner::OnGetMsg_Battle_Add_One_Hero(const Msg& msg) {
  const std::string npc = NpcIdOf(msg);
  if (npc.empty()) return;
  auto record = std::make_shared<EntityVo>(Character::EntityType::Hero, 0, npc, 0, 0,
                                           static_cast<int32_t>(Character::CharacterAIType::AI_Hero),
                                           Character::PlayerType::Me, 0);
  // The point, 5, is passed in the call while the record holds 0; the monster handler below does
  // the reverse. The unit may be null, hence the test before NeedRecycle is cleared.
  if (Unit unit = doSpawnInstance(record, "Hero", TeamType::LM, 5, nullptr)) unit->NeedRecycle = false;
}

void GameSpawner::OnGetMsg_Battle_Add_One_Monster(const Msg& msg) {
  const std::string npc = NpcIdOf(msg);
  if (npc.empty()) return;
  auto bosses = Side(TeamType::BL, TargetTag::Boss);
  auto monsters = Side(TeamType::BL, TargetTag::Monster);
  // The new monster takes the point after the units counted now: one boss and two monsters give 1
  // + 1 + 2 = 4. A missing list counts as 0, so the lowest point is 1.
  const int32_t pos =
      1 + (bosses ? static_cast<int32_t>(bosses->size()) : 0) + (monsters ? static_cast<int32_t>(monsters->size()) : 0);
  auto record = std::make_shared<EntityVo>(Character::EntityType::Monster, npc, pos,
                                           static_cast<int32_t>(Character::CharacterAIType::AI_Monster),
                                           Character::PlayerType::Me, 0);
  doSpawnInstance(record, "Monster", TeamType::BL, 0, nullptr);
}

}  // namespace OmbrelClient::Battle
