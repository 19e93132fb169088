// The charge: it runs the caster to its point, untouchable and unable to act
// while it runs, ends by time, distance or arrival, and gives back exactly
// what it took, also when it is stopped before its run or while a stun
// holds the caster.
#include "actions/ChongZhuangAction.h"

#include <gtest/gtest.h>

#include "actions/MissileActionWorld_test.h"
#include "engine/physics/CharacterController.h"
#include "engine/scene/Objects.h"
#include "engine/scene/TagManager.h"
#include "units/StateType.h"
#include "units/UnitCollider.h"

namespace OmbrelClient::Character::test {
namespace {

constexpr float kStep = 10 * MissileAction::kStepTime;  // 10 per second

class ChargeTest : public MissileWorld {
 protected:
  std::shared_ptr<ChongZhuangAction> Charge(const std::string& perform, const Unit& caster,
                                            std::optional<Vector3> point) {
    Mark();
    auto c = std::dynamic_pointer_cast<ChongZhuangAction>(
        ActionManager::ChongZhuangAction(Key("1806"), perform, caster, Unit(), point));
    EXPECT_TRUE(c) << world.log().Dump();
    return c;
  }
  static int Layer(const Unit& u) { return u->gameObject()->layer(); }
  static int Named(const char* layer) { return engine::LayerMask::NameToLayer(layer); }
  static int WuDi(const Unit& u) { return u->State(StateType::WuDi).count; }
};

TEST_F(ChargeTest, ItRunsTheCasterToThePointUntouchableAndUnableToActThenGivesItAllBack) {
  auto hero = Hero("hero", {0, 0, 0});
  const int layer = Layer(hero);
  auto charge = Charge("p1851", hero, Vector3{0, 0, 6});
  ASSERT_TRUE(charge);
  EXPECT_TRUE(hero->CanMove()) << "nothing is taken before the run";
  std::vector<float> z;
  const int end = RunUntilFrame([&] {
    if (charge->isDestroyed()) return true;
    if (Frame() == 0) return false;  // the run starts in the next frame
    z.push_back(hero->mTransform()->position().z);
    SCOPED_TRACE(z.size());
    EXPECT_FALSE(hero->CanMove());
    EXPECT_FALSE(hero->CanAttack());
    EXPECT_FALSE(hero->CanAction());
    EXPECT_FALSE(hero->isCanAIControl);
    EXPECT_EQ(WuDi(hero), 1);
    EXPECT_EQ(Layer(hero), Named("ChongZhuang"));
    return false;
  });
  ASSERT_GT(end, 0);
  // 6 - 0.33 k <= 0.5 first at k = 17: the run ends in that step.
  EXPECT_EQ(end, 17);
  EXPECT_NEAR(hero->mTransform()->position().z, 17 * kStep, 1e-3);
  for (size_t i = 1; i < z.size(); ++i) EXPECT_NEAR(z[i] - z[i - 1], kStep, 1e-3) << i;
  EXPECT_TRUE(hero->isCanMove && hero->isCanAttack && hero->isCanAction && hero->isEnableActionHighEff);
  EXPECT_TRUE(hero->isCanAIControl);
  EXPECT_EQ(WuDi(hero), 0);
  EXPECT_EQ(Layer(hero), layer);
}

TEST_F(ChargeTest, TheRunEndsByItsTimeOrItsDistanceWhicheverComesFirst) {
  struct Case {
    const char* name;
    const char* perform;
    Vector3 point;
    bool blocked;  // no character controller: the caster stays
    int end;       // the frame of the end
    float z;       // where the caster stops
  } cases[] = {
      // 0.033 k > 0.5 first at k = 16, after 15 steps.
      {"a 0.5 s limit toward a far point", "p1852", {0, 0, 20}, false, 16, 15 * kStep},
      // 0.33 k > 3 first at k = 10; nothing moved.
      {"a caster that cannot move, 3 away", "p1851", {0, 0, 3}, true, 10, 0},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto hero = Hero("hero", {0, 0, 0});
    if (c.blocked)
      if (auto cc = hero->gameObject()->GetComponent<engine::CharacterController>()) engine::DestroyImmediate(cc);
    auto charge = Charge(c.perform, hero, c.point);
    ASSERT_TRUE(charge);
    const int end = RunUntilFrame([&] { return charge->isDestroyed(); });
    EXPECT_EQ(end, c.end);
    EXPECT_NEAR(hero->mTransform()->position().z, c.z, 1e-3);
    EXPECT_TRUE(hero->CanMove());
    EXPECT_EQ(WuDi(hero), 0);
  }
}

TEST_F(ChargeTest, ItGivesBackOnlyWhatItTook) {
  struct Case {
    const char* name;
    const char* perform;
    bool stun;        // a real stun (3601, 1 s) lands just before the charge
    bool otherWuDi;   // another effect's invincibility count
    bool noAttack;    // the attack switch is off before the charge
    int destroyAt;    // frame to destroy the charge at (0: let it run out)
    bool canMoveAfter, aiAfter, attackAfter;
  } cases[] = {
      {"destroyed in its delay: nothing taken, nothing given", "p1853", true, true, false, 3, false, false, true},
      {"run under a stun: the stun's locks stay", "p1851", true, false, false, 0, false, false, true},
      {"another invincibility stays counted", "p1851", false, true, false, 5, true, true, true},
      {"a switch off before stays off", "p1851", false, false, true, 0, true, true, false},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto hero = Hero("hero", {0, 0, 0});
    auto foe = Monster("foe", {0, 0, -3});
    if (c.stun) {
      ActionManager::StartHighEffect("3601", 1, List({hero}), foe, std::nullopt, nullptr, true);
      ASSERT_TRUE(world.RunUntil([&] { return hero->In(StateType::YunXuan); }, 10)) << world.log().Dump();
      ASSERT_FALSE(hero->isCanMove);
    }
    if (c.otherWuDi) hero->State(StateType::WuDi).Add();
    if (c.noAttack) hero->isCanAttack = false;
    const int wudi = WuDi(hero);
    const bool highEff = hero->isEnableActionHighEff;
    auto charge = Charge(c.perform, hero, Vector3{0, 0, 6});
    ASSERT_TRUE(charge);
    if (c.destroyAt) {
      RunTo(c.destroyAt);
      charge->Destroy();
    } else {
      ASSERT_GT(RunUntilFrame([&] { return charge->isDestroyed(); }), 0);
    }
    EXPECT_FALSE(charge->HoldsCaster());
    EXPECT_EQ(WuDi(hero), wudi);
    EXPECT_EQ(hero->isCanMove, c.canMoveAfter);
    EXPECT_EQ(hero->isCanAIControl, c.aiAfter);
    EXPECT_EQ(hero->isCanAttack, c.attackAfter);
    EXPECT_TRUE(hero->isCanAction);
    EXPECT_EQ(hero->isEnableActionHighEff, highEff) << "never taken, never given";
    if (c.stun) {
      ASSERT_TRUE(world.RunUntil([&] { return !hero->In(StateType::YunXuan); }, 60));
      EXPECT_TRUE(hero->isCanMove) << "the stun's own end gives movement back";
    }
  }
}

TEST_F(ChargeTest, ItsDelayIsTheRecordsOwnWhateverTheAttackSpeed) {
  auto hero = Hero("hero", {0, 0, 0});
  hero->sourceAnimSpeed = 1;
  hero->data->SetProperty(DataPoolType::CurrentData, static_cast<int32_t>(AttrType::AttackSpeed), 2);
  ASSERT_FLOAT_EQ(hero->attack_speed_factor(), 2);
  auto charge = Charge("p1853", hero, Vector3{0, 0, 6});  // 0.4 s on an "attack" animation
  ASSERT_TRUE(charge);
  const int locked = RunUntilFrame([&] { return charge->HoldsCaster(); });
  EXPECT_EQ(locked, 13) << "the step after 0.4 s, not 0.2 s";
  charge->Destroy();
  EXPECT_TRUE(hero->CanMove());
}

TEST_F(ChargeTest, WithoutAPointItHeadsForTheOriginAndItsHitDestroysWhatItIsGiven) {
  auto hero = Hero("hero", {0, 0, 3});
  auto charge = Charge("p1851", hero, std::nullopt);
  ASSERT_TRUE(charge);
  const int end = RunUntilFrame([&] { return charge->isDestroyed(); });
  // 3 - 0.33 k <= 0.5 first at k = 8.
  EXPECT_EQ(end, 8);
  EXPECT_NEAR(hero->mTransform()->position().z, 3 - 8 * kStep, 1e-3);

  auto victim = ActionManager::PlayEffect("p1812", hero, std::nullopt, std::nullopt, true);
  ASSERT_TRUE(victim);
  auto other = Charge("p1852", hero, Vector3{0, 0, 9});
  other->OnHit(victim, hero);
  EXPECT_TRUE(victim->isDestroyed());
  other->Destroy();
}

}  // namespace
}  // namespace OmbrelClient::Character::test
