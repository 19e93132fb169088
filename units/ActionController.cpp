/*
 * Subscribes three handlers to the entity bus at init and removes them at exit. A defend or taunt
 * message passes through ReadyUnit, which gives back either the unit to act on or an empty
 * reference, and ends in a Conjure call on that unit. The handler objects are built once and kept
 * as members, so that removal can pass the same handlers that were added.
 */
#include "units/ActionController.h"

#include "battle/MapManager.h"
#include "config_data/SkillTypes.h"
#include "core/bus/EntityMessageManager.h"
#include "core/bus/EntityMessageType.h"
#include "skills/Skill.h"
#include "units/Entity.h"

namespace OmbrelClient::Character {

using Message::EntityMessageManager;
using Message::EntityMessageType;

namespace {
// The component must already be owned by a shared pointer here. In a constructor weak_from_this
// would be empty, and the handler would never call anything.
template <void (ActionController::*M)(const std::shared_ptr<Message::MobaMessage>&)>
Message::MobaMessageFunc Weakly(ActionController* controller) {
  std::weak_ptr<UnitComponent> weak = controller->weak_from_this();
  return Message::MobaMessageFunc([weak](const std::shared_ptr<Message::MobaMessage>& msg) {
    // The locked pointer keeps the component alive until the handler returns.
    if (auto c = std::static_pointer_cast<ActionController>(weak.lock())) (c.get()->*M)(msg);
  });
}
}  // namespace

ActionController::ActionController() = default;
ActionController::ActionController(const engine::Ref<Entity>& self) : UnitComponent(self) {}

void ActionController::OnInit() { Listen(true); }
void ActionController::OnExit() { Listen(false); }

void ActionController::Listen(bool on) {
  constexpr int32_t kTaunt = EntityMessageType::Entity_Control_Taunt;
  constexpr int32_t kDefense = EntityMessageType::Entity_Control_Defense;
  constexpr int32_t kPreStart = EntityMessageType::Entity_Skill_PreStart;
  // Any earlier registration is removed first, whichever way the call goes, so Listen(true) twice
  // leaves one registration and Listen(false) twice does nothing more.
  if (listening_) {
    EntityMessageManager::RemoveListener(kTaunt, taunt_);
    EntityMessageManager::RemoveListener(kDefense, defense_);
    EntityMessageManager::RemoveListener(kPreStart, preStart_);
    listening_ = false;
  }
  if (!on) return;
  // A second init (rebirth, respawn) listens once, not twice.
  if (!taunt_) {
    taunt_ = Weakly<&ActionController::OnControlTaunt>(this);
    defense_ = Weakly<&ActionController::OnControlDefense>(this);
    preStart_ = Weakly<&ActionController::OnSkillPreStart>(this);
  }
  EntityMessageManager::AddListener(kTaunt, taunt_);
  EntityMessageManager::AddListener(kDefense, defense_);
  EntityMessageManager::AddListener(kPreStart, preStart_);
  listening_ = true;
}

engine::Ref<Entity> ActionController::ReadyUnit(const Message::MobaMessage& msg) {
  auto own = self();
  // The bus also delivers messages meant for other units, so the id is compared before the
  // registry is searched.
  if (!own || msg.UnitID() != own->unique_id) return {};
  auto unit = Battle::MapManager::Instance()->GetUnit(msg.UnitID());
  if (!unit) return {};
  auto defend = unit->getSkillById(kDefendSkill);
  if (!defend || !defend->IsCDTimeOver()) return {};
  return unit;
}

void ActionController::OnControlDefense(const std::shared_ptr<Message::MobaMessage>& msg) {
  if (!msg) return;
  auto unit = ReadyUnit(*msg);
  if (!unit) return;
  unit->InterruptAction(Core::Model::SkillInterruptType::Force);
  unit->Conjure(kDefendSkill, engine::Ref<Entity>(), std::nullopt);
}

void ActionController::OnControlTaunt(const std::shared_ptr<Message::MobaMessage>& msg) {
  if (!msg) return;
  auto unit = ReadyUnit(*msg);
  if (!unit) return;
  // ReadyUnit looked only at the defend skill, so this call is reached even while the taunt skill
  // itself cools down.
  unit->Conjure(kTauntSkill, engine::Ref<Entity>(), std::nullopt);
}

}  // namespace OmbrelClient::Character
