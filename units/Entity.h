#pragma once
// The battle unit: BaseEntity (lifecycle drivers and latches, task group and
// component registry) > Entity (identity, tag and team, counted states,
// capability switches and questions, component properties, events) >
// CommonEntity (the common components) > MovingEntity. Hero and Monster
// derive from MovingEntity. A unit is a behaviour on its scene object: waking
// runs UnitCreate, every frame UnitUpdate drives it by the game state; the
// battle registry calls UnitInit, UnitStart, UnitStop and UnitDestroy.
// Destroying the object runs no hook of the unit, but the unit lets go of its
// components (and so of their bus handlers) and leaves the battle's registry;
// since components, facades and handlers hold the unit weakly (or through a
// Ref), a destroyed unit is never called. Main thread only; no step reports
// an error.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config_data/AttrType.h"
#include "config_data/SkillTypes.h"
#include "core/bases/MobaMono.h"
#include "core/tasks/CoroutineManager.h"
#include "core/text/FlagSet.h"
#include "engine/base/Event.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "units/AnimationType.h"
#include "units/BoneAnchorType.h"
#include "units/CharaState.h"
#include "units/DataManager.h"
#include "units/StateType.h"
#include "units/TeamType.h"
#include "units/UnitTypes.h"

namespace engine {
class CharacterController;
class Material;
class Renderer;
class SkinnedMeshRenderer;
class CapsuleCollider;
class Rigidbody;
class SphereCollider;
class Transform;
}  // namespace engine

class Motivo;

namespace OmbrelClient::Skills {
class CrickTime;
class SkillManager;
class AttackController;
class Skill;
}
namespace OmbrelClient::AI {
class AIManager;
class AI;
class MoveController;
class NavgationMeshAgent;
class MobaVehicle;
class MobaRadar;
class Queue;
enum class DistanceToTargetType : int32_t;
}

class DataInfo;

namespace OmbrelClient::Character {

class UnitComponentManager;
class EntityFacadeForUnitComponentManager;
class Team;
class HighEffManager;
class AnimController;
class UnitCollider;
class ActionController;
class EntityFacadeForAnimController;
class UnitController;
class DataChangeManager;
class RenderManager;
class CharacterEffect;
class BaseAction;
enum class MaterialType : int32_t;

// The unit's per-frame switch and lifecycle latches.
enum class UnitFlag : uint8_t {
  LateUpdate = 1 << 0,  // while set the per-frame switch calls OnUpdate
  GameOver = 1 << 1,    // latch: OnEnd ran for this game-over
  GameStop = 1 << 2,    // latch: OnStop ran; OnStart is due when play resumes
  GamePause = 1 << 3,   // no step reads or writes it
  GameExit = 1 << 4,    // latch: UnitDestroy ran for this exit
  Create = 1 << 5,      // the create step ran: task group and registry exist
  Start = 1 << 6,       // cleared by UnitStop and UnitDestroy; no step sets it
  Destroy = 1 << 7,     // latch: the exit hook ran
};

// The unit tags in use, as kinds of unit.
enum class UnitKind : uint8_t {
  Player = 1 << 0,
  Hero = 1 << 1,
  Monster = 1 << 2,
  Boss = 1 << 3,
  Building = 1 << 4,
  Home = 1 << 5,
  Item = 1 << 6,
  BuffItem = 1 << 7,
};

class BaseEntity : public MobaMono {
 public:
  BaseEntity();
  ~BaseEntity() override;

  int32_t unique_id = 0;   // the unit's id in the battle registry
  int32_t hero_id = 0;
  PlayerType playerType = PlayerType::Me;
  std::string npc_id;      // row key of the unit's hero or monster configuration
  int32_t skin = 0;
  std::string summonerName;

  // The lifecycle's switch and latches, one state value (see UnitFlag).
  bool isLateUpdate() const { return flags_.Has(UnitFlag::LateUpdate); }
  void set_isLateUpdate(bool on) { flags_.Set(UnitFlag::LateUpdate, on); }
  bool isGameOver() const { return flags_.Has(UnitFlag::GameOver); }
  bool isGameStop() const { return flags_.Has(UnitFlag::GameStop); }
  bool isGamePause() const { return flags_.Has(UnitFlag::GamePause); }
  bool isGameExit() const { return flags_.Has(UnitFlag::GameExit); }
  bool isCreate() const { return flags_.Has(UnitFlag::Create); }
  bool isStart() const { return flags_.Has(UnitFlag::Start); }
  void set_isStart(bool on) { flags_.Set(UnitFlag::Start, on); }
  bool isDestroy() const { return flags_.Has(UnitFlag::Destroy); }

