/*
 * Runs the life of an action: it hands out ids, builds the scene node and name on demand, and
 * turns Play, Stop and Destroy into a fixed sequence of flag changes, virtual hooks and notices.
 * Destroy runs Stop first when the action is not yet stopped, then removes the node and drops the
 * handlers. The flags guard against repeated and nested calls, so their place before or after a
 * hook matters.
 */
#include "actions/BaseAction.h"

#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>

#include "actions/LiveActions.h"
#include "config_data/PerformData.h"
#include "core/context/ClientContext.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Transform.h"
#include "resources/CachedRes.h"
#include "units/Entity.h"

namespace OmbrelClient::Character {

namespace {

// Kept as a part of the client context rather than a plain static, so each client has its own
// counter. It starts at 1000 and is incremented before use, which makes the first id 1001.
struct BaseActionStatics : ClientContext::Part {
  int32_t skill_action_id = BaseAction::ID_SKILLACTION_START;
};
BaseActionStatics& Statics() { return ClientContext::Of<BaseActionStatics>(); }

// The class name without its namespaces (template arguments kept whole).
std::string ShortClassName(const std::type_info& type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : type.name();
  std::free(demangled);
  size_t start = 0;
  // Only a :: outside angle brackets moves the start, so
  // OmbrelClient::Character::Probe<OmbrelClient::Character::BaseAction> becomes
  // Probe<OmbrelClient::Character::BaseAction>.
  int depth = 0;
  for (size_t i = 0; i + 1 < name.size(); ++i) {
    if (name[i] == '<') ++depth;
    else if (name[i] == '>') --depth;
    else if (depth == 0 && name[i] == ':' && name[i + 1] == ':') start = i + 2;
  }
  return name.substr(start);
}

}  // namespace

int32_t& BaseAction::skill_action_id() { return Statics().skill_action_id; }

BaseAction::BaseAction() : actionId(assign_id()) {}

BaseAction::~BaseAction() { LiveActions::Untrack(actionId); }

void BaseAction::Track(const std::shared_ptr<BaseAction>& action) { LiveActions::Track(action); }

// Raises no notice and leaves the flags alone: only references go.
void BaseAction::LetGo() {
  OnActionStartCallback.Clear();
  OnActionEndCallback.Clear();
  OnActionStopCallback.Clear();
  mgameObject.reset();
  action_unit.reset();
  actionTransform.reset();
}

engine::Transform* BaseAction::transform() const { return mgameObject ? mgameObject->transform() : nullptr; }

engine::Ref<engine::Transform> BaseAction::mActionTransform() {
  if (action_unit) {
    // Read anew on each call, so a change of unit shows at once and replaces any stored transform.
    actionTransform = action_unit->mTransform();
  } else if (actionTransform == nullptr && mgameObject) {
    actionTransform = engine::RefOf(mgameObject->transform());
  }
  return actionTransform;
}

std::optional<engine::Vector3> BaseAction::mActionPosition() {
  // Each successful read also refreshes the stored point, so once the transform is gone the last
  // position seen is returned.
  if (auto t = mActionTransform()) actionPosition = t->position();
  return actionPosition;
}

const std::string& BaseAction::mActionName() {
  if (!actionName) actionName = "Action_" + ShortClassName(typeid(*this)) + "_" + std::to_string(actionId);
  return *actionName;
}

const std::shared_ptr<Tasks::CoroutineManager>& BaseAction::mCoroutineManager() {
  if (!mcoroutinue) mcoroutinue = std::make_shared<Tasks::CoroutineManager>();
  return mcoroutinue;
}

bool BaseAction::IsMaster() const { return action_unit && action_unit->IsMaster(); }

bool BaseAction::IsFree() const { return action_unit && action_unit->IsFree(); }

// ---- lifecycle: the step order decides what re-entrant callbacks see

void BaseAction::Play() {
  // The flags change before OnPlay, so a Destroy called from inside it finds the action playing
  // and runs the stop. That Destroy also empties the start handlers, so the notice below then
  // reaches nobody.
  flags_.Set(ActionFlag::Playing);
  flags_.Clear({ActionFlag::Stopped, ActionFlag::Destroyed});
  OnPlay();
  OnActionPlay();
}

void BaseAction::Stop() {
  if (!isPlaying() || isStopped()) return;
  // OnStop still sees the action as playing; the stop notice further down sees it stopped.
  OnStop();
  flags_.Set(ActionFlag::Stopped);
  flags_.Clear({ActionFlag::Playing, ActionFlag::Active});
  OnActionStop();
}

void BaseAction::Destroy() {
  if (isDestroyed()) return;
  auto keep = self();  // an end handler may drop the last other holder
  if (!isStopped()) {
    // Cleared also when the stop leaves by an exception.
    struct EndingScope {
      Utils::FlagSet<ActionFlag>& flags;
      explicit EndingScope(Utils::FlagSet<ActionFlag>& f) : flags(f) { flags.Set(ActionFlag::Ending); }
      ~EndingScope() { flags.Clear(ActionFlag::Ending); }
    } ending(flags_);
    Stop();
    // A stop handler that destroyed the action has torn it down already.
    if (isDestroyed()) return;
  }
  // Set ahead of OnDestroy and the end notice, so a nested Destroy from either returns at its
  // first test.
  flags_.Set(ActionFlag::Destroyed);
  OnDestroy();
  // An action that was never played gets its Stopped flag here, because Stop returned early for
  // it.
  flags_.Set(ActionFlag::Stopped);
  flags_.Clear(ActionFlag::Playing);
  OnActionEnd();
  OnActionStartCallback.Clear();
  OnActionEndCallback.Clear();
  OnActionStopCallback.Clear();
}

void BaseAction::OnStop() { mCoroutineManager()->StopAllCoroutine(); }

void BaseAction::OnDestroy() {
  if (mgameObject) engine::Destroy(mgameObject);
}

void BaseAction::OnActionPlay() { OnActionStartCallback.Invoke(self()); }
void BaseAction::OnActionStop() { OnActionStopCallback.Invoke(self()); }
void BaseAction::OnActionEnd() { OnActionEndCallback.Invoke(self()); }

// ---- node

void BaseAction::CreateNode(NodeType type, const std::optional<std::string>& nodeName) {
  // Tests the raw pointer, which stays set after the node is destroyed, so a destroyed node is not
  // replaced either.
  if (mgameObject.raw()) return;
  const char* path = nullptr;
  const char* prefix = nullptr;
  switch (type) {
    case NodeType::SkillNode:
      path = "Prefab/Skill/SkillNode", prefix = "Action_";
      break;
    case NodeType::EffectNode:
      path = "Prefab/Skill/EffectNode", prefix = "Effect_";
      break;
    case NodeType::DamageNode:
      path = "Prefab/Skill/DamageNode", prefix = "Damage_";
      break;
    default:
      return;
  }
  auto prefab = Resource::CachedRes::loadRes(path).As<engine::GameObject>();
  mgameObject = prefab ? engine::Instantiate(prefab) : engine::GameObject::Create();
  if (nodeName) actionName = prefix + *nodeName + "_" + std::to_string(actionId);
  mgameObject->set_name(mActionName());
}

void BaseAction::SendStart() {
  if (IsMaster() && !IsFree() && is_c2p) OnSendStart();
}

void BaseAction::SendEnd() {
  if (IsMaster() && !IsFree() && is_c2p) OnSendEnd();
}

// ---- perform record tests

bool BaseAction::IsAnchorFollowEffect(const Core::Model::PerformData& data) {
  return data.effect_pos_type == 2 || data.effect_pos_type == 5;
}

bool BaseAction::IsDamageColliderFollow(const Core::Model::PerformData& data) { return data.isDamageColliderFollow; }

bool BaseAction::IsUseSelfCollider(const Core::Model::PerformData& data) { return data.colliderRangeType == 6; }

// An attack effect with a delay of 2 and a speed factor of 5 waits 2 * (1 / 5) = 0.4 seconds. The
// match is a case-sensitive substring search: skill_attack scales, Attack1 does not.
float BaseAction::GetPerformEffectDelay(const engine::Ref<Entity>& actionUnit,
                                        const Core::Model::PerformData* performData) {
  if (!performData) return 0;
  // Without a unit there is no speed to scale by: the configured delay. The
  // unit's factor is at least 0.1, so the division is always defined.
  if (performData->action_id.find("attack") != std::string::npos && actionUnit)
    return performData->effect_delay * (1 / actionUnit->attack_speed_factor());
  return performData->effect_delay;
}

}  // namespace OmbrelClient::Character
