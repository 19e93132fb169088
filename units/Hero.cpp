/*
 * Drives heroes and monsters through their life cycle and lets heroes react to bus messages. Each
 * OnCreate sets the data component before the base class runs its own creation, so the base finds
 * it in place. A hero's handlers are added on start and taken off on stop, exit or destruction,
 * with listening_ keeping the two in balance. The step-back check has its own life: a message
 * starts it, a shared queue ticks it, and a celebration or the exit ends it.
 */
#include "units/Hero.h"

#include "battle/BattleManager.h"
#include "battle/GameManager.h"
#include "config_data/ConfigRow.h"
#include "config_data/Model_configData.h"
#include "core/bus/BattleMessageManager.h"
#include "core/bus/BattleMessageType.h"
#include "core/bus/EntityMessageManager.h"
#include "core/bus/EntityMessageType.h"
#include "core/bus/GameMessageManager.h"
#include "core/bus/GameMessageType.h"
#include "core/log/ClientLogger.h"
#include "engine/lua/LuaTable.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "units/EntityFacadeForUnitComponentManager.h"
#include "units/HeroDataManager.h"
#include "units/MonsterDataManager.h"
#include "units/UnitComponentCreators.h"
#include "units/UnitComponentKeys.h"

namespace OmbrelClient::Character {

namespace {
// A bus handler that reaches the hero only while it is alive.
template <void (Hero::*M)(const std::shared_ptr<Message::MobaMessage>&)>
Message::MobaMessageFunc Weakly(Hero* hero) {
  // The hero stores these handlers in its own members, so capturing a strong pointer would make it
  // keep itself alive. The IsDestroyed check covers a hero that has been destroyed while something
  // still holds a pointer to it.
  std::weak_ptr<engine::Object> weak = hero->weak_from_this();
  return Message::MobaMessageFunc([weak](const std::shared_ptr<Message::MobaMessage>& msg) {
    auto h = std::static_pointer_cast<Hero>(weak.lock());
    if (h && !h->IsDestroyed()) (h.get()->*M)(msg);
  });
}

}  // namespace

float Hero::GetVoiceCdTime() {
  auto row = ::Model_configData::Get_configData_byId("SysFunctionCoefficientVo", "223");
  // A missing row gives 0, and with a period of 0 the test in OnUpdate passes on every update.
  return row ? Core::Model::ConfigRow("SysFunctionCoefficientVo", "223", row).Float("value") : 0.0f;
}

void Hero::OnCreate() {
  data = m_facadeUnitComponentManager->AddUnitComponent<HeroDataManager>();
  UnitComponentCreators::Create<UnitKeys::HeroAttackController>(*this);
  MovingEntity::OnCreate();
  ChangeLayer("Unit");
  voiceCdTime = GetVoiceCdTime();
}

void Hero::OnInit() {
  CommonEntity::OnInit();
  set_controllerType(isPlayer() ? 1 : 0);
}

void Hero::OnStart() {
  CommonEntity::OnStart();
  RegisterMsgHandler();
}

void Hero::OnStop() {
  CommonEntity::OnStop();
  UnRegisterMsgHandler();
}

void Hero::OnExit() {
  Entity::OnExit();
  UnRegisterMsgHandler();
  RemoveStepBackCheck();
}

void Hero::OnDestroy() {
  Entity::OnDestroy();
  UnRegisterMsgHandler();
}

void Hero::OnUpdate(float delta) {
  Entity::OnUpdate(delta);
  // The timer stands still once the game is over and for heroes not run by the player.
  if (Battle::GameManager::isGameOver() || !isPlayer()) return;
  voiceCdAddTime += delta;
  if (voiceCdAddTime >= voiceCdTime) {
    // Starts again from zero without carrying the excess over: with a period of 10, reaching 10.3
    // drops the 0.3.
    voiceCdAddTime = 0;
    Message::GameMessageManager::SendMsg(Message::GameMessageType::PlayBattleVoice, engine::Variant(npc_id));
  }
}

void Hero::RegisterMsgHandler() {
  // Starting twice must not add the handlers twice, or each message would be handled twice.
  if (listening_) return;
  listening_ = true;
  // Kept in members because removal has to pass the bus the same handlers that were added.
  celebrity_ = Weakly<&Hero::OnCelebrity>(this);
  addStepBack_ = Weakly<&Hero::OnAddStepBackCheck>(this);
  roundEnd_ = Weakly<&Hero::OnRoundEnd>(this);
  Message::EntityMessageManager::AddListener(Message::EntityMessageType::Entity_Celebrity, celebrity_);
  Message::EntityMessageManager::AddListener(Message::EntityMessageType::Entity_AddStepBackCheck, addStepBack_);
  Message::BattleMessageManager::AddListener(Message::BattleMessageType::Battle_Action_RoundEnd, roundEnd_);
}

void Hero::UnRegisterMsgHandler() {
  // Stop, exit and destruction can follow one another; after the first of them the rest return
  // here.
  if (!listening_) return;
  listening_ = false;
  Message::EntityMessageManager::RemoveListener(Message::EntityMessageType::Entity_Celebrity, celebrity_);
  Message::EntityMessageManager::RemoveListener(Message::EntityMessageType::Entity_AddStepBackCheck, addStepBack_);
  Message::BattleMessageManager::RemoveListener(Message::BattleMessageType::Battle_Action_RoundEnd, roundEnd_);
}

void Hero::AddStepBackCheck() {
  if (!isLM() || (combat_positioning != HeroCombatType::Combat_LongDistanceFZ &&
                  combat_positioning != HeroCombatType::Combat_LongDistanceFS))
    return;
  // Drops an earlier check first, so repeated requests leave one entry per hero in the queue.
  RemoveStepBackCheck();
  std::weak_ptr<engine::Object> weak = weak_from_this();
  _tickedObject = std::make_shared<engine::steer::TickedObject>(
      [weak](engine::steer::TickedObject&) {
        auto h = std::static_pointer_cast<Hero>(weak.lock());
        if (h && !h->IsDestroyed()) h->OnStepBackCheck();
      },
      stepBackCheckFreq);
  _queue = engine::steer::TickedQueue::Get("StepBack");
  _queue->Add(_tickedObject);
}

void Hero::RemoveStepBackCheck() {
  // Both are empty until the first check is added. The queue pointer stays set afterwards, and the
  // cleared ticked object makes a second call do nothing.
  if (_queue && _tickedObject) {
    _queue->Remove(_tickedObject);
    _tickedObject.reset();
  }
}

void Hero::OnStepBackCheck() {
  auto target = GetAttackTarget();
  if (!target) return;
  engine::Transform* self = transform();
  engine::Transform* other = target->transform();
  if (!self || !other) return;
  engine::Vector3 a = self->position(), b = other->position();
  const float d = engine::Vector3::Distance({a.x, 0, a.z}, {b.x, 0, b.z});
  if (!(d < stepBackCheckMinDis) || !CanMove()) return;
  Message::EntityMessageManager::SendMsg(Message::EntityMessageType::Entity_Combat_StepBackStart, target->unique_id,
                                         engine::Variant());
  // The destination lies on the line from the target through the hero. With the target at x 0, the
  // hero at x 3 and an attack range of 6, the hero is nearer than 5 and walks to x 6.2, the extra
  // 0.2 being stepBackDisAdd.
  const engine::Vector3 dir = (a - b).normalized();
  const engine::Vector3 point = b + dir * (GetAttackRange(target) + stepBackDisAdd);
  MoveToPoint(point, -1);
  Message::EntityMessageManager::SendMsg(Message::EntityMessageType::Entity_Control_Move_Start, unique_id,
                                         engine::Variant(point));
}

void Hero::OnCelebrity(const std::shared_ptr<Message::MobaMessage>& msg) {
  // The message reaches every listening hero, so each picks out its own by id.
  if (msg->UnitID() != unique_id) return;
  ResetState();
  // Movement stays enabled below, so a check still ticking could send the hero away from its
  // celebration walk.
  RemoveStepBackCheck();
  SetWaitCool(0, true);
  SetCanEnableActionHighEff(true);
  SetCanAction(false);
  SetCanMove(true);
  SetCanAIControl(false);
  SetCanRotate(true);
  SetCanAttack(false);
  SetCanSkill(false);
  SetLockCharaControl(true);
  SetLockInputState(true);
  // The hero walks to the celebration point (a message without one moves nothing).
  std::optional<engine::Vector3> point;
  if (msg->Param().is<engine::Vector3>()) point = msg->Param().as<engine::Vector3>();
  MoveToPoint(point, -1);
}

void Hero::OnAddStepBackCheck(const std::shared_ptr<Message::MobaMessage>& msg) {
  if (msg->UnitID() == unique_id) AddStepBackCheck();
}

void Hero::OnRoundEnd(const std::shared_ptr<Message::MobaMessage>&) {
  const auto& info = Battle::BattleManager::Instance()->battleInfo;
  // No id is compared here: each listening LM hero refills its own hp to the maximum when the
  // battle asks for it.
  if (info && info->isRecoverRoundEnd && isLM()) SetHp(GetProperty(AttrType::HpMax));
}

// ---- Monster

void Monster::OnCreate() {
  data = m_facadeUnitComponentManager->AddUnitComponent<MonsterDataManager>();
  UnitComponentCreators::Create<UnitKeys::HeroAttackController>(*this);
  MovingEntity::OnCreate();
  ChangeLayer("Monster");
}

void Monster::OnInit() {
  auto row = ::Model_configData::Get_configData_byId("SysMonsterMainVo", npc_id);
  // A missing row costs only the scaling; the common init below runs either way.
  if (row) DoScale(Core::Model::ConfigRow("SysMonsterMainVo", npc_id, row).Float("scale"));
  else ::ClientLogger::Warn("Ignore scaling, cannot found SysMonsterMainVo: " + npc_id);
  CommonEntity::OnInit();
}

void Monster::DoScale(float s) {
  if (engine::Transform* t = transform()) t->set_localScale({s, s, s});
}

void Monster::SetOrigin(bool fromNeutralMonster, const std::optional<std::string>& id) {
  _fromNeutralMonster = fromNeutralMonster;
  // Without an id the earlier one stays, while the neutral flag above is overwritten on each call.
  if (id) _creepId = *id;
}

}  // namespace OmbrelClient::Character