  std::shared_ptr<Tasks::CoroutineManager> mCoroutineManager;
  std::unique_ptr<UnitComponentManager> mUnitComponentManager;
  std::shared_ptr<EntityFacadeForUnitComponentManager> m_facadeUnitComponentManager;

  const std::shared_ptr<Tasks::CoroutineManager>& CoroutineManager() const { return mCoroutineManager; }
  EntityFacadeForUnitComponentManager* FacadeUnitComponentManager() const { return m_facadeUnitComponentManager.get(); }
  // The unit object's node, looked up on the first read that finds one.
  const engine::Ref<engine::Transform>& mTransform();

  // Lifecycle drivers.
  void UnitCreate();
  void UnitInit() { OnInit(); }
  void UnitStart() { OnStart(); }
  void UnitUpdate();
  void UnitStop();
  void UnitDestroy();

  virtual void OnCreate() {}
  virtual void OnInit() {}
  virtual void OnStart() {}
  virtual void OnStop() {}
  virtual void OnUpdate(float /*delta*/) {}
  virtual void OnEnd() {}
  virtual void OnExit() {}

  // Engine callbacks: wake creates, every frame runs the game-state switch.
  void Awake() override { UnitCreate(); }
  void Update() override { UnitUpdate(); }

 private:
  engine::Ref<engine::Transform> mtransform;
  Utils::FlagSet<UnitFlag> flags_{UnitFlag::LateUpdate};
};

class Entity : public BaseEntity {
 public:
  Entity();
  ~Entity() override;

  // ---- identity and configuration
  engine::Ref<engine::GameObject> footEffect;
  // The battle's "exclamation_mark" over the HP bar while the unit fights.
  engine::Ref<engine::GameObject> MarkWarning;
  // The unit's health bar on the HUD; absent until the HUD gives it one.
  engine::Ref<engine::Component> mHpBar;
  // The render manager's UpdateHUDBar (no effect there); nothing without one (EntityHudBar.cpp).
  void UpdateHUDBar();
  std::vector<engine::Ref<engine::GameObject>> Weapons;  // weapon objects the spawner loads
  int32_t rage = 0;
  int32_t waveIndex = 0;
  float feetHeight = 0;
  std::string model_id;
  HeroCombatType combat_positioning = HeroCombatType::None;
  std::vector<std::string> performs, attacks, skills, cskills;
  int32_t atk_type = 0;
  std::string display_name;
  int32_t character_type = 0;
  int32_t item_type = 0;
  std::string avatar_icon;
  std::string effect_id;
  float scale = 1;
  int32_t attack_type = 0;
  std::string job;  // job name; empty when the unit has none
  int32_t level = 0;
  int32_t jinjie = 0;  // advancement level
  int32_t juexing = 0;
  int32_t exp = 0;
  float sourceAnimSpeed = 0;
  float sourceMoveSpeed = 0;
  engine::Vector3 moveDirection, spwan_pos;
  engine::Quaternion spwan_rotation{0, 0, 0, 0};
  bool NeedRecycle = false;
  int32_t QueueIndex = 0;
  bool isSelected = false;
  // Kept with the unit's record; no unit step reads them.
  int32_t mnLayerGround = 0;
  int32_t beAttackCountInShortTime = 0;
  bool isUpLevel = false, isActionEnd = true, isAttackStart = false, misTaunted = false, misCharm = false;

