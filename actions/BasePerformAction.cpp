#include "actions/BasePerformAction.h"

#include "config_data/PerformData.h"
#include "config_data/PerformDataMgr.h"
#include "config_data/SkillData.h"
#include "config_data/SkillDataPool.h"
#include "core/text/StringUtils.h"
#include "engine/base/Log.h"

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
  if (Utils::StringUtils::CheckValid(skillKey.mSkillID)) skillData = SkillDataPool::Instance()->GetData(skillKey);
  data = PerformDataMgr::Instance()->GetVo(performId);
  if (!data) engine::Debug::LogError("performId  Error ------->>>" + performId);
}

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

}  // namespace OmbrelClient::Character
