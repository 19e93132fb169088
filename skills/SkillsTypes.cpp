/*
 * Makes the skill components known to the engine under string names, so that templates can attach
 * them, fill their fields and have messages delivered to them. Each Class call gives a type, its
 * registered base and a name, then chains the members exposed by name. At the end two creators are
 * stored under unit component keys; their bodies run when a creator is called for a unit, not
 * during registration. The names are plain strings, so renaming a C++ member does not change them,
 * and changing a string breaks the data that refers to it.
 */
#include <memory>

#include "engine/base/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/ui/TweenScale.h"
#include "skills/Circle.h"
#include "skills/Combination.h"
#include "skills/EffectHelpers.h"
#include "skills/GhostShadow.h"
#include "skills/JiTui.h"
#include "skills/SkillMoveScripts.h"
#include "skills/SkillUnit.h"
#include "skills/CirclePointer.h"
#include "skills/DestroySpellTimed.h"
#include "skills/HeroAttackController.h"
#include "skills/LinePointer.h"
#include "skills/SectorPointer.h"
#include "skills/Registration.h"
#include "skills/SkillManager.h"
#include "skills/SpellMono.h"
#include "units/Entity.h"
#include "units/EntityFacadeForUnitComponentManager.h"
#include "units/UnitComponentCreators.h"
#include "units/UnitComponentKeys.h"

