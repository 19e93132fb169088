/*
 * Finds a unit's attack target, measures how far away it is and picks a usable skill for the state
 * machine that steps the unit. The range tests and the skill choice start from ai_character(), so
 * they have a fixed answer for a missing unit. UpdateAI runs the machine first and then looks at
 * the target that step left behind. Bus handlers feed lockedSkillList, which GetRandomSkill reads
 * as a filter. A team-mate's death goes through the team slot and the skill order and comes back
 * over the bus as a lock message. Init has to succeed before a step can do anything with the
 * machine.
 */
#include "ai/AI.h"

#include <algorithm>
#include <charconv>

#include "ai/MoveController.h"
#include "battle/BattleManager.h"
#include "battle/MapManager.h"
#include "config_data/SkillData.h"
#include "config_data/SkillDataPool.h"
#include "config_data/SkillTypes.h"
#include "core/bus/BattleMessageManager.h"
#include "core/bus/BattleMessageType.h"
#include "core/bus/EntityMessageManager.h"
#include "core/bus/EntityMessageType.h"
#include "core/bus/UIMessageManager.h"
#include "core/bus/UIMessageType.h"
#include "core/log/ClientLogger.h"
#include "core/text/MathUtils.h"
#include "engine/base/Random.h"
#include "engine/lua/LuaTable.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "lua_host/LuaModelTools.h"
#include "lua_host/Util.h"
#include "skills/Skill.h"
#include "skills/SkillManager.h"
#include "units/Entity.h"

