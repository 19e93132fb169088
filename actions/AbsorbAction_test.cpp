// The absorb missile: it leaves from its source unit's effect, flies into
// the receiving unit and, when that unit dies on the way, on to where it
// died; the dispatch sends one from the caster's last killed unit.
#include "actions/AbsorbAction.h"

#include <gtest/gtest.h>

#include "actions/MissileActionWorld_test.h"
#include "actions/PerformAction.h"
#include "actions/PlayAnimAction.h"
#include "actions/PlayEffectAction.h"

namespace OmbrelClient::Character::test {
namespace {

// One step's flight. Half of it is the tolerance for having arrived, since a missile moving in
// steps need not stop exactly on its goal.
constexpr float kStep = 6 * MissileAction::kStepTime;  // p1821 flies at 6

class AbsorbTest : public MissileWorld {
 protected:
  std::shared_ptr<Journaled<AbsorbAction>> Absorb(const Unit& receiver, const Unit& source) {
    Mark();
    return Make<AbsorbAction>("1803", "p1821", receiver, [&](AbsorbAction& a) { a.targetUnit = source; });
  }
};

TEST_F(AbsorbTest, ItLeavesFromTheSourcesEffectAndEndsInTheReceiver) {
  auto hero = Hero("hero", {0, 0, 0});
  auto corpse = Monster("corpse", {0, 0, 4});
  // Dead before the launch, so the list of sub-actions must hold no animation.
  corpse->set_isLive(false);
  auto m = Absorb(hero, corpse);
  auto effect = m->mPlayEffectAction;
  ASSERT_TRUE(effect);
  EXPECT_EQ(effect->action_unit, corpse) << "the effect plays on the source";
  const Vector3 launch = effect->transform()->position();
  for (auto& s : m->mActions) EXPECT_FALSE(std::dynamic_pointer_cast<PlayAnimAction>(s)) << "a dead source has no animation";
  const int hit = RunUntilFrame([&] { return !journal.empty(); });
  ASSERT_GT(hit, 0) << world.log().Dump();
  // The hit names the corpse, not the hero the missile ends in, because the unit reported is
  // targetUnit. A hit on frame 20 reads hit:corpse@20.
  EXPECT_EQ(Take(), Journal{"hit:corpse@" + std::to_string(hit)});
  ExpectNear(m->before[0], launch);
  ExpectNear(m->goals.back(), hero->GetCenter());
  EXPECT_LE(m->distances.back(), kStep / 2);
  // Within 31 frames of the hit the missile must have ended by itself.
  RunTo(hit + 31);
  EXPECT_TRUE(m->isDestroyed());
}

TEST_F(AbsorbTest, AReceiverThatDiesOnTheWayIsReachedWhereItDied) {
  auto hero = Hero("hero", {0, 0, 0});
  auto corpse = Monster("corpse", {0, 0, 5});
  auto m = Absorb(hero, corpse);
  RunTo(4);
  // Read while the hero still stands where it will die, as the expected end point.
  const Vector3 died = hero->GetCenter();
  hero->set_isLive(false);
  RunTo(5);  // the step that finds it dead
  // Moved only after the death was found. Done before that step, the move would shift the
  // remembered point too, and a frozen goal could not be told from a live one.
  hero->mTransform()->set_position({4, 0, 0});
  const int hit = RunUntilFrame([&] { return !journal.empty(); });
  ASSERT_GT(hit, 4);
  EXPECT_LE(Vector3::Distance(*m->hitAt, died), kStep / 2 + 1e-3f);
}

TEST_F(AbsorbTest, WithoutAnEffectItStartsAtTheSourcesCentreFacingTheReceiversWay) {
  auto hero = Hero("hero", {0, 0, 0});
  auto corpse = Monster("corpse", {2, 0, 4});
  Mark();
  auto m = Make<AbsorbAction>("1803", "p1821", hero, [&](AbsorbAction& a) { a.targetUnit = corpse; });
  // Guards the premise of the test: with no effect to begin with, the reset would switch nothing.
  ASSERT_TRUE(m->mPlayEffectAction);
  m->mPlayEffectAction.reset();  // as when the effect action could not be made
  m->SetPosition();
  ExpectNear(m->transform()->position(), corpse->GetCenter());
  ExpectNear(m->transform()->forward(), hero->mTransform()->forward());
  // Destroyed by hand, since this missile is not flown to its hit.
  m->Destroy();
}

TEST_F(AbsorbTest, TheDispatchSendsItFromTheCastersLastKilledUnit) {
  auto hero = Hero("hero", {0, 0, 0});
  auto victim = Monster("victim", {0, 0, 3});
  // Must be set before the perform is played. With a null target list and no position, the last
  // kill is the only source left to pick.
  hero->SetLastKilledTarget(victim);
  auto perform = std::dynamic_pointer_cast<PerformAction>(
      ActionManager::PlayPerform(Key("1803"), "p1821", hero, nullptr, std::nullopt));
  ASSERT_TRUE(perform);
  ASSERT_EQ(perform->mActions.size(), 1u);
  auto absorb = std::dynamic_pointer_cast<AbsorbAction>(perform->mActions[0]);
  ASSERT_TRUE(absorb);
  EXPECT_EQ(absorb->action_unit, hero);
  EXPECT_EQ(absorb->targetUnit, victim);
  EXPECT_TRUE(world.RunUntil([&] { return perform->isDestroyed(); }, 120)) << "it ends with its missile";
}

}  // namespace
}  // namespace OmbrelClient::Character::test
