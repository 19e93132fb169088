#pragma once
// Animator: plays an animator controller (AnimatorController.h). Parameters
// are written and read by name or hash; each layer has a current state whose
// normalised time advances with the scaled frame delta times the animator's
// and the state's speed; transitions whose conditions hold (and, with an exit
// time, once the source state's normalised time reached it) start a blend of
// their duration, after which the target is current. Play switches at the
// next evaluation to the named state (short name on any layer that holds it,
// or "Layer.State") from the given normalised time. The engine advances every
// enabled animator on an active object once per frame in the update phase,
// after the behaviours' updates; an animator whose update mode is
// UnscaledTime advances with the unscaled delta instead, so it plays on while
// the time scale is 0. Writes to unknown parameters are ignored
// (with a warning); reads of them give 0 or false. A controller counts as
// immutable once set: its transitions are arranged once per controller, and
// between frames an animator retests only what a write, a state change or an
// exit time can have changed. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/scene/Behaviour.h"

namespace engine {

struct AnimatorStateInfo {
  int32_t fullPathHash = 0;
  int32_t shortNameHash = 0;
  int32_t tagHash = 0;
  float normalizedTime = 0;
  float length = 0;
  float speed = 1;
  bool loop = false;
  bool IsName(std::string_view name) const {
    const int32_t h = AnimatorStringToHash(name);
    return h == fullPathHash || h == shortNameHash;
  }
  bool IsTag(std::string_view tag) const { return AnimatorStringToHash(tag) == tagHash; }
};

enum class AnimatorUpdateMode : int32_t { Normal = 0, AnimatePhysics = 1, UnscaledTime = 2 };

class Animator : public Behaviour {
 public:
  // The built-in resources' text asset of the controller (template field).
  std::string controllerPath;
  float speed = 1;
  bool applyRootMotion = false;
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

  static int32_t StringToHash(std::string_view name) { return AnimatorStringToHash(name); }

  const std::shared_ptr<const AnimatorController>& runtimeAnimatorController() const { return controller_; }
  // Sets the controller and puts every layer in its default state.
  void set_runtimeAnimatorController(std::shared_ptr<const AnimatorController> controller);

  void SetBool(std::string_view name, bool v) { SetBool(StringToHash(name), v); }
  void SetBool(int32_t id, bool v);
  bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
  bool GetBool(int32_t id) const;
  void SetInteger(std::string_view name, int32_t v) { SetInteger(StringToHash(name), v); }
  void SetInteger(int32_t id, int32_t v);
  int32_t GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
  int32_t GetInteger(int32_t id) const;
  void SetFloat(std::string_view name, float v) { SetFloat(StringToHash(name), v); }
  void SetFloat(int32_t id, float v);
  float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
  float GetFloat(int32_t id) const;
  void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
  void SetTrigger(int32_t id);
  void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
  void ResetTrigger(int32_t id);

  // layer -1: the first layer holding the state; normalizedTime below 0: from the start.
  void Play(std::string_view stateName, int32_t layer = -1, float normalizedTime = -1);
  void Play(int32_t stateHash, int32_t layer = -1, float normalizedTime = -1);

  AnimatorStateInfo GetCurrentAnimatorStateInfo(int32_t layer) const;
  AnimatorStateInfo GetNextAnimatorStateInfo(int32_t layer) const;
  bool IsInTransition(int32_t layer) const;
  int32_t layerCount() const;
  std::string GetLayerName(int32_t layer) const;
  int32_t GetLayerIndex(std::string_view name) const;
  bool HasState(int32_t layer, int32_t stateHash) const;

  // Advances by the scaled delta (the engine's per-frame pass).
  void Advance(float deltaTime);
  static void UpdateAll();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct LayerState {
    int32_t current = -1;
    float time = 0;  // seconds into the current state
    int32_t next = -1;
    float nextTime = 0;
    float blend = 0, blendDuration = 0;
    int32_t pending = -1;  // Play request
    float pendingTime = 0;
    // The last full test of the transitions leaving `tested` fired none: the
    // conditions it found false stay false while the values are those of
    // `testedWrites`, so until the state or a value changes only the
    // transitions whose conditions held (waiting for their exit time, listed
    // in `held` by their place in the plan) can fire.
    static constexpr uint32_t kHeld = 4;
    int32_t tested = -1;
    uint64_t testedWrites = 0;
    uint32_t heldCount = 0;
    uint32_t held[kHeld] = {};
  };
  struct Value {
    float f = 0;
    int32_t i = 0;
    bool b = false;
  };
  const AnimatorControllerParameter* Param(int32_t id, int32_t& index) const;
  Value* Slot(int32_t id, AnimatorControllerParameterType type);
  void Enter(int32_t layer, int32_t state, float normalizedTime);
  AnimatorStateInfo Info(int32_t layer, int32_t state, float time) const;

 public:
  // The controller's transitions arranged for the per-frame test: for each
  // state of each layer, the transitions that may leave it, in evaluation
  // order, with their conditions in one flat list. Made once per controller
  // (shared by the animators playing it) from its immutable data.
  struct TransitionPlan;

 private:
  std::shared_ptr<const AnimatorController> controller_;
  std::shared_ptr<const TransitionPlan> plan_;  // of controller_
  std::vector<Value> values_;
  uint64_t valueWrites_ = 0;  // writes of values_ so far (a write of the same value counts too)
  std::vector<LayerState> layers_;
  bool registered_ = false;
};

}  // namespace engine
