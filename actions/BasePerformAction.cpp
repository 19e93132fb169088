/*
 * Plays one perform: the play step finds the records, damage from sub-actions passes through
 * OnDamage to whoever listens, and the end notice goes out through OnDamageEnd. On both routes the
 * action names itself as the source, so a listener sees its direct child rather than the deeper
 * reporter. The ids must be set before Play, since the lookups happen there. In a destroy the
 * damage callback is cleared first and the end is raised after it.
 */
#include "actions/BasePerformAction.h"

#include "config_data/PerformData.h"
#include "config_data/PerformDataMgr.h"
#include "config_data/SkillData.h"
#include "config_data/SkillDataPool.h"
#include "core/text/StringUtils.h"
#include "engine/base/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Transform.h"
#include "units/Entity.h"

namespace OmbrelClient::Character {

using Core::Model::PerformDataMgr;
using ::SkillDataPool;

bool UsesDamageCollider(const BaseAction& action, const Core::Model::SkillData* skill,
                        const Core::Model::PerformData* perform) {
  return skill && skill->hit_trigger_type != 0 && perform && perform->useCollider && action.IsMaster() &&
         action.is_c2p;
}

bool BasePerformAction::useCollider() const { return UsesDamageCollider(*this, skillData.get(), data.get()); }

void BasePerformAction::OnDamage(const std::shared_ptr<BaseAction>&, const EntityListRef& targets) {
  OnDamageCallback.Invoke(self(), targets);
}

void BasePerformAction::OnDamageEnd(const std::shared_ptr<BaseAction>&) { OnDamageEndCallback.Invoke(self()); }

BasePerformAction::DamageCallback::Handler BasePerformAction::DamageRelay() {
  auto me = std::static_pointer_cast<BasePerformAction>(self());
  return DamageCallback::Handler::bind<&BasePerformAction::OnDamage>(me);
}

ActionCallback<const std::shared_ptr<BaseAction>&>::Handler BasePerformAction::DamageEndRelay() {
  auto me = std::static_pointer_cast<BasePerformAction>(self());
  return ActionCallback<const std::shared_ptr<BaseAction>&>::Handler::bind<&BasePerformAction::OnDamageEnd>(me);
}

void BasePerformAction::OnPlay() {
  CompositeAction::OnPlay();
  // An invalid skill id leaves skillData as it was, null unless set from outside, and with a null
  // record no damage volume is made.
  if (Utils::StringUtils::CheckValid(skillKey.mSkillID)) skillData = SkillDataPool::Instance()->GetData(skillKey);
  data = PerformDataMgr::Instance()->GetVo(performId);
  if (!data) engine::Debug::LogError("performId  Error ------->>>" + performId);
}

// OnDamageEndCallback is left alone here because OnActionEnd still has to raise it afterwards;
// clearing it would lose the end notice.
void BasePerformAction::OnDestroy() {
  CompositeAction::OnDestroy();
  OnDamageCallback.Clear();
}

void BasePerformAction::OnActionEnd() {
  OnDamageEnd(self());
  CompositeAction::OnActionEnd();
}

void BasePerformAction::LetGo() {
  OnDamageCallback.Clear();
  OnDamageEndCallback.Clear();
  CompositeAction::LetGo();
}

void BasePerformAction::PlaceAtEffectOrCaster(const std::shared_ptr<BaseAction>& effect) {
  engine::Transform* node = transform();
  if (!node) return;
  if (effect) {
    engine::Transform* effectNode = effect->transform();
    if (!effectNode) return;
    // The parent is set first, as the local position and rotation copied next are relative to it.
    if (auto parent = effectNode->parent()) {
      node->SetParent(parent.raw(), false);
      node->set_localPosition(effectNode->localPosition());
      node->set_localRotation(effectNode->localRotation());
    } else {
      node->set_position(effectNode->position());
      node->set_rotation(effectNode->rotation());
    }
    // Attached last: the placement above is read from the effect's old place in the scene, which
    // this call changes.
    AttachSubAction(effect);
    return;
  }
  if (!action_unit) return;
  node->set_position(action_unit->GetCenter());
  if (auto& unitNode = action_unit->mTransform()) node->set_rotation(engine::Quaternion::LookRotation(unitNode->forward()));
}

}  // namespace OmbrelClient::Character
