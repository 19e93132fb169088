/*
 * Builds a hero's state machine and adjusts its speed, warning range and host as battle and unit
 * messages arrive. initFSM stores the configured speed and range that the handlers later scale, so
 * it has to come before them. The auto and combat handlers change one ratio each, and ApplySpeed
 * combines both. UpdateHoster and OnHostChanged choose the host, and FollowFormation and OnMoveEnd
 * move the hero along with the player. Listen holds the message bindings for registering and
 * unregistering alike.
 */
#include "ai/AI_Hero.h"

#include "ai/AIManager.h"
#include "ai/Fighting.h"
#include "ai/Follow.h"
#include "ai/MobaRadar.h"
#include "ai/MoveController.h"
#include "ai/Pursue.h"
#include "ai/Queue.h"
#include "ai/Wait.h"
#include "ai/Warning.h"
#include "battle/GameManager.h"
#include "battle/MapManager.h"
#include "config_data/ConfigRow.h"
#include "core/bus/BattleMessageManager.h"
#include "core/bus/BattleMessageType.h"
#include "core/bus/EntityMessageManager.h"
#include "core/bus/EntityMessageType.h"
#include "core/settings/GlobalSettings.h"
#include "core/text/MathUtils.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Transform.h"
#include "units/Entity.h"
#include "units/TeamManager.h"

