/*
 * Runs one skill of a unit from the cast request to its end. StartAction checks the conditions,
 * picks targets and starts a coroutine for the skill's kind; the timed routines step through
 * wind-up, cast and recovery, making actions on the way. Hits come back from the start action to
 * OnSkillDamage, which wounds the targets. A cast ends through EndAction, or early through
 * InterruptAction, and both finish in Reset. Targets, attack point, cast phase and flags belong to
 * one cast and are shared by these steps; actions that outlast it stay on record so that the
 * skill's destruction can end them.
 */
#include "skills/Skill.h"

#include <algorithm>
#include <cmath>

#include "config_data/DamageData.h"
#include "config_data/DamageDataMgr.h"
#include "config_data/FormulaDataTool.h"
#include "config_data/SkillData.h"
#include "config_data/SkillDataPool.h"
#include "config_data/SkillUtility.h"
#include "config_data/SkillInfo.h"
#include "core/bus/BattleMessageManager.h"
#include "core/bus/BattleMessageType.h"
#include "core/bus/EntityMessageManager.h"
#include "core/bus/EntityMessageType.h"
#include "core/log/ClientLogger.h"
#include "core/tasks/Task.h"
#include "engine/base/Exceptions.h"
#include "engine/runtime/WaitInstruction.h"
#include "units/CrickTime.h"
#include "units/DataChangeManager.h"
#include "actions/ActionManager.h"
#include "actions/BaseSkillAction.h"
#include "core/startup/Main.h"
#include "core/text/StringUtils.h"
#include "effects/HighEffManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "lua_host/Util.h"
#include "skills/SkillManager.h"
#include "units/Entity.h"
#include "units/FindTargetHelper.h"
#include "units/TagManager.h"
#include "units/TeamManager.h"

