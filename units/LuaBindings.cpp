// The unit classes Lua sees: the units' identity, configuration, switches and
// their properties on BaseEntity and Entity (read and written by name), the
// two concrete kinds, and the animator driver with every public request,
// query, field and shared parameter id; the weapons' materials and the
// delayed destruction of template objects.
#include "engine/lua/Registry.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "units/DelayDestroy.h"
#include "units/Entity.h"
#include "units/Hero.h"
#include "units/Motivo.h"
#include "units/Registration.h"
#include "units/UnitTypes.h"
#include "units/Weapon.h"

namespace OmbrelClient::Character {

namespace {

// Registers the unit enums and then the class chain from BaseEntity down to Hero and Monster,
// where a class adds its own names to those of its base. The strings are what scripts write, and
// the C++ compiler does not check them against the scripts, so a changed string can break a script
// while this still compiles.
void RegisterEntities(engine::lua::Registry& r) {
  // HeroDataManager::InitData passes the unit's playerType, as an integer, to the call that
  // answers the attribute table. The Lua names are listed by hand, here and in the enums below: a
  // value added in C++ has no name in Lua until it is added to its list.
  r.Enum<PlayerType>("OmbrelClient.Character.PlayerType", {{"Me", PlayerType::Me},
                                                           {"Remote", PlayerType::Remote},
                                                           {"Rank", PlayerType::Rank},
                                                           {"Chat", PlayerType::Chat}});
  // Type of Entity's unitControlType property. Its neighbours controllerType, teamType and aiType
  // cross as plain 32-bit integers and have no named values here.
  r.Enum<UnitControlType>("OmbrelClient.Character.UnitControlType",
                          {{"None", UnitControlType::None},
                           {"Free", UnitControlType::Free},
                           {"Replay", UnitControlType::Replay},
                           {"PvpMyControl", UnitControlType::PvpMyControl},
                           {"PvpAIControl", UnitControlType::PvpAIControl},
                           {"PvpNetControl", UnitControlType::PvpNetControl}});
  // Type of Entity's combat_positioning field. InitData sets it from the configuration row and
  // uses it once to choose where the skills come from, so a script that writes the field later
  // does not change the skills already chosen.
  r.Enum<HeroCombatType>("OmbrelClient.Character.HeroCombatType",
                         {{"None", HeroCombatType::None},
                          {"Combat_LongDistanceFZ", HeroCombatType::Combat_LongDistanceFZ},
                          {"Combat_LongDistanceFS", HeroCombatType::Combat_LongDistanceFS},
                          {"Combat_Melee", HeroCombatType::Combat_Melee},
                          {"Combat_Strong", HeroCombatType::Combat_Strong},
                          {"Center", HeroCombatType::Center}});

  // The identity members are plain fields. InitData reads hero_id, playerType and npc_id when the
  // unit is initialised, so writing them afterwards does not by itself refill the pools or copy
  // another row. The game and life-cycle states have a getter and no setter, while isLateUpdate
  // has both. The getter of mTransform takes a non-const unit, so nothing in its signature
  // promises that a read leaves the unit unchanged.
  r.Class<BaseEntity>("OmbrelClient.Character.BaseEntity")
      .Base<MobaMono>()
      .Field("unique_id", &BaseEntity::unique_id)
      .Field("hero_id", &BaseEntity::hero_id)
      .Field("playerType", &BaseEntity::playerType)
      .Field("npc_id", &BaseEntity::npc_id)
      .Field("skin", &BaseEntity::skin)
      .Field("summonerName", &BaseEntity::summonerName)
      .Property("isLateUpdate", [](const BaseEntity& e) { return e.isLateUpdate(); },
                [](BaseEntity& e, bool v) { e.set_isLateUpdate(v); })
      .Property("isGameOver", [](const BaseEntity& e) { return e.isGameOver(); })
      .Property("isGameStop", [](const BaseEntity& e) { return e.isGameStop(); })
      .Property("isGamePause", [](const BaseEntity& e) { return e.isGamePause(); })
      .Property("isGameExit", [](const BaseEntity& e) { return e.isGameExit(); })
      .Property("isCreate", [](const BaseEntity& e) { return e.isCreate(); })
      .Property("isDestroy", [](const BaseEntity& e) { return e.isDestroy(); })
      .Property("mTransform", [](BaseEntity& e) { return e.mTransform(); });

  // A write to a property such as teamType, isLive or hp_init_p goes through the C++ setter, with
  // whatever that does. Some switches have two names: isLockInput is a field, and LockInputState
  // reads the same member without a setter. The getter of direction answers a copy of
  // moveDirection, so a script changes it by assigning a whole vector. Lists count from 1 in Lua:
  // attacks {"a0", "a1"} gives u.attacks[1] == "a0". InitData stores sourceAnimSpeed and
  // sourceMoveSpeed once, so they do not follow later changes of speed.
  r.Class<Entity>("OmbrelClient.Character.Entity")
      .Base<BaseEntity>()
      .Field("footEffect", &Entity::footEffect)
      .Field("MarkWarning", &Entity::MarkWarning)
      .Field("rage", &Entity::rage)
      .Field("waveIndex", &Entity::waveIndex)
      .Field("mnLayerGround", &Entity::mnLayerGround)
      .Field("feetHeight", &Entity::feetHeight)
      .Field("model_id", &Entity::model_id)
      .Field("combat_positioning", &Entity::combat_positioning)
      .Field("performs", &Entity::performs)
      .Field("atk_type", &Entity::atk_type)
      .Field("attacks", &Entity::attacks)
      .Field("skills", &Entity::skills)
      .Field("cskills", &Entity::cskills)
      .Field("display_name", &Entity::display_name)
      .Field("character_type", &Entity::character_type)
      .Field("item_type", &Entity::item_type)
      .Field("avatar_icon", &Entity::avatar_icon)
      .Field("effect_id", &Entity::effect_id)
      .Field("scale", &Entity::scale)
      .Field("attack_type", &Entity::attack_type)
      .Field("job", &Entity::job)
      .Field("level", &Entity::level)
      .Field("jinjie", &Entity::jinjie)
      .Field("juexing", &Entity::juexing)
      .Field("exp", &Entity::exp)
      .Field("sourceAnimSpeed", &Entity::sourceAnimSpeed)
      .Field("sourceMoveSpeed", &Entity::sourceMoveSpeed)
      .Field("spwan_pos", &Entity::spwan_pos)
      .Field("spwan_rotation", &Entity::spwan_rotation)
      .Field("isUpLevel", &Entity::isUpLevel)
      .Field("canRoatate", &Entity::canRoatate)
      .Field("isActionEnd", &Entity::isActionEnd)
      .Field("beAttackCountInShortTime", &Entity::beAttackCountInShortTime)
      .Field("isCanMove", &Entity::isCanMove)
      .Field("isCanAction", &Entity::isCanAction)
      .Field("isCanAttack", &Entity::isCanAttack)
      .Field("isCanSkill", &Entity::isCanSkill)
      .Field("isCanAIControl", &Entity::isCanAIControl)
      .Field("isAttackStart", &Entity::isAttackStart)
      .Field("isCanReBirth", &Entity::isCanReBirth)
      .Field("isEnableActionHighEff", &Entity::isEnableActionHighEff)
      .Field("misTaunted", &Entity::misTaunted)
      .Field("misCharm", &Entity::misCharm)
      .Field("isFrozenAnimtion", &Entity::isFrozenAnimtion)
      .Field("isLockCharaEffect", &Entity::isLockCharaEffect)
      .Field("isLockCharaControl", &Entity::isLockCharaControl)
      .Field("isLockInput", &Entity::isLockInput)
      .Field("isLockAnimState", &Entity::isLockAnimState)
      .Field("isRemoved", &Entity::isRemoved)
      .Field("isForceClickGroud", &Entity::isForceClickGroud)
      .Field("isHideEffect", &Entity::isHideEffect)
      .Field("NeedRecycle", &Entity::NeedRecycle)
      .Field("Weapons", &Entity::Weapons)
      .Field("mMotivo", &Entity::mmotivo)
      // Properties over fields.
      .Property("tag", [](const Entity& e) { return e.tag(); }, [](Entity& e, const std::string& v) { e.set_tag(v); })
      .Property("controllerType", [](const Entity& e) { return e.controllerType(); },
                [](Entity& e, int32_t v) { e.set_controllerType(v); })
      .Property("teamType", [](const Entity& e) { return e.teamType(); },
                [](Entity& e, int32_t v) { e.set_teamType(v); })
      .Property("unitControlType", [](const Entity& e) { return e.unitControlType(); },
                [](Entity& e, UnitControlType v) { e.set_unitControlType(v); })
      .Property("aiType", [](const Entity& e) { return e.aiType(); }, [](Entity& e, int32_t v) { e.set_aiType(v); })
      .Property("hp_init_p", [](const Entity& e) { return e.hp_init_p(); },
                [](Entity& e, float v) { e.set_hp_init_p(v); })
      .Property("mp_init_p", [](const Entity& e) { return e.mp_init_p(); },
                [](Entity& e, float v) { e.set_mp_init_p(v); })
      .Property("direction", [](const Entity& e) { return e.moveDirection; },
                [](Entity& e, const engine::Vector3& v) { e.moveDirection = v; })
      .Property("ParentUnit", [](const Entity& e) { return e.ParentUnit(); })
      .Property("isStart", [](const Entity& e) { return e.isStart(); })
      .Property("isLive", [](const Entity& e) { return e.isLive(); }, [](Entity& e, bool v) { e.set_isLive(v); })
      .Property("isSelected", [](const Entity& e) { return e.isSelected; },
                [](Entity& e, bool v) { e.isSelected = v; })
      .Property("QueueIndex", [](const Entity& e) { return e.QueueIndex; },
                [](Entity& e, int32_t v) { e.QueueIndex = v; })
      .Property("CanReBirth", [](const Entity& e) { return e.CanReBirth(); })
      .Property("EnableActionHighEff", [](const Entity& e) { return e.isEnableActionHighEff; })
      .Property("IsFrozenAnimation", [](const Entity& e) { return e.isFrozenAnimtion; })
      .Property("IsLockCharaEffect", [](const Entity& e) { return e.isLockCharaEffect; })
      .Property("IsLockCharaControl", [](const Entity& e) { return e.isLockCharaControl; })
      .Property("LockInputState", [](const Entity& e) { return e.isLockInput; })
      .Property("IsLockAnimState", [](const Entity& e) { return e.isLockAnimState; })
      .Property("IsForceClickGroud", [](const Entity& e) { return e.isForceClickGroud; })
      .Property("radius", [](Entity& e) { return e.radius(); });

  // Adds one field to what it takes over from Entity. A hero reaches unique_id along Hero,
  // MovingEntity, CommonEntity, Entity and BaseEntity, so each link has to name its base.
  r.Class<CommonEntity>("OmbrelClient.Character.CommonEntity")
      .Base<Entity>()
      .Field("drawGizmos", &CommonEntity::drawGizmos);
  // Has no names of its own but must stay in the chain: Hero and Monster get Entity's members
  // through it.
  r.Class<MovingEntity>("OmbrelClient.Character.MovingEntity").Base<CommonEntity>();
  // C++ members of Hero such as AddStepBackCheck and voiceCdTime are not registered here; scripts
  // handle a hero through the inherited names.
  r.Class<Hero>("OmbrelClient.Character.Hero").Base<MovingEntity>();
  r.Class<Monster>("OmbrelClient.Character.Monster").Base<MovingEntity>();
}

// Registers the driver's base and then Motivo. Both names lack the OmbrelClient.Character prefix
// that the other types here carry, so scripts write Motivo.ID_Idle directly.
void RegisterAnimator(engine::lua::Registry& r) {
  // Instance methods are called with a colon, which passes the driver as the first argument, as in
  // m:Idle(true); AddAnimationBase is static and takes no driver that way. Each &AnimationBase::X
  // must name a single function: adding an overload makes the name ambiguous, and this chain stops
  // compiling until one is chosen with a cast. Where a method is virtual, a call through its
  // pointer still reaches the override of the derived driver.
  r.Class<AnimationBase>("AnimationBase")
      .Base<engine::Component>()
      .Field("ComboList", &AnimationBase::ComboList)
      .Field("AttackList", &AnimationBase::AttackList)
      .Field("animatSpeed", &AnimationBase::animatSpeed)
      .Method("StopAction", &AnimationBase::StopAction)
      .Method("Idle", &AnimationBase::Idle)
      .Method("ForceIdle", &AnimationBase::ForceIdle)
      .Method("PlayAnimByName", &AnimationBase::PlayAnimByName)
      .Method("ForceDeath", &AnimationBase::ForceDeath)
      .Method("Move", &AnimationBase::Move)
      .Method("Death", &AnimationBase::Death)
      .Method("Home", &AnimationBase::Home)
      .Method("ComboAttack", &AnimationBase::ComboAttack)
      .Method("HitStun", &AnimationBase::HitStun)
      .Method("HitUp", &AnimationBase::HitUp)
      .Method("StandUp", &AnimationBase::StandUp)
      .Method("Conjure", &AnimationBase::Conjure)
      .Method("ConjureState", &AnimationBase::ConjureState)
      .Method("ResetState", &AnimationBase::ResetState)
      .Method("ResetAction", &AnimationBase::ResetAction)
      .Method("Victory", &AnimationBase::Victory)
      .Method("Failure", &AnimationBase::Failure)
      .Method("Sleep", &AnimationBase::Sleep)
      .Method("Roar", &AnimationBase::Roar)
      .Method("Defense", &AnimationBase::Defense)
      .Method("Show", &AnimationBase::Show)
      .Method("Appear", &AnimationBase::Appear)
      .Method("Victorys", &AnimationBase::Victorys)
      .Method("Rest", &AnimationBase::Rest)
      .StaticMethod("AddAnimationBase", &AnimationBase::AddAnimationBase);

  // Adds the state queries to the requests taken over from AnimationBase. An id is a function in
  // C++, as in Motivo::ID_Idle(), but scripts read it without a call and hand the number to a
  // query: after m:Idle(true), m:GetBoolIDState(Motivo.ID_Idle) answers true. The character
  // property leads back to the unit, so u.mMotivo.character.unique_id equals u.unique_id.
  r.Class<Motivo>("Motivo")
      .Base<AnimationBase>()
      .Field("animator", &Motivo::animator)
      .Field("rootBone", &Motivo::rootBone)
      .Property("character", [](const Motivo& m) { return m.character(); })
      .Property("Playtime", [](Motivo& m) { return m.Playtime(); })
      .Method("IsInHome", &Motivo::IsInHome)
      .Method("IsInEmpty", &Motivo::IsInEmpty)
      .Method("IsInComboAttack", &Motivo::IsInComboAttack)
      .Method("IsInAttackIndex", &Motivo::IsInAttackIndex)
      .Method("IsInSkill", &Motivo::IsInSkill)
      .Method("IsInIdle", &Motivo::IsInIdle)
      .Method("IsInMove", &Motivo::IsInMove)
      .Method("IsInHit", &Motivo::IsInHit)
      .Method("IsInDefense", &Motivo::IsInDefense)
      .Method("IsInShow", &Motivo::IsInShow)
      .Method("IsInAppear", &Motivo::IsInAppear)
      .Method("IsInVictory", &Motivo::IsInVictory)
      .Method("IsInRest", &Motivo::IsInRest)
      .Method("IsInTranslation", &Motivo::IsInTranslation)
      .Method("Tag", &Motivo::Tag)
      .Method("Name", &Motivo::Name)
      .Method("GetBoolIDState", &Motivo::GetBoolIDState)
      .Method("GetIndexIDState", &Motivo::GetIndexIDState)
      .StaticField("ID_Idle", &Motivo::ID_Idle)
      .StaticField("ID_Move", &Motivo::ID_Move)
      .StaticField("ID_ComboAttack", &Motivo::ID_ComboAttack)
      .StaticField("ID_Conjure", &Motivo::ID_Conjure)
      .StaticField("ID_Death", &Motivo::ID_Death)
      .StaticField("ID_HitUp", &Motivo::ID_HitUp)
      .StaticField("ID_HitStun", &Motivo::ID_HitStun)
      .StaticField("ID_Victory", &Motivo::ID_Victory)
      .StaticField("ID_Failure", &Motivo::ID_Failure)
      .StaticField("ID_StandUp", &Motivo::ID_StandUp)
      .StaticField("ID_StopAction", &Motivo::ID_StopAction)
      .StaticField("ID_Sleep", &Motivo::ID_Sleep)
      .StaticField("ID_Defense", &Motivo::ID_Defense)
      .StaticField("ID_Show", &Motivo::ID_Show)
      .StaticField("ID_Appear", &Motivo::ID_Appear)
      .StaticField("ID_Rest", &Motivo::ID_Rest)
      .StaticField("ID_ConjureStateIndex", &Motivo::ID_ConjureStateIndex);
}

// The weapons' materials and the delayed destruction of template objects.
void RegisterLook(engine::lua::Registry& r) {
  // The values scripts pass to Weapon's SetMaterial, written in full as
  // OmbrelClient.Character.MaterialType.Show.
  r.Enum<MaterialType>("OmbrelClient.Character.MaterialType", {{"Battle", MaterialType::Battle},
                                                               {"Show", MaterialType::Show},
                                                               {"ChiBang", MaterialType::ChiBang}});
  // The getter of mRenders answers a copy of the list, so a script has to assign a whole list to
  // change it, as in w.mRenders = { r }. The setter takes its list by value and moves it on, which
  // saves a second copy.
  r.Class<Weapon>("OmbrelClient.Character.Weapon")
      .Field("mMaterials", &Weapon::mMaterials)
      .Property("mRenders", [](const Weapon& w) { return w.mRenders(); },
                [](Weapon& w, std::vector<engine::Ref<engine::Renderer>> v) { w.set_mRenders(std::move(v)); })
      .Method("SetMaterial", &Weapon::SetMaterial);
  // Scripts restart the delay by writing delayTime and then calling SetCurrentTime, after which
  // isNeedDestroy reads true.
  r.Class<DelayDestroy>("OmbrelClient.Character.DelayDestroy")
      .Field("delayTime", &DelayDestroy::delayTime)
      .Field("isNeedDestroy", &DelayDestroy::isNeedDestroy)
      .Field("CurrentTime", &DelayDestroy::CurrentTime)
      .Method("SetCurrentTime", &DelayDestroy::SetCurrentTime)
      .Method("setFalse", &DelayDestroy::setFalse);
}

}  // namespace

// The one function here that can be called from outside, as the three helpers sit in an unnamed
// namespace. It has to run before a script uses these names.
void RegisterUnitsLuaTypes(engine::lua::Registry& r) {
  RegisterEntities(r);
  // Completes what RegisterEntities hands out: the driver behind Entity's mMotivo field gets its
  // methods here.
  RegisterAnimator(r);
  RegisterLook(r);
}

}  // namespace OmbrelClient::Character
