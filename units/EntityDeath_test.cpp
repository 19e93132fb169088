/*
 * Runs sample heroes through wounds, deaths, rebirths and removals in a small battle, and checks
 * flags, events, broadcasts, bus messages and the frame of each. The fixture spawns heroes from
 * their side's pool and keeps a journal of what the bus delivers. A test usually sets HP by hand,
 * calls the step under test and checks the direct effects at once. It then runs frames, because
 * journal entries and despawns arrive with later frames. Ids follow the side and the order of
 * spawning: the first LM hero is 3, the first BL hero 4, the second LM hero 6.
 */
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "ai/MoveController.h"
#include "battle/GameManager.h"
#include "battle/MapManager.h"
#include "config_data/DataInfo.h"
#include "config_data/SampleTables_test.h"
#include "core/bases/MobaMono.h"
#include "core/bus/BattleMessageManager.h"
#include "core/bus/BattleMessageType.h"
#include "core/bus/EntityMessageManager.h"
#include "core/bus/EntityMessageType.h"
#include "core/bus/MobaMessage.h"
#include "core/bus/MobaMessageManager.h"
#include "core/bus/UIMessageManager.h"
#include "core/bus/UIMessageType.h"
#include "core/tasks/TaskManager.h"
#include "engine/base/Random.h"
#include "engine/base/TypeRegistry.h"
#include "engine/data/ObjectFile.h"
#include "engine/pool/SpawnPool.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Transform.h"
#include "resources/PoolRoot.h"
#include "scene_control/UnitController.h"
#include "units/AnimController.h"
#include "units/DataChangeManager.h"
#include "units/DataManager.h"
#include "units/Entity.h"
#include "units/TeamManager.h"

namespace OmbrelClient::Character {
namespace {

using A = AttrType;
using Battle::MapManager;
using Message::EntityMessageType;
using Message::MobaMessage;

// Counts the named messages that a unit broadcasts on its own object.
struct Broadcasts : MobaMono {
  // Holds raw calls, repeats included; Heard reduces them to one entry per broadcast.
  std::vector<std::string> heard;
  void onDie() { heard.push_back("onDie"); }
  void onKill() { heard.push_back("onKill"); }
  void onBorn() { heard.push_back("onBorn"); }
};

// A battle of sample heroes from the side pools of the registry, the bus
// delivered each frame, the sample game's Lua running (its GuideManager
// answers the guide question), and a journal of the death messages as
// "<message>:<unit id>[ <parameter>]@<frame>".
class DeathTest : public Core::Model::test::SampleTablesTest {
 protected:
  // The order matters: the listener type is registered with its messages before it is added to the
  // hero, and the managers exist before a unit is spawned. The bus object has to be in the scene
  // for the journal to fill at all.
  void SetUp() override {
    SampleTablesTest::SetUp();
    engine::TypeRegistry::Class<Broadcasts, MobaMono>("EntityDeathTest.Broadcasts")
        .Message(MobaMono::MSG_DIE, &Broadcasts::onDie)
        .Message(MobaMono::MSG_KILL, &Broadcasts::onKill)
        .Message(MobaMono::MSG_BORN, &Broadcasts::onBorn);
    engine::GameObject::Create("TaskManager")->AddComponent<Tasks::TaskManager>();
    engine::GameObject::Create("Bus")->AddComponent<Message::MobaMessageManager>();
    TeamManager::Instance()->SingletonCreate();
    MapManager::Instance()->SingletonCreate();
    // The pools hang on this root and Spawn uses it without a test, so a missing root ends the
    // test here.
    ASSERT_TRUE(MapManager::Instance()->poolRoot());
    Battle::GameManager::SetGameState(Battle::GameState::Game_Playing);
    hero = engine::ObjectFile::LoadTemplate(engine::test::World::SourceDir() + "/sample/templates/SampleHero.prefab.json");
    // Added to the template, so that each hero spawned from it carries its own listener.
    hero->AddComponent<Broadcasts>();
    Listen(EntityMessageType::Entity_Wound, "Entity_Wound", [](const MobaMessage& m) { return m.Param().str(); });
    Listen(EntityMessageType::Entity_Death, "Entity_Death", [](const MobaMessage& m) {
      // The parameter is the killer itself; a death without an attacker carries a null reference
      // and is noted as "none".
      auto killer = m.Param().as<engine::Ref<Entity>>();
      return killer ? std::to_string(killer->unique_id) : std::string("none");
    });
    Listen(EntityMessageType::Entity_Rebirth, "Entity_Rebirth", nullptr);
    Message::UIMessageManager::AddListener(Message::UIMessageType::UI_Update_Joystick,
                                           [this](const std::shared_ptr<MobaMessage>& m) {
                                             Note("UI_Update_Joystick " + m->Param().ToString());
                                           });
  }
  // The battle state and the teams are put back before the base class takes down the world they
  // belong to.
  void TearDown() override {
    Battle::GameManager::SetGameState(Battle::GameState::Game_None);
    TeamManager::Instance()->SingletonDestroy();
    SampleTablesTest::TearDown();
  }

