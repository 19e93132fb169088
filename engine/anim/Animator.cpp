#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/base/EngineContext.h"
#include "engine/base/Log.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {
struct AnimatorsPart : EngineContext::Part {
  std::vector<Animator*> animators;  // enabled on an active object, in enabling order
};
}  // namespace

void Animator::Awake() {
  if (!controller_ && !controllerPath.empty()) set_runtimeAnimatorController(AnimatorController::Load(controllerPath));
}

void Animator::OnEnable() {
  if (registered_) return;
  if (auto* context = EngineContext::Current()) {
    context->Get<AnimatorsPart>().animators.push_back(this);
    registered_ = true;
  }
}

void Animator::OnDisable() {
  if (!registered_) return;
  registered_ = false;
  auto* context = EngineContext::Current();
  auto* part = context ? context->Find<AnimatorsPart>() : nullptr;
  if (!part) return;
  auto& v = part->animators;
  std::replace(v.begin(), v.end(), this, static_cast<Animator*>(nullptr));  // the walk may be running
}

void Animator::UpdateAll() {
  auto* context = EngineContext::Current();
  auto* part = context ? context->Find<AnimatorsPart>() : nullptr;
  if (!part) return;
  auto& v = part->animators;
  const float dt = Time::deltaTime();
  const float unscaled = Time::unscaledDeltaTime();
  // Animators enabled during the walk are advanced from the next frame on.
  const size_t n = v.size();
  for (size_t i = 0; i < n; ++i)
    if (Animator* a = v[i]) a->Advance(a->updateMode == AnimatorUpdateMode::UnscaledTime ? unscaled : dt);
  v.erase(std::remove(v.begin(), v.end(), static_cast<Animator*>(nullptr)), v.end());
}

void Animator::set_runtimeAnimatorController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  values_.clear();
  layers_.clear();
  if (!controller_) return;
  for (auto& p : controller_->parameters) values_.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
  layers_.resize(controller_->layers.size());
  for (size_t l = 0; l < layers_.size(); ++l) layers_[l].current = controller_->layers[l].defaultState;
}

const AnimatorControllerParameter* Animator::Param(int32_t id, int32_t& index) const {
  index = controller_ ? controller_->FindParameter(id) : -1;
  return index >= 0 ? &controller_->parameters[index] : nullptr;
}

Animator::Value* Animator::Slot(int32_t id, AnimatorControllerParameterType type) {
  int32_t index;
  const auto* p = Param(id, index);
  if (!p || p->type != type) {
    if (controller_) Debug::LogWarning("Animator: no parameter of that kind (hash " + std::to_string(id) + ")", this);
    return nullptr;
  }
  return &values_[index];
}

void Animator::SetBool(int32_t id, bool v) {
  if (Value* s = Slot(id, AnimatorControllerParameterType::Bool)) s->b = v;
}
void Animator::SetInteger(int32_t id, int32_t v) {
  if (Value* s = Slot(id, AnimatorControllerParameterType::Int)) s->i = v;
}
void Animator::SetFloat(int32_t id, float v) {
  if (Value* s = Slot(id, AnimatorControllerParameterType::Float)) s->f = v;
}
void Animator::SetTrigger(int32_t id) {
  if (Value* s = Slot(id, AnimatorControllerParameterType::Trigger)) s->b = true;
}
void Animator::ResetTrigger(int32_t id) {
  if (Value* s = Slot(id, AnimatorControllerParameterType::Trigger)) s->b = false;
}

bool Animator::GetBool(int32_t id) const {
  int32_t index;
  const auto* p = Param(id, index);
  return p && (p->type == AnimatorControllerParameterType::Bool || p->type == AnimatorControllerParameterType::Trigger) &&
         values_[index].b;
}
int32_t Animator::GetInteger(int32_t id) const {
  int32_t index;
  const auto* p = Param(id, index);
  return p && p->type == AnimatorControllerParameterType::Int ? values_[index].i : 0;
}
float Animator::GetFloat(int32_t id) const {
  int32_t index;
  const auto* p = Param(id, index);
  return p && p->type == AnimatorControllerParameterType::Float ? values_[index].f : 0.0f;
}

void Animator::Play(std::string_view stateName, int32_t layer, float normalizedTime) {
  Play(StringToHash(stateName), layer, normalizedTime);
}

void Animator::Play(int32_t stateHash, int32_t layer, float normalizedTime) {
  if (!controller_) return;
  for (size_t l = 0; l < controller_->layers.size(); ++l) {
    if (layer >= 0 && static_cast<size_t>(layer) != l) continue;
    const auto& states = controller_->layers[l].states;
    for (size_t s = 0; s < states.size(); ++s) {
      if (states[s].nameHash != stateHash && states[s].fullPathHash != stateHash) continue;
      layers_[l].pending = static_cast<int32_t>(s);
      layers_[l].pendingTime = std::max(0.0f, normalizedTime);
      return;
    }
  }
  Debug::LogWarning("Animator.Play: state could not be found", this);
}

