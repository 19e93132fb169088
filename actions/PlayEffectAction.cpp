/*
 * Shows one perform record's effect on a unit through a chain of coroutine steps. OnPlay loads the
 * record, registers the action with LiveActions and the unit's effect list, and doAction builds a
 * hidden node whose routine waits, shows it and later ends it. The routines and the bus listener
 * hold the action only weakly, so each step locks it again and stops if it is gone. isPlayed
 * divides its life: an interruption can destroy the effect before it is set, but not afterwards.
 * Every ending goes through Destroy, and OnDestroy then undoes the registrations and may start the
 * record's end perform.
 */
#include "actions/PlayEffectAction.h"

#include <algorithm>

#include "actions/EffectManager.h"
#include "actions/EffectPlayer.h"
#include "actions/LiveActions.h"
#include "actions/ActionManager.h"
#include "actions/ColliderChecker.h"
#include "actions/DamageAction.h"
#include "battle/HitDetector.h"
#include "battle/MapManager.h"
#include "resources/PoolRoot.h"
#include "config_data/PerformData.h"
#include "config_data/PerformDataMgr.h"
#include "config_data/PerformTypes.h"
#include "core/bus/EntityMessageManager.h"
#include "core/bus/EntityMessageType.h"
#include "core/context/ClientContext.h"
#include "core/text/StringUtils.h"
#include "engine/base/Random.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "lua_host/Util.h"
#include "skills/Skill.h"
#include "units/Entity.h"
#include "units/EntityFacadeForAnimController.h"
#include "units/UnitComponentKeys.h"
#include "units/UnitComponentManager.h"