  // The frame is the one in which the message is delivered, not the one in which it was sent.
  void Note(const std::string& what) { journal.push_back(what + "@" + std::to_string(engine::Time::frameCount())); }
  // Name and param are captured by value, since the listener outlives this call. An empty param
  // leaves the parameter out: "Entity_Rebirth:4@1" against "Entity_Death:4 3@2".
  void Listen(int32_t code, std::string name, std::function<std::string(const MobaMessage&)> param) {
    Message::EntityMessageManager::AddListener(code, [this, name, param](const std::shared_ptr<MobaMessage>& m) {
      Note(name + ":" + std::to_string(m->UnitID()) + (param ? " " + param(*m) : ""));
    });
  }
  void SetGuiding(bool on) { Lua(std::string("GuideManager.inFirstChapter = ") + (on ? "true" : "false")); }

  // A sample hero from the side's pool, registered, initialised and started
  // with 100 HP and 50 MP and the further attributes given.
  engine::Ref<Entity> Spawn(TeamType team, const char* tag, const std::map<A, float>& more = {}) {
    // Id, tag and side are set before the unit is registered, and registration comes before init
    // and start. The attribute pool is filled last, so the numbers a test asks for are the ones in
    // force when Spawn returns.
    auto pool = MapManager::Instance()->poolRoot()->GetPool(team);
    auto node = pool->Spawn(hero, engine::Vector3{}, engine::Quaternion{0, 0, 0, 1});
    auto unit = node->gameObject()->GetComponent<Entity>();
    unit->unique_id = MapManager::assign_id(team);
    unit->set_tag(tag);
    unit->set_teamType(static_cast<int32_t>(team));
    MapManager::Instance()->AddToMapEntity(unit);
    unit->UnitInit();
    unit->UnitStart();
    unit->data->InitPropertyFunctions();
    std::map<int32_t, float> pools{{int32_t(A::Hp), 100}, {int32_t(A::HpMax), 100}, {int32_t(A::Mp), 50},
                                   {int32_t(A::MpMax), 50}};
    // Given attributes override the defaults, so a test can also replace the 100 HP.
    for (auto [attr, value] : more) pools[int32_t(attr)] = value;
    unit->data->InitDataPool(&pools);
    return unit;
  }
  // Writes the attribute alone. It does not wound or kill, so a unit set to 0 stays live until the
  // test calls TryDeath.
  static void SetHp(const engine::Ref<Entity>& u, float hp) { u->data->SetProperty(int32_t(A::Hp), engine::Variant(hp)); }
  // A side without a list counts as not containing the unit.
  static bool InSideLists(const engine::Ref<Entity>& u) {
    auto all = MapManager::Instance()->GetMapEntity(static_cast<TeamType>(u->teamType()), TargetTag::All, false);
    return all && std::find(all->begin(), all->end(), u) != all->end();
  }
  // Each broadcast once: the object is sent every broadcast once per
  // broadcast receiver it holds (the unit, the listener and, when the
  // battle's types are registered, its hit object).
  static std::vector<std::string> Heard(const engine::Ref<Entity>& u) {
    std::vector<std::string> once;
    const auto& heard = u->gameObject()->GetComponent<Broadcasts>()->heard;
    // With two receivers, one birth and one kill are heard as onBorn, onBorn, onKill, onKill;
    // taking every second entry leaves onBorn, onKill. This holds as long as the number of
    // receivers stays the same between broadcasts.
    const size_t copies = u->gameObject()->GetComponents<MsgMono>().size();
    for (size_t i = 0; i < heard.size(); i += copies) once.push_back(heard[i]);
    return once;
  }