bool Animator::HasState(int32_t layer, int32_t stateHash) const {
  if (!controller_ || layer < 0 || layer >= layerCount()) return false;
  for (auto& s : controller_->layers[layer].states)
    if (s.nameHash == stateHash || s.fullPathHash == stateHash) return true;
  return false;
}

bool Animator::Holds(const AnimatorTransition& t) const {
  for (auto& c : t.conditions) {
    const Value& v = values_[c.parameter];
    // Every animator tests its any-state transitions each frame: a switch
    // condition reads only its value, a comparison also the parameter's type.
    if (c.mode == AnimatorConditionMode::If || c.mode == AnimatorConditionMode::IfNot) {
      if (v.b != (c.mode == AnimatorConditionMode::If)) return false;
      continue;
    }
    const auto& p = controller_->parameters[c.parameter];
    const float number = p.type == AnimatorControllerParameterType::Int ? static_cast<float>(v.i) : v.f;
    bool ok = false;
    switch (c.mode) {
      case AnimatorConditionMode::Greater: ok = number > c.threshold; break;
      case AnimatorConditionMode::Less: ok = number < c.threshold; break;
      case AnimatorConditionMode::Equals: ok = number == c.threshold; break;
      case AnimatorConditionMode::NotEqual: ok = number != c.threshold; break;
      default: break;
    }
    if (!ok) return false;
  }
  return true;
}

void Animator::Enter(int32_t layer, int32_t state, float normalizedTime) {
  auto& ls = layers_[layer];
  ls.current = state;
  ls.time = normalizedTime * controller_->layers[layer].states[state].length;
  ls.next = -1;
  ls.blend = ls.blendDuration = 0;
}

void Animator::Advance(float deltaTime) {
  if (!controller_ || !enabled()) return;
  const float dt = deltaTime * speed;
  for (size_t l = 0; l < layers_.size(); ++l) {
    auto& ls = layers_[l];
    const auto& layer = controller_->layers[l];
    if (ls.pending >= 0) {
      Enter(static_cast<int32_t>(l), ls.pending, ls.pendingTime);
      ls.pending = -1;
    } else {
      ls.time += dt * layer.states[ls.current].speed;
    }
    if (ls.next >= 0) {
      ls.nextTime += dt * layer.states[ls.next].speed;
      ls.blend += dt;
      if (ls.blend >= ls.blendDuration) {
        const float t = ls.nextTime;
        Enter(static_cast<int32_t>(l), ls.next, 0);
        ls.time = t;
      }
      continue;  // no new transition while one runs
    }
    const auto& cur = layer.states[ls.current];
    const float normalized = cur.length > 0 ? ls.time / cur.length : 0;
    for (auto& t : layer.transitions) {
      if (t.from >= 0 && t.from != ls.current) continue;
      if (t.from < 0 && t.to == ls.current) continue;  // an any-state transition does not restart its target
      if (t.hasExitTime && normalized < t.exitTime) continue;
      if (!Holds(t)) continue;
      for (auto& c : t.conditions)  // a trigger is used up by the transition it fires
        if (controller_->parameters[c.parameter].type == AnimatorControllerParameterType::Trigger)
          values_[c.parameter].b = false;
      if (t.duration <= 0) {
        Enter(static_cast<int32_t>(l), t.to, 0);
      } else {
        ls.next = t.to;
        ls.nextTime = 0;
        ls.blend = 0;
        ls.blendDuration = t.duration;
      }
      break;
    }
  }
}

AnimatorStateInfo Animator::Info(int32_t layer, int32_t state, float time) const {
  AnimatorStateInfo info;
  const auto& s = controller_->layers[layer].states[state];
  info.fullPathHash = s.fullPathHash;
  info.shortNameHash = s.nameHash;
  info.tagHash = s.tagHash;
  info.length = s.length;
  info.speed = s.speed;
  info.loop = s.loop;
  info.normalizedTime = s.length > 0 ? time / s.length : 0;
  return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int32_t layer) const {
  if (!controller_ || layer < 0 || layer >= layerCount()) return {};
  return Info(layer, layers_[layer].current, layers_[layer].time);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int32_t layer) const {
  if (!controller_ || layer < 0 || layer >= layerCount() || layers_[layer].next < 0) return {};
  return Info(layer, layers_[layer].next, layers_[layer].nextTime);
}

bool Animator::IsInTransition(int32_t layer) const {
  return controller_ && layer >= 0 && layer < layerCount() && layers_[layer].next >= 0;
}

int32_t Animator::layerCount() const { return controller_ ? static_cast<int32_t>(controller_->layers.size()) : 0; }

std::string Animator::GetLayerName(int32_t layer) const {
  return layer >= 0 && layer < layerCount() ? controller_->layers[layer].name : std::string();
}

int32_t Animator::GetLayerIndex(std::string_view name) const {
  for (int32_t l = 0; l < layerCount(); ++l)
    if (controller_->layers[l].name == name) return l;
  return -1;
}

}  // namespace engine