namespace OmbrelClient {

// Registers the skill subsystem's component types (after the core's MobaMono),
// the makers of the skill components a unit's create chain names, and the
// makers of the skill-phase actions that the action factory creates.
void RegisterSkillsTypes() {
  using engine::TypeRegistry;
  // A base is registered ahead of the types that name it, here SpellMono ahead of
  // DestroySpellTimed. Keep that order when adding a type.
  TypeRegistry::Class<SpellMono, MobaMono>("SpellMono");
  TypeRegistry::Class<DestroySpellTimed, SpellMono>("DestroySpellTimed");
  // The aiming indicators and the range ring, whose pieces the templates wire.
  using Skills::SkillPointer, Skills::SectorPointer, Skills::LinePointer;
  // The three range fields common to the pointers are listed here once. The sector, line and
  // circle pointers name SkillPointer as their base and list only what they add.
  TypeRegistry::Class<SkillPointer, engine::Behaviour>("OmbrelClient.Skills.SkillPointer")
      .Field("mAttackRange", &SkillPointer::mAttackRange)
      .Field("mEffectiveRange", &SkillPointer::mEffectiveRange)
      .Field("mAttackTweenScale", &SkillPointer::mAttackTweenScale);
  // Each suffix from 20 to 60 has both an object and a renderer, so another sector would need an
  // entry in both groups.
  TypeRegistry::Class<SectorPointer, SkillPointer>("OmbrelClient.Skills.SectorPointer")
      .Field("mobjSector20", &SectorPointer::mobjSector20)
      .Field("mobjSector30", &SectorPointer::mobjSector30)
      .Field("mobjSector45", &SectorPointer::mobjSector45)
      .Field("mobjSector60", &SectorPointer::mobjSector60)
      .Field("mrendererSector20", &SectorPointer::mrendererSector20)
      .Field("mrendererSector30", &SectorPointer::mrendererSector30)
      .Field("mrendererSector45", &SectorPointer::mrendererSector45)
      .Field("mrendererSector60", &SectorPointer::mrendererSector60);
  TypeRegistry::Class<LinePointer, SkillPointer>("OmbrelClient.Skills.LinePointer")
      .Field("marrowRenderer_top", &LinePointer::marrowRenderer_top)
      .Field("marrowRenderer_bottom", &LinePointer::marrowRenderer_bottom);
  // It adds no fields of its own but still needs an entry, because a type is looked up by its
  // registered name.
  TypeRegistry::Class<Skills::CirclePointer, SkillPointer>("OmbrelClient.Skills.CirclePointer");
  // OnSpawned needs no payload, so the member pointer is passed directly instead of through a
  // lambda.
  TypeRegistry::Class<Skills::Circle, engine::Behaviour>("OmbrelClient.Skills.Circle")
      .Field("curRaduio", &Skills::Circle::curRaduio)
      .Message("OnSpawned", &Skills::Circle::OnSpawned);

  using Character::Entity;
  using Character::UnitComponentCreators;
  // Skill units, knock-back, after-images, movement scripts and effect helpers;
  // the engine's trigger and pool messages reach them by name.
  {
    using engine::Variant;
    using ColliderRef = engine::Ref<engine::Collider>;
    // Trigger messages arrive as a Variant, while the handlers take a collider reference, so small
    // lambdas unpack it. They rely on the sender having stored a collider reference; the other
    // trigger handlers below work the same way.
    TypeRegistry::Class<Character::SkillUnit, Character::Entity>("OmbrelClient.Character.SkillUnit")
        .Field("noDeath", &Character::SkillUnit::noDeath)
        .Message("OnTriggerEnter",
                 [](Character::SkillUnit& u, const Variant& a) { u.OnTriggerEnter(a.as<ColliderRef>()); })
        .Message("OnTriggerExit",
                 [](Character::SkillUnit& u, const Variant& a) { u.OnTriggerExit(a.as<ColliderRef>()); });
    TypeRegistry::Class<Skills::JiTui, engine::Behaviour>("JiTui").Message("OnDespawned", &Skills::JiTui::OnDespawned);
    using G = Skills::GhostShadow;
    // Only settings are exposed here and no messages, so neither spawning nor triggers reach this
    // type through the registry.
    TypeRegistry::Class<G, engine::Behaviour>("GhostShadow")
        .Field("mstartColor", &G::mstartColor)
        .Field("mendColor", &G::mendColor)
        .Field("mduration", &G::mduration)
        .Field("mautoBakeShadow", &G::mautoBakeShadow)
        .Field("mshadowNumPerSecond", &G::mshadowNumPerSecond);
    // DelayTime is declared in SkillMoveCount, so its address has the type of a pointer to a
    // member of that base. The cast turns it into a member pointer of the registered type, which
    // is valid because each derived object contains the base.
    TypeRegistry::Class<Skills::ShenNiuSkill01MoveCount, engine::Behaviour>("ShenNiuSkill01MoveCount")
        .Field("DelayTime", static_cast<float Skills::ShenNiuSkill01MoveCount::*>(&Skills::SkillMoveCount::DelayTime));
    // The registered base is engine::Behaviour and not SkillMoveCount, so the shared field has to
    // be listed again for this type.
    TypeRegistry::Class<Skills::DeMaSkill04MoveCount, engine::Behaviour>("DeMaSkill04MoveCount")
        .Field("DelayTime", static_cast<float Skills::DeMaSkill04MoveCount::*>(&Skills::SkillMoveCount::DelayTime));
    // Only entering is handled; leaving the trigger has no handler on either movement unit.
    TypeRegistry::Class<Skills::ShenNiuSkill01MoveUnit, engine::Behaviour>("ShenNiuSkill01MoveUnit")
        .Message("OnTriggerEnter",
                 [](Skills::ShenNiuSkill01MoveUnit& u, const Variant& a) { u.OnTriggerEnter(a.as<ColliderRef>()); });
    TypeRegistry::Class<Skills::DeMaSkill04MoveUnit, engine::Behaviour>("DeMaSkill04MoveUnit")
        .Message("OnTriggerEnter",
                 [](Skills::DeMaSkill04MoveUnit& u, const Variant& a) { u.OnTriggerEnter(a.as<ColliderRef>()); });
    // A pooled object can be spawned and despawned many times in its life, so both ends of each
    // use are delivered.
    TypeRegistry::Class<Skills::EffectFollowBehavior, engine::Behaviour>("EffectFollowBehavior")
        .Message("OnSpawned", &Skills::EffectFollowBehavior::OnSpawned)
        .Message("OnDespawned", &Skills::EffectFollowBehavior::OnDespawned);
    TypeRegistry::Class<Skills::EffectRotationHelper, engine::Behaviour>("EffectRotationHelper")
        .Field("boneName", &Skills::EffectRotationHelper::boneName)
        .Field("start", &Skills::EffectRotationHelper::start);
    TypeRegistry::Class<Skills::ControlParticle, engine::Behaviour>("ControlParticle")
        .Field("rendererQOffset", &Skills::ControlParticle::rendererQOffset);
    // Unlike the movement units, this type is told of both entering and leaving.
    TypeRegistry::Class<Skills::CheckTrigger, engine::Behaviour>("CheckTrigger")
        .Message("OnTriggerEnter",
                 [](Skills::CheckTrigger& c, const Variant& a) { c.OnTriggerEnter(a.as<ColliderRef>()); })
        .Message("OnTriggerExit",
                 [](Skills::CheckTrigger& c, const Variant& a) { c.OnTriggerExit(a.as<ColliderRef>()); });
    TypeRegistry::Class<Skills::AddEffect, engine::Behaviour>("AddEffect")
        .Field("mEffect", &Skills::AddEffect::mEffect);
    // The speeds are three separate fields, one for each axis, so data can set one and leave the
    // others at their defaults.
    TypeRegistry::Class<Skills::CProtate, engine::Behaviour>("CProtate")
        .Field("rotationSpeedX", &Skills::CProtate::rotationSpeedX)
        .Field("rotationSpeedY", &Skills::CProtate::rotationSpeedY)
        .Field("rotationSpeedZ", &Skills::CProtate::rotationSpeedZ);
    // This type and BoneAnchor expose neither fields nor messages; the entry alone lets a template
    // attach them by name.
    TypeRegistry::Class<Skills::BillBoard, engine::Behaviour>("BillBoard");
    TypeRegistry::Class<Skills::BoneAnchor, engine::Behaviour>("BoneAnchor");
    TypeRegistry::Class<Skills::Combination, engine::Behaviour>("Combination")
        .Field("count", &Skills::Combination::count)
        .Field("width", &Skills::Combination::width)
        .Field("piece", &Skills::Combination::piece)
        .Message("OnSpawned", &Skills::Combination::OnSpawned);
    TypeRegistry::Class<Skills::CombinationUnit, engine::Behaviour>("CombinationUnit")
        .Message("OnTriggerEnter",
                 [](Skills::CombinationUnit& c, const Variant& a) { c.OnTriggerEnter(a.as<ColliderRef>()); });
  }
  namespace Keys = Character::UnitKeys;
  // Each call makes a new manager and gives it to the unit, so units set up this way do not share
  // one.
  UnitComponentCreators::Register<Keys::SkillManager>(
      [](Entity& unit) { unit.set_skillManager(std::make_shared<Skills::SkillManager>()); });
  // The controller is made through the unit's own component manager, which must already exist
  // because it is used at once. The result is also kept in atkController for direct access.
  UnitComponentCreators::Register<Keys::HeroAttackController>([](Entity& unit) {
    unit.atkController = unit.FacadeUnitComponentManager()->AddUnitComponent<Skills::HeroAttackController>();
  });
}

}  // namespace OmbrelClient
