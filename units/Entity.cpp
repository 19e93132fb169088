/*
 * Carries a unit through creation, play, pause, end and exit, and answers what it may do at a
 * given moment. UnitCreate builds the registries and runs OnCreate; UnitUpdate then turns the
 * battle's game state into hooks, with flags that keep a hook from repeating. The capability
 * questions combine plain switches, counted states and the timers in crickTime, while the
 * attribute getters read `data` and apply the battle's factors and limits. Both crickTime and
 * `data` may be absent, and ForgetComponents drops them on exit, so the accessors here check for
 * them first.
 */
#include "units/Entity.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "battle/BattleManager.h"
#include "battle/GameManager.h"
#include "core/bus/EntityMessageManager.h"
#include "core/bus/EntityMessageType.h"
#include "engine/base/Convert.h"
#include "engine/base/TypeRegistry.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Transform.h"
#include "units/ActionController.h"
#include "units/AnimController.h"
#include "units/CharacterEffect.h"
#include "units/CrickTime.h"
#include "units/DataChangeManager.h"
#include "units/EntityFacadeForAnimController.h"
#include "units/EntityFacadeForUnitComponentManager.h"
#include "units/Motivo.h"
#include "units/RenderManager.h"
#include "units/Team.h"
#include "units/TeamManager.h"
#include "units/UnitCollider.h"
#include "units/UnitComponentCreators.h"
#include "units/UnitComponentKeys.h"
#include "units/UnitComponentManager.h"
#include "units/UnitRenderer.h"

