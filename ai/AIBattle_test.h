#pragma once
// The AI tests' battle: the sample game's battle scene loaded, the teams and
// the unit registry made, the game settings in place, and sample heroes and
// monsters spawned through the registry. The game plays once Play() is
// called; from then on every unit's radar ticks its AI every 0.2 s. A journal
// notes the state-machine steps of watched units ("label:State.Callback@frame")
// and the unit and battle messages they send ("label:bus:Name@frame").
// 32 frames a second: every time of the battle is an exact binary fraction.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ai/AI.h"
#include "ai/AIManager.h"
#include "ai/FSM.h"
#include "ai/MobaRadar.h"
#include "battle/GameManager.h"
#include "battle/MapManager.h"
#include "battle/MapPoints.h"
#include "config_data/AttrType.h"
#include "core/bus/BattleMessageManager.h"
#include "core/bus/BattleMessageType.h"
#include "core/bus/EntityMessageManager.h"
#include "core/bus/EntityMessageType.h"
#include "core/settings/GlobalSettings.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "resources/PoolRoot.h"
#include "testsupport/ClientWorld.h"
#include "testsupport/SampleBattle.h"
#include "units/DataManager.h"
#include "units/DataType.h"
#include "units/Entity.h"
#include "units/TeamManager.h"

namespace OmbrelClient::AI::ai_tests {

using Character::AttrKey;
using Character::AttrType;
using Character::DataType;
using Character::EntityAttrs;
using Character::TeamType;
using Message::BattleMessageManager;
using Message::BattleMessageType;
using Message::EntityMessageManager;
using Message::EntityMessageType;
using Message::MobaMessage;
using Message::MobaMessageFunc;
using Unit = engine::Ref<Character::Entity>;

// The world and its battle; a test fixture holds one, a test that needs two
// fresh battles in a row makes them one after the other.
class AIField {
 public:
  AIField() = default;
  AIField(const AIField&) = delete;
  AIField& operator=(const AIField&) = delete;
  ~AIField() { Close(); }

  // The scene, the settings, the teams and the registry; false on failure.
  bool Open() {
    if (!sample.ok()) return false;
    points = sample.LoadScene();
    if (!points) return false;
    settings = engine::GameObject::Create("GlobalSettings")->AddComponent<Framework::GlobalSettings>();
    settings->GameSetting.sceneGroundHeight = 0.1f;
    Character::TeamManager::Instance()->SingletonCreate();
    Map().SingletonCreate();
    if (!Map().poolRoot()) return false;
    for (const auto& [code, name] : EntityWatched())
      EntityMessageManager::AddListener(code, MobaMessageFunc([this, name = name](const std::shared_ptr<MobaMessage>& m) {
                                          std::string what = std::string("bus:") + name;
                                          if (m->Param().is<std::string>()) what += "(" + m->Param().str() + ")";
                                          Note(m->UnitID(), what);
                                        }));
    for (const auto& [code, name] : BattleWatched())
      BattleMessageManager::AddListener(code, MobaMessageFunc([this, name = name](const std::shared_ptr<MobaMessage>& m) {
                                          battleJournal.push_back(std::string("bus:") + name + "@" +
                                                                  std::to_string(engine::Time::frameCount()));
                                          (void)m;
                                        }));
    world.log().Clear();
    opened = true;
    return true;
  }
  void Close() {
    if (!opened) return;
    opened = false;
    Battle::GameManager::SetGameState(Battle::GameState::Game_None);
    if (Map().IsInitMap()) Map().SingletonDestroy();
    Character::TeamManager::Instance()->SingletonDestroy();
  }

  static std::vector<std::pair<int32_t, const char*>> EntityWatched() {
    using E = EntityMessageType;
    return {{E::Entity_CombatStart, "Entity_CombatStart"}, {E::Entity_CombatEnd, "Entity_CombatEnd"},
            {E::Entity_AI_Start, "Entity_AI_Start"},       {E::Entity_AI_Stop, "Entity_AI_Stop"},
            {E::Entity_Skill_PreStart, "Entity_Skill_PreStart"}, {E::Entity_Attack_PreStart, "Entity_Attack_PreStart"},
            {E::Entity_Death, "Entity_Death"}};
  }
  static std::vector<std::pair<int32_t, const char*>> BattleWatched() {
    using B = BattleMessageType;
    return {{B::Battle_Action_MeetTarget, "Battle_Action_MeetTarget"},
            {B::Battle_BossStartWarning, "Battle_BossStartWarning"},
            {B::Battle_Action_MoveTarget_Cancel, "Battle_Action_MoveTarget_Cancel"}};
  }

  static Battle::MapManager& Map() { return *Battle::MapManager::Instance(); }