namespace OmbrelClient::Skills {

using Character::ActionManager;
using Character::EntityList;
using Character::EntityListRef;
using Character::StateType;
using Core::Model::SkillPhrase;
using Core::Model::SkillTrigger;
using Core::Model::SkillType;
using Message::EntityMessageManager;
using Message::EntityMessageType;

namespace {
// A bus handler that reaches the skill only while it exists.
template <void (Skill::*M)(const std::shared_ptr<Message::MobaMessage>&)>
Message::MobaMessageFunc Weakly(Skill* skill) {
  // Taking the weak handle needs a skill already owned by a shared_ptr. The locked pointer in the
  // handler then keeps the skill alive until the member call returns, even if that call drops the
  // last other owner.
  std::weak_ptr<Character::UnitComponent> weak = skill->weak_from_this();
  return Message::MobaMessageFunc([weak](const std::shared_ptr<Message::MobaMessage>& msg) {
    if (auto s = std::static_pointer_cast<Skill>(weak.lock())) (s.get()->*M)(msg);
  });
}
}  // namespace

Skill::Skill(std::string skill_id, int32_t skill_level, int32_t jinjie_level, const Unit& owner, ESkillType kind)
    : UnitComponent(owner), e_skillType(kind), skillLevel(skill_level), jinjieLevel(jinjie_level),
      mSkillID(std::move(skill_id)) {}

Skill::~Skill() {
  // The handlers hold the skill weakly; still, leave no registration behind.
  if (listening_) Listen(false);
  // Phase actions that are still playing end with the skill that owns them.
  DestroyActions(SkillCastPhase::Cast_None);
  DestroyLingering();
}

// The list is emptied before the loop, so a call that comes back here while an action is being
// destroyed finds nothing to destroy twice.
void Skill::DestroyLingering() {
  const ActionList list = std::move(lingering_);
  lingering_.clear();
  for (const auto& a : list)
    if (a) a->Destroy();
}

// The key is cached and rebuilt when the advancement level has moved on, so a changed jinjieLevel
// takes effect at the next call. The returned reference points into the cache, and a rebuild
// replaces what it refers to.
const SkillDataKey& Skill::skillKey() {
  if (!mSkillKey || mSkillKey->SkillID().empty() || mSkillKey->JinjieLevel() != jinjieLevel)
    mSkillKey.emplace(mSkillID, jinjieLevel, 1, 0);
  return *mSkillKey;
}

std::shared_ptr<Core::Model::SkillData> Skill::data() {
  // The pooled record is asked for many times per cast; it is looked up again
  // only when the pool (or its content) or the advancement level changed.
  const std::shared_ptr<SkillDataPool>& pool = SkillDataPool::Instance();
  const SkillDataKey& key = skillKey();
  DataMemo& m = dataMemo_;
  // Neither pointer ordering before the other means both share one owner. This tells a replaced
  // pool from the remembered one without comparing addresses, which a new object could reuse.
  const bool samePool = !m.pool.owner_before(pool) && !pool.owner_before(m.pool);
  // A lookup that found nothing is remembered as well: the null record is returned until the pool,
  // its generation or the level changes.
  if (!m.set || !samePool || m.generation != pool->generation() || m.jinjieLevel != key.JinjieLevel()) {
    m.data = pool->GetData(key);
    m.pool = pool;
    m.generation = pool->generation();
    m.jinjieLevel = key.JinjieLevel();
    m.set = true;
  }
  return m.data;
}

int32_t Skill::skillIndex() {
  if (skillIndexOverride_) return *skillIndexOverride_;
  auto d = data();
  return d ? d->skill_index : -1;
}

int32_t Skill::skillType() {
  auto d = data();
  return d ? d->skill_type : 0;
}

float Skill::public_cd() {
  auto d = data();
  return d ? d->castEnd : 0.0f;
}

// The record's formula is evaluated with the skill level as its parameter, then multiplied by the
// owner's cdReduce: a result of 10 with a factor of 0.8 gives 8. A missing record gives 0, and so
// does a formula that throws, after an error is logged.
float Skill::CD() {
  auto d = data();
  if (!d) return 0;
  auto owner = self();
  const std::vector<engine::Variant> params{engine::Variant(skillLevel)};
  try {
    const float cd = Core::Model::FormulaDataTool::GetFormulaParam(d->cd, Unit(), owner, &params);
    return owner ? cd * owner->cdReduce() : cd;
  } catch (const engine::Exception& e) {
    ClientLogger::Error("skill " + mSkillID + " cd: " + e.what());
    return 0;
  }
}

std::vector<std::string> Skill::start_actions() {
  auto d = data();
  return d && d->start_actions ? *d->start_actions : std::vector<std::string>{};
}

bool Skill::IsAttack() { return skillType() == static_cast<int32_t>(SkillType::Attck); }
bool Skill::IsSkill() { return !IsAttack() && skillType() != 0; }
bool Skill::IsPassive() const { return SkillUtility::IsSkillPassive(mSkillID); }

bool Skill::IsInitiative() {
  // The record first: the passive test reads the skill's row from Lua.
  auto d = data();
  return d && d->skill_trigger != 0 && !IsPassive();
}

bool Skill::IsInitiativeSkill() { return !IsAttack() && IsInitiative(); }

// Without an owner or its timer component there is nothing to wait for, so the cooldown counts as
// over. The public cooldown below follows the same rule.
bool Skill::IsCDTimeOver() const {
  auto owner = self();
  return !owner || !owner->crickTime || owner->crickTime->GetSkillCDtime(mSkillID) <= 0;
}

bool Skill::IsPublicCDTimeOver() const {
  auto owner = self();
  return !owner || !owner->crickTime || owner->crickTime->GetPublicCD(mSkillID) <= 0;
}

bool Skill::IsCastting() const { return mSkillPhraseTask && mSkillPhraseTask->Running(); }

// Whether a skill is an initiative skill is asked once for both the state
// and the cooldown check: each asking reads the skill's record row from Lua.
bool Skill::CheckCondition() {
  if (!CheckLimit()) return false;
  const bool initiative = IsInitiativeSkill();
  return CheckState(initiative) && CheckCD(initiative) && CheckCostValue();
}

// The caller's answer is reused to save a Lua read. When the limit check itself goes into Lua, the
// question is asked again afterwards, since the script may have changed what the answer rests on.
bool Skill::CheckCondition(bool initiativeSkill) {
  auto d = data();
  const bool limitAsksLua = d && Utils::StringUtils::CheckValid(d->skill_limit);
  if (!CheckLimit()) return false;
  const bool initiative = limitAsksLua ? IsInitiativeSkill() : initiativeSkill;
  return CheckState(initiative) && CheckCD(initiative) && CheckCostValue();
}

bool Skill::CheckLimit() {
  auto d = data();
  if (!d || !Utils::StringUtils::CheckValid(d->skill_limit)) return true;
  auto results = OmbrelScript::Util::TryCallMethod("GameLimitDataTool", "CheckGameLimit",
                                                   {engine::Variant(d->skill_limit), engine::Variant(jinjieLevel)});
  // Only a boolean true from the script lets the cast pass; a failed call, an empty result or a
  // value of another type refuses it.
  return results && !results->empty() && (*results)[0].is<bool>() && (*results)[0].as<bool>();
}

bool Skill::IsSelectTarget() {
  auto d = data();
  return d && d->hit_trigger_type == static_cast<int32_t>(Core::Model::HitTriggerType::Selected) && d->needTarget;
}

bool Skill::IsSingleAttack() {
  auto d = data();
  return d && d->effectiveRangeType == 4;
}

// An Instant skill is centred on the caster. A Drag skill uses the point already chosen, or else
// one half its distance straight ahead: with a distance of 6, that is 3 units in front. Other
// triggers have no point.
std::optional<engine::Vector3> Skill::GetSkillPosition() {
  auto d = data();
  auto owner = self();
  if (!d || !owner) return std::nullopt;
  switch (static_cast<SkillTrigger>(d->skill_trigger)) {
    case SkillTrigger::Instant: return owner->transform()->position();
    case SkillTrigger::Drag:
      if (attackPosition) return attackPosition;
      return owner->transform()->position() + owner->transform()->forward() * (d->distance / 2);
    default: return std::nullopt;
  }
}

namespace {
// The area search of a skill, all its arguments from the record.
EntityListRef SearchTargets(const engine::Ref<Character::Entity>& owner, const engine::Vector3& point,
                            const Core::Model::SkillData& d) {
  return Utils::FindTargetHelper::findTargets(owner, point, d.targetCamp, d.targetTag, d.selectRangeType,
                                              d.selectRange1, d.selectRange2, d.max_num);
}
}  // namespace

// Skills search around their point first and fall back to the current attack target, provided its
// tag and team fit the record; the list may then be empty. Attacks search around the target unless
// they are single attacks. Other types give null instead of a list.
EntityListRef Skill::GetSkillTargets() {
  auto d = data();
  auto owner = self();
  if (!d || !owner) return nullptr;
  const auto target = attackTarget();
  if (d->skill_type == static_cast<int32_t>(SkillType::Skill)) {
    if (auto point = GetSkillPosition()) {
      if (auto found = SearchTargets(owner, *point, *d); found && !found->empty()) return found;
    }
    auto list = std::make_shared<EntityList>();
    if (target && Character::TagManager::CheckTagType(target->gameObject()->tag(),
                                                      static_cast<Character::TargetTag>(d->targetTag)) &&
        Character::TeamManager::CheckTeam(owner->gameObject(), target->gameObject(), d->targetCamp))
      list->push_back(target);
    return list;
  }
  if (d->skill_type == static_cast<int32_t>(SkillType::Attck)) {
    if (!IsSingleAttack() && target) {
      if (auto found = SearchTargets(owner, target->transform()->position(), *d)) {
        auto at = std::find(found->begin(), found->end(), target);
        // Moves the attack target to the front and keeps the order of the rest: A, B, T, C becomes
        // T, A, B, C. The front place matters because the range test at the end of an attack's
        // wind-up looks at the first entry.
        if (at != found->end()) std::rotate(found->begin(), at, at + 1);
        return found;
      }
    }
    return std::make_shared<EntityList>(EntityList{target});
  }
  return nullptr;
}

// Besides testing, this stores the targets and the point that the rest of the cast works with, so
// it has to run even for a skill that needs no target. The targets come first, as their search may
// still use a point set before the cast. The no-target message is sent for the player's units
// only.
bool Skill::CheckTargets() {
  attackTargets = GetSkillTargets();
  attackPosition = GetSkillPosition();
  auto d = data();
  if (!d || !d->needTarget || (attackTargets && !attackTargets->empty())) return true;
  if (auto owner = self(); owner && owner->isPlayer()) Send(EntityMessageType::Entity_Skill_NoTarget);
  return false;
}

// Flat costs come back as the record holds them. A percentage is taken of the owner's maximum and
// negated: 0.1 with an hp_max of 1000 gives -100. Callers must therefore expect a negative number;
// CheckCostValue compares its absolute value.
float Skill::GetCostValue(int32_t type) {
  auto d = data();
  auto owner = self();
  if (!d || !d->cost_ids) return 0;
  for (const auto& id : *d->cost_ids) {
    auto vo = Core::Model::DamageDataMgr::Instance()->GetVo(id);
    if (vo->property_key() != type) continue;
    if (!vo->property_percent()) return vo->property_value();
    if (type == static_cast<int32_t>(Character::AttrType::Hp)) return owner ? -(vo->property_value() * owner->hp_max()) : 0;
    if (type == static_cast<int32_t>(Character::AttrType::Mp)) return owner ? -(vo->property_value() * owner->mp_max()) : 0;
  }
  return 0;
}

// Only Hp and Mp costs are checked; records for other attributes are passed over. Holding exactly
// the cost is enough: 100 against a cost of 100 passes, 99 does not.
bool Skill::CheckCostValue() {
  auto d = data();
  auto owner = self();
  if (!d || !d->cost_ids || !owner) return true;
  for (const auto& id : *d->cost_ids) {
    const int32_t key = Core::Model::DamageDataMgr::Instance()->GetVo(id)->property_key();
    float current;
    if (key == static_cast<int32_t>(Character::AttrType::Hp)) current = owner->hp();
    else if (key == static_cast<int32_t>(Character::AttrType::Mp)) current = owner->mp();
    else continue;
    if (current < std::fabs(GetCostValue(key))) return false;
  }
  return true;
}

bool Skill::CheckState() { return CheckState(IsInitiativeSkill()); }

// Each state blocks one kind of cast: ZhiMang stops attacks and ChengMo stops initiative skills. A
// passive skill is held back by neither.
bool Skill::CheckState(bool initiativeSkill) {
  auto owner = self();
  if (!owner) return true;
  if (IsAttack() && owner->In(StateType::ZhiMang)) return false;
  if (initiativeSkill && owner->In(StateType::ChengMo)) return false;
  return true;
}

bool Skill::CheckCD() { return CheckCD(IsInitiativeSkill()); }

// Attacks and passive skills skip both cooldowns; an initiative skill needs its own and the public
// one to be over.
bool Skill::CheckCD(bool initiativeSkill) { return !initiativeSkill || (IsCDTimeOver() && IsPublicCDTimeOver()); }

// The record holds one interrupt rule for each timed phase, and the current phase selects it. In
// Cast_None there is no rule, so the request is refused. InterruptAction does not ask here for a
// Force request, which may therefore also stop a cast before its wind-up phase is set.
bool Skill::CanInterrupt(SkillInterruptType type) {
  if (isInterrupt || isStop || isEnd || type == SkillInterruptType::None) return false;
  if (!IsInitiativeSkill() && !IsAttack()) return false;
  auto d = data();
  if (!d) return false;
  SkillInterruptType rule;
  switch (skillCastPhase) {
    case SkillCastPhase::Cast_Before: rule = d->interruptBefore; break;
    case SkillCastPhase::Cast_In: rule = d->interruptIn; break;
    case SkillCastPhase::Cast_End: rule = d->interruptEnd; break;
    default: return false;
  }
  // Force works from both sides: as a request it passes in any timed phase, and as a phase's rule
  // it lets every type but None through. Otherwise the type must equal the rule.
  return type == SkillInterruptType::Force || type == rule || rule == SkillInterruptType::Force;
}

bool Skill::PreStart() {
  if (skillType() != 0) return true;
  auto owner = self();
  ClientLogger::Warn((owner ? owner->name() : std::string()) + " ++++ " + mSkillID + " 未指明技能类型，不能释放！");
  return false;
}

// Clears what belongs to the previous cast, including its resolved hit records. StartAction must
// destroy the actions of a cast still running before it calls this, or they would be moved to the
// lingering list and play on beside the new ones.
void Skill::ResetSkillFlags() {
  skillCastPhase = SkillCastPhase::Cast_None;
  isStart = isStop = isEnd = isInterrupt = isMiss = isCrit = false;
  // The last cast's actions that still play (performs in flight) are left to
  // end by themselves; the skill keeps them only to end them when it is
  // destroyed.
  std::erase_if(lingering_, [](const auto& a) { return !a || a->isDestroyed(); });
  for (const auto& [phase, list] : mActions)
    for (const auto& a : list)
      if (a && !a->isDestroyed()) lingering_.push_back(a);
  mActions.clear();
  castHits_.clear();
}

void Skill::AddAction(SkillCastPhase phase, const std::shared_ptr<Character::BaseAction>& action) {
  if (action) mActions[phase].push_back(action);
}

// Cast_None stands for all phases here, including the passive action that is filed under Cast_None
// itself. For a single phase, the list is taken out of the map before the loop, so a nested call
// cannot walk it a second time.
void Skill::DestroyActions(SkillCastPhase phase) {
  if (phase != SkillCastPhase::Cast_None) {
    auto it = mActions.find(phase);
    if (it == mActions.end()) return;
    const ActionList list = std::move(it->second);
    mActions.erase(it);
    for (const auto& a : list)
      if (a) a->Destroy();
    return;
  }
  // Over a copy: destroying an action may reach this skill again.
  const auto copy = std::move(mActions);
  mActions.clear();
  for (const auto& [p, list] : copy)
    for (const auto& a : list)
      if (a) a->Destroy();
}

// Listening starts before the ready action is made, so interrupt and end messages reach the skill
// from the wind-up on. Reset and Destroy switch it off again.
void Skill::ReadyCastSkill() {
  Listen(true);
  AddAction(SkillCastPhase::Cast_Before,
            ActionManager::ReadySkill(skillKey(), self(), attackTargets, attackPosition, true));
}

// The skill holds the action, so the handler holds the skill weakly; a strong pointer would make a
// cycle that keeps both alive. Handlers already present are cleared first, so that hits go to this
// skill alone. The end callback is left empty because the phase routine, not the action, decides
// when the cast is over.
void Skill::WireStartAction(const std::shared_ptr<Character::BaseAction>& action) {
  auto start = std::dynamic_pointer_cast<Character::BaseSkillAction>(action);
  if (!start) return;
  std::weak_ptr<Character::UnitComponent> weak = weak_from_this();
  start->OnSkillDamageCallback.Clear();
  start->OnSkillDamageCallback.Add(Character::BaseSkillAction::SkillDamageCallback::Handler(
      [weak](const std::shared_ptr<Character::BaseSkillAction>& a, const EntityListRef& targets) {
        if (auto s = std::static_pointer_cast<Skill>(weak.lock())) s->OnSkillDamage(a, targets);
      }));
  start->OnSkillEndCallback.Clear();
  AddAction(SkillCastPhase::Cast_In, action);
}

// High effects and buffs are applied before the start action is made, so a hit it reports at once
// comes after them.
void Skill::StartCastSkill() {
  AddHighEff(skillKey(), SkillPhrase::Start, attackTargets, GetSkillPosition());
  AddBuff(skillKey(), SkillPhrase::Start, attackTargets);
  WireStartAction(ActionManager::StartSkill(skillKey(), self(), attackTargets, attackPosition, true));
}

void Skill::StartSkillCrit(const SkillDataKey& skill_key) {
  AddHighEff(skill_key, SkillPhrase::Start, attackTargets, GetSkillPosition());
  AddBuff(skill_key, SkillPhrase::Start, attackTargets);
  WireStartAction(ActionManager::StartSkillCrit(skillKey(), self(), attackTargets, attackPosition, true));
}

namespace {
// The ids of the phase, or the test setting's start list for the player's
// initiative skill in test mode when that list is not empty.
std::vector<std::string> PhaseIds(const Core::Model::SkillData& d, SkillPhrase trigger, bool buffs, bool testable,
                                  const engine::Ref<Character::Entity>& owner) {
  const auto& record = buffs ? d.GetBuffs(trigger) : d.GetHighEffects(trigger);
  std::vector<std::string> ids = record ? *record : std::vector<std::string>{};
  if (trigger == SkillPhrase::Start && testable && owner && owner->isPlayer() && Framework::Main::useTestMode()) {
    auto test = buffs ? Framework::Main::GetBuffByStart() : Framework::Main::GetHighEffByStart();
    if (test && !test->empty()) ids = *test;
  }
  return ids;
}
}  // namespace

// Start and Init effects go to the caster and ignore the target list; Hit effects go to each
// living target; other phases add nothing. The key may belong to another skill, such as a
// sub-skill reporting its hits, so the record and effect level are looked up by the key and not
// taken from this skill.
void Skill::AddHighEff(const SkillDataKey& skill_key, SkillPhrase trigger, const EntityListRef& targets,
                       const std::optional<engine::Vector3>& skillPosition) {
  if (!Utils::StringUtils::CheckValid(skill_key.mSkillID)) return;
  auto d = SkillDataPool::Instance()->GetData(skill_key);
  auto owner = self();
  if (!d) return;
  for (const auto& id : PhaseIds(*d, trigger, false, IsInitiativeSkill(), owner)) {
    if (trigger == SkillPhrase::Start || trigger == SkillPhrase::Init) {
      if (auto m = Character::HighEffManager::Of(owner))
        m->AddHighEffect_PreHandler(id, d->skill_level, owner, skillPosition);
    } else if (trigger == SkillPhrase::Hit && targets) {
      // The copy guards against effects that change the list. Life is tested again for each id, so
      // a unit killed by the first effect is left out of the second.
      const EntityList copy = *targets;
      for (const auto& t : copy)
        if (t && t->isLive())
          if (auto m = Character::HighEffManager::Of(t))
            m->AddHighEffect_PreHandler(id, d->skill_level, owner, skillPosition);
    }
  }
}

// Chooses receivers by phase as AddHighEff does. The unit that gets the buff is passed before the
// one that gives it, so on Start and Init the caster stands in both places.
void Skill::AddBuff(const SkillDataKey& skill_key, SkillPhrase trigger, const EntityListRef& targets) {
  if (!Utils::StringUtils::CheckValid(skill_key.mSkillID)) return;
  auto d = SkillDataPool::Instance()->GetData(skill_key);
  auto owner = self();
  if (!d) return;
  for (const auto& id : PhaseIds(*d, trigger, true, IsInitiativeSkill(), owner)) {
    if (trigger == SkillPhrase::Start || trigger == SkillPhrase::Init) {
      ActionManager::AddBuff(id, d->skill_level, owner, owner, true);
    } else if (trigger == SkillPhrase::Hit && targets) {
      const EntityList copy = *targets;
      for (const auto& t : copy)
        if (t && t->isLive()) ActionManager::AddBuff(id, d->skill_level, t, owner, true);
    }
  }
}

// Returns true once a routine has been started, not when the cast has succeeded: an initiative
// skill pays its cost only after the wind-up and may still be stopped there. On a refusal, the
// failed message is sent and the unit's movement and timers are left alone.
bool Skill::StartAction() {
  // A cast that still runs is replaced: its phase actions end with it, so
  // they neither leak nor keep playing beside the new cast's.
  if (e_skillType != ESkillType::PassiveSkill && IsCastting()) DestroyActions(SkillCastPhase::Cast_None);
  ResetSkillFlags();
  auto owner = self();
  const char* reason = nullptr;
  // The tests run in this order and stop at the first failure, so targets are not searched for a
  // skill that is on cooldown or too costly.
  if (!CheckCondition()) reason = " 不满足释放条件";
  else if (!CheckTargets()) reason = " 没有目标";
  else if (!PreStart()) reason = " 配置错误";
  if (reason || !owner) {
    ClientLogger::Warn((owner ? owner->name() : std::string()) + " ++++ " + mSkillID + (reason ? reason : ""));
    Send(IsAttack() ? EntityMessageType::Entity_Attack_Failed : EntityMessageType::Entity_Skill_Failed);
    return false;
  }
  std::weak_ptr<Character::UnitComponent> weak = weak_from_this();
  if (e_skillType == ESkillType::PassiveSkill) {
    mSkillPhraseTask = mCoroutineManager->StartCoroutine(PassiveRoutine(weak), true);
    return true;
  }
  SetEntityState();
  // A cast of this skill that still runs starts over.
  if (mSkillPhraseTask) mCoroutineManager->StopCoroutine(mSkillPhraseTask);
  mSkillPhraseTask = mCoroutineManager->StartCoroutine(
      IsAttack() ? AttackRoutine(weak) : InitiativeRoutine(weak), true);
  return true;
}

// Halts the unit and turns it to its target, or to the attack point if it has none. Attacks leave
// here because their routine sets their timers; other skills get short timers at once, before the
// first phase of the routine sets longer ones.
void Skill::SetEntityState() {
  auto owner = self();
  if (!owner) return;
  owner->StopMove();
  auto target = attackTarget();
  owner->TurnToTarget(target ? std::optional<engine::Vector3>(target->transform()->position()) : attackPosition, true,
                      false);
  if (IsAttack()) return;
  owner->SetAICool(0.5f, false);
  owner->SetWaitCool(0.1f, false);
  owner->SetAttackCool(0.1f, false);
}

// Sets the timers to 0 so that the unit need not wait out a cast that was cut short.
// InterruptAction calls this for attacks only, so an interrupted skill leaves its timers as they
// were.
void Skill::ResetEntityState() {
  auto owner = self();
  if (!owner) return;
  if (IsAttack()) {
    owner->SetAttackCool(0, true);
  } else {
    owner->SetActionCool(0, true);
    owner->SetSkillCool(0, true);
  }
  owner->SetAICool(0, true);
  owner->SetWaitCool(0, true);
}

namespace {
// The skill behind a routine's weak handle, or null once it is gone.
std::shared_ptr<Skill> Lock(const std::weak_ptr<Character::UnitComponent>& weak) {
  return std::static_pointer_cast<Skill>(weak.lock());
}
}  // namespace

// The skill is locked anew for each step and released before each wait, so a sleeping routine
// never keeps it alive and ends quietly once it is gone. With castBefore 0.3, castIn 0.5 and
// castEnd 0.2, the cost is paid and the start action made after 0.3 s, recovery begins at 0.8 s
// and the cast ends at about 1 s. A phase of 0 or less is passed without waiting.
engine::Routine Skill::InitiativeRoutine(std::weak_ptr<Character::UnitComponent> weak) {
  // Locking the unit for t: skill timer reset to t, attack timer raised to t,
  // AI timer reset to t + 0.1.
  auto lock = [](const Unit& owner, float t) {
    if (!owner) return;
    owner->SetSkillCool(t, true);
    owner->SetAttackCool(t, false);
    owner->SetAICool(t + 0.1f, true);
  };
  float wait = 0;
  if (auto s = Lock(weak)) {
    if (s->IsSkillOver()) co_return;
    auto d = s->data();
    if (!d) co_return;
    s->skillCastPhase = SkillCastPhase::Cast_None;
    s->Send(EntityMessageType::Entity_Skill_PreStart);
    s->ReadyCastSkill();
    s->skillCastPhase = SkillCastPhase::Cast_Before;
    if (d->castBefore > 0) lock(s->self(), wait = d->castBefore);
  } else {
    co_return;
  }
  if (wait > 0) co_yield engine::WaitForSeconds(wait);
  wait = 0;
  if (auto s = Lock(weak)) {
    if (!s->InitiativeBeforeEnd()) co_return;
    auto d = s->data();
    if (!d) co_return;
    s->StartCastSkill();
    s->skillCastPhase = SkillCastPhase::Cast_In;
    if (d->castIn > 0) {
      auto owner = s->self();
      lock(owner, wait = d->castIn);
      if (owner && d->interrupt != 1 && d->interrupt != 3) owner->SetWaitCool(d->castIn, true);
      // This must follow the line above: when the record allows movement during the cast, the 0
      // replaces the castIn wait just set.
      if (owner && d->isCanMoveInSkillCastin) owner->SetWaitCool(0, true);
    }
  } else {
    co_return;
  }
  if (wait > 0) co_yield engine::WaitForSeconds(wait);
  wait = 0;
  if (auto s = Lock(weak)) {
    auto d = s->data();
    if (!d) co_return;
    s->skillCastPhase = SkillCastPhase::Cast_End;
    if (auto owner = s->self(); owner && d->castEnd > 0) {
      wait = d->castEnd;
      owner->SetSkillCool(wait, true);
      owner->SetAttackCool(wait, false);
      owner->SetAICool(wait, true);
    }
  } else {
    co_return;
  }
  if (wait > 0) co_yield engine::WaitForSeconds(wait);
  // EndAction comes last because its Reset stops all of the skill's coroutines, this one included.
  if (auto s = Lock(weak)) s->EndAction();
}

// The gate between wind-up and cast; on false the routine returns without making the start action.
// A cast that was interrupted or fails here has cost nothing yet.
bool Skill::InitiativeBeforeEnd() {
  auto owner = self();
  if (!owner || isInterrupt) return false;
  auto d = data();
  if (!d) return false;
  if (IsSelectTarget() && attackTargets && !attackTargets->empty()) {
    const auto target = attackTargets->front();
    if (target) {
      engine::Vector3 diff = target->transform()->position() - owner->transform()->position();
      diff.y = 0;
      // The distance is measured on the ground with 0.5 to spare: for a skill distance of 6, a
      // target at 6.5 is still hit and one at 6.6 stops the cast. A target in range updates the
      // attack point to where it stands now.
      if (diff.magnitude() > d->distance + 0.5f) {
        RequestStop();
        return false;
      }
      attackPosition = target->transform()->position();
    }
  }
  // States, cooldowns and resources may have changed during the wind-up.
  if (!CheckCondition()) {
    RequestStop();
    return false;
  }
  // Has to come after the check above: it starts the cooldown, and a check made afterwards would
  // refuse the cast for it.
  genericSet();
  Send(EntityMessageType::Entity_Skill_Start);
  return true;
}

// Works like InitiativeRoutine, but the phase times are scaled to the unit's attack period. With T
// = 1 and record times 0.2, 0.1 and 0.2, S is 0.5 and the phases last 0.4, 0.2 and 0.4. The
// starting wait of 0.03 and 0.01 added to each phase bring the whole attack to about 1.06 s.
engine::Routine Skill::AttackRoutine(std::weak_ptr<Character::UnitComponent> weak) {
  // Locking the unit for t: attack and AI timers raised to t.
  auto lock = [](const Unit& owner, float t) {
    if (!owner) return;
    owner->SetAttackCool(t, false);
    owner->SetAICool(t, false);
  };
  // The attack period T shared by the phases in the record's proportions.
  float before = 0, in = 0, end = 0, castIn = 0;
  if (auto s = Lock(weak)) {
    auto owner = s->self();
    auto d = s->data();
    if (s->IsSkillOver() || !owner || !d || owner->attack_speed() <= 0) co_return;
    const float T = owner->attack_timelenth(), S = d->castBefore + d->castIn + d->castEnd;
    if (S > 0) {
      before = d->castBefore * T / S;
      in = d->castIn * T / S;
      end = d->castEnd * T / S;
    } else {
      // Phase times that add up to 0 (or less) would give no numbers: the
      // attack period is shared equally, so the attack still lasts it.
      before = in = end = T / 3;
    }
    // Kept unscaled for the wait timer of the cast phase, because the record is out of scope by
    // then.
    castIn = d->castIn;
    s->skillCastPhase = SkillCastPhase::Cast_None;
    s->Send(EntityMessageType::Entity_Attack_PreStart);
  } else {
    co_return;
  }
  // During this short wait the phase is still Cast_None and the skill does not listen to the bus
  // yet; both change in the next step.
  co_yield engine::WaitForSeconds(0.03f);
  float wait = 0;
  if (auto s = Lock(weak)) {
    s->ReadyCastSkill();
    s->skillCastPhase = SkillCastPhase::Cast_Before;
    if (before > 0) lock(s->self(), wait = before + 0.01f);
  } else {
    co_return;
  }
  if (wait > 0) co_yield engine::WaitForSeconds(wait);
  wait = 0;
  if (auto s = Lock(weak)) {
    if (!s->AttackBeforeEnd()) co_return;
    s->StartCastSkill();
    s->skillCastPhase = SkillCastPhase::Cast_In;
    if (in > 0) {
      auto owner = s->self();
      lock(owner, wait = in + 0.01f);
      if (owner) owner->SetWaitCool(castIn, false);
    }
  } else {
    co_return;
  }
  if (wait > 0) co_yield engine::WaitForSeconds(wait);
  wait = 0;
  if (auto s = Lock(weak)) {
    s->skillCastPhase = SkillCastPhase::Cast_End;
    if (end > 0) lock(s->self(), wait = end + 0.01f);
  } else {
    co_return;
  }
  if (wait > 0) co_yield engine::WaitForSeconds(wait);
  if (auto s = Lock(weak)) s->EndAction();
}

// The attack's counterpart of InitiativeBeforeEnd. It checks only the first target's range, with
// the same 0.5 to spare, and neither repeats the conditions nor pays a cost or starts a cooldown.
// A null first entry counts as out of range, while an empty list lets the attack go on.
bool Skill::AttackBeforeEnd() {
  if (isInterrupt) return false;
  auto owner = self();
  if (owner && attackTargets && !attackTargets->empty()) {
    const auto target = attackTargets->front();
    bool out = !target;
    if (target) {
      engine::Vector3 diff = target->transform()->position() - owner->transform()->position();
      diff.y = 0;
      out = diff.magnitude() > owner->GetAttackRange(target) + 0.5f;
    }
    if (out) {
      RequestStop();
      return false;
    }
  }
  Send(EntityMessageType::Entity_Attack_Start);
  return true;
}

// Has no waits, so it runs through in one go. The passive action outlives the cast: EndAction
// leaves actions alone, and InterruptAction ignores passive skills. The start ids are copied into
// the skill's lists as a record of what the passive put on.
engine::Routine Skill::PassiveRoutine(std::weak_ptr<Character::UnitComponent> weak) {
  if (auto s = Lock(weak)) {
    s->genericSet();
    s->AddHighEff(s->skillKey(), SkillPhrase::Start, s->attackTargets, s->attackPosition);
    s->AddBuff(s->skillKey(), SkillPhrase::Start, s->attackTargets);
    s->AddAction(SkillCastPhase::Cast_None, ActionManager::StartPassiveSkill(s->skillKey(), s->self(), true));
    if (auto d = s->data()) {
      if (d->start_higheff_ids) s->PassiveHighEffList = *d->start_higheff_ids;
      if (d->start_buff_ids) s->PassiveBuffList = *d->start_buff_ids;
    }
    s->EndAction();
  }
  co_return;
}

// Pays the cost, then starts the cooldown, and only then announces it, so listeners to the costed
// message run after both. Without an owner or a record nothing is paid or sent.
void Skill::genericSet() {
  auto owner = self();
  auto d = data();
  if (!owner || !d) return;
  if (d->cost_ids && !d->cost_ids->empty())
    if (auto change = owner->dataChange()) change->doBuffWoundAction(*d->cost_ids, d->skill_level, owner, false);
  owner->SetCDTime(mSkillID, CD());
  if (d->isGuide && owner->isPlayer() && d->isShowGuideBar) Send(EntityMessageType::Entity_Skill_ShowGuideBar);
  Send(EntityMessageType::Entity_Skill_Costed);
  Message::BattleMessageManager::SendMsg(Message::BattleMessageType::Battle_AddSkill,
                                         engine::Variant(SkillInfo::Create(mSkillID, owner)));
}

// Returns 0 for a target that is gone, dead or without a data component. When the key has no
// record, the hit is resolved from the bare id with no damage ids, at this skill's own level.
float Skill::Damage(const SkillDataKey& skill_key, const Unit& target) {
  auto owner = self();
  if (!target || !target->isLive()) return 0;
  auto change = target->dataChange();
  if (!change) return 0;
  auto d = SkillDataPool::Instance()->GetData(skill_key);
  // The skill row and damage records are resolved once per cast and key, and
  // shared by every hit on every target of the cast.
  auto it = std::find_if(castHits_.begin(), castHits_.end(), [&](const auto& e) { return e.first == skill_key; });
  if (it == castHits_.end()) {
    const Character::DataChangeManager::IdList none;
    castHits_.emplace_back(skill_key, Character::DataChangeManager::SkillHit::Resolve(
                                          d ? d->skillId : skill_key.mSkillID, d ? d->damage_ids : none));
    it = std::prev(castHits_.end());
  }
  return change->doSkillWoundAction(owner, it->second, d ? d->skill_level : skillLevel);
}

// Announces, wounds and marks each target in turn. The key of the reporting action selects the
// damage, so a sub-skill hits with its own record, while the target cap comes from this skill's
// record. The list size is read at each pass because message handlers may change the list.
void Skill::OnSkillDamage(const std::shared_ptr<Character::BaseSkillAction>& action,
                          const Character::EntityListRef& targets) {
  auto owner = self();
  if (!targets || targets->empty() || !owner) return;
  const SkillDataKey key = action ? action->skillKey : skillKey();
  for (size_t i = 0; i < targets->size(); ++i) {
    auto d = data();  // the cap is read afresh at each step
    // The cap counts places in the list, not units hit: with max_num 3 and a dead unit among the
    // first three, two are wounded. Without a record the cap is 0 and nobody is.
    if (static_cast<int32_t>(i) >= (d ? d->max_num : 0)) break;
    const Unit target = (*targets)[i];
    if (!target || !target->isLive()) continue;
    EntityMessageManager::SendMsg(EntityMessageType::Entity_PreHitTarget, owner->unique_id,
                                  engine::Variant(target->unique_id));
    EntityMessageManager::SendMsg(EntityMessageType::Entity_PreWound, target->unique_id,
                                  engine::Variant(owner->unique_id));
    // Damage tests life again, since a handler of the two messages above may have killed the
    // target.
    Damage(key, target);
    if (IsAttack()) target->SetAttackedYouTarget(owner);
    if (IsSkill()) {
      // A caster hit by its own skill is not recorded as the target it hit.
      if (target.get() != owner.get()) owner->SetSkillHitedTarget(target);
      target->SetSkillHitedYouTarget(owner);
    }
    EntityMessageManager::SendMsg(EntityMessageType::Entity_HitTarget, owner->unique_id,
                                  engine::Variant(target->unique_id));
  }
}

// Only asks for the stop; flags, actions and listeners are cleared when the interrupt comes back
// to InterruptAction.
void Skill::RequestStop() {
  auto owner = self();
  if (owner && owner->atkController) {
    ActionManager::StopSkill(skillKey(), owner, true);
    return;
  }
  // A unit without an attack controller has no stop request of its own: the
  // Force interruption goes on the bus directly.
  EntityMessageManager::SendMsg(EntityMessageType::Entity_Control_Interrupt_Skill, OwnerId(),
                                engine::Variant(static_cast<int32_t>(SkillInterruptType::Force)));
}

void Skill::Send(int32_t code) { EntityMessageManager::SendMsg(code, OwnerId(), engine::Variant(mSkillID)); }

// Force skips the phase rules but needs a cast under way. Listening counts as under way because a
// routine that returned after a failed wind-up check no longer runs, yet the skill listens until
// Reset. The flag is set before the messages go out, so their handlers already see the skill as
// interrupted.
void Skill::InterruptAction(SkillInterruptType type) {
  if (e_skillType == ESkillType::PassiveSkill) return;
  if (type == SkillInterruptType::Force) {
    // Only a cast under way: started and not yet over.
    if (IsSkillOver() || (!listening_ && !IsCastting())) return;
  } else {
    if (!CanInterrupt(type)) return;
    if (auto d = data(); d && d->isGuide) {
      RequestStop();  // a channelled skill ends through the stop's Force interrupt
      return;
    }
  }
  if (IsAttack()) ResetEntityState();
  isInterrupt = true;
  Send(EntityMessageType::Entity_Skill_Interrupted);
  Send(IsAttack() ? EntityMessageType::Entity_Attack_End : EntityMessageType::Entity_Skill_End);
  if (type == SkillInterruptType::Force) {
    DestroyActions(SkillCastPhase::Cast_None);
    if (auto owner = self())
      if (auto m = owner->skillManager()) m->DestroyAction(mSkillID);
  } else {
    // Has to run before Reset, which sets the phase to Cast_None, the value that would destroy the
    // actions of all phases. Actions of earlier phases play on.
    DestroyActions(skillCastPhase);
  }
  Reset();
}

// The normal end of a cast. The flag is set before the message, so a handler that ends the skill
// again returns at once. Actions are not destroyed, which lets performs in flight finish and still
// report their hits.
void Skill::EndAction() {
  if (isEnd || isStop) return;
  isEnd = true;
  Send(IsAttack() ? EntityMessageType::Entity_Attack_End : EntityMessageType::Entity_Skill_End);
  Reset();
}

// The common last step of an ended or interrupted cast; isStop makes a second call do nothing. The
// targets are dropped, so code that needs them must run earlier.
void Skill::Reset() {
  if (isStop) return;
  isStop = true;
  skillCastPhase = SkillCastPhase::Cast_None;
  mCoroutineManager->StopAllCoroutine();
  mSkillPhraseTask.reset();
  Listen(false);
  // The cast's animation is switched off on a living unit.
  if (auto owner = self(); owner && owner->isLive())
    owner->PlayAnim(IsAttack() ? AnimationType::ComboAttack : AnimationType::Conjure, false);
  attackTarget_.reset();
  attackPosition.reset();
  attackTargets.reset();
}

// Final teardown, without end messages or animation changes. Unlike Reset, it also destroys the
// actions of this cast and those left from earlier ones, and it does its work even if the skill
// has already stopped.
void Skill::Destroy() {
  isStop = true;
  skillCastPhase = SkillCastPhase::Cast_None;
  mCoroutineManager->StopAllCoroutine();
  mSkillPhraseTask.reset();
  Listen(false);
  attackTarget_.reset();
  attackPosition.reset();
  attackTargets.reset();
  DestroyActions(SkillCastPhase::Cast_None);
  DestroyLingering();
}

// Without an owner, 0 serves as the unit id, both for sending messages and for matching incoming
// ones.
int32_t Skill::OwnerId() const {
  auto owner = self();
  return owner ? owner->unique_id : 0;
}

void Skill::Listen(bool on) {
  const int32_t interrupt = static_cast<int32_t>(EntityMessageType::Entity_Control_Interrupt_Skill);
  const int32_t end = static_cast<int32_t>(EntityMessageType::Entity_Control_End_Skill);
  // Keeps registrations in pairs: a repeated call neither adds the handlers twice nor removes them
  // twice. The handler objects are stored because removal has to pass the same ones that were
  // added.
  if (on == listening_) return;
  listening_ = on;
  if (on) {
    interruptFunc_ = Weakly<&Skill::OnInterruptMsg>(this);
    endFunc_ = Weakly<&Skill::OnEndMsg>(this);
    EntityMessageManager::AddListener(interrupt, interruptFunc_);
    EntityMessageManager::AddListener(end, endFunc_);
  } else {
    EntityMessageManager::RemoveListener(interrupt, interruptFunc_);
    EntityMessageManager::RemoveListener(end, endFunc_);
  }
}

// The message names a unit but no skill, so each listening skill of that unit reacts to it.
void Skill::OnInterruptMsg(const std::shared_ptr<Message::MobaMessage>& msg) {
  if (!msg || msg->UnitID() != OwnerId() || !msg->Param().isNumber()) return;
  InterruptAction(static_cast<SkillInterruptType>(static_cast<int32_t>(msg->Param().ToDouble())));
}

// An empty id ends whichever skills of the unit are listening; otherwise the id must match.
void Skill::OnEndMsg(const std::shared_ptr<Message::MobaMessage>& msg) {
  if (!msg || msg->UnitID() != OwnerId() || !msg->Param().is<std::string>()) return;
  const std::string& id = msg->Param().str();
  if (id.empty() || id == mSkillID) {
    EndAction();
    // EndAction leaves actions playing, so an end by message cuts them off here.
    DestroyActions(SkillCastPhase::Cast_None);
  }
}

}  // namespace OmbrelClient::Skills