namespace OmbrelClient::AI {

using Message::BattleMessageManager;
using Message::BattleMessageType;
using Message::EntityMessageManager;
using Message::EntityMessageType;

namespace {
// The fallback applies field by field: a row that lacks one number still supplies the other.
float RowFloat(const Core::Model::ConfigRow& row, const char* field, float fallback) {
  return row && row.Get(field).isNumber() ? row.Float(field) : fallback;
}
}  // namespace

void AI_Hero::initFSM() {
  AI::initFSM();
  auto u = ai_character();
  // Without a unit both configured values stay 0 and no machine is built here.
  if (!u) return;
  // A hero without a row keeps its own speed and range as its configured ones.
  auto row = Core::Model::ConfigRow::Find("SysHeroMainVo", u->npc_id);
  moveSpeedFromConfig = RowFloat(row, "move_speed", u->move_speed());
  warningRangeFromConfig = RowFloat(row, "warning_range", static_cast<float>(u->warning_range()));
  std::vector<std::unique_ptr<State>> states;
  states.push_back(std::make_unique<Wait>(*this));
  states.push_back(std::make_unique<Pursue>(*this));
  states.push_back(std::make_unique<Fighting>(*this));
  // The set of states depends on the hero, so a lookup by state type can find nothing, and
  // OnMoveEnd tests for that.
  if (u->isBLBosses()) states.push_back(std::make_unique<Warning>(*this));
  if (!u->isPlayer()) states.push_back(std::make_unique<Follow>(*this));
  fsm = std::make_unique<FSM>(*this, std::move(states), AIStateType::Wait);
}

void AI_Hero::UpdateHoster() {
  auto u = ai_character();
  if (!u || u->isPlayer() || !u->isLM()) return;
  auto* map = Battle::MapManager::Instance().get();
  // A host is searched for only while there is none; a held one is replaced through OnHostChanged.
  if (!Hoster() && map)
    if (auto player = map->GetPlayer(); player && Character::TeamManager::CanAssist(u, player)) set_Hoster(player);
  auto host = Hoster();
  if (!host || !host->Queue()) return;
  const auto kind = u->combat_positioning;
  if (kind != Character::HeroCombatType::Combat_Melee && kind != Character::HeroCombatType::Combat_Strong) return;
  // A hero that attacks by itself and has a target is fighting, so its distance from the seat does
  // not count.
  if (AutoAttack && CheckAttackTargetExisted()) return;
  const engine::Vector3 hostPos = host->transform()->position();
  engine::Vector3 destination = hostPos;
  // Facing the agent's goal, not the host's present rotation, turns the formation the way the host
  // is heading.
  if (auto move = host->moveController(); move && move->navAgent) destination = move->navAgent->TargetPosition();
  engine::Vector3 dir = destination - hostPos;
  // A zero vector has no direction to look along, so a host already at its goal lends its own
  // rotation.
  const engine::Quaternion turn =
      dir.sqrMagnitude() > 0 ? engine::Quaternion::LookRotation(dir.normalized()) : host->transform()->rotation();
  const auto& offsets = host->Queue()->QueueOffsets();
  const auto index = static_cast<size_t>(u->QueueIndex);
  // An index below 0 or past the offsets has no seat; the distance test is skipped, but the speed
  // is still applied.
  if (u->QueueIndex >= 0 && index < offsets.size()) {
    const engine::Vector3 seat = hostPos + turn * offsets[index];
    auto& settings = Framework::GlobalSettings::Instance();
    // Height is ignored, and a distance exactly equal to the limit already counts as left behind.
    if (settings && MathUtils::DistanceIgnoreY(u->transform()->position(), seat) >= settings->tankHeroBoostDistance())
      isBoost = true;
  }
  // Left behind or not, the speed stays the configured one times the ratios.
  ApplySpeed();
}

bool AI_Hero::CheckAttackTargetWarningRangeReached() {
  auto u = ai_character();
  float extra = 0.2f;
  if (u && u->isPlayer()) {
    auto& settings = Framework::GlobalSettings::Instance();
    // Without settings the player's hero gets no addition at all, not the 0.2 of the others.
    extra = settings ? settings->playerWarningAddition() : 0.0f;
  }
  return WarningRangeReached(extra);
}

std::optional<SkillContainer> AI_Hero::GetRandomSkill() {
  auto u = ai_character();
  if (!u || !u->isLive()) return std::nullopt;
  if (u->isPlayer()) {
    auto gm = Battle::GameManager::Instance();
    // A missing game manager counts as auto battle being off.
    if (!gm || !gm->m_GameAuto()) return std::nullopt;
  }
  return AI::GetRandomSkill();
}

// ---- speed and range

void AI_Hero::ApplySpeed() {
  // Starts from the configured speed each time, so repeated messages never compound. With 5
  // configured, auto battle and combat together give 5 × 1.2 × 0.8 = 4.8, and the end of combat
  // gives 6.
  if (auto u = ai_character()) u->SetMoveSpeed(moveSpeedFromConfig * autoCombatSpeedRatio * inCombatSpeedRatio);
}

void AI_Hero::ApplyWarningRange(float range) {
  auto u = ai_character();
  if (!u) return;
  u->SetWarningRange(range);
  // The radar has to follow the unit's range, or it would go on detecting at the old radius.
  if (u->mRadar) u->mRadar->detectionRadius = range;
}

void AI_Hero::OnAuto(const Msg&) {
  autoCombatSpeedRatio = 1.2f;
  // The ratio is stored for every hero, but only an LM hero changes speed at once.
  if (auto u = ai_character(); u && u->isLM()) ApplySpeed();
}

void AI_Hero::OnAutoClose(const Msg&) {
  autoCombatSpeedRatio = 1;
  ApplySpeed();
}

void AI_Hero::OnCombatStart(const Msg&) {
  inCombatSpeedRatio = 0.8f;
  if (auto u = ai_character(); u && u->isLM()) ApplySpeed();
}

void AI_Hero::OnCombatEnd(const Msg&) {
  inCombatSpeedRatio = 1;
  // Undoes the doubling done by OnCombating, for LM and other heroes alike.
  ApplyWarningRange(warningRangeFromConfig);
  if (auto u = ai_character(); u && u->isLM()) ApplySpeed();
}

void AI_Hero::OnCombating(const Msg&) {
  auto u = ai_character();
  if (!u) return;
  auto manager = u->aiManager();
  // Widens the search only while there is no attack target. Doubling the configured range, not the
  // current one, keeps repeats stable: 8 becomes 16 and stays 16.
  if (manager && !manager->GetAttackTarget()) ApplyWarningRange(2 * warningRangeFromConfig);
}

void AI_Hero::OnHostChanged(const Msg& msg) {
  auto u = ai_character();
  auto* map = Battle::MapManager::Instance().get();
  if (!u || !msg || !map || u->isPlayer() || !u->isLM()) return;
  auto host = map->GetUnit(msg->UnitID());
  // A unit that this hero may not assist leaves the present host in place.
  if (host && Character::TeamManager::CanAssist(u, host)) set_Hoster(host);
}

void AI_Hero::FollowFormation(const Msg& msg) {
  auto u = ai_character();
  auto host = Hoster();
  auto* map = Battle::MapManager::Instance().get();
  if (!u || !host || !msg || !map || !u->isLM() || !isActiveAndEnabled()) return;
  auto mover = map->GetUnit(msg->UnitID());
  if (!mover || !mover->isPlayer() || mover.raw() == u.raw()) return;
  const auto state = currentState();
  // Only an idle or following hero obeys; a pursuit, fight or warning is not broken off by the
  // player's movement.
  if (state != AIStateType::Wait && state != AIStateType::Follow) return;
  if (!msg->Param().is<engine::Vector3>() || !mover->Queue()) return;
  const engine::Vector3 p = msg->Param().as<engine::Vector3>();
  engine::Vector3 dir = p - host->transform()->position();
  const engine::Quaternion turn =
      dir.sqrMagnitude() > 0 ? engine::Quaternion::LookRotation(dir.normalized()) : host->transform()->rotation();
  const auto& offsets = mover->Queue()->QueueOffsets();
  const auto index = static_cast<size_t>(u->QueueIndex);
  if (u->QueueIndex < 0 || index >= offsets.size()) return;
  // The seat is laid around the point the mover is heading for, whereas UpdateHoster measures
  // around the host's present position.
  u->MoveToPoint(std::optional<engine::Vector3>(p + turn * offsets[index]), -1);
}

void AI_Hero::OnMoveEnd(const Msg& msg) {
  auto u = ai_character();
  auto* map = Battle::MapManager::Instance().get();
  if (!Mine(msg) || !map || u->isPlayer() || !u->isLM() || !isActiveAndEnabled()) return;
  if (currentState() != AIStateType::Follow || !fsm) return;
  auto player = map->GetPlayer();
  // The hero has arrived while the player walks on, so the Follow action runs again right away.
  if (player && player->isMoving())
    if (auto* follow = fsm->getStateObj(AIStateType::Follow)) follow->Action();
}

// ---- handlers

void AI_Hero::Listen(bool add) {
  // One list serves both directions, so a binding added below is also removed without a second
  // edit.
  auto battle = [&](int32_t code, const Message::MobaMessageFunc& f) {
    add ? BattleMessageManager::AddListener(code, f) : BattleMessageManager::RemoveListener(code, f);
  };
  auto entity = [&](int32_t code, const Message::MobaMessageFunc& f) {
    add ? EntityMessageManager::AddListener(code, f) : EntityMessageManager::RemoveListener(code, f);
  };
  using F = Message::MobaMessageFunc;
  battle(BattleMessageType::Battle_Action_AUTO, F::bind<&AI_Hero::OnAuto>(this));
  battle(BattleMessageType::Battle_Action_AUTO_Close, F::bind<&AI_Hero::OnAutoClose>(this));
  battle(BattleMessageType::Battle_Action_CombatStart, F::bind<&AI_Hero::OnCombatStart>(this));
  battle(BattleMessageType::Battle_Action_CombatEnd, F::bind<&AI_Hero::OnCombatEnd>(this));
  entity(EntityMessageType::Entity_Combating, F::bind<&AI_Hero::OnCombating>(this));
  entity(EntityMessageType::Entity_Host_Changed, F::bind<&AI_Hero::OnHostChanged>(this));
  // Both kinds of move start lead to the same formation handler.
  entity(EntityMessageType::Entity_Move_Start, F::bind<&AI_Hero::OnMoveStart>(this));
  entity(EntityMessageType::Entity_Control_Move_Start, F::bind<&AI_Hero::OnMoveStart>(this));
  entity(EntityMessageType::Entity_Move_End, F::bind<&AI_Hero::OnMoveEnd>(this));
}

void AI_Hero::RegisterMsgHandler() {
  AI::RegisterMsgHandler();
  Listen(true);
}

void AI_Hero::UnRegisterMsgHandler() {
  AI::UnRegisterMsgHandler();
  Listen(false);
}

}  // namespace OmbrelClient::AI
