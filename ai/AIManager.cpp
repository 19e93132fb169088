/*
 * Gives a unit its AI at init and then acts as the front door to it: the targeting system made
 * here holds the sensory memory and the behaviour system, and nearly all getters and orders are
 * forwarded through it. Until OnInit has built that system, and again after OnExit has dropped it,
 * those calls answer with null, zero or an empty unit. Ticks and bus messages feed targets and
 * selections in from outside, while wounds set short-lived goals by way of timed coroutines. These
 * coroutines hold weak pointers, so units and managers may vanish during the wait.
 */
#include "ai/AIManager.h"

#include <algorithm>
#include <string>

#include "ai/AI.h"
#include "ai/AI_Boss.h"
#include "ai/AI_Hero.h"
#include "ai/AI_Monster.h"
#include "ai/BehaviorSystem.h"
#include "ai/HeroTargetingSystem.h"
#include "ai/MobaVehicle.h"
#include "ai/MonsterTargetingSystem.h"
#include "ai/SensoryMemory.h"
#include "battle/MapManager.h"
#include "core/bus/BattleMessageManager.h"
#include "core/bus/BattleMessageType.h"
#include "core/bus/EntityMessageManager.h"
#include "core/bus/EntityMessageType.h"
#include "core/tasks/CoroutineManager.h"
#include "core/tasks/Task.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/WaitInstruction.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "lua_host/Util.h"
#include "units/Entity.h"
#include "units/TeamManager.h"