  // The kind tests read the unit tag (tag()): tag "Player" or "Hero"; tag
  // "Monster"; tag "Boss"; and the other kinds.
  bool isHero() const { return Kind(UnitKind::Player) || Kind(UnitKind::Hero); }
  bool isMonster() const { return Kind(UnitKind::Monster); }
  bool isBoss() const { return Kind(UnitKind::Boss); }
  bool isBuilding() const { return isTower() || isHome(); }  // tower or home
  bool isTower() const { return Kind(UnitKind::Building); }
  bool isHome() const { return Kind(UnitKind::Home); }
  bool isItem() const { return Kind(UnitKind::Item); }
  bool isBuffItem() const { return Kind(UnitKind::BuffItem); }
  bool isLM() const { return _teamType == static_cast<int32_t>(TeamType::LM); }
  bool isPlayer() const { return Kind(UnitKind::Player); }  // the hero the local player controls
  bool isNPC() const { return isBoss() || isMonster(); }
  bool isCreep() const { return false; }  // no unit is a creep
  bool isCharacter() const { return isMonster() || isHero() || isBuilding() || isBoss(); }
  // By the tag (CommonEntity's field of this name records the create chain instead).
  bool isMovingEntity() const { return isMonster() || isPlayer() || isHero() || isBoss(); }
  bool isBL() const { return _teamType == static_cast<int32_t>(TeamType::BL); }
  bool isNeutral() const { return _teamType == static_cast<int32_t>(TeamType::Neutral); }
  bool isLMHeros() const { return isLM() && isHero(); }
  bool isBLHeros() const { return isBL() && isHero(); }
  bool isBLBosses() const { return isBL() && isBoss(); }
  // Whether the attacker may attack this unit (the team relation).
  bool isEnemy(const engine::Ref<Entity>& attacker);
  // Whether the unit's object is on the controlled hero's team (by name);
  // false, with a warning, while no hero is controlled.
  bool isLocalUnit();
  bool IsFree() const { return _unitControlType == UnitControlType::Free; }
  bool IsReplayControl() const { return _unitControlType == UnitControlType::Replay; }
  bool isPvpControl() const;
  // Alive and simulated here.
  bool CanUpdate() const { return isLive() && IsMaster(); }
  // The unit's object is in the scene and active: false once it went back to
  // its pool or was parked (inactive) or destroyed. Hits and data changes
  // that arrive late skip a unit out of play.
  bool IsInPlay() const;

  // The unit tag: the object's tag on the first read that finds one, then
  // cached; writing a different value sets the object's tag.
  const std::string& tag() const;
  void set_tag(const std::string& value);
  int32_t teamType() const { return _teamType; }
  // Out of range (or without the team table): stored as LM.
  void set_teamType(int32_t value);
  std::shared_ptr<Team> team() const;
  UnitControlType unitControlType() const { return _unitControlType; }
  void set_unitControlType(UnitControlType value);
  int32_t aiType() const { return _aiType; }
  void set_aiType(int32_t v) { _aiType = v; }
  float hp_init_p() const { return mhp_init_p; }
  void set_hp_init_p(float v) { mhp_init_p = v; }
  float mp_init_p() const { return mmp_init_p; }
  void set_mp_init_p(float v) { mmp_init_p = v; }
  engine::Ref<Entity> ParentUnit() const { return engine::Ref<Entity>(parentUnit.lock()); }
  void SetParentUnit(const engine::Ref<Entity>& parent) { parentUnit = parent.shared(); }
  float GetFeetHeight() const { return feetHeight; }
  void UpdateFeetHeight() {}
  bool IsMaster() const;

  // ---- counted states
  std::array<CharaState, kStateSlotCount>& states() { return mstates; }
  CharaState& State(StateType t) { return mstates[static_cast<int32_t>(t)]; }
  const CharaState& State(StateType t) const { return mstates[static_cast<int32_t>(t)]; }
  bool In(StateType t) const { return State(t).IsInState(); }
  // A 32-bit summary of the counters: bit (slot mod 32) is set when any slot
  // with that remainder is active.
  int32_t state();
  void ClearAllCharaState();
  // Receivers of "onBecomeVisible" / "onBecomeInvisible" and the grass call.
  void onBecomeVisible() { State(StateType::Invisible).Add(); }
  void onBecomeInvisible() { State(StateType::Invisible).Remove(); }
  void setVisibleInGrass(const engine::Ref<Entity>&) { State(StateType::Invisible).Remove(); }

  // ---- capability switches and questions (evaluated on every read)
  bool isCanMove = true, isCanAction = true, isCanAttack = true, isCanSkill = true, isCanAIControl = true;
  bool canRoatate = true;
  bool isEnableActionHighEff = true;
  bool isLockCharaEffect = false, isLockCharaControl = false, isLockInput = false, isLockAnimState = false;
  bool isForceClickGroud = false, isFrozenAnimtion = false, isHideEffect = false;
  bool isRemoved = false;
  bool isCanReBirth = false;

  bool isLive() const { return misLive; }
  // Stores the flag; with a data component, true refills HP and MP to their
  // maxima when HP is 0 or less, false sets both to 0.
  void set_isLive(bool v);
  bool CanReBirth() const { return isCanReBirth; }
  void SetCanReBirth(bool v) { isCanReBirth = v; }
  // Set by a rebirth effect from the death it answers until the unit stands
  // again (or the effect ends).
  bool isReviving = false;
  // Not alive, but armed or being revived: the battle's death counts treat
  // the unit as still in the fight.
  bool AwaitsRebirth() const { return !misLive && (isCanReBirth || isReviving); }

