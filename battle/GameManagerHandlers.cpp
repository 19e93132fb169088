// The battle controller's handlers of the battle's messages (registered at
// StartGame, removed at EndGame), the start gate, the battle views and the
// per-role auto-battle and speed preferences.
#include <optional>
#include <string>
#include <vector>

#include "ai/AI.h"
#include "battle/BattleManager.h"
#include "battle/GameManager.h"
#include "battle/MapManager.h"
#include "core/bus/BattleMessageManager.h"
#include "core/bus/BattleMessageType.h"
#include "core/bus/EntityMessageManager.h"
#include "core/bus/EntityMessageType.h"
#include "core/bus/UIMessageManager.h"
#include "core/bus/UIMessageType.h"
#include "core/startup/Main.h"
#include "core/tasks/CoroutineManager.h"
#include "engine/base/Exceptions.h"
#include "engine/lua/LuaTable.h"
#include "engine/math/Vector3.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Transform.h"
#include "lua_host/ErrorMessages.h"
#include "lua_host/LuaModelTools.h"
#include "lua_host/Util.h"
#include "resources/ResourceManager.h"
#include "units/Entity.h"
#include "units/TargetTag.h"
#include "units/TeamType.h"

namespace OmbrelClient::Battle {

using Message::BattleMessageManager;
using Message::BattleMessageType;
using Message::EntityMessageManager;
using Message::EntityMessageType;
using Message::MobaMessageFunc;
using Message::UIMessageManager;
using Message::UIMessageType;

namespace {

// The ten control messages in their registration order, with their states.
struct Control {
  // Compared with the message's ID() to find the row.
  int32_t code;
  GameState state;
};
// Registration, removal and dispatch all walk this table, so a new row takes effect in all three.
// Two messages may share a state, as the resume and the cut-scene end do; a code should appear
// once, because dispatch stops at the first match.
constexpr Control kControls[] = {
    {BattleMessageType::Battle_Control_GameStop, GameState::Game_Stop},
    {BattleMessageType::Battle_Control_GameResume, GameState::Game_Resume},
    {BattleMessageType::Battle_Control_GameExit, GameState::Game_Exit},
    {BattleMessageType::Battle_Control_GameOver, GameState::Game_Over},
    {BattleMessageType::Battle_Control_GamePause, GameState::Game_Pausing},
    {BattleMessageType::Battle_Control_GamePlay, GameState::Game_Playing},
    {BattleMessageType::Battle_Control_GameRestart, GameState::Game_Restart},
    {BattleMessageType::Battle_Control_GameCutSceneStart, GameState::Game_CutScene},
    {BattleMessageType::Battle_Control_GameCutSceneEnd, GameState::Game_Resume},
    {BattleMessageType::Battle_Control_GamePrepare, GameState::Game_Preparing},
};

const char* const kOpenedViews[] = {"BattleEffectView", "HeroView", "SkillView",   "SystemButtonView",
                                    "CharacterView",    "HurtView", "JoystickView"};
// Not the mirror of the opened list: EnemyHUDView is closed here though OpenViews does not open
// it.
const char* const kClosedViews[] = {"HeroView",         "SkillView",    "HurtView",     "CharacterView",
                                    "SystemButtonView", "EnemyHUDView", "JoystickView", "BattleEffectView"};

// False without battle information. It is asked both when handlers are registered and when they
// are removed, so the answer has to stay the same for the whole battle, or the PVP handler is not
// removed with the others.
bool IsPVP() {
  const auto& info = BattleManager::Instance()->battleInfo;
  return info && info->isPVP;
}

// A registered unit of the message's id, or null.
engine::Ref<Character::Entity> UnitOf(const GameManager::Msg& msg) {
  return msg ? MapManager::Instance()->GetUnit(msg->UnitID()) : engine::Ref<Character::Entity>();
}

// The preference key: the name followed by the current role's "id"; none
// without role data.
std::optional<std::string> RoleKey(const char* name) {
  // The role is looked up on each call, so a change of role switches to that role's preferences at
  // once. For "GameAuto" and an id that reads as 1024 the key is "GameAuto1024".
  auto role = Framework::LuaModelTools::Get_roleData_X();
  if (!role) return std::nullopt;
  return std::string(name) + OmbrelScript::Util::LuaString(role->Get("id"));
}

// The monster's stand-still after a step-back. It runs in the unit's own
// task group, which keeps its tasks: the routine holds the unit weakly, so
// that unit and group do not keep each other.
engine::Routine StandStill(std::weak_ptr<Character::Entity> weak, float seconds) {
  // The strong reference lasts only for this statement and is not held across the wait. A unit
  // that is gone by the time the wait ends is skipped below.
  if (engine::Ref<Character::Entity> unit(weak.lock()); unit) unit->EnableAction(false);
  co_yield engine::WaitForSeconds(seconds);
  if (engine::Ref<Character::Entity> unit(weak.lock()); unit) unit->EnableAction(true);
}

// A handler of this behaviour; equal to every other made for the same method.
template <void (GameManager::*M)(const GameManager::Msg&)>
MobaMessageFunc Handler(GameManager* gm) {
  return MobaMessageFunc::bind<M>(gm);
}

}  // namespace

// The handlers in registration order; the PVP one last, only in PVP.
void GameManager::RegisterMsgHandler() {
  // Starts from zero whatever count the last battle left behind, including a negative one.
  startIndex = 0;
  BattleMessageManager::AddListener(BattleMessageType::Battle_Spawn_Players_Finished,
                                    Handler<&GameManager::OnGetMsg_Battle_Spawn_Players_Finished>(this));
  EntityMessageManager::AddListener(EntityMessageType::Entity_CombatStart,
                                    Handler<&GameManager::OnGetMsg_Entity_CombatStart>(this));
  EntityMessageManager::AddListener(EntityMessageType::Entity_CombatEnd,
                                    Handler<&GameManager::OnGetMsg_Entity_CombatEnd>(this));
  EntityMessageManager::AddListener(EntityMessageType::Entity_Combat_StepBackStart,
                                    Handler<&GameManager::OnGetMsg_Entity_Combat_StepBackStart>(this));
  for (const Control& c : kControls)
    BattleMessageManager::AddListener(c.code, Handler<&GameManager::OnGetMsg_GameControl>(this));
  BattleMessageManager::AddListener(BattleMessageType::Battle_GamePlay,
                                    Handler<&GameManager::OnGetMsg_Battle_GamePlay>(this));
  UIMessageManager::AddListener(UIMessageType::UI_Dialog_End, Handler<&GameManager::OnGetMsg_UI_Dialog_End>(this));
  UIMessageManager::AddListener(UIMessageType::UI_BlackPageStart,
                                Handler<&GameManager::OnGetMsg_UI_BlackPageStart>(this));
  UIMessageManager::AddListener(UIMessageType::UI_BlackPageEnd, Handler<&GameManager::OnGetMsg_UI_BlackPageEnd>(this));
  if (IsPVP())
    BattleMessageManager::AddListener(BattleMessageType::Battle_Spawn_Fight_Enemies_Finished,
                                      Handler<&GameManager::OnGetMsg_Battle_Spawn_Fight_Enemies_Finished>(this));
  // The gate holds one count per thing still awaited. Outside PVP it stands at 1 and OpenViews
  // makes it 2, so two CheckStart calls are then needed; in PVP the counts are 2 and 3, the extra
  // one being released when the fight enemies have spawned.
  startIndex += 1;
  if (IsPVP()) startIndex += 1;
}

// Mirrors RegisterMsgHandler and must be kept in step with it. No handles are stored: a handler
// made anew for the same method and instance equals the registered one, which is how the removal
// finds it.
void GameManager::UnRegisterMsgHandler() {
  BattleMessageManager::RemoveListener(BattleMessageType::Battle_Spawn_Players_Finished,
                                       Handler<&GameManager::OnGetMsg_Battle_Spawn_Players_Finished>(this));
  EntityMessageManager::RemoveListener(EntityMessageType::Entity_CombatStart,
                                       Handler<&GameManager::OnGetMsg_Entity_CombatStart>(this));
  EntityMessageManager::RemoveListener(EntityMessageType::Entity_CombatEnd,
                                       Handler<&GameManager::OnGetMsg_Entity_CombatEnd>(this));
  EntityMessageManager::RemoveListener(EntityMessageType::Entity_Combat_StepBackStart,
                                       Handler<&GameManager::OnGetMsg_Entity_Combat_StepBackStart>(this));
  for (const Control& c : kControls)
    BattleMessageManager::RemoveListener(c.code, Handler<&GameManager::OnGetMsg_GameControl>(this));
  BattleMessageManager::RemoveListener(BattleMessageType::Battle_GamePlay,
                                       Handler<&GameManager::OnGetMsg_Battle_GamePlay>(this));
  UIMessageManager::RemoveListener(UIMessageType::UI_Dialog_End, Handler<&GameManager::OnGetMsg_UI_Dialog_End>(this));
  UIMessageManager::RemoveListener(UIMessageType::UI_BlackPageStart,
                                   Handler<&GameManager::OnGetMsg_UI_BlackPageStart>(this));
  UIMessageManager::RemoveListener(UIMessageType::UI_BlackPageEnd,
                                   Handler<&GameManager::OnGetMsg_UI_BlackPageEnd>(this));
  if (IsPVP())
    BattleMessageManager::RemoveListener(BattleMessageType::Battle_Spawn_Fight_Enemies_Finished,
                                         Handler<&GameManager::OnGetMsg_Battle_Spawn_Fight_Enemies_Finished>(this));
}

// ---- the start gate and the views

void GameManager::CheckStart() {
  // The count before the decrement decides: 2 to 1 is silent, 1 to 0 sends the message, and 0 to
  // -1 is silent again, so a surplus call does not send it.
  const int32_t before = startIndex;
  startIndex -= 1;
  if (before == 1) BattleMessageManager::SendMsg(BattleMessageType::Battle_Control_GamePrepare, {});
}

void GameManager::OpenViews() {
  // An error raised by a view leaves this method at once; the start message is then not sent and
  // the gate is not raised.
  for (const char* view : kOpenedViews) Framework::CViewHelper::OpenLuaView(view);
  BattleMessageManager::SendMsg(BattleMessageType::Battle_GameStartUI, {});
  // Holds the start back until one more CheckStart arrives.
  startIndex += 1;
}

void GameManager::CloseViews() {
  for (const char* view : kClosedViews) Framework::CViewHelper::CloseLuaView(view);
}

void GameManager::OnGetMsg_Battle_Spawn_Players_Finished(const Msg&) {
  const auto& info = BattleManager::Instance()->battleInfo;
  // With another hero index, or without battle information, no views open here and the gate is not
  // raised.
  if (info && info->heroIndex == 0) OpenViews();
}

// Start and end of a black page cancel out: a gate at 1 goes to 2 and back to 1, which sends
// nothing, so the page merely delays the start.
void GameManager::OnGetMsg_UI_BlackPageStart(const Msg&) { startIndex += 1; }
void GameManager::OnGetMsg_UI_BlackPageEnd(const Msg&) { CheckStart(); }
void GameManager::OnGetMsg_Battle_Spawn_Fight_Enemies_Finished(const Msg&) { CheckStart(); }

void GameManager::OnGetMsg_UI_Dialog_End(const Msg& msg) {
  // A dialog end without a parameter does not count for the gate.
  if (!msg || msg->Param().kind() == engine::Variant::Kind::Null) return;
  int32_t value = 0;
  try {
    value = OmbrelScript::Util::Int(msg->Param());
  } catch (const engine::Exception&) {
    return;  // a parameter that does not convert is ignored
  }
  // Other dialog results, such as 1, leave the gate as it is.
  if (value == 2) CheckStart();
}

// ---- the state changes

void GameManager::OnGetMsg_GameControl(const Msg& msg) {
  if (!msg) return;
  // One handler serves all ten codes, so the message's own number picks the state. A number
  // outside the table changes nothing.
  for (const Control& c : kControls)
    if (c.code == msg->ID()) {
      SetGameState(c.state);
      return;
    }
}

void GameManager::OnGetMsg_Battle_GamePlay(const Msg&) {
  if (m_GameAuto()) BattleMessageManager::SendMsg(BattleMessageType::Battle_Action_AUTO, {});
}

// ---- combat notices, warning signs and the stand-still

void GameManager::OnGetMsg_Entity_CombatStart(const Msg& msg) {
  auto unit = UnitOf(msg);
  // Only units of team LM raise the mark and the combat notice; an unknown unit is ignored.
  if (!unit || unit->teamType() != static_cast<int32_t>(Character::TeamType::LM)) return;
  // The mark hangs on the health bar, so a unit without one gets none. A unit whose MarkWarning is
  // still set does not get a second.
  if (unit->mHpBar && !unit->MarkWarning) {
    // When the template does not load, MarkWarning stays empty and the unit's next combat start
    // tries again.
    if (auto tpl = Resource::ResourceManager::Load<engine::GameObject>("exclamation_mark")) {
      auto mark = engine::Instantiate(tpl);
      engine::Transform* t = mark->transform();
      t->SetParent(unit->mHpBar->transform());
      // Position and scale are set after the parenting, since they are relative to the health bar:
      // 27 units above its origin, at normal size.
      t->set_localPosition(engine::Vector3{0, 27, 0});
      t->set_localScale(engine::Vector3{1, 1, 1});
      unit->MarkWarning = mark;
    }
  }
  // Only the first unit to enter combat announces it; those that follow just get their mark.
  if (!isInCombat) {
    // A unit without an attack target announces the combat without a target id.
    auto target = unit->GetAttackTarget();
    BattleMessageManager::SendMsg(BattleMessageType::Battle_Action_CombatStart,
                                  target ? engine::Variant(target->unique_id) : engine::Variant());
  }
  isInCombat = true;
}

void GameManager::OnGetMsg_Entity_CombatEnd(const Msg&) {
  if (!isInCombat) return;
  const auto heroes = MapManager::Instance()->GetMapEntity(Character::TeamType::LM, Character::TargetTag::Hero, true);
  if (heroes) {
    // The loop walks a copy, so calls on the heroes cannot disturb the iteration by changing the
    // source list.
    const Character::EntityList list = *heroes;
    for (const auto& hero : list) {
      if (!hero) continue;
      // A player's hero that its AI may not control does not keep the combat going.
      if (hero->isPlayer() && !hero->CanAIControl()) continue;
      // A hero without its AI takes no part in the combat.
      auto ai = hero->mAI;
      if (!ai) continue;
      // One hero whose target exists and is within reach is enough to keep the combat on. If the
      // first has no AI, the second is too far away and the third has reached its target, nothing
      // is sent and isInCombat stays true.
      if (ai->CheckAttackTargetExisted() && ai->CheckAttackTargetReached()) return;
    }
  }
  // Also reached when there is no hero list at all, so the combat ends then too.
  BattleMessageManager::SendMsg(BattleMessageType::Battle_Action_CombatEnd, {});
  isInCombat = false;
}

void GameManager::OnGetMsg_Entity_Combat_StepBackStart(const Msg& msg) {
  auto unit = UnitOf(msg);
  if (!unit || !unit->CoroutineManager()) return;
  // The wait time is copied into the routine here; a later change of monsterStopWaitTime affects
  // only later step-backs.
  unit->CoroutineManager()->StartCoroutine(StandStill(unit.shared(), monsterStopWaitTime), true);
}

// ---- preferences

bool GameManager::m_GameAuto() const {
  if (Framework::Main::useTestMode()) return false;
  auto key = RoleKey("GameAuto");
  // Exactly 1 means on; an absent preference reads as 0 and is off.
  return key && engine::PlayerPrefs::GetInt(*key, 0) == 1;
}

void GameManager::set_m_GameAuto(bool value) {
  if (auto key = RoleKey("GameAuto")) engine::PlayerPrefs::SetInt(*key, value ? 1 : 0);
}

int32_t GameManager::m_GameSpeed() {
  auto key = RoleKey("GameSpeed");
  // A result of 0 does not tell a missing role from a missing or zero preference.
  return key ? engine::PlayerPrefs::GetInt(*key, 0) : 0;
}

void GameManager::set_m_GameSpeed(int32_t value) {
  // The value is stored as given, without a range check.
  if (auto key = RoleKey("GameSpeed")) engine::PlayerPrefs::SetInt(*key, value);
}

}  // namespace OmbrelClient::Battle
