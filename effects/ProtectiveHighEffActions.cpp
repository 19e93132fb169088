#include "effects/ProtectiveHighEffActions.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "actions/LiveActions.h"
#include "battle/MapManager.h"
#include "config_data/FormulaDataTool.h"
#include "config_data/HighEffectData.h"
#include "config_data/SkillTypes.h"
#include "core/bus/EntityMessageManager.h"
#include "core/bus/EntityMessageType.h"
#include "core/tasks/CoroutineManager.h"
#include "engine/runtime/WaitInstruction.h"
#include "units/AnimationType.h"
#include "units/DataChangeManager.h"
#include "units/DataManager.h"
#include "units/Entity.h"

namespace OmbrelClient::Character {

namespace {

using Message::EntityMessageManager;
using Message::EntityMessageType;
using Message::MobaMessage;

constexpr int32_t kFontGeDang = 6;  // the block's floating text

// A string member of the wound message's JSON text; none when the text or
// the member is not readable.
std::optional<std::string> WoundText(const MobaMessage& msg, const char* name) {
  if (!msg.Param().is<std::string>()) return std::nullopt;
  const auto j = nlohmann::json::parse(msg.Param().as<std::string>(), nullptr, false);
  if (!j.is_object() || !j.contains(name) || !j[name].is_string()) return std::nullopt;
  return j[name].get<std::string>();
}

// The member as a finite number; none otherwise.
std::optional<double> Number(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  char* end = nullptr;
  const double value = std::strtod(text->c_str(), &end);
  if (end == text->c_str() || !std::isfinite(value)) return std::nullopt;
  return value;
}

engine::Ref<Entity> UnitById(int32_t unique_id) {
  if (!Battle::MapManager::Created()) return engine::Ref<Entity>();
  return Battle::MapManager::Instance()->GetUnit(unique_id);
}

}  // namespace

// ---- the shared per-target part

void ProtectSubAction::SetState() {
  BaseHighEffAction::SetState();
  exist_time = Duration();
  Take();
  if (const int32_t code = HeardMessage()) {
    // Held weakly: the sub-action keeps its own listener, and a strong one
    // would keep a sub-action that is never reverted alive for ever.
    listener_ = Message::MobaMessageFunc(
        [weak = std::weak_ptr<ProtectSubAction>(std::static_pointer_cast<ProtectSubAction>(self()))](
            const std::shared_ptr<MobaMessage>& msg) {
          if (auto sub = weak.lock()) sub->Hear(msg);
        });
    EntityMessageManager::AddListener(code, listener_);
  }
  targetUnit->State(OwnState()).Add();
}

void ProtectSubAction::RevertState() {
  // The listener goes first: nothing delivered after the revert is heard.
  if (listener_) {
    EntityMessageManager::RemoveListener(HeardMessage(), listener_);
    listener_ = nullptr;
  }
  const Unit unit = targetUnit;
  ControlSubAction::RevertState();
  if (unit) unit->State(OwnState()).Remove();
}

bool ProtectSubAction::AboutMyLiveUnit(const MobaMessage& msg) const {
  return targetUnit && targetUnit->isLive() && msg.UnitID() == targetUnit->unique_id;
}

void ProtectSubAction::Hear(const std::shared_ptr<MobaMessage>& msg) {
  // Every unit's messages reach every listener: only those about this unit
  // and while it lives go on (each handler tests no more than that first).
  if (!msg || !isSetState || !AboutMyLiveUnit(*msg)) return;
  // The handler may end this sub-action; it stays alive to the handler's end.
  const auto keep = self();
  OnMessage(*msg);
}

// ---- life shield

void ShengMingHuDunSubAction::Take() {
  hudunValue = (data ? data->param1 : 0.f) * targetUnit->hp_max();
  targetUnit->SetCachedData(CachedDataType::ShengMingHuDun, hudunValue);
}

int32_t ShengMingHuDunSubAction::HeardMessage() const { return EntityMessageType::Entity_Wound; }

void ShengMingHuDunSubAction::OnGetMsg_Entity_Wound(const MobaMessage& msg) {
  if (!AboutMyLiveUnit(msg)) return;
  const auto damage = Number(WoundText(msg, "damage"));
  if (!damage || !(*damage < 0)) return;
  hudunValue = targetUnit->GetCachedData(CachedDataType::ShengMingHuDun);
  if (hudunValue <= 0) Destroy();  // broken before its time
}

void ShengMingHuDunSubAction::Revert() {
  hudunValue = 0;
  targetUnit->SetCachedData(CachedDataType::ShengMingHuDun, 0);
}

// ---- block

void GeDangSubAction::Take() { gedang_count = data ? static_cast<int32_t>(std::trunc(data->param1)) : 0; }

int32_t GeDangSubAction::HeardMessage() const { return EntityMessageType::Entity_GeDang; }

void GeDangSubAction::OnGetMsg_Entity_GeDang(const MobaMessage& msg) {
  if (!AboutMyLiveUnit(msg)) return;
  gedang_count -= 1;
  if (gedang_count <= 0) {
    Destroy();  // the last block shows no number
    return;
  }
  nlohmann::ordered_json j;
  j["battleFontType"] = kFontGeDang;
  j["damage"] = 0.0;
  EntityMessageManager::SendMsg(EntityMessageType::Entity_JumpFont, targetUnit->unique_id,
                                engine::Variant(j.dump()));
}

// ---- reflection

int32_t FanShangSubAction::HeardMessage() const { return EntityMessageType::Entity_Wound; }

void FanShangSubAction::OnGetMsg_Entity_Wound(const MobaMessage& msg) {
  if (!AboutMyLiveUnit(msg)) return;
  // Without a skill hit to answer no wound is read (buff wounds, mostly).
  auto change = targetUnit->dataChange();
  if (!change || !change->HasSkillLosses()) return;
  const auto damageText = WoundText(msg, "damage");
  const auto damage = Number(damageText);
  const auto attackerId = Number(WoundText(msg, "unique_id"));
  if (!damage || !attackerId || !(*damage < 0) || std::abs(*attackerId) > 2147483647.0) return;
  const Unit attacker = UnitById(static_cast<int32_t>(*attackerId));
  if (!attacker || attacker == targetUnit) return;
  // Only a skill hit this unit took while reflecting is answered, by its own
  // loss: reflected wounds, buff wounds and heals are not.
  const auto hit = change->TakeSkillLoss(*damageText);
  if (!hit) return;
  const float reflected = *hit * (data ? data->param1 : 0.f);
  if (!(reflected < 0) || !attacker->isLive()) return;
  if (auto theirs = attacker->dataChange()) theirs->doWoundAction(reflected, targetUnit);
}

void FanShangSubAction::Revert() {
  if (auto change = targetUnit->dataChange()) change->ClearSkillLosses();
}

// ---- life steal

int32_t XiXueSubAction::HeardMessage() const { return EntityMessageType::Entity_HitTarget; }

void XiXueSubAction::OnGetMsg_Entity_HitTarget(const MobaMessage& msg) {
  if (!AboutMyLiveUnit(msg) || !msg.Param().is<int32_t>()) return;
  const float dealt = targetUnit->GetCachedData(CachedDataType::AttackDamage);
  const Unit hit = UnitById(msg.Param().as<int32_t>());
  if (!hit || !hit->isLive() || hit == targetUnit) return;
  // Only a loss dealt heals: after a heal the cached value is a gain, which
  // would take this unit's own hit points.
  if (!(dealt < 0)) return;
  if (auto change = targetUnit->dataChange()) change->doWoundAction(-(dealt * (data ? data->param1 : 0.f)), hit);
}

// ---- the single actions

SingleProtectAction::SingleProtectAction() : tasks_(std::make_shared<Tasks::CoroutineManager>()) {}

void SingleProtectAction::StartHighEff() {
  LiveActions::Keep(self());
  tasks_->StartCoroutine(Steps(), true);
}

void SingleProtectAction::OnDestroy() {
  BaseHighEffAction::OnDestroy();
  LiveActions::Release(*this);
}

void SingleProtectAction::StopHighEff() { tasks_->StopAllCoroutine(); }

void SingleProtectAction::LetGo() {
  tasks_->StopAllCoroutine();
  targetUnit = Unit();
  BaseHighEffAction::LetGo();
}

engine::Routine SingleProtectAction::Steps() {
  const std::weak_ptr<SingleProtectAction> weak = std::static_pointer_cast<SingleProtectAction>(self());
  if (auto me = weak.lock()) me->FirstStep();
  const float wait = weak.expired() ? 0.f : weak.lock()->Lifetime();
  co_yield engine::WaitForSeconds(wait);
  if (auto me = weak.lock()) me->Destroy();
}

// ---- defence stance

bool FangYuAction::IsInState() const {
  if (!targetUnit) return true;
  return targetUnit->In(StateType::WuDi) || targetUnit->In(StateType::FangYu) ||
         targetUnit->In(StateType::MoFaMianYi);
}

void FangYuAction::SetState() {
  BaseHighEffAction::SetState();
  const std::string text = data ? data->strParam1 : std::string();
  const std::vector<engine::Variant> params{engine::Variant(skill_level)};
  exist_time = Core::Model::FormulaDataTool::GetFormulaParam(text, targetUnit, action_unit, &params);
  targetUnit->State(StateType::FangYu).Add();
  targetUnit->PlayAnim(AnimationType::Defense, true);
  targetUnit->SetCanRotate(false);
  EnableAction(targetUnit, false, exist_time);
}

void FangYuAction::FirstStep() {
  if (!targetUnit) return;
  targetUnit->InterruptAction(Core::Model::SkillInterruptType::Force);
  PlayEffects(targetUnit);
}

void FangYuAction::RevertState() {
  StopActions();
  if (targetUnit) {
    targetUnit->SetCanRotate(true);
    EnableAction(targetUnit, true, exist_time);
    targetUnit->PlayAnim(AnimationType::Defense, false);
    targetUnit->State(StateType::FangYu).Remove();
  }
  BaseHighEffAction::RevertState();
}

// ---- magic shield

bool MoFahuDunAction::IsInState() const { return !targetUnit || targetUnit->In(StateType::MoFaHuDun); }

void MoFahuDunAction::SetState() {
  BaseHighEffAction::SetState();
  targetUnit->State(StateType::MoFaHuDun).Add();
}

void MoFahuDunAction::RevertState() {
  if (targetUnit) targetUnit->State(StateType::MoFaHuDun).Remove();
  BaseHighEffAction::RevertState();
}

float MoFahuDunAction::Lifetime() const { return data ? data->param1 : 0.f; }

// ---- resident property

float ResidentPropAction::Lifetime() const {
  const float lifetime = data ? data->param3 : 0.f;
  return lifetime > 0 ? lifetime : std::numeric_limits<float>::max();
}

}  // namespace OmbrelClient::Character