  bool CanMove() const;
  bool CanRoatate() const;
  bool CanAction() const;
  bool CanSkill() const;
  bool CanAttack() const;
  bool IsAISupported() const;
  bool CanAIControl() const;
  bool CanClickSkillUI(const std::string& skillID) const;
  bool CanBeSelected() const;
  bool CanSkillSelected() const;
  // The unit's effects are hidden: by its switch, or while it is invisible to
  // a controlled hero on a team hostile (and not companion) to the unit's.
  bool IsHideEffect() const;
  bool IsFullHp() const;
  bool IsFullMp() const;

  void SetCanMove(bool enabled) { isCanMove = enabled; }
  void SetCanAction(bool enabled) { isCanAction = enabled; }
  void SetCanAttack(bool b) { isCanAttack = b; }
  void SetCanSkill(bool b) { isCanSkill = b; }
  void SetCanRotate(bool enable) { canRoatate = enable; }
  void SetCanAIControl(bool enabled);
  void SetCanEnableActionHighEff(bool b) { isEnableActionHighEff = b; }
  void SetLockCharaEffect(bool b) { isLockCharaEffect = b; }
  void SetLockCharaControl(bool b) { isLockCharaControl = b; }
  void SetLockAnimState(bool b) { isLockAnimState = b; }
  void SetFrozenAnimation(bool b) { isFrozenAnimtion = b; }
  void SetLockInputState(bool b) { isLockInput = b; }
  void SetForceClickGroundState(bool b) { isForceClickGroud = b; }
  void SetHideEffectForEnemy(bool b) { isHideEffect = b; }
  // The six switches together (move, act, AI, turn, attack, skill).
  void EnableAction(bool enabled);
  void ResetInterrupt(bool resetCool, int32_t interrupt = 0);

  // Timers grow only, unless reset.
  void SetWaitCool(float wait, bool isReset);
  void SetActionCool(float cool, bool isReset);
  void SetSkillCool(float cool, bool isReset);
  void SetAttackCool(float cool, bool isReset);
  void SetAICool(float cool, bool isReset);
  void ResetAttack();
  void ResetConjure();

  // ---- attributes, from the data component's current pool; 0 (or nothing)
  // without one, except attack_range (at least 1) and cdReduce (at least 0.1).
  std::shared_ptr<DataManager> data;
  float GetProperty(AttrType prop) const;
  float GetCachedData(CachedDataType type) const;
  // The cached pool by a raw key (callers that carry the key as an attribute id).
  float GetCachedData(AttrType key) const { return GetCachedData(static_cast<CachedDataType>(key)); }
  void SetCachedData(CachedDataType type, float value);
  // The unit's own current property array indexed by AttrType, not a copy.
  std::shared_ptr<std::vector<float>> GetAllProperty() const;
  void ChangeProperty(const std::shared_ptr<DataInfo>& dataInfo);
  void ChangeFinalProperty(int32_t prop, float propValue);
  void SetHp(float v) { ChangeFinalProperty(static_cast<int32_t>(AttrType::Hp), v); }
  void SetMoveSpeed(float v) { ChangeFinalProperty(static_cast<int32_t>(AttrType::MoveSpeed), v); }
  void SetWarningRange(float v) { ChangeFinalProperty(static_cast<int32_t>(AttrType::WarningRange), v); }
  void ClearTempPropert();
  float hp() const { return GetProperty(AttrType::Hp); }
  float hp_max() const { return GetProperty(AttrType::HpMax); }
  float mp() const { return GetProperty(AttrType::Mp); }
  float mp_max() const { return GetProperty(AttrType::MpMax); }
  float mp_r() const { return GetProperty(AttrType::MpRestore); }
  int32_t attack() const;  // truncated as the runtime's (int) cast
  float defense_p() const { return GetProperty(AttrType::DefenseP); }
  float defense_m() const { return GetProperty(AttrType::DefenseM); }
  float hit_prop() const { return GetProperty(AttrType::HitProp); }
  float dodge_prop() const { return GetProperty(AttrType::DodgeProp); }
  float crit_prop() const { return GetProperty(AttrType::CritProp); }
  float un_crit_prop() const { return GetProperty(AttrType::UnCritProp); }
  float damage_r() const { return GetProperty(AttrType::DamageR); }
  float damage_b() const { return GetProperty(AttrType::DamageB); }
  float move_speed() const;
  float attack_speed() const;
  int32_t attack_range() const;
  int32_t warning_range() const;
  float cdReduce() const;
  float attack_speed_factor() const;
  float attack_timelenth() const;
  float GetAttackRange(const engine::Ref<Entity>& target);
  float GetWarningRange(const engine::Ref<Entity>& target);
  // The controller's radius, else the capsule's, else 3; cached once not 0.
  virtual float radius();
  // Within min and max; not a number gives min.
  static float Clamp(float source, float min, float max);
  // A hit-point change that can be applied and shown: not a number gives 0,
  // an infinite one the largest float of its sign.
  static float Bounded(float value);
  // The floating number of an attribute change (Entity_JumpFont on the bus).
  void jumpFontValue(int32_t prop, float propValue, const engine::Ref<Entity>& attacker, bool iscrit);
  void jumpFont(int32_t type, float value, const engine::Ref<Entity>& attacker, bool mustShow);

