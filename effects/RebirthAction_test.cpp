// Rebirth on the sample battle at 30 frames a second: an armed unit's fall
// takes the rebirth branch and the effect brings it back 6 s later with its
// states cleared, as often as it has charges; a fall during the cool-down is
// a normal death; the revival leaves the buses and the battle's registry as
// they were; a unit awaiting its rebirth still counts for the victory check.
#include "effects/RebirthAction.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/ActionManager.h"
#include "actions/EffectManager.h"
#include "actions/MissileActionWorld_test.h"
#include "actions/PlayEffectAction.h"
#include "core/bus/EntityMessageManager.h"
#include "core/bus/EntityMessageType.h"
#include "core/bus/MobaMessageManager.h"
#include "units/StateType.h"
#include "units/UnitComponentManager.h"

namespace OmbrelClient::Character::test {
namespace {

using AM = ActionManager;
using Message::EntityMessageManager;
using Message::EntityMessageType;

constexpr int kSecond = 30;  // frames

class RebirthTest : public MissileWorld {
 protected:
  void SetUp() override {
    MissileWorld::SetUp();
    for (int32_t code : {EntityMessageType::Entity_Death, EntityMessageType::Entity_Rebirth,
                         EntityMessageType::Entity_Spawn}) {
      EntityMessageManager::AddListener(code, [this, code](const std::shared_ptr<Message::MobaMessage>& m) {
        const char* what = code == EntityMessageType::Entity_Death     ? "Death"
                           : code == EntityMessageType::Entity_Rebirth ? "Rebirth"
                                                                       : "Spawn";
        journal.push_back(std::string(what) + ":" + NameOf(map().GetUnit(m->UnitID())) + "@" +
                          std::to_string(Frame()));
      });
    }
  }
  // The blow that leaves the unit at zero hit points, through the death step.
  void Fell(const Unit& u, const Unit& by) {
    u->data->SetProperty(DataPoolType::CurrentData, static_cast<int32_t>(AttrType::Hp), 0);
    u->TryDeath(by);
  }
  // Every handler on the numbered buses (battle, unit and UI messages).
  static int Handlers() {
    int n = 0;
    for (int32_t id = 30000; id < 33000; ++id) n += Message::MobaMessageManager::CallbackCount(id);
    return n;
  }
  int Registered() { return static_cast<int>(map().GetAllMapEntity().size()); }
  int FramesUntilAlive(const Unit& u, int limit = 10 * kSecond) {
    const int from = Frame();
    const int at = RunUntilFrame([&] { return u->isLive(); }, limit);
    return at < 0 ? -1 : at - from;
  }
};

TEST_F(RebirthTest, EachChargeRevivesTheUnitSixSecondsAfterItsFallThenTheEffectEnds) {
  auto hero = Hero("armed", {0, 0, 0});
  auto foe = Monster("foe", {6, 0, 0});
  world.RunFrames(2);
  ASSERT_TRUE(AM::Rebirth("60011", List({hero}), hero));
  EXPECT_TRUE(hero->CanReBirth());
  const int handlers = Handlers(), registered = Registered();
  const int heroes = map().GetTargetCount(TeamType::LM, TargetTag::Hero);
  journal.clear();

  for (int charge = 1; charge <= 2; ++charge) {
    SCOPED_TRACE(charge);
    hero->State(StateType::DingShen).Add();  // a state the revival clears
    Mark();
    Fell(hero, foe);
    EXPECT_FALSE(hero->isLive());
    EXPECT_EQ(hero->data->GetProperty(DataPoolType::CurrentData, static_cast<int32_t>(AttrType::Hp)), 0);
    EXPECT_TRUE(hero->AwaitsRebirth());
    if (charge == 1) {
      // A stray fall message while the revival runs leaves it be.
      RunTo(kSecond);
      EntityMessageManager::SendMsg(EntityMessageType::Entity_Rebirth, hero->unique_id, engine::Variant());
    }
    // Heard in the frame after the fall (the bus's pass), the routine's first
    // step a frame later; 2 s to the stand-up, 4 s more to the new init.
    EXPECT_EQ(RunUntilFrame([&] { return hero->isLive(); }, 10 * kSecond), 6 * kSecond + 2);
    EXPECT_EQ(hero->State(StateType::DingShen).count, 0);
    EXPECT_EQ(hero->data->GetProperty(DataPoolType::CurrentData, static_cast<int32_t>(AttrType::Hp)),
              hero->data->GetProperty(DataPoolType::CurrentData, static_cast<int32_t>(AttrType::HpMax)));
    EXPECT_TRUE(hero->CanMove());
    EXPECT_FALSE(hero->AwaitsRebirth());
    EXPECT_EQ(hero->CanReBirth(), charge == 1) << "no cool-down: armed again while a charge is left";
    world.RunFrames(2);
    // No handler doubled by the second init; after the last charge the
    // effect's own two handlers are gone with it.
    EXPECT_EQ(Handlers(), charge == 1 ? handlers : handlers - 2);
    EXPECT_EQ(Registered(), registered);
    EXPECT_EQ(map().GetTargetCount(TeamType::LM, TargetTag::Hero), heroes);
  }
  // The charges are spent: the next fall is a normal death.
  Mark();
  Fell(hero, foe);
  world.RunFrames(2);
  EXPECT_EQ(FramesUntilAlive(hero, 8 * kSecond), -1);
  EXPECT_EQ(journal, (std::vector<std::string>{"Rebirth:armed@1", "Rebirth:armed@31", "Spawn:armed@183",
                                               "Rebirth:armed@1", "Spawn:armed@183", "Death:armed@1"}));
  EXPECT_NE(world.log().Dump().find(" : Rebirth doReBirth !! name =  "), std::string::npos);
  EXPECT_NE(world.log().Dump().find(" reBirthCount = 2"), std::string::npos);
}

TEST_F(RebirthTest, WithACoolDownAFallWithinSixtySecondsIsANormalDeathAndAfterThemARebirth) {
  struct Case {
    const char* name;
    int fallAfter;  // frames after the revival
    bool revived;
  } cases[] = {{"10 s after the revival", 10 * kSecond, false}, {"61 s after", 61 * kSecond, true}};
  auto foe = Monster("foe", {6, 0, 0});
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto hero = Hero("armed" + std::to_string(n), {0, 0, 3.0f * n});
    ++n;
    world.RunFrames(2);
    ASSERT_TRUE(AM::Rebirth("60012", List({hero}), hero));
    Mark();
    Fell(hero, foe);
    RunTo(2);  // the revival's first step: the record's effect on the unit
    auto effects = hero->mUnitComponentManager->GetUnitComponent<EffectManager>();
    ASSERT_TRUE(effects);
    ASSERT_EQ(effects->mEffects.size(), 1u);
    EXPECT_EQ(std::static_pointer_cast<PlayEffectAction>(effects->mEffects[0])->performId, "p1501");
    ASSERT_GT(FramesUntilAlive(hero), 0);
    EXPECT_FALSE(hero->CanReBirth()) << "unarmed while it cools down";
    Mark();
    RunTo(c.fallAfter);
    EXPECT_EQ(hero->CanReBirth(), c.revived);
    journal.clear();
    Mark();
    Fell(hero, foe);
    EXPECT_EQ(FramesUntilAlive(hero, 8 * kSecond) > 0, c.revived);

    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(journal.front(), std::string(c.revived ? "Rebirth:" : "Death:") + NameOf(hero) + "@1");
    EXPECT_FALSE(hero->CanReBirth());
  }
}

TEST_F(RebirthTest, WithoutAChargeTheUnitIsNeverArmedAndItsFallEndsTheEffect) {
  auto hero = Hero("bare", {0, 0, 0});
  auto foe = Monster("foe", {6, 0, 0});
  world.RunFrames(2);
  ASSERT_TRUE(AM::Rebirth("60013", List({hero}), hero));
  EXPECT_FALSE(hero->CanReBirth());
  journal.clear();
  Mark();
  Fell(hero, foe);
  EXPECT_FALSE(hero->AwaitsRebirth());
  EXPECT_EQ(FramesUntilAlive(hero, 8 * kSecond), -1);
  EXPECT_EQ(journal, (std::vector<std::string>{"Death:bare@1"}));
}

TEST_F(RebirthTest, AnEnemyAwaitingItsRebirthKeepsTheEnemySideInTheFight) {
  auto hero = Hero("hero", {0, 0, 0});
  auto armed = Monster("armed", {6, 0, 0});
  auto plain = Monster("plain", {-6, 0, 0});
  world.RunFrames(2);
  ASSERT_TRUE(AM::Rebirth("60011", List({armed}), armed));
  Fell(plain, hero);
  world.RunFrames(3 * kSecond);  // gone from the battle
  EXPECT_FALSE(map().isEnemyAllDeath());
  const int handlers = Handlers(), registered = Registered();
  Fell(armed, hero);
  EXPECT_FALSE(armed->isLive());
  for (int i = 0; i < 6 * kSecond; ++i) {
    ASSERT_FALSE(map().isEnemyAllDeath()) << "frame " << i;
    world.RunFrames(1);
  }
  EXPECT_EQ(FramesUntilAlive(armed), 2);
  EXPECT_EQ(map().GetUnit(armed->unique_id), armed) << "registered throughout";
  world.RunFrames(2);
  EXPECT_EQ(Handlers(), handlers) << "a monster's second init doubles no handler either";
  EXPECT_EQ(Registered(), registered);
}

}  // namespace
}  // namespace OmbrelClient::Character::test
