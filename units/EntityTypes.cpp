/*
 * Registers the unit classes, their fields and their message handlers under string names with the
 * engine's type registry. An entry gives the C++ class and its registered base, and a lookup on a
 * derived type also finds fields entered on a base: isLateUpdate, entered on BaseEntity, is found
 * on a MovingEntity. Within the unit chain a base is entered before the classes derived from it.
 * Name lookups match the strings, so renaming a C++ member should leave its string alone unless
 * the users of that name change too.
 */
#include "engine/base/TypeRegistry.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "units/CharacterEffect.h"
#include "units/DelayDestroy.h"
#include "units/DestroyTime.h"
#include "units/Entity.h"
#include "units/Hero.h"
#include "units/Motivo.h"
#include "units/PlayAnimator.h"
#include "units/Registration.h"
#include "units/UnitRenderer.h"
#include "units/Weapon.h"

namespace OmbrelClient::Character {

// The unit classes the engine creates by name or clones from templates.
void RegisterUnitsTypes() {
  using engine::TypeRegistry;
  // isLateUpdate is a property rather than a plain field, so reads and writes by name pass through
  // the getter and setter. The conversion by FieldTraits lets a number stand for a bool: writing 1
  // switches it on.
  TypeRegistry::Class<BaseEntity, MobaMono>("OmbrelClient.Character.BaseEntity")
      .Field("unique_id", &BaseEntity::unique_id)
      .Field("hero_id", &BaseEntity::hero_id)
      .Field("npc_id", &BaseEntity::npc_id)
      .Field("skin", &BaseEntity::skin)
      .Field("summonerName", &BaseEntity::summonerName)
      .Property(
          "isLateUpdate", [](const BaseEntity& u) { return engine::Variant(u.isLateUpdate()); },
          [](BaseEntity& u, const engine::Variant& v) {
            bool on = false;
            engine::FieldTraits<bool>::Assign(on, v);
            u.set_isLateUpdate(on);
          });
  TypeRegistry::Class<Entity, BaseEntity>("OmbrelClient.Character.Entity")
      .Field("job", &Entity::job)
      .Field("jinjie", &Entity::jinjie)
      .Field("level", &Entity::level)
      .Field("model_id", &Entity::model_id)
      .Field("scale", &Entity::scale)
      .Field("NeedRecycle", &Entity::NeedRecycle)
      .Field("mselectObj", &Entity::mselectObj)
      .Field("mselectCollider", &Entity::mselectCollider)
      .Field("bones", &Entity::bones)
      .Field("mMaterials", &Entity::mMaterials)
      .Message("onBecomeVisible", &Entity::onBecomeVisible)
      .Message("onBecomeInvisible", &Entity::onBecomeInvisible);
  // Here isMovingEntity is a stored field of CommonEntity, entered by its address like the other
  // fields.
  TypeRegistry::Class<CommonEntity, Entity>("OmbrelClient.Character.CommonEntity")
      .Field("isMovingEntity", &CommonEntity::isMovingEntity)
      .Field("drawGizmos", &CommonEntity::drawGizmos);
  // Adds no field of its own; the entry supplies the name and the link to CommonEntity through
  // which inherited fields are found.
  TypeRegistry::Class<MovingEntity, CommonEntity>("OmbrelClient.Character.MovingEntity");
  TypeRegistry::Class<Hero, MovingEntity>("OmbrelClient.Character.Hero")
      .Field("stepBackCheckFreq", &Hero::stepBackCheckFreq)
      .Field("stepBackCheckMinDis", &Hero::stepBackCheckMinDis)
      .Field("stepBackDisAdd", &Hero::stepBackDisAdd);
  TypeRegistry::Class<Monster, MovingEntity>("OmbrelClient.Character.Monster");
  // The animation classes are entered without the namespace prefix used for the unit classes, so a
  // lookup by name must leave it out too.
  TypeRegistry::Class<AnimationBase, engine::Behaviour>("AnimationBase")
      .Field("ComboList", &AnimationBase::ComboList)
      .Field("AttackList", &AnimationBase::AttackList)
      .Field("animatSpeed", &AnimationBase::animatSpeed);
  TypeRegistry::Class<Motivo, AnimationBase>("Motivo").Field("animator", &Motivo::animator);
  TypeRegistry::Class<PlayAnimator, engine::Behaviour>("PlayAnimator")
      .Field("animations", &PlayAnimator::animations)
      .Message("OnSpawned", &PlayAnimator::OnSpawned);
  // The unit's look: shader effects of the model, the body renderer's
  // messages, weapons and the timed destruction of template objects.
  TypeRegistry::Class<CharacterEffect, engine::Behaviour>("OmbrelClient.Character.CharacterEffect");
  // Four handlers take their names from MobaMono's constants and two from literals. Changing a
  // constant's text therefore rebinds the handler here, while the literals must be kept in step by
  // hand.
  TypeRegistry::Class<UnitRenderer, MobaMono>("OmbrelClient.Character.UnitRenderer")
      .Message(MobaMono::MSG_ENTER_GRASS, &UnitRenderer::onEnterGrass)
      .Message(MobaMono::MSG_LEAVE_GRASS, &UnitRenderer::onLeaveGrass)
      .Message(MobaMono::MSG_BECOME_INVISIBLE, &UnitRenderer::onBecomeInvisible)
      .Message(MobaMono::MSG_BECOME_VISIBLE, &UnitRenderer::onBecomeVisible)
      .Message("onAtk", &UnitRenderer::onAtk)
      .Message("onLostSight", &UnitRenderer::onLostSight);
  TypeRegistry::Class<Weapon, engine::Behaviour>("OmbrelClient.Character.Weapon")
      .Field("mMaterials", &Weapon::mMaterials)
      .Field("mrenders", &Weapon::mrenders);
  TypeRegistry::Class<DelayDestroy, engine::Behaviour>("OmbrelClient.Character.DelayDestroy")
      .Field("delayTime", &DelayDestroy::delayTime)
      .Field("isNeedDestroy", &DelayDestroy::isNeedDestroy);
  TypeRegistry::Class<DestroyTime, engine::Behaviour>("OmbrelClient.Character.DestroyTime")
      .Field("DesTime", &DestroyTime::DesTime);
}

}  // namespace OmbrelClient::Character