namespace OmbrelClient::Character {

namespace {

using Core::Model::EffectPosType;
using Weak = std::weak_ptr<PlayEffectAction>;

constexpr float kFollowStep = 0.033f;
constexpr float kDefaultCloseTime = 0.2f;

// One set per client context. A count of 0 also means "not read yet", see CountEnemyLimit.
struct SoundLimitStatics : ClientContext::Part {
  bool isActive = false;
  int32_t countEnemy = 0;
  int32_t maxRandom = 0;
};
SoundLimitStatics& Statics() { return ClientContext::Of<SoundLimitStatics>(); }

bool LuaFlag(const std::string& name) {
  try {
    return OmbrelScript::Util::LuaBool(OmbrelScript::Util::GetVariable(name));
  } catch (const std::exception&) {
    return false;  // a value that is no flag reads as off
  }
}

// A failed read gives 0, which the cached getters treat as unread, so they ask Lua again on their
// next call.
int32_t LuaCount(const std::string& name) {
  try {
    return OmbrelScript::Util::LuaInt(OmbrelScript::Util::GetVariable(name));
  } catch (const std::exception&) {
    return 0;
  }
}

// Null when there is no unit, no component manager or no effect list under the key; callers then
// skip the list and the effect runs without one.
std::shared_ptr<EffectManager> EffectsOf(const engine::Ref<Entity>& unit) {
  if (!unit || !unit->mUnitComponentManager) return nullptr;
  return std::dynamic_pointer_cast<EffectManager>(unit->mUnitComponentManager->FindByKey<UnitKeys::EffectManager>());
}

engine::Vector3 Offset(const Core::Model::PerformData& d) { return {d.offset_x, d.offset_y, d.offset_z}; }
engine::Vector3 RotationOffset(const Core::Model::PerformData& d) { return {d.offset_rx, d.offset_ry, d.offset_rz}; }

// Keeps the node on the unit's position plus the offset, every 0.033 s,
// until the unit is gone or dead (which ends the action).
engine::Routine FollowRoutine(Weak weak, engine::Vector3 offset) {
  while (true) {
    auto self = weak.lock();
    if (!self || self->isDestroyed()) co_return;
    auto unit = self->action_unit;
    if (!unit || !unit->isLive()) {
      self->Destroy();
      co_return;
    }
    if (auto* node = self->transform(); node && unit->mTransform())
      node->set_position(unit->mTransform()->position() + offset);
    // Drops the strong pointer before suspending; otherwise the waiting routine would keep the
    // action alive between steps.
    self.reset();
    co_yield engine::WaitForSeconds(kFollowStep);
  }
}

engine::Routine FadeRoutine(Weak weak, float seconds) {
  co_yield engine::WaitForSeconds(seconds);
  if (auto self = weak.lock()) self->Destroy();
}

}  // namespace

// ---- the sound limit's statics

bool& PlayEffectAction::m_isAtiveSoundLimit() { return Statics().isActive; }
int32_t& PlayEffectAction::m_CountEnemyLimit() { return Statics().countEnemy; }
int32_t& PlayEffectAction::m_MaxRandomLimit() { return Statics().maxRandom; }

// Overwrites the shared switch on each call, so a value assigned through m_isAtiveSoundLimit lasts
// only until the next one.
bool PlayEffectAction::IsAtiveSoundLimit() {
  m_isAtiveSoundLimit() = LuaFlag("PlaySoundLimit.IsActive");
  return m_isAtiveSoundLimit();
}

int32_t PlayEffectAction::CountEnemyLimit() {
  // A value other than 0 stays even when Lua changes later: after reading 1, a new CountEnemy of 9
  // still gives 1. Setting the static to 0 forces a fresh read.
  if (m_CountEnemyLimit() == 0) m_CountEnemyLimit() = LuaCount("PlaySoundLimit.CountEnemy");
  return m_CountEnemyLimit();
}

int32_t PlayEffectAction::MaxRandomLimit() {
  if (m_MaxRandomLimit() == 0) m_MaxRandomLimit() = LuaCount("PlaySoundLimit.MaxRandom");
  return m_MaxRandomLimit();
}

bool PlayEffectAction::IsHaveParticleCloseTime() const { return data && data->particleClose_time > 0; }

// ---- lifecycle

void PlayEffectAction::OnCreate() {
  // The listener is stored in a member of this action, so capturing a shared pointer would form a
  // cycle and the action would never be freed.
  Weak weak = std::static_pointer_cast<PlayEffectAction>(shared_from_this());
  interruptListener_ = Message::MobaMessageFunc([weak](const std::shared_ptr<Message::MobaMessage>& msg) {
    if (auto self = weak.lock()) self->OnInterrupted(msg);
  });
  Message::EntityMessageManager::AddListener(Message::EntityMessageType::Entity_Skill_Interrupted, interruptListener_);
  listening_ = true;
}

void PlayEffectAction::OnPlay() {
  data = Core::Model::PerformDataMgr::Instance()->GetVo(performId);
  if (action_unit && action_unit->IsHideEffect()) {
    // Its end effect would be hidden too (and a chain of end effects would
    // never get past this point): none is started.
    showDestroyEffect_ = false;
    Destroy();
    return;
  }
  // The routines hold only weak pointers, so this hold keeps an effect alive that nobody else
  // owns; OnDestroy releases it.
  LiveActions::Keep(self());
  if (auto effects = EffectsOf(action_unit)) effects->AddEffect(self());
  if (isDestroyed()) return;  // the unit's list was being destroyed: this effect went with it
  doAction();
  OnRecordStart();
}

void PlayEffectAction::doAction() {
  CreateNode(NodeType::EffectNode, performId);
  if (Utils::StringUtils::CheckValid(data->effect_id)) effectTrans = SpawnEffect(data->effect_id, transform());
  // Hidden before it is placed, so that nothing is seen until the delay has passed.
  if (mgameObject) mgameObject->SetActive(false);
  UpdatePosition();
  Weak weak = std::static_pointer_cast<PlayEffectAction>(shared_from_this());
  // The weak pointer is a parameter, not a capture: parameters are copied into the coroutine's
  // frame, while captures live in the lambda object, which is gone once doAction returns.
  auto routine = [](Weak weak) -> engine::Routine {
    float delay = 0;
    if (auto self = weak.lock()) delay = GetPerformEffectDelay(self->action_unit, self->data.get());
    if (delay > 0) co_yield engine::WaitForSeconds(delay);
    float effectTime = 0;
    {
      auto self = weak.lock();
      if (!self || self->isDestroyed()) co_return;
      // From here on OnInterrupted ignores the effect, even for position types that stay hidden.
      self->isPlayed = true;
      if (!self->mgameObject) {
        self->Destroy();
        co_return;
      }
      const auto& d = *self->data;
      switch (static_cast<EffectPosType>(d.effect_pos_type)) {
        case EffectPosType::FollwEx:
          if (self->FollowTargetTask) self->mCoroutineManager()->StopCoroutine(self->FollowTargetTask);
          self->FollowTargetTask = self->mCoroutineManager()->StartCoroutine(FollowRoutine(weak, Offset(d)));
          self->mgameObject->SetActive(true);
          break;
        case EffectPosType::AnchorNotFollow:
          // Placed a second time because the unit may have moved or turned during the delay; this
          // type is not attached to the bone.
          self->UpdatePosition();
          self->mgameObject->SetActive(true);
          break;
        case EffectPosType::AnchorFollow:
        case EffectPosType::DragPos:
          self->mgameObject->SetActive(true);
          break;
        default:
          break;  // None and TargetPos stay hidden
      }
      // Must follow the activation above, since PlaySound does nothing for an inactive object;
      // None and TargetPos therefore stay silent.
      self->PlaySound();
      if (self->isDestroyed()) co_return;
      if (IsUseSelfCollider(d)) self->AttachSelfCollider();
      self->TryHideSelf();
      self->TryDissolve();
      // Copied out because d and self end with this block, which keeps the action unowned by the
      // routine during the wait below.
      effectTime = d.effect_time;
      // With effect_time 0 and an effect object the routine stops here, so the body is dealt with
      // now. With 0 and no effect object it goes on, waits one frame and destroys the action.
      if (effectTime <= 0 && self->effectTrans) {
        self->TryRemoveSelf();
        co_return;  // open-ended: its owner, its unit's stop, a stop or a fade ends it
      }
    }
    if (effectTime > 0) co_yield engine::WaitForSeconds(effectTime);
    else co_yield engine::WaitForNextFrame{};
    if (auto self = weak.lock(); self && !self->isDestroyed()) {
      self->TryRemoveSelf();
      self->Destroy();
    }
  };
  mCoroutineManager()->StartCoroutine(routine(weak));
}

// The show routine is not cancelled, so whichever finishes first destroys the action. With an
// effect time of 1.0 s, no delay and a close time of 0.2 s, a stop at 0.9 s still ends at 1.0 s,
// not 1.1 s.
void PlayEffectAction::Fade() {
  const float seconds = IsHaveParticleCloseTime() ? data->particleClose_time : kDefaultCloseTime;
  Weak weak = std::static_pointer_cast<PlayEffectAction>(shared_from_this());
  mCoroutineManager()->StartCoroutine(FadeRoutine(weak, seconds));
}

// The order matters. The effect leaves the unit's list before its end effect joins it, and
// DespawnEffect needs mgameObject, so it runs ahead of the base teardown. Release comes last
// because it gives up the hold taken in OnPlay, which may be the last one.
void PlayEffectAction::OnDestroy() {
  if (auto effects = EffectsOf(action_unit)) effects->RemoveEffect(self());
  mCoroutineManager()->StopAllCoroutine();
  FollowTargetTask = nullptr;
  if (effectTrans) DespawnEffect(effectTrans);
  BaseAction::OnDestroy();
  ShowDestroyEffect();
  if (listening_) {
    Message::EntityMessageManager::RemoveListener(Message::EntityMessageType::Entity_Skill_Interrupted,
                                                  interruptListener_);
    listening_ = false;
  }
  LiveActions::Release(*this);
}

void PlayEffectAction::ShowDestroyEffect() {
  if (!showDestroyEffect_ || !data || !data->endPerformId || !Utils::StringUtils::CheckValid(*data->endPerformId))
    return;
  ActionManager::PlayEffect(*data->endPerformId, action_unit, std::nullopt, std::nullopt, true);
}

// ---- the effect object

engine::Ref<engine::Transform> PlayEffectAction::SpawnEffect(const std::string& effectId, engine::Transform* root) {
  if (!Utils::StringUtils::CheckValid(effectId)) return nullptr;
  auto t = Battle::MapManager::Instance()->SpawnEffect(effectId);
  if (!t) return nullptr;
  if (root) {
    // Keeps the local values the object came with, so they are reset next to put it exactly on the
    // node.
    t->SetParent(root, false);
    t->set_localPosition(engine::Vector3());
    t->set_localEulerAngles(engine::Vector3());
    t->set_localScale(engine::Vector3(1, 1, 1));
  }
  auto go = t->gameObjectRef();
  mEffectPlayer = go->GetComponent<EffectPlayer>();
  if (!mEffectPlayer) mEffectPlayer = go->AddComponent<EffectPlayer>();
  return t;
}

void PlayEffectAction::DespawnEffect(const engine::Ref<engine::Transform>& t) {
  if (!mgameObject || !t) return;
  // Through the map when it keeps the battle's objects; else at once here.
  auto map = Battle::MapManager::Instance();
  if (map->poolRoot()) map->DespawnEffect(t, 0);
  else engine::Destroy(t->gameObjectRef());
}

// ---- placement

void PlayEffectAction::UpdatePosition() {
  auto* node = transform();
  if (!node || !data) return;
  const auto& d = *data;
  switch (static_cast<EffectPosType>(d.effect_pos_type)) {
    // The record's offset turns with the unit, but the bone's offset does not: with the unit at
    // yaw 90, an offset of (0, 0, 2) becomes (2, 0, 0). Rotations are summed as Euler angles, so
    // unit yaw 90 plus offset_ry 90 gives 180. Without a bone the unit's own position is the base.
    case EffectPosType::AnchorNotFollow: {
      if (!action_unit || !action_unit->mTransform()) return;
      engine::Ref<engine::Transform> bone;
      engine::Vector3 boneOffset;
      action_unit->GetBone(d.effect_anchor, bone, boneOffset);
      const auto& unitNode = action_unit->mTransform();
      const engine::Vector3 base = bone ? bone->position() : unitNode->position();
      node->set_position(base + boneOffset + unitNode->rotation() * Offset(d));
      node->set_rotation(engine::Quaternion::Euler(unitNode->eulerAngles() + RotationOffset(d)));
      node->set_localScale(engine::Vector3(1, 1, 1));
      break;
    }
    // Parenting does the following, so no routine is needed. Offsets are in the parent's local
    // space: a bone offset of (0, 1, 0) plus a record offset of (0, 1, 0) gives local (0, 2, 0).
    // Without a bone the unit's own node is the parent.
    case EffectPosType::AnchorFollow: {
      if (!action_unit) return;
      engine::Ref<engine::Transform> bone;
      engine::Vector3 boneOffset;
      action_unit->GetBone(d.effect_anchor, bone, boneOffset);
      if (!bone) bone = action_unit->mTransform();
      if (bone) node->SetParent(bone.raw(), false);
      node->set_localPosition(boneOffset + Offset(d));
      node->set_localRotation(engine::Quaternion::Euler(RotationOffset(d)));
      node->set_localScale(engine::Vector3(1, 1, 1));
      break;
    }
    // The offset is added unrotated: point (5, 0, 5) with offset (1, 0, 0) gives (6, 0, 5).
    case EffectPosType::DragPos:
      node->set_position(effectPosition + Offset(d));
      node->set_rotation(engine::Quaternion::Euler(effectRoation + RotationOffset(d)));
      node->set_localScale(engine::Vector3(1, 1, 1));
      break;
    // FollwEx is placed by FollowRoutine once the delay has passed; the remaining types are not
    // placed.
    default:
      break;
  }
}

// ---- sound

void PlayEffectAction::PlaySound() {
  if (!effectTrans) return;
  auto go = effectTrans->gameObjectRef();
  if (!go || !go->activeInHierarchy() || IsTriggerPlaySoundLimit()) return;
  go->SendMessage("Play");
}

bool PlayEffectAction::IsTriggerPlaySoundLimit() {
  if (!IsAtiveSoundLimit()) return false;
  // Strictly more: with a threshold of 2, two enemies never limit the sound and three can.
  if (!(Battle::MapManager::Instance()->GetAllLivedEnemies() > CountEnemyLimit())) return false;
  if (!action_unit || !action_unit->isPlayer()) return false;
  // Drawn last, so random numbers are used up only when the other conditions hold. A range of 100
  // lets about one sound in 100 through; a range of 1 can only draw 0 and so never limits.
  return engine::Random::Range(0, MaxRandomLimit()) != 0;
}

// ---- the body

void PlayEffectAction::TryHideSelf() {
  if (action_unit && data && data->body_dispear) action_unit->HideSelf();
}

void PlayEffectAction::TryDissolve() {
  // Takes the effect's own time, so that body and effect run over the same period.
  if (action_unit && data && data->body_dissolve) action_unit->Dissolve(data->effect_time);
}

// Called from the show routine only, so an effect ended by a fade or an interruption does not
// remove the unit through here. A living unit still has its animation forced to the end; only a
// dead one is removed.
void PlayEffectAction::TryRemoveSelf() {
  if (!action_unit || !data || !data->body_destroy || action_unit->isBuilding()) return;
  if (auto facade = action_unit->FacadeAnimController()) facade->ForceNormalized(1);
  if (!action_unit->isLive()) action_unit->RemoveSelf(0);
}

void PlayEffectAction::AttachSelfCollider() {
  // Read once, when the effect shows, so AttachDamageAction has to be called before that step.
  // Another kind of action casts to null and attaches nothing.
  auto damage = std::dynamic_pointer_cast<DamageAction>(damageAction);
  if (!damage || !mgameObject) return;
  hitDetector = mgameObject->GetComponentInChildren<HitDetector>(true);
  if (hitDetector) _AttachSelfCollider(hitDetector, damage);
}

void PlayEffectAction::_AttachSelfCollider(const engine::Ref<HitDetector>& detector,
                                           const std::shared_ptr<DamageAction>& damage) {
  auto checker = damage ? damage->colliderChecker() : nullptr;
  if (!detector || !checker) return;
  engine::Ref<ColliderChecker> target = checker;
  // Replaces the detector's earlier handler. The target is tested on each report because the
  // effect can outlive the damage volume.
  detector->onTargetIn = HitDetector::ColliderFunc(
      [target](const engine::Ref<engine::Collider>& c) { if (target) target->OnTriggerEnter(c); });
  detector->onTargetOut = HitDetector::ColliderFunc(
      [target](const engine::Ref<engine::Collider>& c) { if (target) target->OnTriggerExit(c); });
}

// ---- interruption

void PlayEffectAction::OnInterrupted(const std::shared_ptr<Message::MobaMessage>& msg) {
  if (isPlayed || isDestroyed() || !msg) return;
  if (!action_unit || msg->UnitID() != action_unit->unique_id) return;
  // The message must carry the skill's id as a string; other payloads are ignored.
  if (!msg->Param().is<std::string>()) return;
  // The interrupted skill among the unit's skills and attacks (skills are
  // interrupted far more often than attacks, and both list start actions).
  auto skill = action_unit->getSkillOrAttackById(msg->Param().as<std::string>());
  if (!skill) return;
  // Kept in one local so that begin and end below belong to the same list.
  const auto starts = skill->start_actions();
  if (std::find(starts.begin(), starts.end(), performId) != starts.end()) Destroy();
}

}  // namespace OmbrelClient::Character
