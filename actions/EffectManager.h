#pragma once
// EffectManager: the unit component that plays the unit's configured
// character effects (body, birth, rebirth, death) through the factory, keeps
// the unit's effect actions (every effect action adds itself when it plays
// and removes itself when it is destroyed) and destroys them all when the
// unit stops. The unit's create chain adds it under its key (registered by
// this folder); the death step calls OnDeath. Main thread only.
//
// Destroying the list (DestroyEffects) walks the actions in order. Effects
// that join the list while it is being destroyed (the end effects that the
// destroyed effects start) are destroyed in the same pass, and start no end
// effect of their own: so a chain of end effects that leads back to itself,
// or a list that keeps growing, cannot keep the pass going. The list is
// empty afterwards.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "units/UnitComponent.h"

namespace OmbrelClient::Character {

class BaseAction;

class EffectManager : public UnitComponent {
 public:
  using ActionPtr = std::shared_ptr<BaseAction>;

  int32_t startCount = 0;  // how many times the unit has started
  std::vector<ActionPtr> mEffects;

  void OnInit() override {}
  // The body effect, then the birth effect on the first start and the
  // rebirth effect on every later one.
  void OnStart() override;
  void OnStop() override { DestroyEffects(); }
  void OnDeath(const engine::Ref<Entity>& attacker) override;

  void ShowBodyEffect();
  void ShowBirthEffect();
  void ShowReBirthEffect();
  void ShowDeathEffect();
  // The effect of the perform on the unit, listed; none for an invalid id.
  ActionPtr StartEffect(const std::string& performid);
  // Appends a present action (none is ignored); during a destroy pass the
  // action joins the pass instead.
  void AddEffect(const ActionPtr& action);
  void RemoveEffect(const ActionPtr& action);
  void DestroyEffects();
  // Whether a destroy pass runs now.
  bool IsDestroyingEffects() const { return destroying_; }

 private:
  void ShowCharacterEffect(int32_t triggerType);
  bool destroying_ = false;
  std::vector<ActionPtr> pass_;  // the actions of the running destroy pass
};

}  // namespace OmbrelClient::Character
