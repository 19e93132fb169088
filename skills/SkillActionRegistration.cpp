/*
 * Turns a skill action kind and one set of inputs into an action that is already playing.
 * SkillActionMakers::Make picks the concrete class by kind and hands the inputs to one of three
 * local helpers, which create the action, copy the inputs into it, call Play and return it as a
 * BaseAction. The helpers differ only in which inputs they copy. Nothing is kept between calls, so
 * the returned pointer is the caller's handle on the action.
 */
#include <string>

#include "actions/SkillActionMakers.h"
#include "core/log/ClientLogger.h"
#include "skills/AnAhaReadyAction.h"
#include "skills/EndSkillAction.h"
#include "skills/FaLisheQuAction.h"
#include "skills/HitSkillAction.h"
#include "skills/HuoYanBaoHongAction.h"
#include "skills/JianRengFengBaoAction.h"
#include "skills/JinDianLianJieAction.h"
#include "skills/MorphSpecialAction.h"
#include "skills/MultiSkillAction.h"
#include "skills/ReadySkillAction.h"
#include "skills/RenWuAction.h"
#include "skills/ShanShuoAction.h"
#include "skills/SiLingMaiChongAction.h"
#include "skills/SiWangLiHuanAction.h"
#include "skills/SimpleReadySkillAction.h"
#include "skills/SimpleSkillAction.h"
#include "skills/StartPassiveSkillAction.h"
#include "skills/StartSkillAction.h"
#include "skills/StartSkillCritAction.h"
#include "skills/StopSkillAction.h"
#include "skills/TuxiAction.h"

namespace OmbrelClient::Skills {

namespace {

using Character::BaseAction;
using Character::SkillActionInputs;
using Character::SkillActionKind;

// A skill-phase action filled from the creator's inputs and played.
template <class T>
std::shared_ptr<BaseAction> Make(const SkillActionInputs& in) {
  // T must derive from BaseAction and have each field assigned below, or the instantiation fails
  // to compile; a class that lacks one needs its own helper.
  auto action = BaseAction::CreateAction<T>();
  action->skillKey = in.skillKey;
  action->action_unit = in.unit;
  action->targetEntity = in.targets;
  action->targetPosition = in.point;
  action->is_c2p = in.isC2P;
  // Play comes after the last assignment, so the action starts with its key, unit, targets and
  // point in place. A field set by the caller after the return comes too late for this call.
  action->Play();
  return action;
}

// Takes only the key, the unit and the is_c2p flag: targets and point in the inputs are dropped
// without notice.
std::shared_ptr<BaseAction> MakeStop(const SkillActionInputs& in) {
  auto action = BaseAction::CreateAction<StopSkillAction>();
  action->skillKey = in.skillKey;
  action->action_unit = in.unit;
  action->is_c2p = in.isC2P;
  action->Play();
  return action;
}

// The blink keeps its point in its own field, not the inherited target point.
std::shared_ptr<BaseAction> MakeBlink(const SkillActionInputs& in) {
  auto action = BaseAction::CreateAction<ShanShuoAction>();
  action->skillKey = in.skillKey;
  action->action_unit = in.unit;
  // The action is held by its concrete type, so this name resolves to the blink's own field;
  // through a BaseAction pointer it would not. The inputs' targets are not passed on.
  action->targetPosition = in.point;
  action->is_c2p = in.isC2P;
  action->Play();
  return action;
}

}  // namespace

}  // namespace OmbrelClient::Skills

namespace OmbrelClient::Character {

// The factory's skill-phase creators make their actions here (declared in
// actions/SkillActionMakers.h, defined beside the classes, which actions/
// cannot include).
std::shared_ptr<BaseAction> SkillActionMakers::Make(SkillActionKind kind, const SkillActionInputs& inputs) {
  using K = SkillActionKind;
  // There is no default case, so a compiler that checks enum switches can point out a newly added
  // kind that has no case here.
  switch (kind) {
    case K::ReadySkill: return Skills::Make<Skills::ReadySkillAction>(inputs);
    case K::StartSkill: return Skills::Make<Skills::StartSkillAction>(inputs);
    case K::StartSkillCrit: return Skills::Make<Skills::StartSkillCritAction>(inputs);
    case K::StartPassiveSkill: return Skills::Make<Skills::StartPassiveSkillAction>(inputs);
    case K::StopSkill: return Skills::MakeStop(inputs);
    case K::EndSkill: return Skills::Make<Skills::EndSkillAction>(inputs);
    case K::HitSkill: return Skills::Make<Skills::HitSkillAction>(inputs);
    case K::SimpleSkill: return Skills::Make<Skills::SimpleSkillAction>(inputs);
    case K::SimpleReadySkill: return Skills::Make<Skills::SimpleReadySkillAction>(inputs);
    case K::AnShaReadySkill: return Skills::Make<Skills::AnAhaReadyAction>(inputs);
    case K::FaLiSheQu: return Skills::Make<Skills::FaLisheQuAction>(inputs);
    case K::MultiSkill: return Skills::Make<Skills::MultiSkillAction>(inputs);
    case K::ShanShuo: return Skills::MakeBlink(inputs);
    case K::TuXi: return Skills::Make<Skills::TuxiAction>(inputs);
    case K::JianRengFengBao: return Skills::Make<Skills::JianRengFengBaoAction>(inputs);
    case K::RenWu: return Skills::Make<Skills::RenWuAction>(inputs);
    case K::JinDianLianJie: return Skills::Make<Skills::JinDianLianJieAction>(inputs);
    case K::SiLingMaiChong: return Skills::Make<Skills::SiLingMaiChongAction>(inputs);
    case K::HuoYanBaoHong: return Skills::Make<Skills::HuoYanBaoHongAction>(inputs);
    case K::SiWangLiHuan: return Skills::Make<Skills::SiWangLiHuanAction>(inputs);
    case K::MorphSpecial: return Skills::Make<Skills::MorphSpecialAction>(inputs);
    // Count is not an action; it leaves the switch and ends in the error below, as does a number
    // cast to the enum that matches no case.
    case K::Count: break;
  }
  // The kind is logged as its integer value, and the caller gets null, which it has to check
  // before using the action.
  ClientLogger::Error("no maker of the skill action kind " + std::to_string(static_cast<int32_t>(kind)));
  return nullptr;
}

}  // namespace OmbrelClient::Character