  // A sample battle hero ("1301".."1305" on the template SampleHero).
  Unit Hero(const std::string& npc, TeamType side, engine::Vector3 at, const char* tag = "Hero") {
    EntityAttrs attrs = {{AttrKey(DataType::NpcId), npc},
                         {AttrKey(DataType::HeroId), std::stoi(npc)},
                         {AttrKey(DataType::ModelId), "SampleHero"},
                         {AttrKey(DataType::TeamType), static_cast<int32_t>(side)},
                         {AttrKey(DataType::AIType), 2}};
    auto u = Map().SpawnHero(tag, attrs, at, Facing(side));
    EXPECT_TRUE(u) << world.log().Dump();
    return u;
  }
  // A sample monster row on the template SampleMonster, tagged "Monster" or "Boss".
  Unit Monster(const std::string& npc, TeamType side, engine::Vector3 at, const char* tag = "Monster") {
    EntityAttrs attrs = {{AttrKey(DataType::NpcId), npc},
                         {AttrKey(DataType::ModelId), "SampleMonster"},
                         {AttrKey(DataType::TeamType), static_cast<int32_t>(side)},
                         {AttrKey(DataType::AIType), std::string(tag) == "Boss" ? 3 : 4}};
    auto u = Map().SpawnUnit(tag, attrs, at, Facing(side), Character::UnitControlType::None, false);
    EXPECT_TRUE(u) << world.log().Dump();
    // The sample's monsters carry no warning range or attack speed of their
    // own: they see 8 around them and strike once a second.
    if (u && u->warning_range() == 0) {
      Set(u, AttrType::WarningRange, 8);
      if (u->mRadar) u->mRadar->detectionRadius = 8;
    }
    if (u && u->attack_speed() <= 0) Set(u, AttrType::AttackSpeed, 1);
    return u;
  }
  static engine::Quaternion Facing(TeamType side) {
    return side == TeamType::BL ? engine::Quaternion::Euler(0, 180, 0) : engine::Quaternion::identity;
  }
  static void Set(const Unit& u, AttrType a, float v) {
    u->data->SetProperty(Character::DataPoolType::CurrentData, static_cast<int32_t>(a), v);
  }

  void Play() { Battle::GameManager::SetGameState(Battle::GameState::Game_Playing); }
  void Seconds(double s) { world.RunFrames(static_cast<int>(s * 32 + 0.5)); }

  // Journals the unit's state-machine steps and messages under the label.
  void Watch(const Unit& u, const std::string& label) {
    labels[u->unique_id] = label;
    ASSERT_TRUE(u->mAI && u->mAI->fsm);
    u->mAI->fsm->observer = [this, label](AIStateType s, const char* callback) {
      journal.push_back(label + ":" + AIStateTypeName(s) + "." + callback + "@" +
                        std::to_string(engine::Time::frameCount()));
    };
  }
  void Note(int32_t unitId, const std::string& what) {
    auto it = labels.find(unitId);
    if (it == labels.end()) return;
    journal.push_back(it->second + ":" + what + "@" + std::to_string(engine::Time::frameCount()));
  }
  // The journal's entries that contain the text, without their frames.
  std::vector<std::string> Entries(const std::string& text, bool withFrames = false) const {
    std::vector<std::string> out;
    for (const auto& e : journal)
      if (e.find(text) != std::string::npos) out.push_back(withFrames ? e : e.substr(0, e.find('@')));
    return out;
  }
  // The states a watched unit's steps ran, in order, one per step.
  std::vector<std::string> Steps(const std::string& label) const {
    std::vector<std::string> out;
    for (const auto& e : journal)
      if (e.rfind(label + ":", 0) == 0 && e.find(".Action@") != std::string::npos)
        out.push_back(e.substr(label.size() + 1, e.find('.') - label.size() - 1));
    return out;
  }

  // Kills the unit as a lethal hit does: it leaves the side lists, Entity_Death goes out.
  static void Kill(const Unit& u) {
    u->set_isLive(false);
    u->RealDeath(Unit());
  }
  // Consecutive equal entries once.
  static std::vector<std::string> Squeeze(const std::vector<std::string>& list) {
    std::vector<std::string> out;
    for (const auto& e : list)
      if (out.empty() || out.back() != e) out.push_back(e);
    return out;
  }

  OmbrelClient::test::ClientWorld world{1.0 / 32};
  OmbrelClient::test::SampleBattle sample{world};
  engine::Ref<Battle::MapPoints> points;
  engine::Ref<Framework::GlobalSettings> settings;
  std::map<int32_t, std::string> labels;
  std::vector<std::string> journal, battleJournal;
  bool opened = false;
};

class AIBattle : public ::testing::Test, public AIField {
 protected:
  void SetUp() override { ASSERT_TRUE(Open()) << world.log().Dump(); }
  void TearDown() override { Close(); }
};

}  // namespace OmbrelClient::AI::ai_tests
