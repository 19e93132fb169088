/*
 * Runs a controller's state machines, one per layer. Setting a controller fetches or builds its
 * TransitionPlan, fills values_ from the defaults and resets layers_; from then on these are
 * indexed in step with the controller's parameters and layers. Setters write values_ and Play
 * leaves a request, and the next Advance acts on both. OnEnable and OnDisable keep the list in the
 * engine context that UpdateAll walks, and Advance moves each layer's clock, ends a blend or looks
 * for a transition to fire. valueWrites_ links setters and Advance: a changed count makes a layer
 * test its transitions afresh.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <limits>

#include "engine/base/EngineContext.h"
#include "engine/base/Log.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"

namespace engine {

struct Animator::TransitionPlan {
  struct Condition {
    int32_t parameter = 0;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
    bool isInt = false;      // the parameter is an Int (its number is the int value)
    bool isTrigger = false;  // the parameter is a Trigger (used up when its transition fires)
  };
  // A transition that may leave a state, with what the test reads of it.
  struct Candidate {
    int32_t to = 0;
    float minNormalized = 0;  // the exit time, or -infinity without one
    float duration = 0;
    // A half-open range; it is filled for a single condition too, because Advance walks it to use
    // up triggers.
    uint32_t firstCondition = 0, endCondition = 0;  // into conditions
    // A transition of one condition holds that condition here (the common
    // case, tested without reaching into the flat list).
    bool single = false;
    Condition only;
  };
  struct Layer {
    // State s owns the candidates from firstCandidate[s] up to, not including, firstCandidate[s +
    // 1]; entries 0, 2, 2 mean two candidates for state 0 and none for state 1.
    std::vector<uint32_t> firstCandidate;  // per state, into candidates; one more entry ends the last state's
    std::vector<Candidate> candidates;
  };
  std::vector<Layer> layers;
  std::vector<Condition> conditions;

  // The condition holds for the parameter's value: a switch condition reads
  // only the flag, a comparison the number the parameter's type gives.
  static bool Holds(const Condition& c, const Value& v) {
    // Triggers share the flag b with Bools, so a set trigger meets an If condition in the same
    // way.
    if (c.mode == AnimatorConditionMode::If || c.mode == AnimatorConditionMode::IfNot)
      return v.b == (c.mode == AnimatorConditionMode::If);
    const float number = c.isInt ? static_cast<float>(v.i) : v.f;
    switch (c.mode) {
      case AnimatorConditionMode::Greater: return number > c.threshold;
      case AnimatorConditionMode::Less: return number < c.threshold;
      case AnimatorConditionMode::Equals: return number == c.threshold;
      case AnimatorConditionMode::NotEqual: return number != c.threshold;
      default: return false;
    }
  }
  // Every condition of the transition holds for the animator's values.
  bool Holds(const Candidate& t, const std::vector<Value>& values) const {
    if (t.single) return Holds(t.only, values[t.only.parameter]);
    for (uint32_t i = t.firstCondition; i < t.endCondition; ++i)
      if (!Holds(conditions[i], values[conditions[i].parameter])) return false;
    // A transition without conditions ends here with true, so its exit time alone decides, or it
    // fires at once if it has none.
    return true;
  }

  // Works layer by layer in two passes: first the conditions go into the flat list, then each
  // state gets its own copy of the transitions that may leave it. An any-state transition is thus
  // repeated per state, but its copies share one span of conditions.
  explicit TransitionPlan(const AnimatorController& c) {
    layers.resize(c.layers.size());
    for (size_t l = 0; l < c.layers.size(); ++l) {
      const AnimatorLayer& layer = c.layers[l];
      // The conditions of each transition, flat, in transition order.
      std::vector<std::pair<uint32_t, uint32_t>> spans;
      for (const AnimatorTransition& t : layer.transitions) {
        const auto first = static_cast<uint32_t>(conditions.size());
        for (const AnimatorCondition& co : t.conditions) {
          // The index is used unchecked here and again in Holds, so a controller's conditions must
          // name existing parameters.
          const auto type = c.parameters[co.parameter].type;
          conditions.push_back({co.parameter, co.mode, co.threshold, type == AnimatorControllerParameterType::Int,
                                type == AnimatorControllerParameterType::Trigger});
        }
        spans.emplace_back(first, static_cast<uint32_t>(conditions.size()));
      }
      Layer& out = layers[l];
      for (size_t s = 0; s < layer.states.size(); ++s) {
        out.firstCandidate.push_back(static_cast<uint32_t>(out.candidates.size()));
        const auto state = static_cast<int32_t>(s);
        // Transition order is kept within each state, and it is the priority: Advance fires the
        // first candidate that fits.
        for (size_t i = 0; i < layer.transitions.size(); ++i) {
          const AnimatorTransition& t = layer.transitions[i];
          // A negative from marks an any-state transition, which passes this test for each state.
          if (t.from >= 0 && t.from != state) continue;
          if (t.from < 0 && t.to == state) continue;  // an any-state transition does not restart its target
          Candidate candidate;
          candidate.to = t.to;
          // With minus infinity the test normalized < minNormalized is false for any time, so no
          // separate flag is needed for a missing exit time.
          candidate.minNormalized = t.hasExitTime ? t.exitTime : -std::numeric_limits<float>::infinity();
          candidate.duration = t.duration;
          candidate.firstCondition = spans[i].first;
          candidate.endCondition = spans[i].second;
          if (spans[i].second - spans[i].first == 1) {
            candidate.single = true;
            candidate.only = conditions[spans[i].first];
          }
          out.candidates.push_back(candidate);
        }
      }
      // Closes the last state's range, so that Advance can read entry current + 1 for it as well.
      out.firstCandidate.push_back(static_cast<uint32_t>(out.candidates.size()));
    }
  }
};

namespace {
// Shared by the animators of one engine context. The pointers are not owned: OnDisable must null
// an animator's slot before the object goes away.
struct AnimatorsPart : EngineContext::Part {
  std::vector<Animator*> animators;  // enabled on an active object, in enabling order
  // The plans of the controllers in play. A held weak reference keeps its
  // controller's identity: an entry never answers for another controller.
  std::vector<std::pair<std::weak_ptr<const AnimatorController>, std::shared_ptr<const Animator::TransitionPlan>>>
      plans;
};

// Finds the plan made earlier for the same controller object, or makes and keeps one. Entries
// whose controller is gone are dropped on each call, so the list does not grow with controllers no
// longer in use.
std::shared_ptr<const Animator::TransitionPlan> PlanOf(const std::shared_ptr<const AnimatorController>& controller) {
  auto* context = EngineContext::Current();
  // Without a context there is nowhere to keep the plan, so the caller gets one of its own.
  if (!context) return std::make_shared<const Animator::TransitionPlan>(*controller);
  auto& plans = context->Get<AnimatorsPart>().plans;
  std::erase_if(plans, [](const auto& e) { return e.first.expired(); });
  // Neither pointer ordering before the other means both share one control block, which compares
  // identity without locking the weak reference.
  for (const auto& [held, plan] : plans)
    if (!held.owner_before(controller) && !controller.owner_before(held)) return plan;
  auto plan = std::make_shared<const Animator::TransitionPlan>(*controller);
  plans.emplace_back(controller, plan);
  return plan;
}
}  // namespace

void Animator::Awake() {
  // A controller already set by code wins over the path.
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
  // Going by index up to the old size stays valid if the vector grows and reallocates on the way;
  // slots nulled by OnDisable are skipped.
  for (size_t i = 0; i < n; ++i)
    if (Animator* a = v[i]) a->Advance(a->updateMode == AnimatorUpdateMode::UnscaledTime ? unscaled : dt);
  // The nulled slots are taken out only now, when no index into the list is in use any more.
  v.erase(std::remove(v.begin(), v.end(), static_cast<Animator*>(nullptr)), v.end());
}

// Replaces all playing state, so parameter values, blends and Play requests of the former
// controller are lost, even if the same controller is set again. A null controller leaves the
// animator empty, and Advance then does nothing.
void Animator::set_runtimeAnimatorController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  plan_.reset();
  values_.clear();
  ++valueWrites_;
  layers_.clear();
  if (!controller_) return;
  plan_ = PlanOf(controller_);
  // One value per parameter in the controller's order, because the index from FindParameter and
  // the plan's conditions both point into values_.
  for (auto& p : controller_->parameters) values_.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
  layers_.resize(controller_->layers.size());
  for (size_t l = 0; l < layers_.size(); ++l) layers_[l].current = controller_->layers[l].defaultState;
}

const AnimatorControllerParameter* Animator::Param(int32_t id, int32_t& index) const {
  index = controller_ ? controller_->FindParameter(id) : -1;
  return index >= 0 ? &controller_->parameters[index] : nullptr;
}

// Gives the place to write to, or null after a warning if the id is unknown or of another type;
// without a controller it is null with no warning. The write is counted here, before the caller
// stores, so the pointer should be used for one write at once.
Animator::Value* Animator::Slot(int32_t id, AnimatorControllerParameterType type) {
  int32_t index;
  const auto* p = Param(id, index);
  if (!p || p->type != type) {
    if (controller_) Debug::LogWarning("Animator: no parameter of that kind (hash " + std::to_string(id) + ")", this);
    return nullptr;
  }
  ++valueWrites_;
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
  // Reading is wider than writing: a trigger can be read as a bool, while SetBool refuses it
  // because Slot wants the exact type.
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

// Leaves a request in the layer and changes no state yet, so the state info still shows the old
// state until the next Advance. A second Play on the same layer before then replaces the first.
void Animator::Play(int32_t stateHash, int32_t layer, float normalizedTime) {
  if (!controller_) return;
  for (size_t l = 0; l < controller_->layers.size(); ++l) {
    if (layer >= 0 && static_cast<size_t>(layer) != l) continue;
    const auto& states = controller_->layers[l].states;
    for (size_t s = 0; s < states.size(); ++s) {
      if (states[s].nameHash != stateHash && states[s].fullPathHash != stateHash) continue;
      layers_[l].pending = static_cast<int32_t>(s);
      // The default of -1 becomes 0 here, the start of the state.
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

// Makes the state current and drops any running blend, so a Play request also cuts a transition
// short. The time is turned into seconds: 0.5 in a state of length 2 starts at 1. Clearing tested
// forces a full transition test in the new state.
void Animator::Enter(int32_t layer, int32_t state, float normalizedTime) {
  auto& ls = layers_[layer];
  ls.current = state;
  ls.tested = -1;
  ls.time = normalizedTime * controller_->layers[layer].states[state].length;
  ls.next = -1;
  ls.blend = ls.blendDuration = 0;
}

// Each layer goes through the same steps in order: take a Play request or move the clock, carry on
// a running blend, else look for a transition. Layers share values_, so what an earlier layer uses
// up is gone for the later ones in the same pass.
void Animator::Advance(float deltaTime) {
  if (!controller_ || !enabled()) return;
  const float dt = deltaTime * speed;
  for (size_t l = 0; l < layers_.size(); ++l) {
    auto& ls = layers_[l];
    const auto& layer = controller_->layers[l];
    // A requested state starts exactly at its asked time; this pass's delta is not added to it.
    if (ls.pending >= 0) {
      Enter(static_cast<int32_t>(l), ls.pending, ls.pendingTime);
      ls.pending = -1;
    } else {
      ls.time += dt * layer.states[ls.current].speed;
    }
    if (ls.next >= 0) {
      ls.nextTime += dt * layer.states[ls.next].speed;
      // The blend runs at the animator's speed alone, without the state's. With a duration of 0.25
      // and dt of 0.1 it reaches 0.1, 0.2, then 0.3 and ends on the third pass.
      ls.blend += dt;
      if (ls.blend >= ls.blendDuration) {
        // The target has been playing during the blend, and Enter would put it back to 0, so its
        // time is saved and restored.
        const float t = ls.nextTime;
        Enter(static_cast<int32_t>(l), ls.next, 0);
        ls.time = t;
      }
      continue;  // no new transition while one runs
    }
    const auto& cur = layer.states[ls.current];
    // Not wrapped for loops: 3 seconds into a length of 2 gives 1.5, so an exit time once passed
    // stays passed. A state without length stays at 0.
    const float normalized = cur.length > 0 ? ls.time / cur.length : 0;
    // The first transition leaving the current state, in evaluation order,
    // whose exit time is reached and whose conditions hold.
    const TransitionPlan::Layer& planned = plan_->layers[l];
    const TransitionPlan::Candidate* candidates = planned.candidates.data();
    const TransitionPlan::Candidate* fired = nullptr;
    // Nothing has been written since the last full test of this state, so only the held candidates
    // need their exit time checked; they were stored in plan order, which keeps the priority.
    if (ls.tested == ls.current && ls.testedWrites == valueWrites_) {
      for (uint32_t k = 0; k < ls.heldCount && !fired; ++k)
        if (!(normalized < candidates[ls.held[k]].minNormalized)) fired = &candidates[ls.held[k]];
    } else {
      uint32_t held = 0;
      bool fits = true;
      for (uint32_t c = planned.firstCandidate[ls.current]; c < planned.firstCandidate[ls.current + 1]; ++c) {
        const TransitionPlan::Candidate& t = candidates[c];
        // Conditions come before the exit time, so that a candidate that only waits for its time
        // can be told from one whose conditions fail.
        if (!plan_->Holds(t, values_)) continue;
        if (normalized < t.minNormalized) {  // before its exit time
          // A fifth waiting candidate does not fit; the short list is then incomplete and must not
          // be used.
          if (held < LayerState::kHeld) ls.held[held++] = c;
          else fits = false;
          continue;
        }
        fired = &t;
        break;
      }
      // The result may be reused only if the walk reached the end and every waiting candidate was
      // stored; otherwise the next pass tests in full.
      ls.tested = fits && !fired ? ls.current : -1;
      ls.testedWrites = valueWrites_;
      ls.heldCount = held;
    }
    if (!fired) continue;
    ls.tested = -1;
    for (uint32_t c = fired->firstCondition; c < fired->endCondition; ++c)  // a trigger is used up by the transition it fires
      if (plan_->conditions[c].isTrigger) {
        values_[plan_->conditions[c].parameter].b = false;
        // Counting this as a write makes the other layers drop results that still rest on the
        // trigger being set.
        ++valueWrites_;
      }
    // Without a duration the switch happens in this pass, and the new state's own transitions wait
    // for the next one.
    if (fired->duration <= 0) {
      Enter(static_cast<int32_t>(l), fired->to, 0);
    } else {
      ls.next = fired->to;
      ls.nextTime = 0;
      ls.blend = 0;
      ls.blendDuration = fired->duration;
    }
  }
}

// The indices are used unchecked; both callers test the controller and layer first, and the
// next-state caller also tests that a blend is running.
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
  // A bad layer or no controller gives a default info, with hashes and times of 0.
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
  // layerCount is 0 without a controller, so the range test also guards the access to controller_.
  return layer >= 0 && layer < layerCount() ? controller_->layers[layer].name : std::string();
}

int32_t Animator::GetLayerIndex(std::string_view name) const {
  for (int32_t l = 0; l < layerCount(); ++l)
    if (controller_->layers[l].name == name) return l;
  // Reached for an unknown name and also without a controller, when the loop does not run.
  return -1;
}

}  // namespace engine