  engine::Ref<engine::GameObject> hero;
  std::vector<std::string> journal;
};

// HP and MP are both set before each row, so one unit serves the whole table. MP starts at 30: it
// stays there when HP is 20 and goes to 50 when HP is refilled.
TEST_F(DeathTest, TheLiveFlagRefillsOnlyAnEmptyUnitAndDeathEmptiesIt) {
  struct Case {
    const char* name;
    float hp;
    bool live;
    float hpAfter, mpAfter;
  } cases[] = {
      {"alive with HP 20: as it is", 20, true, 20, 30},
      {"alive with HP 0: refilled", 0, true, 100, 50},
      {"alive with HP below 0: refilled", -5, true, 100, 50},
      {"alive with HP NaN: refilled", std::numeric_limits<float>::quiet_NaN(), true, 100, 50},
      {"dead: both 0", 20, false, 0, 0},
  };
  auto unit = Spawn(TeamType::LM, "Hero");
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetHp(unit, c.hp);
    unit->data->SetProperty(int32_t(A::Mp), engine::Variant(30.0f));
    unit->set_isLive(c.live);
    EXPECT_EQ(unit->isLive(), c.live);
    EXPECT_FLOAT_EQ(unit->hp(), c.hpAfter);
    EXPECT_FLOAT_EQ(unit->mp(), c.mpAfter);
  }
  auto bare = engine::GameObject::Create("bare")->AddComponent<Entity>();
  bare->set_isLive(true);
  EXPECT_TRUE(bare->isLive()) << "without a data component only the flag changes";
}

TEST_F(DeathTest, TheDeathConditionOverControlTypes) {
  using C = UnitControlType;
  // The columns of byAttacker follow this order. Replay and PvpNetControl attackers, columns 1 and
  // 4, prevent the death of any unit but a Free one. The unit's own type shows in noAttacker,
  // where the same two types give false.
  const C attackers[] = {C::Free, C::Replay, C::PvpMyControl, C::PvpAIControl, C::PvpNetControl, C::None};
  struct Case {
    C unit;
    bool noAttacker;
    bool byAttacker[6];  // in the order of `attackers`
  } cases[] = {
      {C::Free, true, {true, true, true, true, true, true}},
      {C::Replay, false, {true, false, true, true, false, true}},
      {C::PvpMyControl, true, {true, false, true, true, false, true}},
      {C::PvpAIControl, true, {true, false, true, true, false, true}},
      {C::PvpNetControl, false, {true, false, true, true, false, true}},
      {C::None, true, {true, false, true, true, false, true}},
  };
  auto unit = Spawn(TeamType::BL, "Hero");
  auto attacker = Spawn(TeamType::LM, "Hero");
  for (auto& c : cases) {
    unit->set_unitControlType(c.unit);
    SetHp(unit, 0);
    SCOPED_TRACE("unit control " + std::to_string(int(c.unit)));
    EXPECT_EQ(unit->CheckDeathCondition(nullptr), c.noAttacker) << "no attacker";
    for (int i = 0; i < 6; ++i) {
      SCOPED_TRACE("attacker control " + std::to_string(int(attackers[i])));
      attacker->set_unitControlType(attackers[i]);
      EXPECT_EQ(unit->CheckDeathCondition(attacker), c.byAttacker[i]);
      // Each pair is asked at HP 0, 1 and NaN. HP 1 overrules the control types, while NaN must
      // give the same answer as 0. The last line puts HP back to 0 for the next attacker.
      SetHp(unit, 1);
      EXPECT_FALSE(unit->CheckDeathCondition(attacker)) << "hit points above 0 never die";
      SetHp(unit, std::numeric_limits<float>::quiet_NaN());
      EXPECT_EQ(unit->CheckDeathCondition(attacker), c.byAttacker[i]) << "HP not a number counts as dead";
      SetHp(unit, 0);
    }
  }
}

// The attacker is 3, the wounded enemy 4 and the ally 6. The events are raised inside Wound,
// whereas the bus messages sent in frame 0 are delivered in frame 1.
TEST_F(DeathTest, AWoundNamesTheAttackerOrNoUnitAndRaisesTheWoundEvents) {
  auto attacker = Spawn(TeamType::LM, "Player");
  auto unit = Spawn(TeamType::BL, "Hero");
  std::vector<std::string> events;
  // Subscribed on this one unit, so the ally's wound shows up in the shared event alone.
  unit->OnWoundCallback.Add([&](const engine::Ref<Entity>& u) { events.push_back("OnWound " + std::to_string(u->unique_id)); });
  Entity::OnEntityWound().Add([&](const engine::Ref<Entity>& u, float d) {
    events.push_back("OnEntityWound " + std::to_string(u->unique_id) + " " + engine::Variant(d).ToString());
  });
  auto ally = Spawn(TeamType::LM, "Hero");
  unit->Wound(attacker, -35.5f);
  // The message still names an id, 0, so its listeners can read the field in either case.
  unit->Wound(nullptr, -10);  // a buff or high effect without a caster
  ally->Wound(attacker, -5);  // no enemy: no hit animation
  world.RunFrames(2);
  EXPECT_EQ(journal, (std::vector<std::string>{"Entity_Wound:4 {\"unique_id\":\"3\",\"damage\":\"-35.5\"}@1",
                                               "Entity_Wound:4 {\"unique_id\":\"0\",\"damage\":\"-10\"}@1",
                                               "Entity_Wound:6 {\"unique_id\":\"3\",\"damage\":\"-5\"}@1"}));
  EXPECT_EQ(events, (std::vector<std::string>{"OnWound 4", "OnEntityWound 4 -35.5", "OnWound 4", "OnEntityWound 4 -10",
                                              "OnEntityWound 6 -5"}));
  EXPECT_TRUE(unit->animController()->IsInHit()) << "hit by an enemy";
  EXPECT_FALSE(ally->animController()->IsInHit());
  EXPECT_TRUE(unit->isLive()) << "a wound alone kills nobody";
}

// The victim carries the tag Hero and the killer the tag Player. So the victim hears onKill but
// not onDie, the killer hears nothing beyond its own birth, and no joystick message reaches the
// journal.
TEST_F(DeathTest, AKillDespawnsTheUnitAfterItsDeathClipAndAnnouncesIt) {
  auto player = Spawn(TeamType::LM, "Player");
  auto victim = Spawn(TeamType::BL, "Hero");
  std::vector<std::string> events;
  victim->OnDeathCallback.Add([&](const engine::Ref<Entity>&) { events.push_back("OnDeathCallback"); });
  Entity::OnEntityDead().Add([&](const engine::Ref<Entity>& u) { events.push_back("OnEntityDead " + std::to_string(u->unique_id)); });
  world.RunFrames(1);
  SetHp(victim, 0);
  victim->TryDeath(player);
  // Remembered because the death message is expected one frame later.
  const int killed = engine::Time::frameCount();
  EXPECT_FALSE(victim->isLive());
  EXPECT_FALSE(victim->CanMove());
  EXPECT_FALSE(InSideLists(victim)) << "the unit leaves its side at once";
  EXPECT_EQ(MapManager::Instance()->GetUnit(victim->unique_id), victim) << "and is still found by id";
  EXPECT_EQ(events, (std::vector<std::string>{"OnDeathCallback", "OnEntityDead 4"}));
  EXPECT_EQ(Heard(victim), (std::vector<std::string>{"onBorn", "onKill"})) << "killed by the player's hero";
  EXPECT_EQ(Heard(player), (std::vector<std::string>{"onBorn"}));
  // Returns at the live flag; a second death would add another Entity_Death to the journal
  // compared at the end.
  victim->TryDeath(player);  // a dead unit dies once
  ASSERT_FLOAT_EQ(victim->animController()->GetAnimationTime(), 1.5f) << "the sample's death clip";
  const int clipFrames = 45;  // 1.5 s at 30 frames a second
  // Frame 44 and frame 45 are checked apart, which pins the despawn to the exact frame: 1.5 x 30 =
  // 45.
  world.RunFrames(clipFrames - 1);
  EXPECT_TRUE(victim->gameObject()->activeSelf()) << "still playing its death clip";
  world.RunFrames(1);
  EXPECT_FALSE(victim->gameObject()->activeSelf()) << "back in its side's pool";
  EXPECT_FALSE(MapManager::Instance()->poolRoot()->GetPool(TeamType::BL)->IsSpawned(victim->transform()));
  EXPECT_EQ(journal, (std::vector<std::string>{"Entity_Death:4 3@" + std::to_string(killed + 1)}));
}

// From the combat arithmetic of the hit through the wound action, the wound
// and death test, the death action and its messages to the despawn once the
// death clip has played.
TEST_F(DeathTest, AHeroKilledByAHerosSkillHit) {
  // Each draw returns the middle of its range, so the damage is the same on every run.
  engine::Random::SetDrawHook([](float lo, float hi) { return (lo + hi) / 2; });  // spread 1
  // Full hit chance against no dodge and no defence, so the blow lands; 40 HP on the target is
  // little enough for it to kill.
  auto caster = Spawn(TeamType::LM, "Player", {{A::Attack, 100}, {A::HitProp, 1}, {A::AttackSpeed, 1}});
  auto target = Spawn(TeamType::BL, "Hero", {{A::DefenseP, 0}, {A::DodgeProp, 0}});
  SetHp(target, 40);
  Message::BattleMessageManager::AddListener(Message::BattleMessageType::Battle_AddDamage,
                                             [this](const std::shared_ptr<MobaMessage>& m) {
                                               auto info = m->Param().as<std::shared_ptr<DataInfo>>();
                                               Note("Battle_AddDamage " + engine::Variant(info->value).ToString());
                                             });
  world.RunFrames(1);
  const int hit = engine::Time::frameCount();
  // Damage, wound and death all happen inside this call, as the checks right below show. The
  // amount is not fixed in the test: it has to be below -40 and is then reused in the expected
  // messages.
  const float dealt = target->dataChange()->doSkillWoundAction(caster, "Skill_Hero_01", std::vector<std::string>{"110"}, 1);
  ASSERT_LT(dealt, -40) << "a killing blow";
  EXPECT_FALSE(target->isLive());
  // The blow takes more than the 40 HP left, but clearing the live flag writes exactly 0.
  EXPECT_FLOAT_EQ(target->hp(), 0);
  EXPECT_FALSE(InSideLists(target));
  EXPECT_EQ(Heard(target), (std::vector<std::string>{"onBorn", "onKill"}));
  world.RunFrames(1);
  // The three messages arrive together in the next frame, in the order they were sent: damage,
  // wound, death.
  const std::string d = engine::Variant(dealt).ToString(), at = "@" + std::to_string(hit + 1);
  EXPECT_EQ(journal, (std::vector<std::string>{"Battle_AddDamage " + d + at,
                                               "Entity_Wound:4 {\"unique_id\":\"3\",\"damage\":\"" + d + "\"}" + at,
                                               "Entity_Death:4 3" + at}));
  // One frame has already run since the blow, so this makes 44, and the next step reaches 45.
  world.RunFrames(43);
  EXPECT_TRUE(target->gameObject()->activeSelf()) << "its 1.5 s death clip is still playing";
  world.RunFrames(1);
  EXPECT_FALSE(target->gameObject()->activeSelf()) << "despawned 45 frames after the blow";
  EXPECT_TRUE(caster->isLive());
}

TEST_F(DeathTest, TheFirstDeathStepStopsMovementAndTouchControl) {
  auto player = Spawn(TeamType::LM, "Hero");
  // The touch controller checked below belongs to a player's unit.
  player->SetPlayer(true);
  ASSERT_TRUE(player->unitController());
  ASSERT_TRUE(player->moveController());
  // The goal is far enough away for the hero to be still walking after two frames; otherwise the
  // later check that it has stopped would prove nothing.
  player->moveController()->MoveToPoint(engine::Vector3{8, 0, 8}, 0);
  world.RunFrames(2);
  ASSERT_TRUE(player->moveController()->isMoving());
  SetHp(player, 0);
  player->TryDeath(nullptr);
  EXPECT_FALSE(player->moveController()->isMoving());
  EXPECT_TRUE(player->unitController()->isStop);
  EXPECT_FALSE(player->CanMove());
  EXPECT_FALSE(player->CanSkill());
}

// TryDeath sends the joystick message after either branch, so it follows the death or the rebirth
// message. There is no attacker, hence "none" and onDie without onKill.
TEST_F(DeathTest, ThePlayersHeroDyingResetsTheJoystickAlsoWhenReborn) {
  struct Case {
    const char* name;
    bool rebirth;
    std::vector<std::string> expected;  // without the frame
  } cases[] = {
      {"death", false, {"Entity_Death:3 none", "UI_Update_Joystick False"}},
      {"rebirth", true, {"Entity_Rebirth:6", "UI_Update_Joystick False"}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both cases share one fixture. The journal starts anew, but ids go on, so the second hero is
    // 6.
    journal.clear();
    auto player = Spawn(TeamType::LM, "Player");
    player->SetCanReBirth(c.rebirth);
    SetHp(player, 0);
    player->TryDeath(nullptr);
    world.RunFrames(1);
    std::vector<std::string> got;
    // Cuts off the frame, which differs between the two cases.
    for (auto& j : journal) got.push_back(j.substr(0, j.find('@')));
    EXPECT_EQ(got, c.expected);
    EXPECT_EQ(Heard(player), (std::vector<std::string>{"onBorn", c.rebirth ? "onBorn" : "onDie"}));
  }
}

// Rebirth here means an announcement: the unit loses its HP, MP and permissions and hears a second
// onBorn, yet it stays flagged as not live until other code revives it.
TEST_F(DeathTest, ARebirthUnitIsLeftNotAliveRegisteredAndAnnouncedAsReborn) {
  auto unit = Spawn(TeamType::BL, "Hero");
  int reborn = 0, dead = 0;
  unit->OnRebornCallback.Add([&](const engine::Ref<Entity>&) { ++reborn; });
  Entity::OnEntityRebirth().Add([&](const engine::Ref<Entity>&) { ++reborn; });
  Entity::OnEntityDead().Add([&](const engine::Ref<Entity>&) { ++dead; });
  unit->SetCanReBirth(true);
  SetHp(unit, -20);
  unit->TryDeath(nullptr);
  EXPECT_FALSE(unit->isLive());
  EXPECT_FLOAT_EQ(unit->hp(), 0);
  EXPECT_FLOAT_EQ(unit->mp(), 0);
  EXPECT_FALSE(unit->CanAction()) << "the first death step ran";
  // One call from the unit's own callback and one from the shared event.
  EXPECT_EQ(reborn, 2);
  EXPECT_EQ(dead, 0);
  EXPECT_EQ(Heard(unit), (std::vector<std::string>{"onBorn", "onBorn"}));
  // Longer than the 45 frames after which a killed hero would be gone.
  world.RunFrames(60);
  EXPECT_EQ(journal, (std::vector<std::string>{"Entity_Rebirth:4@1"}));
  EXPECT_TRUE(InSideLists(unit));
  EXPECT_TRUE(unit->gameObject()->activeSelf()) << "not despawned";
}

// The guide protects the LM side alone, and with the guide off that side dies like the other.
TEST_F(DeathTest, TheFirstChapterGuideKeepsThePlayersSideAlive) {
  struct Case {
    const char* name;
    bool guiding;
    TeamType team;
    bool dies;
  } cases[] = {
      {"guide on, player's side", true, TeamType::LM, false},
      {"guide on, enemy side", true, TeamType::BL, true},
      {"guide off, player's side", false, TeamType::LM, true},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetGuiding(c.guiding);
    auto unit = Spawn(c.team, "Hero");
    SetHp(unit, -30);
    unit->TryDeath(nullptr);
    EXPECT_EQ(unit->isLive(), !c.dies);
    EXPECT_EQ(InSideLists(unit), !c.dies);
    // TryDeath turns back before the live flag is touched, so -30 is neither raised to 0 nor
    // refilled.
    if (!c.dies) { EXPECT_FLOAT_EQ(unit->hp(), -30) << "its HP stays where it is"; }
  }
}

// Half a hit point is still above 0 and keeps a unit alive. For the other unit, set_isLive(false)
// alone sends no message and books no despawn, and TryDeath then returns at once, so it stays in
// its side's list.
TEST_F(DeathTest, TryDeathIgnoresUnitsWithHitPointsAndDeadOnes) {
  auto withHp = Spawn(TeamType::BL, "Hero");
  SetHp(withHp, 0.5f);
  withHp->TryDeath(nullptr);
  auto dead = Spawn(TeamType::BL, "Hero");
  dead->set_isLive(false);
  dead->TryDeath(nullptr);
  world.RunFrames(60);
  EXPECT_TRUE(journal.empty());
  EXPECT_TRUE(withHp->isLive());
  EXPECT_TRUE(InSideLists(withHp));
  EXPECT_TRUE(InSideLists(dead)) << "nothing despawned it";
}

TEST_F(DeathTest, RemovalRunsOncePerLife) {
  auto pooled = Spawn(TeamType::BL, "Hero");
  auto pool = MapManager::Instance()->poolRoot()->GetPool(TeamType::BL);
  // Counted with the hero already spawned; two removals must lower it by exactly one.
  const int spawned = pool->Count();
  pooled->RemoveSelf(0);
  pooled->RemoveSelf(0);
  world.RunFrames(1);
  EXPECT_EQ(pool->Count(), spawned - 1);
  EXPECT_FALSE(InSideLists(pooled));

  auto parked = Spawn(TeamType::BL, "Hero");
  // A unit marked this way is kept by the map manager under its id instead of going back to the
  // pool.
  parked->NeedRecycle = true;
  parked->RemoveSelf(0.5f);
  parked->RemoveSelf(0.5f);
  // The delay of 0.5 s is 15 frames, so a second recycle would have shown up in the log by now.
  world.RunFrames(30);
  EXPECT_EQ(MapManager::Instance()->GetRecycledUnit(parked->unique_id), parked);
  EXPECT_EQ(world.log().Count("RecycleUnit: id already exists"), 0u) << "one recycle, not two";

  // The next life may be removed again.
  ASSERT_EQ(MapManager::Instance()->RespawnUnit(parked->unique_id), parked);
  // Respawn, init and start together begin a new life, after which the earlier removal no longer
  // blocks RemoveSelf.
  parked->UnitInit();
  parked->UnitStart();
  EXPECT_TRUE(InSideLists(parked));
  parked->RemoveSelf(0);
  world.RunFrames(2);
  EXPECT_EQ(MapManager::Instance()->GetRecycledUnit(parked->unique_id), parked);
  EXPECT_FALSE(InSideLists(parked));
}

}  // namespace
}  // namespace OmbrelClient::Character