  // ---- geometry, layer and team through the collider component; without one
  // the height is 0, points are the node's position, bones the zero vector.
  float height() { return GetHeight(); }
  float GetHeight();
  engine::Vector3 GetCenter();
  engine::Vector3 GetTop();
  engine::Vector3 GetFeet();
  engine::Vector3 GetBonePos(BoneAnchorType type);
  void GetBone(int32_t bone_type, engine::Ref<engine::Transform>& bone, engine::Vector3& offset);
  engine::Ref<engine::Transform> GetBoneTran(int32_t bone_type);
  engine::Vector3 GetBoneOffset(int32_t bone_type);
  engine::Vector3 direction() const { return moveDirection; }
  void set_direction(engine::Vector3 v) { moveDirection = v; }
  void Move(engine::Vector3 pos);
  void SimpleMove(engine::Vector3 pos);
  // The character controller only.
  void EnableCollider(bool b);
  void ChangeTeam(TeamType type);
  void RevertTeam();
  void ChangeLayer(const std::string& newLayer);
  void RevertLayer();
  void ShowDebuffIcon(bool, int32_t) {}

  // ---- rendering (EntityRendering.cpp): forwarded to the render manager
  // (`surface`), which does nothing without it; StartEffect to the effect
  // list (defined with it, above the unit model), none without one.
  std::shared_ptr<RenderManager> surface;
  engine::Ref<engine::SkinnedMeshRenderer> mrender;  // the body's renderer (mRender)
  std::vector<engine::Ref<engine::Renderer>> mrenders;  // every renderer of the model (mRenders)
  engine::Ref<CharacterEffect> mcharacterEffect;  // the model's shader effects (mCharacterEffect)
  std::vector<engine::Ref<engine::Material>> mMaterials;  // template: battle, show, third material
  void HideSelf();
  void ShowSelf();
  void SetMaterial(MaterialType type);
  virtual void EnableAllRenders(bool b);
  void RevertShader();
  void ShowPetrifaction();
  void SetParticlesVisible(bool b);
  void Dissolve(float time);
  std::shared_ptr<BaseAction> StartEffect(const std::string& performid);
  // The selected-target and main-player marks; the last request of each is
  // also recorded.
  void MarkAsTarget(bool isTarget);
  void MarkAsMainPlayer(bool isMain);
  bool markedAsTarget = false, markedAsMainPlayer = false;

  // ---- components
  std::shared_ptr<UnitCollider> unitCollider;
  std::shared_ptr<Skills::CrickTime> crickTime;
  std::shared_ptr<HighEffManager> highEffManager;
  // The combat arithmetic of hits on this unit: the field, else the registry's.
  const std::shared_ptr<DataChangeManager>& dataChange();
  void set_dataChange(std::shared_ptr<DataChangeManager> value);
  const std::shared_ptr<AI::AIManager>& aiManager();
  void set_aiManager(std::shared_ptr<AI::AIManager> value);
  std::shared_ptr<Skills::AttackController> atkController;  // the kind adds it
  const std::shared_ptr<Skills::SkillManager>& skillManager();
  void set_skillManager(std::shared_ptr<Skills::SkillManager> value);

  // ---- delegations to the unit's components (EntityDelegations.cpp): each
  // does nothing, or answers the stated fallback, without the component.
  using SkillPtr = std::shared_ptr<Skills::Skill>;
  using SkillIds = std::vector<std::string>;
  SkillPtr getSkillById(const std::string& skillId);
  SkillPtr getSkillByIndex(int32_t skill_index);
  const std::vector<SkillPtr>* getSkillsByIndex(int32_t skill_index);
  std::optional<std::string> getSkillIdByIndex(int32_t skill_index);
  int32_t getSkillIndexById(const std::string& skill_id);  // -1
  SkillPtr getAttackByIndex(int32_t skill_index);
  SkillPtr getAttackById(const std::string& attackName);
  SkillPtr getSkillOrAttackById(const std::string& skillName);
  int32_t GetSkillLevel(const std::string& skill_id);  // 0, also when not held
  const SkillIds* GetSkills();
  const SkillIds* GetUnlockSkills();
  const SkillIds* GetInitiativeSkills();
  const SkillIds* GetPassiveSkills();
  int32_t GetSkillPropority(int32_t skill_index);
  bool isSkillUnLock(const std::string& skill_id);
  float GetSkillCDTimeInConfig(const std::string& skill_id);        // -1
  float GetSkillPublicCDTimeInConfig(const std::string& skill_id);  // -1
  void ReplaceSkill(const std::string& sourceId, const std::string& targetId);
  void ReplaceAttack(const std::string& sourceId, const std::string& targetId);

