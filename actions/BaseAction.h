#pragma once
// BaseAction: the base of every timed step of a unit in battle (skill phase,
// perform, projectile, effect, data change, death). It carries the id, the
// acting unit, an optional scene node cloned from a built-in template, the
// name, the flags, three notices (start, stop, end) and its own task group,
// made on first use. Nothing ticks actions: their work runs as step routines
// on the task group or reacts to engine events.
//
// Made only through CreateAction<T>() (the factory), which assigns the next
// id in the constructor and then runs the most-derived OnCreate once. Actions
// are shared objects: Destroy ends the work and removes the node, holders test
// IsDestroyed. Main thread only; callbacks are synchronous and may destroy
// actions of the same tree, which the fixed step order of Play, Stop and
// Destroy makes safe. Nothing is reported; CreateNode lets the resource
// loader's NotFoundException through when a node template is missing.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "actions/NodeType.h"
#include "core/tasks/CoroutineManager.h"
#include "core/text/FlagSet.h"
#include "engine/base/Ref.h"
#include "engine/math/Vector3.h"
#include "units/ActionCallback.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace OmbrelClient::Core::Model {
class PerformData;
}

namespace OmbrelClient::Character {

class Entity;

// An action's lifecycle flags and its two switches.
enum class ActionFlag : uint8_t {
  Playing = 1 << 0,
  Stopped = 1 << 1,
  Destroyed = 1 << 2,
  Active = 1 << 3,       // set by a concrete class while its motion runs; cleared by Stop
  AutoDestroy = 1 << 4,  // left alone by a composite parent's teardown
  Ending = 1 << 5,       // Destroy is running its Stop: OnStop may skip work the teardown undoes
};

class BaseAction : public std::enable_shared_from_this<BaseAction> {
 public:
  static constexpr int32_t ID_SKILLACTION_START = 1000;

  BaseAction();
  explicit BaseAction(const engine::Ref<engine::GameObject>& ignored) : BaseAction() { (void)ignored; }
  virtual ~BaseAction();
  BaseAction(const BaseAction&) = delete;
  BaseAction& operator=(const BaseAction&) = delete;

  // A new T with the next id whose OnCreate has run.
  template <class T, class... Args>
  static std::shared_ptr<T> CreateAction(Args&&... args) {
    auto action = std::make_shared<T>(std::forward<Args>(args)...);
    Track(action);
    action->OnCreate();
    return action;
  }
  // The client goes while this action still exists: drop every reference to
  // other actions, callbacks and objects (without running any work), so that
  // no cycle of actions and handlers outlives the client. Overrides add their
  // own references and call the base.
  virtual void LetGo();

  const int32_t actionId;
  engine::Ref<engine::GameObject> mgameObject;
  engine::Ref<Entity> action_unit;
  bool isRecordAction = true;
  bool is_c2p = true;
  ActionCallback<const std::shared_ptr<BaseAction>&> OnActionStartCallback, OnActionEndCallback,
      OnActionStopCallback;

  // The flags, one state value: Play, Stop and Destroy write the lifecycle.
  bool isStopped() const { return flags_.Has(ActionFlag::Stopped); }
  bool isDestroyed() const { return flags_.Has(ActionFlag::Destroyed); }
  bool isPlaying() const { return flags_.Has(ActionFlag::Playing); }
  bool isActive() const { return flags_.Has(ActionFlag::Active); }
  void set_isActive(bool on) { flags_.Set(ActionFlag::Active, on); }
  bool IsAutoDestroy() const { return flags_.Has(ActionFlag::AutoDestroy); }
  void set_IsAutoDestroy(bool on) { flags_.Set(ActionFlag::AutoDestroy, on); }
  // True inside the Stop that Destroy runs first (OnStop and the stop notice).
  bool isEnding() const { return flags_.Has(ActionFlag::Ending); }

  // The class-wide counter of ids (never reset while the client runs).
  static int32_t& skill_action_id();

  const engine::Ref<Entity>& actionUnit() const { return action_unit; }
  void set_actionUnit(const engine::Ref<Entity>& unit) { action_unit = unit; }
  bool IsDestroyed() const { return isDestroyed(); }
  const engine::Ref<engine::GameObject>& gameObject() const { return mgameObject; }
  engine::Transform* transform() const;

  // The unit's transform when there is a unit; else the stored one, taken
  // from the node on first read.
  engine::Ref<engine::Transform> mActionTransform();
  void set_mActionTransform(const engine::Ref<engine::Transform>& t) { actionTransform = t; }
  // The transform's world position when there is one, else the stored point.
  std::optional<engine::Vector3> mActionPosition();
  void set_mActionPosition(std::optional<engine::Vector3> p) { actionPosition = p; }
  // "Action_" + class short name + "_" + id unless a name was set.
  const std::string& mActionName();
  void set_mActionName(std::string name) { actionName = std::move(name); }
  // The task group, made on first read.
  const std::shared_ptr<Tasks::CoroutineManager>& mCoroutineManager();
  bool HasCoroutineManager() const { return mcoroutinue != nullptr; }

  bool IsMasterAction() const { return IsMaster() && is_c2p; }

  void Play();
  void Stop();
  void Destroy();
  bool IsMaster() const;
  bool IsFree() const;
  virtual bool useCollider() const { return IsMasterAction(); }

  // Clones the kind's template as the node (once); see the .cpp for naming.
  void CreateNode(NodeType type, const std::optional<std::string>& nodeName = std::nullopt);
  void RecordStart() {}
  void RecordEnd() {}
  void SendStart();
  void SendEnd();
  virtual void ReplaceSomeThing(int32_t /*type*/, const std::shared_ptr<void>& /*something*/) {}

  static bool IsAnchorFollowEffect(const Core::Model::PerformData& data);
  static bool IsDamageColliderFollow(const Core::Model::PerformData& data);
  static bool IsUseSelfCollider(const Core::Model::PerformData& data);
  // Seconds before a perform's effect shows; attack effects scale with 1 / the
  // unit's attack speed factor. 0 without a record.
  static float GetPerformEffectDelay(const engine::Ref<Entity>& actionUnit, const Core::Model::PerformData* performData);

  virtual void OnCreate() {}
  virtual void OnPlay() {}
  virtual void OnStop();
  virtual void OnUpdate() {}
  virtual void OnDestroy();
  virtual void OnRecordStart() {}
  virtual void OnRecordEnd() {}
  virtual void OnSendStart() {}
  virtual void OnSendEnd() {}

 protected:
  void OnActionPlay();
  void OnActionStop();
  // Replaced by the perform and skill bases, which relay their end first.
  virtual void OnActionEnd();
  std::shared_ptr<BaseAction> self() { return shared_from_this(); }

 private:
  engine::Ref<engine::Transform> actionTransform;
  std::optional<engine::Vector3> actionPosition;
  std::optional<std::string> actionName;
  std::shared_ptr<Tasks::CoroutineManager> mcoroutinue;
  Utils::FlagSet<ActionFlag> flags_;

  static int32_t assign_id() { return ++skill_action_id(); }
  // Files a new action with the client's action list (LiveActions), which
  // lets go of the ones still alive when the client goes.
  static void Track(const std::shared_ptr<BaseAction>& action);
};

// The action behind a weak reference while it is not destroyed, else none:
// what an action's routine asks at each step.
template <class T>
std::shared_ptr<T> LiveAction(const std::weak_ptr<T>& weak) {
  auto self = weak.lock();
  return self && !self->isDestroyed() ? self : nullptr;
}

}  // namespace OmbrelClient::Character