namespace OmbrelClient::Character {

namespace {
// The battle's hit-test target class (battle/HitObj.h), by its registered name.
constexpr std::string_view kHitObj = "HitObj";
}  // namespace

using Battle::GameManager;
using Battle::GameState;

// ---- BaseEntity

BaseEntity::BaseEntity() = default;
BaseEntity::~BaseEntity() = default;

// The lookup repeats until a transform is found and is cached from then on.
const engine::Ref<engine::Transform>& BaseEntity::mTransform() {
  if (!mtransform.raw())
    if (engine::Transform* t = transform()) mtransform = engine::Ref<engine::Transform>(t);
  return mtransform;
}

// The facade must exist before OnCreate, because CommonEntity adds its components through it
// unchecked. Calling this on a unit that is already created builds nothing and only clears the
// end-of-battle latches. After UnitStop or UnitDestroy the Create flag is gone, so the next call
// makes new registries and runs OnCreate again.
void BaseEntity::UnitCreate() {
  if (!isCreate()) {
    mCoroutineManager = std::make_shared<Tasks::CoroutineManager>();
    mUnitComponentManager = std::make_unique<UnitComponentManager>();
    m_facadeUnitComponentManager =
        std::make_shared<EntityFacadeForUnitComponentManager>(engine::Ref<BaseEntity>(this));
    OnCreate();
    flags_.Set(UnitFlag::Create);
  }
  flags_.Clear({UnitFlag::GameExit, UnitFlag::GameOver, UnitFlag::GameStop, UnitFlag::Destroy});
}

// Each latch changes after its hook has run: the hook sees the state before.
void BaseEntity::UnitUpdate() {
  const GameState s = GameManager::GetGameState();
  if (GameManager::isPlaying(s)) {
    // Updates run on each playing frame while isLateUpdate holds; the other hooks run once per
    // change of state. On the frame that resumes play the update comes first and OnStart second,
    // so an Entity's components get one update before they are started again.
    if (isLateUpdate()) OnUpdate(engine::Time::deltaTime());
    if (isGameStop()) {
      OnStart();
      flags_.Clear(UnitFlag::GameStop);
    }
  } else if (GameManager::isGameStop(s)) {
    if (!isGameStop()) {
      OnStop();
      flags_.Set(UnitFlag::GameStop);
    }
  } else if (GameManager::isGameOver(s)) {
    if (!isGameOver()) {
      OnEnd();
      flags_.Set(UnitFlag::GameOver);
    }
  } else if (GameManager::isGameExit(s)) {
    if (!isGameExit()) {
      UnitDestroy();
      flags_.Set(UnitFlag::GameExit);
    }
  }
}

// In the exit state the stop hook is skipped and only the flags drop, since UnitUpdate answers
// that state with UnitDestroy.
void BaseEntity::UnitStop() {
  if (!GameManager::isGameExit()) OnStop();
  flags_.Clear({UnitFlag::Create, UnitFlag::Start});
}

// The Destroy latch keeps OnExit from running twice; only UnitCreate clears it.
void BaseEntity::UnitDestroy() {
  if (!isDestroy()) {
    OnExit();
    flags_.Set(UnitFlag::Destroy);
  }
  flags_.Clear({UnitFlag::Create, UnitFlag::Start});
}

// ---- Entity: identity

Entity::Entity() = default;
Entity::~Entity() = default;

namespace {
// The match is exact and case-sensitive, and an unknown tag gives an empty set. A tag sets just
// its own kind: "Boss" does not also set Monster.
Utils::FlagSet<UnitKind> KindsOf(std::string_view tag) {
  constexpr std::pair<std::string_view, UnitKind> kKinds[] = {
      {"Player", UnitKind::Player}, {"Hero", UnitKind::Hero},         {"Monster", UnitKind::Monster},
      {"Boss", UnitKind::Boss},     {"Building", UnitKind::Building}, {"Home", UnitKind::Home},
      {"Item", UnitKind::Item},     {"BuffItem", UnitKind::BuffItem},
  };
  Utils::FlagSet<UnitKind> kinds;
  for (auto [name, kind] : kKinds)
    if (tag == name) kinds.Set(kind);
  return kinds;
}
}  // namespace

// The object's tag is read once and cached together with its kinds. Later changes must go through
// set_tag, because a tag written directly to the object is not noticed here.
const std::string& Entity::tag() const {
  if (mtag.empty())
    if (engine::GameObject* go = gameObject()) {
      mtag = go->tag();
      mkinds = KindsOf(mtag);
    }
  return mtag;
}

void Entity::set_tag(const std::string& value) {
  if (value == mtag) return;
  if (engine::GameObject* go = gameObject()) go->set_tag(value);
  mtag = value;
  mkinds = KindsOf(mtag);
}

// Anything that is not an index into the current team list falls back to 0: with three teams 2 is
// kept, while 3 and -1 become 0. The teams must therefore exist before this is called, or each
// value ends as 0.
void Entity::set_teamType(int32_t value) {
  const auto* ts = TeamManager::teams();
  _teamType = ts && value >= 0 && value < static_cast<int32_t>(ts->size()) ? value : 0;
}

std::shared_ptr<Team> Entity::team() const {
  const auto* held = TeamManager::TeamOf(_teamType);
  return held ? *held : nullptr;
}

void Entity::set_unitControlType(UnitControlType value) {
  _unitControlType = value;
  StopMove();
}

// Looks at the whole parent chain, so an active unit under a deactivated parent is not in play.
bool Entity::IsInPlay() const {
  if (IsDestroyed()) return false;
  const engine::GameObject* go = gameObject();
  return go && !go->IsDestroyed() && go->activeInHierarchy();
}

bool Entity::IsMaster() const {
  return _unitControlType != UnitControlType::Replay && _unitControlType != UnitControlType::PvpNetControl;
}

// ---- counted states

int32_t Entity::state() {
  // Slot i sets bit i % 32, so slot 3 contributes 8. A slot 35 would share that bit, which makes
  // the result a summary and not a reliable test for one state; In() asks for a single one. The
  // shift is unsigned to keep bit 31 well defined.
  uint32_t bits = 0;
  for (int32_t i = 0; i < kStateSlotCount; ++i)
    if (mstates[i].IsInState()) bits |= 1u << (i % 32);
  mstate = static_cast<int32_t>(bits);
  return mstate;
}

// Puts switches, states and timers back for a new life; CommonEntity::OnInit calls it before the
// unit is initialised. ResetInterrupt(true) zeroes the action, AI, wait and skill timers but not
// attackCool, which ResetAttack clears.
void Entity::ClearAllCharaState() {
  isCanAction = true;
  ResetInterrupt(true);
  for (auto& s : mstates) s.Reset();
  isEnableActionHighEff = true;
  isLockCharaEffect = isLockCharaControl = isLockAnimState = isForceClickGroud = false;
  // A respawned unit starts from the idle animator state ("IsMove",
  // "ComboAttack" and "Conjure" off).
  if (m_facadeAnimController) m_facadeAnimController->ResetAnimState();
  EnableAllRenders(true);
}

// ---- capability questions

bool Entity::TimerOver(float Skills::CrickTime::*timer) const { return !crickTime || (*crickTime).*timer <= 0; }

// A unit without crickTime counts as having all timers run out, here and in the questions below.
// DingShen blocks movement only for a unit that has a highEffManager.
bool Entity::CanMove() const {
  using C = Skills::CrickTime;
  if (!isLive()) return false;
  if (highEffManager && In(StateType::DingShen)) return false;
  return isEnableActionHighEff && isCanMove && TimerOver(&C::waitCool);
}

bool Entity::CanRoatate() const {
  using C = Skills::CrickTime;
  return isLive() && canRoatate && TimerOver(&C::waitCool) && !isBuilding();
}

bool Entity::CanAction() const {
  using C = Skills::CrickTime;
  return isLive() && isEnableActionHighEff && isCanAction && TimerOver(&C::actionCool);
}

// actionCool blocks both skills and attacks, while skillCool blocks skills alone. MeiHuo and
// ChaoFeng are refused here but not in CanAttack, which refuses only Temptation of these three
// states.
bool Entity::CanSkill() const {
  using C = Skills::CrickTime;
  return isCanSkill && !In(StateType::Temptation) && !In(StateType::MeiHuo) && !In(StateType::ChaoFeng) &&
         isLive() && isEnableActionHighEff && isCanAction && TimerOver(&C::actionCool) && TimerOver(&C::skillCool);
}

bool Entity::CanAttack() const {
  using C = Skills::CrickTime;
  return isLive() && isEnableActionHighEff && isCanAction && TimerOver(&C::actionCool) &&
         !In(StateType::Temptation) && isCanAttack && TimerOver(&C::attackCool);
}

bool Entity::IsAISupported() const {
  return _unitControlType != UnitControlType::Replay && _unitControlType != UnitControlType::PvpNetControl &&
         !In(StateType::Sleeping);
}

// Depends on isCanAIControl and aiCool, which is why the setters of both call RefreshAI after the
// change.
bool Entity::CanAIControl() const {
  using C = Skills::CrickTime;
  return maiManager && IsAISupported() && isLive() && isEnableActionHighEff && isCanAIControl &&
         TimerOver(&C::aiCool);
}

// Only three states and the skill's own cached cooldown count here. The switches and shared timers
// of CanSkill are not consulted, so a button can accept a click while the unit cannot cast yet.
bool Entity::CanClickSkillUI(const std::string& skillID) const {
  if (In(StateType::MeiHuo) || In(StateType::ChaoFeng) || In(StateType::KongJu)) return false;
  return !crickTime || crickTime->GetSkillCacheCD(skillID) <= 0;
}

// An invisible unit is refused by this question but still accepted by CanSkillSelected; a sleeping
// one is refused by both.
bool Entity::CanBeSelected() const { return !In(StateType::Sleeping) && !In(StateType::Invisible); }
bool Entity::CanSkillSelected() const { return !In(StateType::Sleeping); }

// A unit without attributes counts as full. The >= also covers a forced value above the maximum,
// such as 500 of 300.
bool Entity::IsFullHp() const { return !data || GetProperty(AttrType::Hp) >= GetProperty(AttrType::HpMax); }
bool Entity::IsFullMp() const { return !data || GetProperty(AttrType::Mp) >= GetProperty(AttrType::MpMax); }

// ---- switches and timers

void Entity::SetCanAIControl(bool enabled) {
  isCanAIControl = enabled;
  RefreshAI();
}

// OnInit and OnStart repeat this sequence with true, so a switch added here belongs there as well.
// isEnableActionHighEff is left alone: enabling action does not lift a block that comes from
// there.
void Entity::EnableAction(bool enabled) {
  isCanMove = isCanAction = enabled;
  SetCanAIControl(enabled);
  canRoatate = isCanAttack = isCanSkill = enabled;
}

void Entity::ResetInterrupt(bool resetCool, int32_t) {
  // Without resetCool only negative timers are lifted to 0: -0.2 becomes 0 and 1.5 stays.
  // SetAICool(0, resetCool) follows the same rule through Raise, and also refreshes the AI.
  auto reset = [&](float& t) {
    if (resetCool || t < 0) t = 0;
  };
  if (crickTime) reset(crickTime->actionCool);
  SetAICool(0, resetCool);
  if (crickTime) {
    reset(crickTime->waitCool);
    reset(crickTime->skillCool);
  }
}

namespace {
// A request can lengthen a running timer but not shorten it unless isReset is set. With 2 s left,
// a request for 0.5 s keeps 2; with isReset it becomes 0.5.
void Raise(float& timer, float value, bool isReset) {
  if (isReset || timer < value) timer = value;
}
}  // namespace

void Entity::SetWaitCool(float wait, bool isReset) {
  if (crickTime) Raise(crickTime->waitCool, wait, isReset);
}
void Entity::SetActionCool(float cool, bool isReset) {
  if (crickTime) Raise(crickTime->actionCool, cool, isReset);
}
void Entity::SetSkillCool(float cool, bool isReset) {
  if (crickTime) Raise(crickTime->skillCool, cool, isReset);
}
void Entity::SetAttackCool(float cool, bool isReset) {
  if (crickTime) Raise(crickTime->attackCool, cool, isReset);
}
void Entity::SetAICool(float cool, bool isReset) {
  if (crickTime) Raise(crickTime->aiCool, cool, isReset);
  RefreshAI();
}
void Entity::ResetAttack() {
  if (crickTime) crickTime->attackCool = 0;
}
void Entity::ResetConjure() {
  if (crickTime) crickTime->skillCool = 0;
}

// ---- attributes

namespace {
// The battle's factors while a battle runs; 1 otherwise.
const Battle::BattleInfo* CurrentBattle() { return Battle::BattleManager::Instance()->battleInfo.get(); }
}  // namespace

float Entity::GetProperty(AttrType prop) const { return data ? data->GetProperty(prop) : 0.0f; }
float Entity::GetCachedData(CachedDataType type) const { return data ? data->GetCachedData(type) : 0.0f; }
void Entity::SetCachedData(CachedDataType type, float value) {
  if (data) data->SetCachedData(type, value);
}
std::shared_ptr<std::vector<float>> Entity::GetAllProperty() const { return data ? data->GetAllProperty() : nullptr; }
void Entity::ChangeProperty(const std::shared_ptr<DataInfo>& dataInfo) {
  if (data) data->ChangeProperty(dataInfo);
}
// Attribute id 0 is ignored and never reaches the data manager.
void Entity::ChangeFinalProperty(int32_t prop, float propValue) {
  if (data && prop != 0) data->ChangeFinalProperty(prop, propValue);
}
void Entity::ClearTempPropert() {
  if (data) data->ClearTempData();
}

float Entity::Clamp(float source, float min, float max) {
  // Not a number gives the lowest: no NaN attribute reaches a time or a hit.
  if (!(source >= min)) return min;
  if (source > max) return max;
  return source;
}

// Unlike Clamp, which would turn NaN into the lowest float, this gives 0 for it. Infinities become
// the largest finite value of their sign.
float Entity::Bounded(float value) {
  if (std::isnan(value)) return 0;
  return Clamp(value, std::numeric_limits<float>::lowest(), std::numeric_limits<float>::max());
}

int32_t Entity::attack() const { return engine::ToInt32(GetProperty(AttrType::Attack)); }
// The constant stands first on purpose: std::max returns its first argument when the comparison
// with NaN fails, so NaN gives 0. cdReduce relies on the same order for its 0.1.
float Entity::move_speed() const { return std::max(0.0f, GetProperty(AttrType::MoveSpeed)); }

float Entity::attack_speed() const {
  const auto* b = CurrentBattle();
  return Clamp(GetProperty(AttrType::AttackSpeed) * (b ? b->attackSpeedAffect : 1.0f), 0, 2.5f);
}

int32_t Entity::attack_range() const {
  const auto* b = CurrentBattle();
  // The factor is applied before the fraction is cut: a range of 5 with a factor of 0.5 gives 2.5
  // and so 2. The result is at least 1, even for a unit without attributes.
  const int32_t r = engine::ToInt32(GetProperty(AttrType::AttackRange) * (b ? b->attackRangeAffect : 1.0f));
  return std::max(1, r);
}

int32_t Entity::warning_range() const { return engine::ToInt32(GetProperty(AttrType::WarningRange)); }

float Entity::cdReduce() const {
  const auto* b = CurrentBattle();
  return std::max(0.1f, GetProperty(AttrType::CDReduce) * (b ? b->skillCDAffect : 1.0f));
}

// Equals attack speed divided by sourceAnimSpeed: 1.5 against 1.2 gives 1.25. A source speed of 0
// or less gives 1, and an attack speed of 0 still gives 0.1, so the factor never reaches 0.
float Entity::attack_speed_factor() const {
  const float f = sourceAnimSpeed > 0 ? 1 + (attack_speed() - sourceAnimSpeed) / sourceAnimSpeed : 1.0f;
  return Clamp(f, 0.1f, 2147483648.0f);
}

// Seconds per attack. The cap of 2.5 in attack_speed means no less than 0.4 s for a moving speed;
// a speed of 0 gives 0 instead of a division by zero.
float Entity::attack_timelenth() const {
  const float s = attack_speed();
  return s == 0 ? 0.0f : 1 / s;
}

// Zero means not yet determined. The character controller wins over the capsule, 3 stands in when
// there is neither, and the first nonzero result is kept even if the collider changes later.
float Entity::radius() {
  if (mradius != 0) return mradius;
  if (mcharacterController) mradius = mcharacterController->radius;
  else if (mcollider) mradius = mcollider->radius;
  else mradius = 3;
  return mradius;
}

// A live target's radius extends the reach: range 5 against radius 3 gives 8. A missing or dead
// target adds nothing.
float Entity::GetAttackRange(const engine::Ref<Entity>& target) {
  const float extra = target && target->isLive() ? target->radius() : 0.0f;
  return static_cast<float>(attack_range()) + extra;
}

float Entity::GetWarningRange(const engine::Ref<Entity>& target) {
  const float extra = target && target->isLive() ? target->radius() : 0.0f;
  return static_cast<float>(engine::ToInt32(GetProperty(AttrType::WarningRange))) + extra;
}

void Entity::jumpFontValue(int32_t prop, float propValue, const engine::Ref<Entity>&, bool) {
  if (!isLive() || propValue == 0) return;
  if (data && (prop == 1 || prop == 2)) {
    const AttrType cur = prop == 1 ? AttrType::Hp : AttrType::Mp, max = prop == 1 ? AttrType::HpMax : AttrType::MpMax;
    // Hit points or mana above their maximum show no number; exactly at the maximum they still do.
    if (GetProperty(cur) > GetProperty(max)) return;
  }
  // The runtime's (int) cast: below the int32 range (or NaN) it gives the lowest int.
  const int32_t n = engine::ToInt32(propValue);
  if (n == std::numeric_limits<int32_t>::min()) return;
  // ordered_json writes the keys in insertion order, so these lines fix the text that is sent. A
  // value of -12.7 becomes damage -12 with type 1, and 30 keeps type 3.
  nlohmann::ordered_json j;
  j["damage"] = n;
  j["battleFontType"] = n < 0 ? 1 : 3;
  Message::EntityMessageManager::SendMsg(Message::EntityMessageType::Entity_JumpFont, unique_id,
                                         engine::Variant(j.dump()));
}

void Entity::jumpFont(int32_t, float, const engine::Ref<Entity>&, bool) {
  nlohmann::ordered_json j;
  j["battleFontType"] = 5;
  j["damage"] = 0;
  Message::EntityMessageManager::SendMsg(Message::EntityMessageType::Entity_JumpFont, unique_id,
                                         engine::Variant(j.dump()));
}

// ---- components



const std::shared_ptr<AnimController>& Entity::animController() {
  return m_facadeUnitComponentManager ? m_facadeUnitComponentManager->Cache(mAnimController) : mAnimController;
}
void Entity::set_animController(std::shared_ptr<AnimController> value) {
  if (!m_facadeUnitComponentManager) return;
  // Noted before the move, because `value` is empty afterwards. Only a real controller gets a new
  // facade; assigning null leaves m_facadeAnimController as it is.
  const bool added = value != nullptr;
  m_facadeUnitComponentManager->Assign(mAnimController, std::move(value));
  if (added) m_facadeAnimController = std::make_shared<EntityFacadeForAnimController>(engine::Ref<Entity>(this));
}

const std::shared_ptr<ActionController>& Entity::actionController() {
  return m_facadeUnitComponentManager ? m_facadeUnitComponentManager->Cache(mActionController) : mActionController;
}
void Entity::set_actionController(std::shared_ptr<ActionController> value) {
  if (m_facadeUnitComponentManager) m_facadeUnitComponentManager->Assign(mActionController, std::move(value));
}

void Entity::PlayAnim(AnimationType animType, bool state) {
  if (m_facadeAnimController) m_facadeAnimController->PlayAnim(animType, state, 0, true);
}


const std::shared_ptr<DataChangeManager>& Entity::dataChange() {
  return m_facadeUnitComponentManager ? m_facadeUnitComponentManager->Cache(mdataChange) : mdataChange;
}
void Entity::set_dataChange(std::shared_ptr<DataChangeManager> value) {
  if (m_facadeUnitComponentManager) m_facadeUnitComponentManager->Assign(mdataChange, std::move(value));
}

engine::Ref<engine::Rigidbody> Entity::mRigidbody() {
  if (!mrigidbody)
    if (engine::GameObject* go = gameObject()) mrigidbody = go->GetComponent<engine::Rigidbody>();
  return mrigidbody;
}

// Searches for the child named "Model" until one is found, so a model attached later is still
// picked up.
engine::Ref<engine::Transform> Entity::mModel() {
  if (!mmodel)
    if (engine::Transform* t = transform()) mmodel = t->Find("Model");
  return mmodel;
}

// ---- lifecycle steps

void Entity::OnCreate() {
  engine::GameObject* go = gameObject();
  if (!go) return;
  if (!mcharacterController) mcharacterController = go->GetComponent<engine::CharacterController>();
  if (!mcollider) mcollider = go->GetComponent<engine::CapsuleCollider>();
  if (!mrender) mrender = go->GetComponentInChildren<engine::SkinnedMeshRenderer>();
  // The check for an existing UnitRenderer matters because OnCreate can run again on the same
  // object; without it each run would add another.
  if (mrender)
    if (engine::GameObject* body = mrender->gameObject(); body && !body->GetComponent<UnitRenderer>())
      body->AddComponent<UnitRenderer>();
  // The list is collected only while empty, so renderers attached after that are not in it.
  if (mrenders.empty())
    for (const auto& r : go->GetComponentsInChildren<engine::Renderer>()) mrenders.push_back(r);
  if (!mmotivo) mmotivo = go->GetComponent<Motivo>();
  if (!mcharacterEffect) mcharacterEffect = go->GetComponent<CharacterEffect>();
  // The hit-test target the area testers watch; its class belongs to the
  // battle, so it is reached by name (a client without the battle's types has none).
  if (!go->GetComponent(kHitObj))
    if (const engine::TypeInfo* type = engine::TypeRegistry::FindByName(kHitObj); type && type->factory)
      go->AddComponent(*type);
}

void Entity::OnInit() {
  isRemoved = false;
  // Components are initialised before the unit is made live, and the spawn message goes out after
  // both, so it announces a unit that is already set up. The facade is used unchecked: UnitCreate
  // must have run.
  m_facadeUnitComponentManager->InitAllUnitComponent();
  isCanMove = isCanAction = true;
  SetCanAIControl(true);
  canRoatate = isCanAttack = isCanSkill = true;
  set_isLive(true);  // refills HP and MP when HP is at or below 0
  Message::EntityMessageManager::SendMsg(Message::EntityMessageType::Entity_Spawn, unique_id, engine::Variant());
  if (engine::GameObject* go = gameObject(); go && go->GetComponent(kHitObj)) go->SendMessage("onInstantiated");
  rage = 0;
}

void Entity::OnStart() {
  // Undoes the EnableAction(false) of OnStop when play resumes, before the components are started.
  isCanMove = isCanAction = true;
  SetCanAIControl(true);
  canRoatate = isCanAttack = isCanSkill = true;
  m_facadeUnitComponentManager->StartAllUnitComponent();
}

void Entity::OnStop() {
  EnableAction(false);
  if (mCoroutineManager) mCoroutineManager->StopAllCoroutine();
  // The hit-test target is sent onDestroy on a mere stop too, although the unit and its components
  // remain.
  if (engine::GameObject* go = gameObject(); go && go->GetComponent(kHitObj)) go->SendMessage("onDestroy");
  m_facadeUnitComponentManager->StopAllUnitComponent();
}

void Entity::OnUpdate(float delta) {
  // The unit's own registry, which its facade would reach through the unit.
  if (mUnitComponentManager) mUnitComponentManager->OnUpdate(delta);
  // Runs after the components, so a move they made this frame is corrected in the same frame.
  UpdateLimitY();
}

void Entity::OnExit() {
  EnableAction(false);
  if (mCoroutineManager) mCoroutineManager->StopAllCoroutine();
  // The registry gives up its components before the unit drops its own pointers. Both have to let
  // go, since a shared pointer left in either would keep a component alive.
  m_facadeUnitComponentManager->RemoveAllUnitComponent();
  ForgetComponents();
  rage = 0;
  if (footEffect) engine::Destroy(footEffect);
}

// Afterwards the getters fall back to their defaults: attributes read 0 and timers count as over.
void Entity::ForgetComponents() {
  maiManager.reset();
  mSkillManager.reset();
  mMoveController.reset();
  atkController.reset();
  mAnimController.reset();
  unitCollider.reset();
  surface.reset();
  mUnitController.reset();
  mActionController.reset();
  mdataChange.reset();
  data.reset();
  crickTime.reset();
}

void Entity::UpdateLimitY() {
  // The cached node: no reference to the object is taken per frame.
  engine::Transform* t = IsDestroyed() ? nullptr : mTransform().get();
  if (!t) return;
  engine::Vector3 p = t->position();
  // Only a unit below zero is moved: a height of -0.3 becomes 0, with x and z kept.
  if (p.y < 0) t->set_position({p.x, 0, p.z});
}

void Entity::ResetState() {
  StopMove();
  StopAction(std::string());  // the attack controller's stop, when the unit has one
  if (m_facadeAnimController) m_facadeAnimController->ResetAnimState();
}

// ---- CommonEntity and MovingEntity

void CommonEntity::OnCreate() {
  // The base step comes first, so the colliders and renderers are already looked up when the
  // components are added.
  Entity::OnCreate();
  // The common components in the unit's order; those of the folders above
  // the unit model come from the makers their folders register.
  auto* f = m_facadeUnitComponentManager.get();
  crickTime = f->AddUnitComponent<Skills::CrickTime>();
  mdataChange = f->AddUnitComponent<DataChangeManager>();
  unitCollider = f->AddUnitComponent<UnitCollider>();
  surface = f->AddUnitComponent<RenderManager>();
  // Goes through the setter because that also builds m_facadeAnimController, without which
  // PlayAnim and the animator resets do nothing.
  set_animController(std::make_shared<AnimController>());
  UnitComponentCreators::Create<UnitKeys::EffectManager>(*this);
  UnitComponentCreators::Create<UnitKeys::SkillManager>(*this);
  UnitComponentCreators::Create<UnitKeys::BuffManager>(*this);
  UnitComponentCreators::Create<UnitKeys::HighEffManager>(*this);
  set_actionController(std::make_shared<ActionController>());
  UnitComponentCreators::Create<UnitKeys::MoveController>(*this);
  UnitComponentCreators::Create<UnitKeys::AIManager>(*this);
}

void CommonEntity::OnInit() {
  // Clears what a previous life left behind before the base step announces the spawn.
  ClearAllCharaState();
  Entity::OnInit();
}

void CommonEntity::OnStart() { Entity::OnStart(); }
void CommonEntity::OnStop() { Entity::OnStop(); }

void CommonEntity::OnEnd() {
  // A dead unit is left as it is. UnitUpdate still latches the end of the game, so this hook does
  // not run later if the unit revives. Unlike OnStop, a live unit gets its movement, action and
  // animator state reset, and the hit-test target is sent nothing.
  if (!isLive()) return;
  EnableAction(false);
  ResetState();
  if (mCoroutineManager) mCoroutineManager->StopAllCoroutine();
  m_facadeUnitComponentManager->StopAllUnitComponent();
}

void MovingEntity::OnCreate() {
  // Set before the components are created, so that code run with this unit during creation can
  // already see it. The birth broadcast waits until they have been added.
  isMovingEntity = true;
  CommonEntity::OnCreate();
  broadCastMsg(MSG_BORN, false);
}

}  // namespace OmbrelClient::Character