  void ComboAttack(const engine::Ref<Entity>& target);
  void Conjure(const std::string& skillId, const engine::Ref<Entity>& target,
               std::optional<engine::Vector3> targetPos = std::nullopt);
  void Conjure(const std::string& skillId, std::optional<engine::Vector3> targetPos);
  // By slot: the skill shown in the slot; nothing without a skill manager.
  void Conjure(int32_t index, const engine::Ref<Entity>& target, std::optional<engine::Vector3> targetPos = std::nullopt);
  void Conjure(int32_t index, std::optional<engine::Vector3> targetPos);
  void Conjure_Force(const std::string& skillId, const engine::Ref<Entity>& target,
                     std::optional<engine::Vector3> targetPos = std::nullopt);
  void Conjure_Force_ForLua(const std::string& skillId, const engine::Ref<Entity>& target, engine::Vector3 pos);
  void StopAction(const std::string& skill_id);
  void InterruptAction(Core::Model::SkillInterruptType type);
  bool CheckSkillCondition(const std::string& skillId);
  bool CheckSkillCondition(int32_t skillIndex);
  bool IsAttackCasting();
  bool IsSkillCasting();
  bool IsAttacking();
  bool CanInterrupt(Core::Model::SkillInterruptType type);

  void SetCDTime(const std::string& skill_id, float cd_time);
  float GetCDTime(const std::string& skill_id);
  // The same public cooldown for every id of `skills`.
  void SetPublicCDTime(float cd_time);
  float GetPublicCDTime(const std::string& skill_id);
  void SetSkillCacheTime(const std::string&, float) {}
  void SetSkillCacheTime(float) {}
  float GetSkillCacheTime(const std::string&) { return 0; }

  void StopMove();
  bool isMoving();
  // -1: the default stop distance; no point: nothing.
  void MoveToPoint(std::optional<engine::Vector3> point, float stop_distance);
  void MoveToPoint(const engine::Ref<engine::Transform>& target, float stop_distance);
  // -1: the attack range to the target.
  void MoveToTarget(const engine::Ref<Entity>& target, float stop_distance);
  // Toward this unit's seat in a living leader's formation.
  void MoveToHoster(const engine::Ref<Entity>& hoster);
  std::optional<engine::Vector3> GetHosterQueuePoint(const engine::Ref<Entity>& hoster);
  bool CheckReached();
  engine::Ref<engine::Transform> AssignNavTarget(const engine::Ref<Entity>& target,
                                                 AI::DistanceToTargetType distanceToTargetType);
  engine::Vector3 GetNearestWalkableNode(engine::Vector3 point);
  bool IsPointWalkable(engine::Vector3 point);
  std::shared_ptr<AI::NavgationMeshAgent> GetNavgationAgent();
  int32_t GetTagsChange();
  std::optional<engine::Vector3> GetNearestPoint(const engine::Ref<Entity>& owner);
  std::optional<engine::Vector3> GetNearestPointOffset(const engine::Ref<Entity>& owner);
  void ReleaseArroundPoint(const engine::Ref<Entity>& owner);
  std::shared_ptr<Tasks::Task> TurnToTarget(const engine::Ref<engine::Transform>& target);
  std::shared_ptr<Tasks::Task> TurnToTarget(std::optional<engine::Vector3> point, bool isFast, bool isForce);
  // The player's hero: seat of its formation (made once, Rect, for the LM
  // heroes); any other unit: the zero vector.
  engine::Vector3 GetQueuePoint(int32_t queue_index);
  const std::shared_ptr<AI::Queue>& Queue() const { return mQueue; }
  void set_Queue(std::shared_ptr<AI::Queue> q) { mQueue = std::move(q); }

