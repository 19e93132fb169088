#include "skills/SkillActionRegistration.h"

#include "actions/SkillActionMakers.h"
#include "skills/AnAhaReadyAction.h"
#include "skills/EndSkillAction.h"
#include "skills/FaLisheQuAction.h"
#include "skills/HeroSkillActions.h"
#include "skills/HitSkillAction.h"
#include "skills/MultiSkillAction.h"
#include "skills/ReadySkillAction.h"
#include "skills/SimpleReadySkillAction.h"
#include "skills/SimpleSkillAction.h"
#include "skills/StartPassiveSkillAction.h"
#include "skills/StartSkillAction.h"
#include "skills/StartSkillCritAction.h"
#include "skills/StopSkillAction.h"

namespace OmbrelClient::Skills {

namespace {

using Character::BaseAction;
using Character::SkillActionInputs;
using Character::SkillActionKind;

// A skill-phase action filled from the creator's inputs and played.
template <class T>
std::shared_ptr<BaseAction> Make(const SkillActionInputs& in) {
  auto action = BaseAction::CreateAction<T>();
  action->skillKey = in.skillKey;
  action->action_unit = in.unit;
  action->targetEntity = in.targets;
  action->targetPosition = in.point;
  action->is_c2p = in.isC2P;
  action->Play();
  return action;
}

std::shared_ptr<BaseAction> MakeStop(const SkillActionInputs& in) {
  auto action = BaseAction::CreateAction<StopSkillAction>();
  action->skillKey = in.skillKey;
  action->action_unit = in.unit;
  action->is_c2p = in.isC2P;
  action->Play();
  return action;
}

}  // namespace

void RegisterSkillActionMakers() {
  using M = Character::SkillActionMakers;
  M::Register(SkillActionKind::ReadySkill, &Make<ReadySkillAction>);
  M::Register(SkillActionKind::StartSkill, &Make<StartSkillAction>);
  M::Register(SkillActionKind::StartSkillCrit, &Make<StartSkillCritAction>);
  M::Register(SkillActionKind::StartPassiveSkill, &Make<StartPassiveSkillAction>);
  M::Register(SkillActionKind::StopSkill, &MakeStop);
  M::Register(SkillActionKind::EndSkill, &Make<EndSkillAction>);
  M::Register(SkillActionKind::HitSkill, &Make<HitSkillAction>);
  M::Register(SkillActionKind::SimpleSkill, &Make<SimpleSkillAction>);
  M::Register(SkillActionKind::SimpleReadySkill, &Make<SimpleReadySkillAction>);
  M::Register(SkillActionKind::AnShaReadySkill, &Make<AnAhaReadyAction>);
  M::Register(SkillActionKind::FaLiSheQu, &Make<FaLisheQuAction>);
  M::Register(SkillActionKind::MultiSkill, &Make<MultiSkillAction>);
  M::Register(SkillActionKind::ShanShuo, &Make<ShanShuoAction>);
  M::Register(SkillActionKind::TuXi, &Make<TuxiAction>);
  M::Register(SkillActionKind::JianRengFengBao, &Make<JianRengFengBaoAction>);
  M::Register(SkillActionKind::RenWu, &Make<RenWuAction>);
  M::Register(SkillActionKind::JinDianLianJie, &Make<JinDianLianJieAction>);
  M::Register(SkillActionKind::SiLingMaiChong, &Make<SiLingMaiChongAction>);
  M::Register(SkillActionKind::HuoYanBaoHong, &Make<HuoYanBaoHongAction>);
  M::Register(SkillActionKind::SiWangLiHuan, &Make<SiWangLiHuanAction>);
  M::Register(SkillActionKind::MorphSpecial, &Make<MorphSpecialAction>);
}

}  // namespace OmbrelClient::Skills
