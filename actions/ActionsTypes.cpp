/*
 * Enters the action components and their message handlers in the engine's type registry, and the
 * unit component that manages effects in the unit component creators. Fields are bound through
 * member pointers, messages through member pointers or small adapters that unpack the argument.
 * Nothing is built here: the creator stored at the end does its work later, when it is called with
 * a unit.
 */
#include <memory>

#include "actions/ColliderChecker.h"
#include "actions/EffectManager.h"
#include "actions/EffectPlayer.h"
#include "actions/HitChecker.h"
#include "actions/Registration.h"
#include "actions/RotationBehavior.h"
#include "engine/base/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "units/Entity.h"
#include "units/EntityFacadeForUnitComponentManager.h"
#include "units/UnitComponentCreators.h"
#include "units/UnitComponentKeys.h"

namespace OmbrelClient::Character {

void RegisterActionsTypes() {
  engine::TypeRegistry::Class<EffectPlayer, engine::Behaviour>("OmbrelClient.Character.EffectPlayer")
      .Field("skillNodeId", &EffectPlayer::skillNodeId)
      .Field("performid", &EffectPlayer::performid)
      .Field("exitTime", &EffectPlayer::exitTime)
      .Message("Play", &EffectPlayer::Play);
  engine::TypeRegistry::Class<RotationBehavior, engine::Behaviour>("OmbrelClient.Character.RotationBehavior")
      .Field("speed", &RotationBehavior::speed)
      .Field("motionDirection", &RotationBehavior::motionDirection)
      .Message("OnSpawned", &RotationBehavior::OnSpawned)
      .Message("OnDespawned", &RotationBehavior::OnDespawned);
  // The damage node's volume checker and its unused twin hear the engine's trigger messages.
  engine::TypeRegistry::Class<ColliderChecker, engine::Behaviour>("OmbrelClient.Character.ColliderChecker")
      .Message("OnTriggerEnter",
               [](ColliderChecker& c, const engine::Variant& arg) { c.OnTriggerEnter(arg.as<engine::Ref<engine::Collider>>()); })
      .Message("OnTriggerExit",
               [](ColliderChecker& c, const engine::Variant& arg) { c.OnTriggerExit(arg.as<engine::Ref<engine::Collider>>()); });
  // The names are strings beside the member pointers, so renaming a member in C++ leaves its
  // registered name as it was until the string is changed too.
  engine::TypeRegistry::Class<HitChecker, engine::Behaviour>("OmbrelClient.Character.HitChecker")
      .Field("skillNodeId", &HitChecker::skillNodeId)
      .Field("mEffectRangeType", &HitChecker::mEffectRangeType)
      .Field("effectRange1", &HitChecker::effectRange1)
      .Field("effectRange2", &HitChecker::effectRange2)
      .Field("effectRange3", &HitChecker::effectRange3)
      .Message("OnTriggerEnter",
               [](HitChecker& c, const engine::Variant& arg) { c.OnTriggerEnter(arg.as<engine::Ref<engine::Collider>>()); })
      .Message("OnTriggerExit",
               [](HitChecker& c, const engine::Variant& arg) { c.OnTriggerExit(arg.as<engine::Ref<engine::Collider>>()); });
  // The lambda captures nothing and works only on the unit it is handed, so one registration can
  // serve many units.
  UnitComponentCreators::Register<UnitKeys::EffectManager>([](Entity& unit) {
    // A unit whose facade call gives null gets no EffectManager; the creator then just returns.
    if (auto* f = unit.FacadeUnitComponentManager()) f->AddUnitComponent<EffectManager>();
  });
}

}  // namespace OmbrelClient::Character