namespace OmbrelClient::AI {

using Message::BattleMessageManager;
using Message::BattleMessageType;
using Message::EntityMessageManager;
using Message::EntityMessageType;

// The results are string literals, so callers neither free nor copy them. The switch has no
// default, which lets a compiler warn when a new enumerator has no case; a value outside the enum
// falls through to "?".
const char* AIStateTypeName(AIStateType type) {
  switch (type) {
    case AIStateType::None: return "None";
    case AIStateType::Wait: return "Wait";
    case AIStateType::Patrol: return "Patrol";
    case AIStateType::Follow: return "Follow";
    case AIStateType::Pursue: return "Pursue";
    case AIStateType::Flee: return "Flee";
    case AIStateType::Fighting: return "Fighting";
    case AIStateType::Run: return "Run";
    case AIStateType::Warning: return "Warning";
    case AIStateType::Reached: return "Reached";
  }
  return "?";
}

// A unit set by the owner wins over the one found on the object. The lookup result is kept only as
// a weak reference, and an empty result is stored too, so the next call simply searches again.
AI::Unit AI::ai_character() const {
  if (auto u = Unit(character_.lock())) return u;
  // Components are only appended and GetComponent skips destroyed ones, so a
  // live unit found before is still the one the object's lookup gives.
  if (auto u = Unit(found_.lock())) return u;
  engine::GameObject* go = const_cast<AI*>(this)->gameObject();
  Unit u = go ? go->GetComponent<Character::Entity>() : Unit();
  found_ = u.shared();
  return u;
}

void AI::set_ai_character(const Unit& unit) { character_ = unit.shared(); }

engine::Ref<engine::Transform> AI::ai_obj() const {
  auto u = ai_character();
  return u ? engine::Ref<engine::Transform>(u->transform()) : engine::Ref<engine::Transform>();
}

void AI::Init() {
  if (!ai_character()) {
    engine::GameObject* go = gameObject();
    ClientLogger::Error((go ? go->name() : std::string()) + " Cannot get component <Entity>!");
    return;
  }
  SetBaseInfo();
  initFSM();
}

// isRun is not part of this test, so a stopped AI with a living, controllable unit still counts as
// active.
bool AI::CheckActive() const {
  auto u = ai_character();
  return u && u->isLive() && u->CanAIControl() && fsm;
}

bool AI::isFighting() const {
  const auto s = currentState();
  return s == AIStateType::Fighting || s == AIStateType::Pursue;
}
bool AI::isPursue() const { return currentState() == AIStateType::Pursue; }

AI::Unit AI::AttackTarget() {
  auto u = ai_character();
  if (!u) return Unit(target_character.lock());
  // The unit's answer replaces the remembered target even when it is empty. The remembered one
  // therefore matters only once the unit itself is gone.
  auto t = u->GetAttackTarget();
  target_character = t.shared();
  return t;
}

engine::Ref<engine::Transform> AI::AttackTargetTrans() {
  auto t = AttackTarget();
  // The stored transform is replaced only by a target that has one. After the target is dropped,
  // the last transform is still returned for as long as it lives, unlike AttackTarget(), which
  // turns empty.
  if (t && t->transform()) target_obj = engine::Ref<engine::Transform>(t->transform()).shared();
  return engine::Ref<engine::Transform>(target_obj.lock());
}

engine::Ref<engine::Transform> AI::HosterTrans() const {
  auto h = Hoster();
  return h ? engine::Ref<engine::Transform>(h->transform()) : engine::Ref<engine::Transform>();
}

bool AI::AssignNavTarget() {
  auto u = ai_character();
  if (u) u->AssignNavTarget(AttackTarget(), DistanceToTargetType::NearByTarget);
  return true;
}

// Without a unit the distance is 0, which would read as "arrived", so the range tests check for
// the unit before they ask.
float AI::GroundDistanceTo(const engine::Vector3& point) const {
  auto u = ai_character();
  return u ? MathUtils::DistanceIgnoreY(u->transform()->position(), point) : 0.0f;
}

// ---- range tests

bool AI::CheckAttackTargetExisted() {
  auto target = AttackTarget();
  return target && target->isLive();
}

// No live target counts as reached, so a state does not go on walking towards nothing. With an
// attack range of 2, a target counts as reached up to 2.2 and as fled beyond 2.5; at 2.3 neither
// test holds, which keeps a unit at the edge from flipping between the two answers.
bool AI::CheckAttackTargetReached() {
  auto target = AttackTarget();
  if (!target || !target->isLive() || !ai_character()) return true;
  return GroundDistanceTo(target->transform()->position()) <= ai_character()->GetAttackRange(target) + 0.2f;
}

bool AI::CheckAttackTargetFlee() {
  auto target = AttackTarget();
  if (!target || !target->isLive() || !ai_character()) return false;
  return GroundDistanceTo(target->transform()->position()) > ai_character()->GetAttackRange(target) + 0.5f;
}

bool AI::CheckAttackTargetIsBoss() {
  auto target = AttackTarget();
  return target && target->isLive() && target->isBoss();
}

bool AI::CheckNavTargetReached() {
  auto target = AttackTarget();
  if (!target || !target->isLive() || !ai_character()) return true;
  // This is more than a query: each call asks the unit to assign a navigation point again. Without
  // a point the target's own position is used, and then the unit must come within 0.2 of the
  // target itself, whatever its attack range.
  auto nav = ai_character()->AssignNavTarget(target, DistanceToTargetType::NearByTarget);
  const engine::Vector3 at = nav ? nav->position() : target->transform()->position();
  return GroundDistanceTo(at) <= 0.2f;
}

// Asking uses up the answer: the new target is stored, so a second call in a row gives false. A
// previous target that was destroyed locks to null, so going from it to no target is not reported
// as a change.
bool AI::CheckAttackTargetChanged() {
  auto target = AttackTarget();
  if (target.shared() == preAttackTarget.lock()) return false;
  preAttackTarget = target.shared();
  return true;
}

bool AI::CheckHosterReached() {
  // The host is refreshed before it is read, so a kind that overrides UpdateHoster is judged by
  // its current host. No live host counts as reached, but a live host without a seat for this unit
  // does not.
  UpdateHoster();
  auto host = Hoster();
  if (!host || !host->isLive()) return true;
  auto u = ai_character();
  if (!u) return true;
  auto seat = u->GetHosterQueuePoint(host);
  if (!seat) return false;
  return GroundDistanceTo(*seat) <= MaxFollowDistance;
}

bool AI::WarningRangeReached(float extra) {
  auto target = AttackTarget();
  if (!target || !target->isLive() || !ai_character()) return true;
  return GroundDistanceTo(target->transform()->position()) <= ai_character()->GetWarningRange(target) + extra;
}

// ---- skill choice

std::optional<SkillContainer> AI::GetRandomSkill() {
  // Despite the name, the list is walked in order and the first skill that passes wins; chance
  // enters only through a tie in condition type 3. The manager is checked before the buffer is
  // taken, so an early return does not lose it.
  auto u = ai_character();
  auto* manager = u ? u->skillManager().get() : nullptr;
  if (!manager) return std::nullopt;
  // A copy, not the manager's list (the checks below may ask for it again):
  // the unlocked ids in the buffer kept for it, taken out for the call so
  // that a nested call gets a buffer of its own.
  std::vector<std::string> ids = std::move(skillIds_);
  // The buffer comes back still holding the previous call's ids, and only its capacity is wanted.
  ids.clear();
  for (const auto& id : manager->ActiveInitiativeSkills())
    if (std::find(lockedSkillList.begin(), lockedSkillList.end(), id) == lockedSkillList.end()) ids.push_back(id);
  std::optional<SkillContainer> chosen;
  for (const auto& id : ids) {
    auto skill = manager->getSkillById(id);
    // Targets are gathered before the condition is tested, so a skill without targets is passed
    // over whatever its condition says.
    if (!skill || !skill->CheckTargets()) continue;
    if ((chosen = CheckSkillCondition(skill))) break;
  }
  skillIds_ = std::move(ids);
  return chosen;
}

namespace {
float HpRatio(const engine::Ref<Character::Entity>& u) {
  // A unit with no maximum gives 0 instead of a division by zero, so the conditions below see it
  // as having no health left.
  const float max = u->hp_max();
  return max > 0 ? u->hp() / max : 0.0f;
}
}  // namespace

std::optional<SkillContainer> AI::CheckSkillCondition(const std::shared_ptr<Skills::Skill>& skill) {
  auto u = ai_character();
  if (!skill || !u) return std::nullopt;
  auto pool = ::SkillDataPool::Instance();
  auto data = pool ? pool->GetData(skill->skillKey()) : nullptr;
  if (!data) return std::nullopt;
  const float v = data->skillConditionValue;
  // The list is fetched only by the cases that call this, and is returned by value, so the loops
  // work on their own copy. A missing map or list gives an empty side.
  auto side = [&] {
    auto* map = Battle::MapManager::Instance().get();
    auto list = map ? map->GetMapEntity(static_cast<Character::TeamType>(u->teamType()), Character::TargetTag::All, true)
                    : Character::EntityListRef();
    return list ? *list : Character::EntityList{};
  };
  switch (data->skillConditionType) {
    case 0:
      return SkillContainer{skill->skillMainId(), Unit()};
    // The mean of the members' ratios is compared, not their pooled hit points: ratios of 1.0 and
    // 0.2 average 0.6, which passes a value of 0.7 and fails 0.5. The empty side is turned away
    // first because the mean divides by its size.
    case 1: {
      const auto units = side();
      if (units.empty()) return std::nullopt;
      float sum = 0;
      for (const auto& m : units) sum += HpRatio(m);
      if (sum / static_cast<float>(units.size()) < v) return SkillContainer{skill->skillMainId(), Unit()};
      return std::nullopt;
    }
    case 2:
      if (HpRatio(u) < v) return SkillContainer{skill->skillMainId(), u};
      return std::nullopt;
    // Picks the member with the lowest ratio, and a ratio equal to v still qualifies, unlike the
    // strict tests above. With v at 0.5 and ratios 0.6, 0.4 and 0.3, the first is skipped, the
    // second is taken and the third replaces it. Nearly equal ratios go to the member nearer to
    // this unit, and equal distances to a random draw.
    case 3: {
      Unit best;
      float bestRatio = 1;
      const engine::Vector3 here = u->transform()->position();
      for (const auto& m : side()) {
        const float r = HpRatio(m);
        if (r > v) continue;
        if (!best) {
          if (r < bestRatio || MathUtils::CheckFloatEqual(r, bestRatio)) best = m, bestRatio = r;
          continue;
        }
        if (MathUtils::CheckFloatEqual(r, bestRatio)) {
          const float dm = engine::Vector3::Distance(here, m->transform()->position());
          const float db = engine::Vector3::Distance(here, best->transform()->position());
          if (MathUtils::CheckFloatEqual(dm, db)) {
            if (engine::Random::Range(0, 2) == 1) best = m;
          } else if (dm < db) {
            best = m;
          }
        } else if (r < bestRatio) {
          best = m, bestRatio = r;
        }
      }
      if (best) return SkillContainer{skill->skillMainId(), best};
      return std::nullopt;
    }
    default:
      return std::nullopt;
  }
}

// ---- the step

void AI::UpdateAI() {
  // The machine steps before the target is read, since a step may change it. The notice below does
  // not depend on isRun, and after it is sent this function does no more than step the machine
  // until initFSM clears meetTarget.
  if (isRun && fsm) fsm->Run();
  if (meetTarget) return;
  auto target = AttackTarget();
  auto u = ai_character();
  if (u && target && target->isLive() && CheckAttackTargetWarningRangeReached()) {
    // Set before sending, so a listener that runs during the send already finds the notice marked
    // as given.
    meetTarget = true;
    BattleMessageManager::SendMsg(BattleMessageType::Battle_Action_MeetTarget, engine::Variant(u->unique_id));
  }
}

// ---- bus handlers

template <void (AI::*M)(const AI::Msg&)>
void AI::Listen(int32_t code, bool add) {
  // No handle is kept for the listener: removal builds the delegate again from the same method and
  // object.
  auto f = Message::MobaMessageFunc::bind<M>(this);
  if (add)
    EntityMessageManager::AddListener(code, f);
  else
    EntityMessageManager::RemoveListener(code, f);
}

// This list and the one in UnRegisterMsgHandler must stay in step. A handler added here but not
// removed there would stay bound to this object after it is disabled.
void AI::RegisterMsgHandler() {
  Listen<&AI::OnFollowStart>(EntityMessageType::Entity_Control_Follow_Start, true);
  Listen<&AI::OnFollowEnd>(EntityMessageType::Entity_Control_Follow_End, true);
  Listen<&AI::OnSkillLockAll>(EntityMessageType::Entity_Skill_LockAll, true);
  Listen<&AI::OnSkillUnLockSingle>(EntityMessageType::Entity_Skill_UnLockSingle, true);
  Listen<&AI::OnSkillLockSingle>(EntityMessageType::Entity_Skill_LockSingle, true);
  Listen<&AI::OnDeath>(EntityMessageType::Entity_Death, true);
}

void AI::UnRegisterMsgHandler() {
  Listen<&AI::OnFollowStart>(EntityMessageType::Entity_Control_Follow_Start, false);
  Listen<&AI::OnFollowEnd>(EntityMessageType::Entity_Control_Follow_End, false);
  Listen<&AI::OnSkillLockAll>(EntityMessageType::Entity_Skill_LockAll, false);
  Listen<&AI::OnSkillUnLockSingle>(EntityMessageType::Entity_Skill_UnLockSingle, false);
  Listen<&AI::OnSkillLockSingle>(EntityMessageType::Entity_Skill_LockSingle, false);
  Listen<&AI::OnDeath>(EntityMessageType::Entity_Death, false);
}

// Handlers are registered by message code alone, so this picks out the messages about this unit. A
// true result also means the unit was found, which is why the handlers use it without another
// check.
bool AI::Mine(const Msg& msg) const {
  auto u = ai_character();
  return u && msg && msg->UnitID() == u->unique_id;
}

void AI::OnFollowStart(const Msg& msg) {
  if (!Mine(msg)) return;
  auto u = ai_character();
  AutoAttack = false;
  u->InterruptAction(Core::Model::SkillInterruptType::Force);
  u->SetCanAction(false);
  u->SetCanAttack(false);
}

void AI::OnFollowEnd(const Msg& msg) {
  if (!Mine(msg)) return;
  auto u = ai_character();
  AutoAttack = true;
  u->SetCanAction(true);
  u->SetCanAttack(true);
}

void AI::OnSkillLockAll(const Msg& msg) {
  if (!Mine(msg)) return;
  auto u = ai_character();
  // A parameter that is not a bool counts as unlock. The list is cleared in both cases, so locks
  // set one by one before this message do not survive it.
  const bool lock = msg->Param().is<bool>() && msg->Param().as<bool>();
  lockedSkillList.clear();
  if (lock)
    if (const auto* ids = u->GetSkills()) lockedSkillList = *ids;
  Message::UIMessageManager::SendMsg(Message::UIMessageType::UI_SkillLockAll, engine::Variant(lock), 0);
}

namespace {
// The skill id at a slot given as a number; none outside the unit's list.
std::optional<std::string> SlotSkill(Character::Entity& u, const engine::Variant& param) {
  if (!param.isNumber()) return std::nullopt;
  const double slot = param.ToDouble();
  const auto* ids = u.GetSkills();
  // The range is tested on the double before the conversion to an index. With three skills, 2.7
  // becomes slot 2, while 3 and -0.5 give none.
  if (!ids || slot < 0 || slot >= static_cast<double>(ids->size())) return std::nullopt;
  return (*ids)[static_cast<size_t>(slot)];
}
}  // namespace

void AI::OnSkillUnLockSingle(const Msg& msg) {
  if (!Mine(msg)) return;
  auto u = ai_character();
  auto id = SlotSkill(*u, msg->Param());
  if (!id) return;
  // One entry is erased per message, while OnSkillLockSingle appends without looking for an
  // earlier one. A skill listed twice needs two unlocks before GetRandomSkill considers it again.
  if (auto it = std::find(lockedSkillList.begin(), lockedSkillList.end(), *id); it != lockedSkillList.end())
    lockedSkillList.erase(it);
  if (u->isLM())
    Message::UIMessageManager::SendMsg(Message::UIMessageType::UI_SkillUnLockSingle, msg->Param(), 0);
}

void AI::OnSkillLockSingle(const Msg& msg) {
  if (!Mine(msg)) return;
  auto u = ai_character();
  auto id = SlotSkill(*u, msg->Param());
  if (!id) return;
  lockedSkillList.push_back(*id);
  if (u->isLM()) Message::UIMessageManager::SendMsg(Message::UIMessageType::UI_SkillLockSingle, msg->Param(), 0);
}

void AI::OnDeath(const Msg& msg) {
  auto u = ai_character();
  auto* map = Battle::MapManager::Instance().get();
  if (!u || !msg || !map) return;
  auto dead = map->GetUnit(msg->UnitID());
  // Mine() is not used here because the message names the dead unit, not this one. Only an AI
  // whose own unit is in slot 1 of the dead unit's side goes on, so one AI answers for its team.
  if (!dead || dead->isLM() != u->isLM() || GetTeamIndex(u) != 1) return;
  const int32_t deadIndex = GetTeamIndex(dead);
  if (dead->isLM() && deadIndex == 1) {
    EntityMessageManager::SendMsg(EntityMessageType::Entity_Skill_LockAll, dead->unique_id, engine::Variant(true));
    BattleMessageManager::SendMsg(BattleMessageType::Battle_Action_MoveTarget_Cancel,
                                  engine::Variant(engine::Vector3(0, 0, 0)));
  } else if (deadIndex != 1 && deadIndex != -1) {
    // The lock is sent to this AI's own unit and comes back through OnSkillLockSingle, which turns
    // the position into a skill id. Negative results mean there is no skill to lock.
    const int32_t k = GetSkillOrder(dead);
    if (k >= 0) EntityMessageManager::SendMsg(EntityMessageType::Entity_Skill_LockSingle, u->unique_id, engine::Variant(k));
  }
}

// ---- team slots and skill order

int32_t AI::GetTeamIndex(const Unit& unit) const {
  if (!unit) return -1;
  if (unit->isLM()) {
    auto data = Framework::LuaModelTools::Get_heroData_byHeroId(unit->hero_id);
    if (!data) return -1;
    auto v = data->Get("teamindex");
    return v.isNull() ? -1 : OmbrelScript::Util::LuaInt(v);
  }
  auto* battle = Battle::BattleManager::Instance().get();
  return battle ? battle->Get_enemyHeroTeamIndex(unit->hero_id, unit->npc_id) : -1;
}

int32_t AI::GetSkillOrder(const Unit& unit) const {
  if (!unit) return -1;
  if (unit->isLM()) return GetSkillOrder(unit->npc_id);
  const int32_t role = engine::PlayerPrefs::GetInt("TargetRoleId", 0);
  auto results = OmbrelScript::Util::TryCallMethod("RobotDataTool", "CheckRobot", {engine::Variant(role)});
  if (results && !results->empty() && OmbrelScript::Util::LuaBool((*results)[0])) return -1;
  // For units outside LM the order follows from the team slot: slot 2 gives 0 and slot 3 gives 1,
  // while slot 1 gives -1. A CheckRobot call that fails or returns nothing does not stop this.
  const int32_t index = GetTeamIndex(unit);
  return index < 0 ? -1 : index - 2;
}

int32_t AI::GetSkillOrder(const std::string& configId) const {
  auto role = Framework::LuaModelTools::Get_roleData_X();
  if (!role) return -1;
  std::string text = OmbrelScript::Util::LuaString(role->Get("skill_order"));
  // Brackets and blanks are dropped so that only commas divide the entries: "[3, 2]" becomes
  // "3,2". If the hero in team slot 2 has the wanted configid, the result is 1, the entry's
  // position and not its slot.
  std::erase_if(text, [](char c) { return c == '[' || c == ']' || c == ' ' || c == '\t'; });
  int32_t i = 0;
  size_t start = 0;
  while (start <= text.size()) {
    // For the last entry find gives npos, which min turns into the text's length; start then moves
    // past the end and the loop stops.
    const size_t comma = std::min(text.find(',', start), text.size());
    const std::string entry = text.substr(start, comma - start);
    int32_t slot = 0;
    if (std::from_chars(entry.data(), entry.data() + entry.size(), slot).ec == std::errc()) {
      auto hero = Framework::LuaModelTools::Get_heroData_ByTeamIndex(slot);
      if (hero && OmbrelScript::Util::LuaString(hero->Get("configid")) == configId) return i;
    }
    // Entries that do not read or have no hero still count, so the later ones keep their
    // positions.
    ++i;
    start = comma + 1;
  }
  return -1;
}

// ---- the player's skill order

namespace {
// "a|b" as two integers; false when the text does not read.
bool ReadPriority(const std::string& text, int& a, int& b) {
  const auto bar = text.find('|');
  if (bar == std::string::npos) return false;
  const char* s = text.data();
  auto r1 = std::from_chars(s, s + bar, a);
  auto r2 = std::from_chars(s + bar + 1, s + text.size(), b);
  // Both numbers must fill their halves completely: "3|1" reads, while "3|", "3|1x" and "3 |1" do
  // not.
  return r1.ec == std::errc() && r1.ptr == s + bar && r2.ec == std::errc() && r2.ptr == s + text.size();
}
}  // namespace

bool AI::HigherPriority(const std::string& x, const std::string& y) {
  int xa, xb, ya, yb;
  // An unreadable text gives false whichever side it is on. Otherwise the second number matters
  // only when the first ones are equal: "2|1" goes before "1|9", and "2|5" before "2|1".
  if (!ReadPriority(x, xa, xb) || !ReadPriority(y, ya, yb)) return false;
  return xa != ya ? xa > ya : xb > yb;
}

void AI::SortSkills() {
  auto u = ai_character();
  if (!u || !u->CompareTag("Player")) return;
  orderedSkills_.clear();
  if (auto m = u->skillManager())
    for (const auto& id : m->ActiveInitiativeSkills())
      if (auto s = m->getSkillById(id)) orderedSkills_.push_back(s);
  // The stable sort leaves skills of equal priority in the manager's order. Only orderedSkills_ is
  // arranged; GetRandomSkill still follows the manager's list.
  std::stable_sort(orderedSkills_.begin(), orderedSkills_.end(),
                   [](const auto& a, const auto& b) { return HigherPriority(a->priority, b->priority); });
}

}  // namespace OmbrelClient::AI
