/*
 * Turns a started high effect into the action that carries it out. The start step reads the kind
 * from the record and calls the matching creator with the same id and acting unit, and mostly the
 * target list too; the result becomes a sub-action, so this action ends with it. Camera shakes and
 * screen effects are started without being kept. Letting go drops the target list before the base
 * releases its own part.
 */
#include "effects/StartHighEffectAction.h"

#include <string>

#include "actions/ActionManager.h"
#include "config_data/HighEffectData.h"
#include "config_data/HighEffTypes.h"
#include "core/log/ClientLogger.h"
#include "units/Entity.h"

namespace OmbrelClient::Character {

void StartHighEffectAction::doStartHighEffect_Action() {
  using AM = ActionManager;
  using T = Core::Model::HighEffType;
  // Without a record the kind is 0, which still goes through the switch below.
  const int32_t kind = data ? data->higheffType : 0;
  const auto& id = higheffId;
  const auto& list = targetEntity;
  const auto& unit = action_unit;
  std::shared_ptr<BaseAction> made;
  switch (static_cast<T>(kind)) {
    case T::Normal: made = AM::SimpleHighEffect(id, list, unit); break;
    case T::JiFei: made = AM::JiFei(id, list, unit); break;
    case T::WeiYi: made = AM::Weiyi(id, list, unit); break;
    case T::YunXuan: made = AM::YunXuan(id, list, unit); break;
    case T::WuDi: made = AM::WuDi(id, list, unit); break;
    case T::MoFaMianYi: made = AM::MoFaMianYi(id, list, unit); break;
    case T::DingShen: made = AM::DingShen(id, list, unit); break;
    case T::ChengMo: made = AM::ChengMo(id, list, unit); break;
    case T::GuangHuang: made = AM::Guanghuan(id, list, unit); break;
    case T::AddBuff: made = AM::AttachBuff(id, list, unit); break;
    case T::ShengMingHuDun: made = AM::ShengMingHuDun(id, list, unit); break;
    case T::Repel: made = AM::Reple(id, list, unit); break;
    case T::Petrifaction: made = AM::Petrifaction(id, list, unit); break;
    case T::ShakeCamera:
      // Not kept: the camera's shake runs on by itself.
      if (unit && unit->isLive()) AM::ShakeCamera(id, unit);
      return;
    case T::ReBirth: made = AM::Rebirth(id, list, unit); break;
    case T::Occoecatio: made = AM::Occoecatio(id, list, unit); break;
    case T::Frozen: made = AM::Frozen(id, list, unit); break;
    case T::Charm: made = AM::Charm(id, list, unit); break;
    case T::Taunt: made = AM::Taunt(id, list, unit); break;
    case T::ClearAllDebuff: made = AM::ClearAllDeBuff(id, list, unit); break;
    case T::AttackForTargetBuff: made = AM::AttackForTargetBuff(id, list, unit); break;
    case T::PlayEffectPerform: made = AM::PlayEffectPerform(id, list, unit); break;
    // The screen effect has destroyed itself by the time its creator returns, so there is nothing
    // to keep.
    case T::ScreenEffect: AM::ScreenEffect(id); return;
    case T::HuiGuangFanZhao: made = AM::HuiGuangFanZhao(id, list, unit); break;
    case T::Imprisonment: made = AM::Imprisonment(id, list, unit); break;
    case T::RemoveHighEff: made = AM::DestroyHighEff(id, list, unit); break;
    case T::FangYu: made = AM::FangYu(id, unit); break;  // acts on the acting unit
    case T::GeDang: made = AM::GeDang(id, list, unit); break;
    case T::FanShang: made = AM::FanShang(id, list, unit); break;
    case T::XiXue: made = AM::XiXue(id, list, unit); break;
    case T::JingHua: made = AM::JingHua(id, list, unit); break;
    case T::QuSan: made = AM::QuSan(id, list, unit); break;
    case T::FenLie: return;
    default:
      // QuSan closes the known range: -1 or a number above it returns silently, while an in-range
      // number without a case, such as 32, is logged as obsolete.
      if (kind < 0 || kind > static_cast<int32_t>(T::QuSan)) return;
      ClientLogger::Error(std::to_string(kind) + " 已过时,不要配置!不要配置!不要配置！");
      return;
  }
  // A creator can return null, for instance for an invalid id, and a null must not become a
  // sub-action.
  if (made) AddAction(made);
}

// Gives up only this action's share of the list; other holders keep theirs.
void StartHighEffectAction::LetGo() {
  targetEntity.reset();
  BaseHighEffAction::LetGo();
}

}  // namespace OmbrelClient::Character
