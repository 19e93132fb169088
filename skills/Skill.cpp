#include "skills/Skill.h"

#include <cmath>

#include "config_data/DamageData.h"
#include "config_data/DamageDataMgr.h"
#include "config_data/FormulaDataTool.h"
#include "config_data/SkillData.h"
#include "config_data/SkillDataPool.h"
#include "config_data/SkillUtility.h"
#include "core/bus/EntityMessageManager.h"
#include "core/bus/EntityMessageType.h"
#include "core/log/ClientLogger.h"
#include "core/tasks/Task.h"
#include "engine/base/Exceptions.h"
#include "engine/runtime/WaitInstruction.h"
#include "units/CrickTime.h"
#include "units/DataChangeManager.h"
#include "units/Entity.h"

namespace OmbrelClient::Skills {

using Character::StateType;
using Core::Model::SkillType;
using Message::EntityMessageManager;
using Message::EntityMessageType;

namespace {
// A bus handler that reaches the skill only while it exists.
template <void (Skill::*M)(const std::shared_ptr<Message::MobaMessage>&)>
Message::MobaMessageFunc Weakly(Skill* skill) {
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
}

const SkillDataKey& Skill::skillKey() {
  if (!mSkillKey || mSkillKey->SkillID().empty() || mSkillKey->JinjieLevel() != jinjieLevel)
    mSkillKey.emplace(mSkillID, jinjieLevel, 1, 0);
  return *mSkillKey;
}

std::shared_ptr<Core::Model::SkillData> Skill::data() { return SkillDataPool::Instance()->GetData(skillKey()); }

int32_t Skill::skillIndex() {
  auto d = data();
  return d ? d->skill_index : -1;
}

void Skill::set_skillIndex(int32_t index) {
  if (auto d = data()) d->skill_index = index;
}

int32_t Skill::skillType() {
  auto d = data();
  return d ? d->skill_type : 0;
}

float Skill::public_cd() {
  auto d = data();
  return d ? d->castEnd : 0.0f;
}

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
  auto d = data();
  return !IsPassive() && d && d->skill_trigger != 0;
}

bool Skill::IsInitiativeSkill() { return !IsAttack() && IsInitiative(); }

bool Skill::IsCDTimeOver() const {
  auto owner = self();
  return !owner || !owner->crickTime || owner->crickTime->GetSkillCDtime(mSkillID) <= 0;
}

bool Skill::IsPublicCDTimeOver() const {
  auto owner = self();
  return !owner || !owner->crickTime || owner->crickTime->GetPublicCD(mSkillID) <= 0;
}

bool Skill::IsCastting() const { return mSkillPhraseTask && mSkillPhraseTask->Running(); }

bool Skill::CheckCondition() { return CheckState() && CheckCD() && CheckCostValue(); }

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

bool Skill::CheckState() {
  auto owner = self();
  if (!owner) return true;
  if (IsAttack() && owner->In(StateType::ZhiMang)) return false;
  if (IsInitiativeSkill() && owner->In(StateType::ChengMo)) return false;
  return true;
}

bool Skill::CheckCD() { return !IsInitiativeSkill() || (IsCDTimeOver() && IsPublicCDTimeOver()); }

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
  return type == SkillInterruptType::Force || type == rule || rule == SkillInterruptType::Force;
}

bool Skill::StartAction() {
  if (IsCastting()) return false;
  auto owner = self();
  auto d = data();
  if (!owner || !d || !CheckCondition()) return false;
  skillCastPhase = SkillCastPhase::Cast_None;
  isStop = isEnd = isInterrupt = false;
  if (owner->crickTime) owner->crickTime->SetSkillCDTime(mSkillID, CD());
  Listen(true);
  // The routine's first step comes a frame later; the cast is before-phase now.
  skillCastPhase = SkillCastPhase::Cast_Before;
  mSkillPhraseTask = mCoroutineManager->StartCoroutine(PhaseRoutine(d->castBefore, d->castIn, d->castEnd), true);
  return true;
}

engine::Routine Skill::PhaseRoutine(float before, float in, float end) {
  std::weak_ptr<Character::UnitComponent> weak = weak_from_this();
  const std::pair<SkillCastPhase, float> phases[] = {
      {SkillCastPhase::Cast_Before, before}, {SkillCastPhase::Cast_In, in}, {SkillCastPhase::Cast_End, end}};
  for (const auto& [phase, seconds] : phases) {
    if (auto s = std::static_pointer_cast<Skill>(weak.lock())) s->skillCastPhase = phase;
    else co_return;
    co_yield engine::WaitForSeconds(seconds);
  }
  if (auto s = std::static_pointer_cast<Skill>(weak.lock())) s->EndAction();
}

void Skill::OnSkillDamage(const std::shared_ptr<Character::BaseSkillAction>&,
                          const Character::EntityListRef& targets) {
  auto owner = self();
  if (!targets || !owner) return;
  auto d = data();
  const Character::DataChangeManager::IdList none;
  for (const auto& target : *targets) {
    if (!target) continue;
    if (auto change = target->dataChange()) change->doSkillWoundAction(owner, mSkillID, d ? d->damage_ids : none, skillLevel);
    EntityMessageManager::SendMsg(static_cast<int32_t>(EntityMessageType::Entity_HitTarget), owner->unique_id,
                                  engine::Variant(target->unique_id));
  }
}

void Skill::InterruptAction(SkillInterruptType type) {
  if (!CanInterrupt(type)) return;
  isInterrupt = true;
  Reset();
}

void Skill::EndAction() {
  if (isStop) return;
  isEnd = true;
  Reset();
}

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
}

void Skill::Destroy() {
  isStop = true;
  skillCastPhase = SkillCastPhase::Cast_None;
  mCoroutineManager->StopAllCoroutine();
  mSkillPhraseTask.reset();
  Listen(false);
  attackTarget_.reset();
  attackPosition.reset();
}

int32_t Skill::OwnerId() const {
  auto owner = self();
  return owner ? owner->unique_id : 0;
}

void Skill::Listen(bool on) {
  const int32_t interrupt = static_cast<int32_t>(EntityMessageType::Entity_Control_Interrupt_Skill);
  const int32_t end = static_cast<int32_t>(EntityMessageType::Entity_Control_End_Skill);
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

void Skill::OnInterruptMsg(const std::shared_ptr<Message::MobaMessage>& msg) {
  if (!msg || msg->UnitID() != OwnerId() || !msg->Param().isNumber()) return;
  InterruptAction(static_cast<SkillInterruptType>(static_cast<int32_t>(msg->Param().ToDouble())));
}

void Skill::OnEndMsg(const std::shared_ptr<Message::MobaMessage>& msg) {
  if (!msg || msg->UnitID() != OwnerId() || !msg->Param().is<std::string>()) return;
  const std::string& id = msg->Param().str();
  if (id.empty() || id == mSkillID) EndAction();
}

}  // namespace OmbrelClient::Skills
