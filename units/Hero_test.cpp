/*
 * Runs heroes, and one monster, in a simulated client world and checks what they send and how
 * their state changes. Most steps follow one path: spawn units through HeroWorld, post a message
 * or move a target, then run frames, since messages are delivered as frames pass. HeroWorld writes
 * the step-back messages into a list, so tests can compare codes and unit ids as text. The frame
 * length is set per world, and the timing checks depend on it.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "ai/MoveController.h"
#include "ai/NavgationMeshAgent.h"
#include "battle/BattleManager.h"
#include "battle/GameManager.h"
#include "core/bus/BattleMessageManager.h"
#include "core/bus/BattleMessageType.h"
#include "core/bus/EntityMessageManager.h"
#include "core/bus/EntityMessageType.h"
#include "core/bus/GameMessageManager.h"
#include "core/bus/GameMessageType.h"
#include "core/bus/MobaMessageManager.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/TagManager.h"
#include "engine/scene/Transform.h"
#include "testsupport/ClientWorld.h"
#include "units/CrickTime.h"
#include "units/Hero.h"
#include "units/TeamManager.h"

namespace OmbrelClient::Character {
namespace {

using Message::EntityMessageType;

// The world is declared first, so it exists before the constructor body creates objects in it and
// is still there when the destructor destroys the TeamManager singleton.
struct HeroWorld {
  test::ClientWorld world;
  std::vector<std::string> sent;  // "<code>:<unit id>"
  explicit HeroWorld(double dt = 0.5) : world(dt) {
    engine::GameObject::Create("GlobalObject")->AddComponent<Message::MobaMessageManager>();
    TeamManager::Instance()->SingletonCreate();
    for (int code : {EntityMessageType::Entity_Combat_StepBackStart, EntityMessageType::Entity_Control_Move_Start})
      Message::EntityMessageManager::AddListener(code, [this, code](const std::shared_ptr<Message::MobaMessage>& m) {
        sent.push_back(std::to_string(code) + ":" + std::to_string(m->UnitID()));
      });
  }
  ~HeroWorld() { TeamManager::Instance()->SingletonDestroy(); }
  // Identity, team and role are set before UnitInit and UnitStart, so both steps run on a unit
  // that already has them.
  engine::Ref<Hero> Spawn(int id, int team, HeroCombatType role) {
    auto go = engine::GameObject::Create("hero");
    go->set_tag("Hero");
    auto h = go->AddComponent<Hero>();
    h->unique_id = id;
    h->set_teamType(team);
    h->combat_positioning = role;
    h->UnitInit();
    h->UnitStart();
    return h;
  }
  void Send(int code, int id) { Message::EntityMessageManager::SendMsg(code, id, engine::Variant()); }
};

TEST(HeroTest, OnlyRangedHeroesOfTheLMSideRegisterOneStepBackCheck) {
  HeroWorld w;
  using R = HeroCombatType;
  struct Case {
    int team;
    R role;
    bool registered;
  } cases[] = {{0, R::Combat_LongDistanceFZ, true}, {0, R::Combat_LongDistanceFS, true}, {0, R::Combat_Melee, false},
               {0, R::Combat_Strong, false},        {0, R::Center, false},               {1, R::Combat_LongDistanceFZ, false}};
  // Each case gets its own id, so the messages address the hero under test while the earlier ones
  // stay in the world.
  int id = 1;
  for (auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.team) + " / " + std::to_string(static_cast<int>(c.role)));
    auto h = w.Spawn(id, c.team, c.role);
    w.Send(EntityMessageType::Entity_AddStepBackCheck, id);
    w.Send(EntityMessageType::Entity_AddStepBackCheck, id);  // twice: still one check
    w.world.RunFrames(1);
    EXPECT_EQ(h->_tickedObject != nullptr, c.registered);
    if (c.registered) {
      EXPECT_TRUE(h->_tickedObject->queued());
    }
    ++id;
  }
  // Two of the six cases register, and each of those heroes was sent two requests; a count of four
  // would mean that repeats are queued again.
  EXPECT_EQ(engine::steer::TickedQueue::Get("StepBack")->Count(), 2u);
  EXPECT_EQ(engine::LayerMask::LayerToName(w.Spawn(99, 0, R::Combat_Melee)->gameObject()->layer()), "Unit");
}

TEST(HeroTest, BusListenersLiveFromStartToStopOrExitAndTheStepBackCheckUntilExit) {
  HeroWorld w;
  auto h = w.Spawn(6, 0, HeroCombatType::Combat_LongDistanceFZ);  // initialised and started
  // Adds up three codes that HeroWorld itself does not listen to, so one started hero accounts for
  // one on each: 1 + 1 + 1 = 3.
  auto listeners = [] {
    return Message::EntityMessageManager::CallbackCount(EntityMessageType::Entity_Celebrity) +
           Message::EntityMessageManager::CallbackCount(EntityMessageType::Entity_AddStepBackCheck) +
           Message::MobaMessageManager::CallbackCount(Message::BattleMessageType::Battle_Action_RoundEnd);
  };
  EXPECT_EQ(listeners(), 3);
  h->AddStepBackCheck();
  h->UnitStop();
  EXPECT_EQ(listeners(), 0);
  EXPECT_TRUE(h->_tickedObject && h->_tickedObject->queued()) << "a stop leaves the check registered";
  h->UnitStart();
  h->UnitStart();
  EXPECT_EQ(listeners(), 3) << "a second start adds nothing";
  // Kept in a second handle, because the hero drops its own on destroy and the check's queued
  // state is read afterwards.
  auto check = h->_tickedObject;
  h->UnitDestroy();
  EXPECT_EQ(listeners(), 0);
  EXPECT_FALSE(h->_tickedObject);
  EXPECT_FALSE(check->queued());
}

TEST(HeroTest, StepBackTicksOnlyForATargetStrictlyNearerThanTheMinimum) {
  HeroWorld w;
  Battle::GameManager::SetGameState(Battle::GameState::Game_None);
  auto h = w.Spawn(7, 0, HeroCombatType::Combat_LongDistanceFS);
  auto target = engine::GameObject::Create("target")->AddComponent<Entity>();
  target->unique_id = 42;
  target->set_isLive(true);
  h->set_FakeAttackTarget(target);
  h->AddStepBackCheck();
  target->transform()->set_position({3, 9, 4});  // 5 away once height is ignored
  w.world.RunFrames(10);                         // two ticks
  EXPECT_TRUE(w.sent.empty());
  // Now sqrt(3*3 + 3.9*3.9) is about 4.92, just under 5. With the height of 9 counted it would be
  // about 10.26 and nothing would be sent.
  target->transform()->set_position({3, 9, 3.9f});
  w.world.RunFrames(10);
  // Ends the test when too little was sent, as the two reads below would go past the list's end.
  ASSERT_GE(w.sent.size(), 2u);
  EXPECT_EQ(w.sent[0], "31071:42");  // the target waits
  EXPECT_EQ(w.sent[1], "31056:7");   // the hero walks back
  // to the attack range (1 at least, plus the target's radius 3) and 0.2 more from the target,
  // on the line from the target to the hero
  const engine::Vector3 b = target->transform()->position(), to = h->moveController()->navAgent->TargetPosition();
  // 1 + 3 + 0.2 = 4.2, this time measured with the height included.
  EXPECT_NEAR(engine::Vector3::Distance(to, b), 4.2f, 1e-4);
  // The two parts add up to the whole only when the point lies between the origin, where the hero
  // stands, and the target: about 6.06 + 4.20 = 10.26.
  EXPECT_NEAR(engine::Vector3::Distance(to, {0, 0, 0}) + engine::Vector3::Distance(to, b),
              engine::Vector3::Distance({0, 0, 0}, b), 1e-3);
  w.sent.clear();
  h->SetCanMove(false);
  w.world.RunFrames(10);
  EXPECT_TRUE(w.sent.empty());
}

TEST(HeroTest, ADestroyedHeroIsReachedByNoHandler) {
  HeroWorld w;
  auto h = w.Spawn(5, 0, HeroCombatType::Combat_LongDistanceFZ);
  h->AddStepBackCheck();
  auto target = engine::GameObject::Create("target")->AddComponent<Entity>();
  target->set_isLive(true);  // near enough: a living hero would step back
  h->set_FakeAttackTarget(target);
  // The handle h still refers to the hero after this, which lets the last check read its
  // isCanAction field.
  engine::Destroy(h->gameObjectRef());
  w.world.RunFrames(1);
  w.Send(EntityMessageType::Entity_Celebrity, 5);
  w.Send(EntityMessageType::Entity_AddStepBackCheck, 5);
  w.world.RunFrames(20);  // ticks and messages arrive; nothing reaches the gone hero
  EXPECT_TRUE(w.sent.empty());
  EXPECT_TRUE(h->isCanAction);  // the celebration did not run
}

TEST(HeroTest, RoundEndRestoresOnlyLMHeroesWhenTheBattleSaysSo) {
  HeroWorld w;
  auto lm = w.Spawn(1, 0, HeroCombatType::Combat_Melee), bl = w.Spawn(2, 1, HeroCombatType::Combat_Melee);
  // hp() starts at the 10 under key 1, and the value it is restored to is the 100 under key 16.
  std::map<int32_t, float> pools{{1, 10}, {16, 100}};
  for (auto& h : {lm, bl}) {
    h->data->InitDataPool(&pools);
    h->data->InitPropertyFunctions();
  }
  Message::BattleMessageManager::SendMsg(Message::BattleMessageType::Battle_Action_RoundEnd, engine::Variant());
  w.world.RunFrames(1);
  EXPECT_EQ(lm->hp(), 10);
  Battle::BattleManager::Instance()->battleInfo->isRecoverRoundEnd = true;
  Message::BattleMessageManager::SendMsg(Message::BattleMessageType::Battle_Action_RoundEnd, engine::Variant());
  w.world.RunFrames(1);
  EXPECT_EQ(lm->hp(), 100);
  EXPECT_EQ(bl->hp(), 10);
}

TEST(HeroTest, ThePlayersHeroSendsItsBattleVoiceWhenTheTimeReachesTheCooldown) {
  // A float holds 0.25 and 0.5 exactly, so two updates add up to the cooldown without a rounding
  // error that could move a voice by a frame.
  HeroWorld w(0.25);
  std::vector<std::string> voices;  // "<npc id>@<frame>"
  Message::GameMessageManager::AddListener(
      Message::GameMessageType::PlayBattleVoice, [&](const std::shared_ptr<Message::MobaMessage>& m) {
        voices.push_back(m->Param().as<std::string>() + "@" + std::to_string(engine::Time::frameCount()));
      });
  auto player = w.Spawn(1, 0, HeroCombatType::Combat_Melee), other = w.Spawn(2, 0, HeroCombatType::Combat_Melee);
  // Both heroes have the same team and cooldown; the one tagged Player is the one expected to
  // speak.
  player->set_tag("Player");
  player->npc_id = "1206";
  other->npc_id = "1207";
  for (auto& h : {player, other}) h->voiceCdTime = 0.5f;
  Battle::GameManager::SetGameState(Battle::GameState::Game_Playing);
  // Five updates, not four: the second voice is sent on the fourth and needs one more frame to
  // arrive.
  w.world.RunFrames(5);
  Battle::GameManager::SetGameState(Battle::GameState::Game_Over);
  w.world.RunFrames(4);  // no voice while the battle is over
  Battle::GameManager::SetGameState(Battle::GameState::Game_None);
  // 0.5 s reached exactly on the 2nd and 4th update; the bus delivers a frame later.
  EXPECT_EQ(voices, (std::vector<std::string>{"1206@3", "1206@5"}));
  // The fifth update left 0.25 after the second voice had reset the time, and the four frames of
  // Game_Over added nothing.
  EXPECT_FLOAT_EQ(player->voiceCdAddTime, 0.25f);
  EXPECT_FLOAT_EQ(other->voiceCdAddTime, 0);
}

TEST(HeroTest, CelebrationFreesTheHeroFromControlAndDropsItsStepBackCheck) {
  HeroWorld w;
  auto h = w.Spawn(3, 0, HeroCombatType::Combat_LongDistanceFZ), bystander = w.Spawn(4, 0, HeroCombatType::Combat_Melee);
  // A registered check and a wait of 3 are set up first, so the test can see both being cleared.
  h->AddStepBackCheck();
  h->SetWaitCool(3, true);
  Message::EntityMessageManager::SendMsg(EntityMessageType::Entity_Celebrity, 3, engine::Variant(engine::Vector3{6, 0, 8}));
  w.world.RunFrames(1);
  EXPECT_EQ(h->moveController()->navAgent->TargetPosition(), (engine::Vector3{6, 0, 8})) << "it walks to the point";
  EXPECT_FALSE(h->_tickedObject);
  EXPECT_FLOAT_EQ(h->crickTime->waitCool, 0);
  // Moving and turning stay allowed for the walk, while action, attack, skills, AI control and
  // input are shut off. The names tell which flag failed.
  struct Flag {
    const char* name;
    bool value, expected;
  } flags[] = {{"isCanMove", h->isCanMove, true},         {"canRoatate", h->canRoatate, true},
               {"isEnableActionHighEff", h->isEnableActionHighEff, true},
               {"isCanAction", h->isCanAction, false},     {"isCanAIControl", h->isCanAIControl, false},
               {"isCanAttack", h->isCanAttack, false},     {"isCanSkill", h->isCanSkill, false},
               {"isLockCharaControl", h->isLockCharaControl, true}, {"isLockInput", h->isLockInput, true},
               {"bystander isCanAction", bystander->isCanAction, true}};
  for (const auto& f : flags) {
    SCOPED_TRACE(f.name);
    EXPECT_EQ(f.value, f.expected);
  }
}

TEST(MonsterTest, TakesItsLayerAndKeepsItsScaleWithoutARow) {
  test::ClientWorld world;
  auto go = engine::GameObject::Create("monster");
  go->transform()->set_localScale({2, 2, 2});
  auto m = go->AddComponent<Monster>();
  // No row has this id, so UnitInit logs a message and leaves the scale of 2 as it was.
  m->npc_id = "no_such_monster";
  m->UnitInit();
  EXPECT_EQ(engine::LayerMask::LayerToName(go->layer()), "Monster");
  const int32_t monsterLayer = go->layer();
  m->RevertLayer();  // the move went through the unit's collider, which remembers the layer before it
  EXPECT_EQ(go->layer(), 0);
  m->ChangeLayer("Monster");
  EXPECT_EQ(go->layer(), monsterLayer);
  EXPECT_EQ(go->transform()->localScale().x, 2);
  EXPECT_TRUE(world.log().Contains("Ignore scaling, cannot found SysMonsterMainVo: no_such_monster"));
  // The scale is set, not multiplied: 1.5 on a scale of 2 gives 1.5, not 3.
  m->DoScale(1.5f);
  EXPECT_EQ(go->transform()->localScale().y, 1.5f);
  m->SetOrigin(true, std::nullopt);
  EXPECT_TRUE(m->FromNeutralMonster());
  EXPECT_EQ(m->creepId(), "");
}

}  // namespace
}  // namespace OmbrelClient::Character