  // While the game plays.
  void UpdateAI_Targets(const std::vector<engine::Ref<Entity>>& targets);
  void GuardTower(const engine::Ref<Entity>& attacker, const engine::Ref<Entity>& tower);
  std::shared_ptr<AI::MobaVehicle> GetVechicle();
  std::vector<engine::Ref<Entity>> GetNeighbors();
  void EnableAIStrategy(int32_t type, bool enabled);
  void SetTauntTarget(const engine::Ref<Entity>& target);
  void SetAttackYouTarget(const engine::Ref<Entity>& target);
  void SetSkillHitedTarget(const engine::Ref<Entity>& target);
  void SetSkillHitedYouTarget(const engine::Ref<Entity>& target);
  void SetAttackedYouTarget(const engine::Ref<Entity>& target);
  engine::Ref<Entity> GetTreeAtkTarget();
  engine::Ref<Entity> GetAttackYouTarget();
  engine::Ref<Entity> GetSkillHitedTarget();
  engine::Ref<Entity> GetSkillHitedYouTarget();
  engine::Ref<Entity> GetAttackedYouTarget();
  engine::Ref<Entity> GetLastKilledTarget();
  void SetLastKilledTarget(const engine::Ref<Entity>& target);
  int32_t GetTargetHatredValue(const engine::Ref<Entity>& target);
  int32_t GetTargetPorityValue(const engine::Ref<Entity>& target);
  bool isFighting();
  bool isPursue();
  void RemoveAI();
  void isOpponentWithinFOV(const engine::Ref<Entity>&) {}
  void onTargetSelected();
  // Each castable initiative skill takes its row's "skill_num" as priority;
  // then the AI re-sorts its skills.
  void SortPlayerSkills();

  engine::Ref<AI::AI> mAI;
  std::shared_ptr<AI::MobaVehicle> mVehicle;
  std::shared_ptr<AI::MobaRadar> mRadar;
  engine::Ref<engine::GameObject> mMemory;              // the AI memory object
  engine::Ref<engine::SphereCollider> mVechileCollider;  // the vehicle's collider
  const std::shared_ptr<AI::MoveController>& moveController();
  void set_moveController(std::shared_ptr<AI::MoveController> value);

  // The AI manager's attack target, else the fake one.
  engine::Ref<Entity> GetAttackTarget();
  // The stored fake target while it is alive, else none.
  engine::Ref<Entity> FakeAttackTarget() const;
  void set_FakeAttackTarget(const engine::Ref<Entity>& t) { mfakeAttackTarget = t.shared(); }
  // Writing a component also binds a new animation facade to the unit.
  const std::shared_ptr<AnimController>& animController();
  void set_animController(std::shared_ptr<AnimController> value);
  const std::shared_ptr<EntityFacadeForAnimController>& FacadeAnimController() const { return m_facadeAnimController; }
  // The facade's request with index 0, for a living unit only.
  void PlayAnim(AnimationType animType, bool state);
  // The touch control under "UnitController"; setting null removes it (exit hook).
  const std::shared_ptr<UnitController>& unitController();
  void set_unitController(std::shared_ptr<UnitController> value);
  // 0 no player control, 1 the local player's screen control. Setting the
  // current non-zero value again does nothing; otherwise any controller goes
  // and, for 1, a new screen control is added and initialised at once.
  int32_t controllerType() const { return _controllerType; }
  void set_controllerType(int32_t value);
  // true: tag "Player" and screen control; false: tag "Hero" and none.
  void SetPlayer(bool isplayer);
  const std::shared_ptr<ActionController>& actionController();
  void set_actionController(std::shared_ptr<ActionController> value);

  engine::Ref<engine::CharacterController> mcharacterController;
  engine::Ref<engine::CapsuleCollider> mcollider;
  engine::Ref<Motivo> mmotivo;  // the animator driver on the unit's object
  engine::Ref<engine::GameObject> mselectObj;
  engine::Ref<engine::CapsuleCollider> mselectCollider;  // the selection capsule (template field)
  // One node per bone anchor value (3 to 16), from the model; entries may be missing.
  std::vector<engine::Ref<engine::Transform>> bones;
  engine::Ref<engine::Rigidbody> mRigidbody();
  engine::Ref<engine::Transform> mModel();

  // ---- events
  using UnitEvent = engine::Event<void(const engine::Ref<Entity>&)>;
  UnitEvent OnWoundCallback, OnDeathCallback, OnRebornCallback, OnAttackCallback, OnSkillCallback;
  engine::Event<void(float, float)> OnUseMagic;