namespace OmbrelClient::AI {

using Character::StateType;
using Character::TargetTag;
using Character::TeamType;
using Message::BattleMessageManager;
using Message::BattleMessageType;
using Message::EntityMessageManager;
using Message::EntityMessageType;

namespace {
// Squared distance on the x/z plane, to be compared with a squared range: (0, 5, 0) and (3, 0, 4)
// give 25, whatever the height. A unit without a transform yields 0 and so counts as within range.
float GroundDistanceSqr(Character::Entity& a, Character::Entity& b) {
  if (!a.transform() || !b.transform()) return 0;
  engine::Vector3 d = a.transform()->position() - b.transform()->position();
  return d.x * d.x + d.z * d.z;
}
}  // namespace

// Works from the game object's current tag on each call, so a new tag changes the answer at once.
// OnInit passes on only the value it reads at that moment.
AIBehaviorType AIManager::GetAiType() const {
  auto owner = self();
  if (!owner || !owner->gameObject()) return AIBehaviorType::None;
  const std::string& tag = owner->gameObject()->tag();
  if (tag == "Player" || tag == "Hero") return AIBehaviorType::Hero_Pve;
  if (tag == "Home" || tag == "Building") return AIBehaviorType::Tower;
  if (tag == "Monster" || tag == "Boss") return owner->isNeutral() ? AIBehaviorType::Creep : AIBehaviorType::Monster;
  return AIBehaviorType::None;
}

// An AI the unit already has is kept, so a repeated init adds no second component. The boss check
// comes first, so a unit that also answers to isMonster still gets AI_Boss. A unit of none of
// these kinds is left with an empty mAI.
void AIManager::EnsureAI(Character::Entity& owner) {
  if (owner.mAI || !owner.gameObject()) return;
  auto* go = owner.gameObject();
  engine::Ref<AI> ai;
  if (owner.isBoss())
    ai = go->AddComponent<AI_Boss>();
  else if (owner.isMonster())
    ai = go->AddComponent<AI_Monster>();
  else if (owner.isHero() || owner.isPlayer())
    ai = go->AddComponent<AI_Hero>();
  owner.mAI = ai;
}

void AIManager::OnInit() {
  AddHandlers();
  auto owner = self();
  if (!owner) return;
  const AIBehaviorType type = GetAiType();
  const bool isBL = owner->isBL();
  // Not every unit has to get a vehicle, so later uses of mVechile test it first. Steerings are
  // set up only for units with a navigation agent.
  mVechile = MobaVehicle::Attach(*owner);
  if (mVechile) {
    mVechile->InitVechile();
    if (owner->GetNavgationAgent()) mVechile->InitSteerings();
  }
  auto memory = std::make_shared<SensoryMemory>(owner, owner->mMemory, 10.0);
  // Comes before the behaviour system is built from the owner, which is expected to hold this same
  // AI.
  EnsureAI(*owner);
  auto behavior = std::make_shared<BehaviorSystem>(owner, type);
  // Only the BL side gets monster targeting, heroes included; LM and neutral units, neutral
  // monsters among them, get hero targeting.
  if (isBL)
    mTargetingSystem = std::make_shared<MonsterTargetingSystem>(owner, memory, behavior);
  else
    mTargetingSystem = std::make_shared<HeroTargetingSystem>(owner, memory, behavior);
  isActive = true;
}

void AIManager::OnStart() {
  isActive = true;
  if (mTargetingSystem) mTargetingSystem->Start();
}

// Empties the targets and the attacker log but keeps the targeting system and the bus handlers, so
// OnStart can simply start it again.
void AIManager::OnStop() {
  isActive = false;
  if (mTargetingSystem) {
    mTargetingSystem->ClearTargets();
    mTargetingSystem->Stop();
  }
  if (mVechile) mVechile->Clear();
  mattackerTimeMap.clear();
  lastKilled_.reset();
}

// The targeting system is stopped, not released: getters still work on a dead unit until OnExit,
// and OnInit replaces the system if the unit comes back to life.
void AIManager::OnDeath(const Unit&) {
  RemoveHandlers();
  if (mTargetingSystem) mTargetingSystem->Stop();
}

void AIManager::OnExit() {
  RemoveHandlers();
  isActive = false;
  // Ends the running attacks-you routine before the targeting system it would write to is
  // released.
  if (preTask) preTask->Stop();
  preTask.reset();
  preTaskPendingAttacker.reset();
  if (mTargetingSystem) mTargetingSystem->Destroy();
  mTargetingSystem.reset();
  if (mVechile) mVechile->Clear();
  mVechile.reset();
  mattackerTimeMap.clear();
  lastKilled_.reset();
}

// ---- bus handlers

void AIManager::AddHandlers() {
  // Init runs again for a unit brought back to life: never twice the same handler.
  RemoveHandlers();
  EntityMessageManager::AddListener(EntityMessageType::Entity_Spawn,
                                    Message::MobaMessageFunc::bind<&AIManager::OnSpawnMsg>(this));
  BattleMessageManager::AddListener(BattleMessageType::Battle_Action_SetTarget,
                                    Message::MobaMessageFunc::bind<&AIManager::OnSetTargetMsg>(this));
}

// Handlers are bound to this manager's address, so they have to be gone before it dies. This also
// runs with nothing registered, as at the first init or at an exit that follows a death.
void AIManager::RemoveHandlers() {
  EntityMessageManager::RemoveListener(EntityMessageType::Entity_Spawn,
                                       Message::MobaMessageFunc::bind<&AIManager::OnSpawnMsg>(this));
  BattleMessageManager::RemoveListener(BattleMessageType::Battle_Action_SetTarget,
                                       Message::MobaMessageFunc::bind<&AIManager::OnSetTargetMsg>(this));
}

void AIManager::OnSpawnMsg(const Msg&) {}

void AIManager::OnSetTargetMsg(const Msg& msg) {
  if (!msg || msg->Param().isNull() || !msg->Param().isNumber()) return;
  auto* map = Battle::MapManager::Instance().get();
  auto unit = map ? map->GetUnit(OmbrelScript::Util::LuaInt(msg->Param())) : Unit();
  // Stands before the side check on purpose of effect: an id that names no unit clears the
  // selection on BL units too, whereas a valid one is taken by LM units alone.
  if (!unit) {
    SetSelectTarget(Unit());
    return;
  }
  auto owner = self();
  if (!owner || !owner->isLM()) return;
  SetSelectTarget(unit);
  BattleMessageManager::SendMsg(BattleMessageType::Battle_Action_MoveTarget_Cancel,
                                engine::Variant(engine::Vector3(0, 0, 0)));
}

// ---- the tick and the AI state

void AIManager::UpdateAI_State() {
  // Does not look at isActive or CanAIControl, unlike UpdateAI_Targets.
  if (auto behavior = GetBehaviorSystem()) behavior->NotifyAIState();
}

void AIManager::UpdateAI_Targets(const std::vector<Unit>& targets) {
  auto owner = self();
  if (!isActive || !mTargetingSystem || !owner || !owner->CanAIControl()) return;
  mTargetingSystem->Update(targets);
}

// The flag is stored here even when there is no behaviour system to pass it to. A type outside the
// three cases changes nothing.
void AIManager::EnableAIStrategy(int type, bool enabled) {
  auto behavior = GetBehaviorSystem();
  switch (static_cast<AIStrategyType>(type)) {
    case AIStrategyType::Attack:
      autoAttack = enabled;
      if (behavior) behavior->EnableAutoAttack(enabled);
      break;
    case AIStrategyType::Move:
      autoMove = enabled;
      if (behavior) behavior->EnableAutoMove(enabled);
      break;
    case AIStrategyType::Advance:
      autoAdvance = enabled;
      if (behavior) behavior->EnableAdvance(enabled);
      break;
    default: break;
  }
}

// ---- forwarding

std::shared_ptr<SensoryMemory> AIManager::GetSensoryMemory() const {
  return mTargetingSystem ? mTargetingSystem->GetSensoryMemory() : nullptr;
}
std::shared_ptr<BehaviorSystem> AIManager::GetBehaviorSystem() const {
  return mTargetingSystem ? mTargetingSystem->GetBehaviorSystem() : nullptr;
}

AIManager::Unit AIManager::GetAttackTarget() const {
  if (!mTargetingSystem) return Unit();
  auto owner = self();
  // For the player's unit a live selection goes before the target the AI chose, except in the
  // ChaoFeng state. Once the selected unit is dead, the AI's own choice applies again.
  if (owner && owner->CompareTag("Player") && !owner->In(StateType::ChaoFeng))
    if (auto selected = mTargetingSystem->GetSelectTarget(); selected && selected->isLive()) return selected;
  // A dead target is none, so that the unit falls back to its fake target.
  auto target = mTargetingSystem->GetAttackTarget();
  return target && target->isLive() ? target : Unit();
}

// Passes the goal on without a life check, so callers test isLive themselves, as OnWound does.
AIManager::Unit AIManager::GetAttackYouTarget() const {
  return mTargetingSystem ? mTargetingSystem->GetAttackYouTarget() : Unit();
}
AIManager::Unit AIManager::GetTreeAtkTarget() const {
  return mTargetingSystem ? mTargetingSystem->GetTreeAtkTarget() : Unit();
}
AIManager::Unit AIManager::GuardTarget() const {
  return mTargetingSystem ? mTargetingSystem->GetGuardTarget() : Unit();
}

void AIManager::SetTauntTarget(const Unit& target) {
  if (!mTargetingSystem) return;
  if (auto owner = self()) owner->StopMove();
  mTargetingSystem->SetGoalTarget(InputTargetType::TauntTarget, target);
}

void AIManager::SpecialEffectBegin(SpecialSkillEff eff) {
  if (!mTargetingSystem) return;
  mTargetingSystem->OnSpecialSKillEffBegin(eff);
  if (auto owner = self()) owner->StopMove();
}

void AIManager::SpecialEffectEnd(SpecialSkillEff eff) {
  if (mTargetingSystem) mTargetingSystem->OnSpecialSkillEffEnd(eff);
}

void AIManager::DefendTower(const Unit& attacker, const Unit& tower) {
  if (mTargetingSystem) mTargetingSystem->DefendTower(attacker, tower);
}

std::vector<AIManager::Unit> AIManager::GetNeighbors() const {
  return mVechile ? mVechile->GetNeighbors() : std::vector<Unit>{};
}

int32_t AIManager::GetTargetHatredValue(const Unit& target) const {
  auto memory = GetSensoryMemory();
  return memory ? memory->GetHatredValue(target) : 0;
}
int32_t AIManager::GetTargetPorityValue(const Unit& target) const {
  auto memory = GetSensoryMemory();
  return memory ? memory->GetTargetPorityValue(target) : 0;
}

std::vector<AIManager::Unit> AIManager::GetRecentAttacker(float seconds) const {
  std::vector<Unit> out;
  const float now = engine::Time::time();
  // Oldest wound first, one entry per attacker. Old entries are dropped only at the next wound,
  // hence the time test here; it is strict, so a wound exactly that many seconds old is left out.
  for (const auto& e : mattackerTimeMap)
    if (Unit u(e.attacker.lock()); u && now - e.time < seconds) out.push_back(u);
  return out;
}

// ---- wounds

void AIManager::OnWound(const Unit& attacker, float) {
  auto owner = self();
  if (!attacker || !owner) return;
  // The unit's own data changes (its passive buffs, a self heal) and an
  // ally's heals reach here as wounds too: they name no attacker.
  if (attacker.raw() == owner.raw() || Character::TeamManager::CanAssist(owner, attacker)) return;
  const float w = static_cast<float>(owner->warning_range());
  if (GroundDistanceSqr(*owner, *attacker) <= w * w) {
    Unit current = GetAttackYouTarget();
    const bool heroOrBoss = attacker->CompareTag("Player") || attacker->CompareTag("Hero") || attacker->isBoss();
    // A live goal is replaced only by a different attacker, and only if the goal no longer targets
    // this unit or is a monster while the newcomer is a hero or boss. With monster M attacking, a
    // second monster changes nothing but a hero takes over. Further hits by M itself do not extend
    // its 2 seconds.
    if (!current || !current->isLive() ||
        (current.raw() != attacker.raw() &&
         (current->GetAttackTarget().raw() != owner.raw() || (current->isMonster() && heroOrBoss))))
      AddTask(attacker);
    UpdateGuardTarget(attacker);
  }
  const float now = engine::Time::time();
  // Wounds from beyond the warning range are logged as well. Removing the attacker's earlier entry
  // before adding the new one keeps one entry each, with the latest time.
  std::erase_if(mattackerTimeMap, [&](const AttackTime& e) {
    Unit u(e.attacker.lock());
    return !u || u.raw() == attacker.raw() || now - e.time > mfMaxAttackerKeepTime;
  });
  mattackerTimeMap.push_back({attacker.shared(), now});
}

void AIManager::AddTask(const Unit& attacker) {
  // Restarting a routine that has not started for the same attacker would
  // start it at the same step with the same goal.
  if (preTask && preTaskPendingAttacker.lock() == attacker.shared()) return;
  // Without this the old routine's delayed clear would wipe the new goal: with A at 0 s and B at 1
  // s, B would be lost at 2 s instead of 3 s.
  if (preTask) preTask->Stop();
  std::weak_ptr<Character::UnitComponent> weak = weak_from_this();
  std::weak_ptr<Character::Entity> who = attacker.shared();
  preTaskPendingAttacker = who;
  // The lambda captures nothing and takes the pointers as parameters, because a coroutine copies
  // parameters into its frame while captures would die with the temporary lambda.
  preTask = std::make_shared<Tasks::Task>(
      [](std::weak_ptr<Character::UnitComponent> weak, std::weak_ptr<Character::Entity> who) -> engine::Routine {
        if (auto m = std::static_pointer_cast<AIManager>(weak.lock())) {
          // From here on the routine has started, so another AddTask for the same attacker
          // restarts it rather than being ignored.
          m->preTaskPendingAttacker.reset();
          m->SetAttackYouTarget(Unit(who.lock()));
        }
        co_yield engine::WaitForSeconds(2);
        if (auto m = std::static_pointer_cast<AIManager>(weak.lock())) {
          m->SetAttackYouTarget(Unit());
          m->preTask.reset();
        }
      }(weak, who),
      true);
}

void AIManager::UpdateGuardTarget(const Unit& attacker) {
  auto owner = self();
  auto* map = Battle::MapManager::Instance().get();
  if (!owner || !map || !mCoroutineManager || !owner->isHero()) return;
  auto list = map->GetMapEntity(static_cast<TeamType>(owner->teamType()), TargetTag::Monster, true);
  if (!list) return;
  // A copy, so that changes to the map's list cannot upset the loop.
  const Character::EntityList monsters = *list;
  for (const Unit& m : monsters) {
    if (!m || !m->isLive()) continue;
    const float w = static_cast<float>(m->warning_range());
    // Measured from the attacker to the monster with the monster's own range, not from the wounded
    // hero. At range 10 and an attacker at z = 3, a monster at z = 5 is called (4 against 100) and
    // one at z = 40 is not (1369).
    if (GroundDistanceSqr(*m, *attacker) > w * w) continue;
    auto ally = m->aiManager();
    // A monster already guarding keeps its first target, and its time is not extended.
    if (!ally || ally->GuardTarget()) continue;
    std::weak_ptr<AIManager> weak = ally;
    std::weak_ptr<Character::Entity> who = attacker.shared();
    // Runs on the wounded hero's coroutine manager although it changes the ally. The ally is
    // locked anew after the wait, since it may be gone by then.
    mCoroutineManager->StartCoroutine(
        [](std::weak_ptr<AIManager> weak, std::weak_ptr<Character::Entity> who) -> engine::Routine {
          if (auto a = weak.lock()) a->SetGuardTarget(Unit(who.lock()));
          co_yield engine::WaitForSeconds(2);
          if (auto a = weak.lock()) a->SetGuardTarget(Unit());
        }(weak, who),
        true);
  }
}

}  // namespace OmbrelClient::AI
