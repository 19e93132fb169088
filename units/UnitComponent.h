#pragma once
// UnitComponent: the base of every per-unit component (attribute pools,
// timers, collider, animation, skills, AI, ...). A component is bound to one
// owning unit (Create), kept in the unit's registry (UnitComponentManager.h)
// and receives the unit's lifecycle as hooks in registry order. The owner is
// held weakly: a component never keeps its unit alive, and a unit destroyed
// meanwhile reads as none. Main thread only.
#include <memory>

#include "core/tasks/CoroutineManager.h"
#include "engine/base/Ref.h"

namespace engine {
class GameObject;
class Transform;
class Rigidbody;
class CapsuleCollider;
class CharacterController;
}  // namespace engine

namespace OmbrelClient::Character {

class Entity;

template <class T>
class IUnitComponent {
 public:
  virtual ~IUnitComponent() = default;
  virtual void Create(const engine::Ref<T>& owner) = 0;
  virtual void OnInit() = 0;
  virtual void OnStart() = 0;
  virtual void OnStop() = 0;
  virtual void OnUpdate(float deltaTime) = 0;
  virtual void OnTarget(const engine::Ref<T>& attacker) = 0;
  virtual void OnHit(const engine::Ref<T>& attacker) = 0;
  virtual void OnWound(const engine::Ref<T>& attacker, float damage) = 0;
  virtual void OnLevelUp(int level) = 0;
  virtual void OnDeath(const engine::Ref<T>& attacker) = 0;
  virtual void OnExit() = 0;
};

template <class T>
class UComponent : public IUnitComponent<T> {
 public:
  // Binds the owner and does nothing else.
  void Create(const engine::Ref<T>& owner) final {
    self_ = owner.shared();
    selfRaw_ = owner.raw();
  }
  // The owner; none when unbound or gone.
  engine::Ref<T> self() const { return engine::Ref<T>(self_.lock()); }
  // The owner as self().get() gives it (null when unbound, gone or
  // destroyed), without taking a reference: for reads inside the caller's
  // own call, during which nothing can free the owner.
  T* selfNow() const { return self_.expired() || selfRaw_->IsDestroyed() ? nullptr : selfRaw_; }

  void OnInit() override {}
  void OnStart() override {}
  void OnStop() override {}
  void OnUpdate(float) override {}
  void OnExit() override {}
  void OnDeath(const engine::Ref<T>&) override {}
  void OnTarget(const engine::Ref<T>&) override {}
  void OnHit(const engine::Ref<T>&) override {}
  void OnWound(const engine::Ref<T>&, float) override {}
  void OnLevelUp(int) override {}

 private:
  std::weak_ptr<T> self_;
  T* selfRaw_ = nullptr;  // what self_ names
};

class UnitComponent : public UComponent<Entity>, public std::enable_shared_from_this<UnitComponent> {
 public:
  UnitComponent();
  explicit UnitComponent(const engine::Ref<Entity>& owner);

  // The owner's object and node, cached on the first read with an owner.
  engine::Ref<engine::GameObject> gameObject();
  engine::Ref<engine::Transform> transform();
  // The owner's current ones on every read with an owner; the last read without.
  engine::Ref<engine::Rigidbody> rigidbody();
  engine::Ref<engine::CapsuleCollider> collider();
  engine::Ref<engine::CharacterController> characterController();

  std::shared_ptr<Tasks::CoroutineManager> mCoroutineManager;

 private:
  std::weak_ptr<engine::GameObject> mgameObject;
  std::weak_ptr<engine::Transform> mtransform;
  engine::Ref<engine::Rigidbody> mrigidbody;
  engine::Ref<engine::CapsuleCollider> mcollider;
  engine::Ref<engine::CharacterController> mcharacterController;
};

}  // namespace OmbrelClient::Character