  // ---- wounds, death, rebirth and removal (EntityDeath.cpp). The Entity
  // steps do nothing, except RealDeath, which destroys the foot effect.
  virtual void Wound(const engine::Ref<Entity>& attacker, float damage);
  virtual void TryDeath(const engine::Ref<Entity>& attacker);
  virtual void PreDeath(const engine::Ref<Entity>& attacker);
  virtual void RealDeath(const engine::Ref<Entity>& attacker);
  virtual void Rebirth() {}
  virtual void FakeDeath() {}
  virtual void DispatchDeadEvent(const engine::Ref<Entity>& attacker);
  virtual void DispatchWoundEvent(float damage);
  virtual void DispatchRebirthEvent();
  // Whether a unit whose HP ran out dies here: HP above 0 (a number) never;
  // a free unit always; else unless the kill comes from, or with no attacker
  // the unit itself is, replayed or network-driven.
  bool CheckDeathCondition(const engine::Ref<Entity>& attacker) const;
  void BeInjured();
  void BeDeath();
  void BeReborn();
  void CallAttacked();
  void CallSkilled();
  void UseMagic();
  // Despawns the unit through the registry once per life (init re-arms it).
  virtual void RemoveSelf(float delay) { doRemoveSelf(delay); }
  void doRemoveSelf(float delay);
  // Class-wide notices, raised after the unit's own events.
  static engine::Event<void(const engine::Ref<Entity>&)>& OnEntityDead();
  static engine::Event<void(const engine::Ref<Entity>&)>& OnEntityRebirth();
  static engine::Event<void(const engine::Ref<Entity>&, float)>& OnEntityWound();

  // ---- lifecycle steps
  void OnCreate() override;
  void OnInit() override;
  void OnStart() override;
  void OnStop() override;
  void OnUpdate(float delta) override;
  void OnExit() override;
  // The engine's destruction of the unit's object (Destroy, DestroyImmediate,
  // a scene load): no hook of the unit runs and nothing is sent, but the
  // unit lets go of its task group and components (whose handlers go with
  // them) and leaves the battle's registry, also while a reference keeps it.
  void OnDestroy() override;
  // Puts the node back at height 0 when it sank below.
  void UpdateLimitY();
  void ResetState();

 protected:
  int32_t _controllerType = 0;
  int32_t _teamType = 0;
  int32_t _aiType = 0;
  UnitControlType _unitControlType = UnitControlType::Free;
  float mhp_init_p = 1, mmp_init_p = 1;
  bool misLive = false;
  mutable std::string mtag;
  mutable Utils::FlagSet<UnitKind> mkinds;  // the kinds of mtag
  int32_t mstate = 0;
  std::array<CharaState, kStateSlotCount> mstates{};
  std::weak_ptr<Entity> parentUnit;
  float mradius = 0;
  std::shared_ptr<AI::AIManager> maiManager;
  std::shared_ptr<Skills::SkillManager> mSkillManager;
  std::shared_ptr<AI::MoveController> mMoveController;
  std::shared_ptr<AI::Queue> mQueue;
  std::weak_ptr<Entity> mfakeAttackTarget;
  std::shared_ptr<AnimController> mAnimController;
  std::shared_ptr<EntityFacadeForAnimController> m_facadeAnimController;
  std::shared_ptr<UnitController> mUnitController;
  std::shared_ptr<ActionController> mActionController;
  std::shared_ptr<DataChangeManager> mdataChange;
  engine::Ref<engine::Rigidbody> mrigidbody;
  engine::Ref<engine::Transform> mmodel;
  // The component fields cleared, after the registry was emptied.
  void ForgetComponents();
  // The AI manager re-evaluates its state (defined with the AI).
  void RefreshAI();
  // True without a CrickTime, or when the chosen timer is at or below 0.
  bool TimerOver(float Skills::CrickTime::*timer) const;
  bool Kind(UnitKind k) const {
    if (mtag.empty()) tag();
    return mkinds.Has(k);
  }
};

class CommonEntity : public Entity {
 public:
  bool isMovingEntity = false;
  bool drawGizmos = false;
  void OnCreate() override;
  void OnInit() override;
  void OnStart() override;
  void OnStop() override;
  void OnEnd() override;

  void Wound(const engine::Ref<Entity>& attacker, float damage) override;
  void TryDeath(const engine::Ref<Entity>& attacker) override;
  void PreDeath(const engine::Ref<Entity>& attacker) override;
  void RealDeath(const engine::Ref<Entity>& attacker) override;
  void DispatchDeadEvent(const engine::Ref<Entity>& attacker) override;
  void DispatchRebirthEvent() override;
};

class MovingEntity : public CommonEntity {
 public:
  void OnCreate() override;
};

}  // namespace OmbrelClient::Character
