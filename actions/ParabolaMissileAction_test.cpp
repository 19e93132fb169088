// The parabola missile: its climb shrinks with the distance left, it
// arrives at the record's distance from its goal, and a launch with no
// start distance flies straight instead of leaving its path undefined.
#include "actions/ParabolaMissileAction.h"

#include <gtest/gtest.h>

#include <cmath>

#include "actions/MissileActionWorld_test.h"

namespace OmbrelClient::Character::test {
namespace {

// This is a distance, ten times the step time. Half of it bounds p1831's last recorded distance,
// and the whole of it is the window around the half-way point.
constexpr float kStep = 10 * MissileAction::kStepTime;

// Takes the angle from the dot product of the two unit vectors. Rounding can push that cosine just
// past 1 or -1, where acos gives NaN, so it is clamped first.
float Degrees(const Vector3& a, const Vector3& b) {
  const float c = Vector3::Dot(Vector3::Normalize(a), Vector3::Normalize(b));
  return std::acos(std::fmax(-1.0f, std::fmin(1.0f, c))) * 180.0f / 3.14159265f;
}

class ParabolaTest : public MissileWorld {
 protected:
  // The start distance is passed in rather than measured, so a test can give one that differs from
  // the real gap, such as 10 for a monster 12 away, or 0.
  std::shared_ptr<Journaled<ParabolaMissileAction>> Lob(const std::string& perform, const Unit& caster,
                                                        const Unit& target, float startDistance) {
    Mark();
    return Make<ParabolaMissileAction>("1804", perform, caster, [&](ParabolaMissileAction& a) {
      a.targetUnit = target;
      a.startDistanceToTarget = startDistance;
    });
  }
};

TEST_F(ParabolaTest, ThePitchIsTheStartAngleScaledByTheDistanceLeft) {
  ParabolaMissileAction p;
  p.startAngle = 45;
  // With 10 at the start and 5 left the pitch is 45 * 5 / 10 = 22.5. With 20 left it is capped at
  // the start angle, and a start distance of zero or below gives 0.
  struct Case {
    float start, left, pitch;
  } cases[] = {
      {10, 10, 45}, {10, 5, 22.5f}, {10, 20, 45}, {10, 0, 0}, {0, 5, 0}, {-3, 5, 0},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "start " << c.start << ", left " << c.left);
    p.startDistanceToTarget = c.start;
    EXPECT_FLOAT_EQ(p.PitchAt(c.left), c.pitch);
  }
}

TEST_F(ParabolaTest, ItLeavesAtTheFullAngleAndLevelsOutAsItNears) {
  auto hero = Hero("hero", {0, 0, 0});
  auto monster = Monster("monster", {0, 0, 12});
  // The monster stands 12 away but the start distance is 10, so the flight begins beyond it and
  // the cap at the full angle is covered too.
  auto m = Lob("p1831", hero, monster, 10);
  EXPECT_FLOAT_EQ(m->startAngle, 60) << "until the first step";
  const int hit = RunUntilFrame([&] { return !journal.empty(); });
  ASSERT_GT(hit, 0) << world.log().Dump();
  EXPECT_FLOAT_EQ(m->startAngle, 45) << "effectParam1";
  ASSERT_GE(m->before.size(), 3u);
  bool sawHalf = false;
  // A step's movement is the difference between two recorded positions, so the last entry, which
  // has no successor, is left out.
  for (size_t i = 0; i + 1 < m->before.size(); ++i) {
    SCOPED_TRACE(i);
    const Vector3 line = m->goals[i] - m->before[i];
    const Vector3 moved = m->before[i + 1] - m->before[i];
    const float left = line.magnitude();
    // At 12 left the ratio 1.2 is cut to 1, which gives 45; at 5 left it is 22.5.
    const float expected = std::fmin(1.0f, left / 10) * 45;
    EXPECT_NEAR(Degrees(moved, line), expected, 0.05f);
    // Degrees has no sign, so this tells up from down: the move must rise more than a straight
    // move of the same length along the line would.
    EXPECT_GT(moved.y, line.y / left * moved.magnitude() - 1e-4f) << "pitched up, not down";
    // The pitch changes by 45 / 10 degrees for each unit flown, so within one kStep of the
    // half-way point it may differ from 22.5 by at most 45 * kStep / 10.
    if (std::fabs(left - 5) < kStep) {
      EXPECT_NEAR(Degrees(moved, line), 22.5f, 45 * kStep / 10 + 0.05f);
      sawHalf = true;
    }
  }
  EXPECT_TRUE(sawHalf);
  EXPECT_LE(m->distances.back(), kStep / 2);
}

TEST_F(ParabolaTest, ItArrivesAtTheRecordsDistanceFromItsGoal) {
  struct Case {
    const char* perform;
    float arrive;
  } cases[] = {{"p1831", kStep / 2}, {"p1832", 2}};
  auto hero = Hero("hero", {0, 0, 0});
  auto monster = Monster("monster", {0, 0, 8});
  for (auto& c : cases) {
    SCOPED_TRACE(c.perform);
    auto m = Lob(c.perform, hero, monster, 8);
    const int hit = RunUntilFrame([&] { return !journal.empty(); });
    ASSERT_GT(hit, 0);
    // The next case also waits for a journal that is not empty, so this case's entries must be
    // taken out first.
    Take();
    ASSERT_GE(m->distances.size(), 2u);
    EXPECT_LE(m->distances.back(), c.arrive);
    // The distance before the last must still be above the bound, which shows that the missile
    // stopped at the first recorded step within it and not later.
    EXPECT_GT(m->distances[m->distances.size() - 2], c.arrive);
    m->Destroy();
  }
}

TEST_F(ParabolaTest, WithoutAStartDistanceItFliesStraightToItsGoal) {
  auto hero = Hero("hero", {0, 0, 0});
  auto monster = Monster("monster", {0, 0, 4});
  // A start distance of 0 makes PitchAt give 0, so each move must follow the line to the goal. The
  // finite check would catch a division by that zero.
  auto m = Lob("p1831", hero, monster, 0);
  const int hit = RunUntilFrame([&] { return !journal.empty(); });
  ASSERT_GT(hit, 0) << "it arrives";
  for (size_t i = 0; i + 1 < m->before.size(); ++i) {
    SCOPED_TRACE(i);
    const Vector3 p = m->before[i + 1];
    ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    EXPECT_NEAR(Degrees(p - m->before[i], m->goals[i] - m->before[i]), 0, 0.05f);
  }
}

TEST_F(ParabolaTest, TheDispatchHandsTheDistanceToItsPointOrFirstTarget) {
  auto hero = Hero("hero", {0, 0, 0});
  auto monster = Monster("monster", {0, 0, 5});
  struct Case {
    const char* name;
    std::optional<Vector3> point;
    float distance;
  } cases[] = {{"the first target", std::nullopt, 5}, {"the point", Vector3{6, 0, 0}, 6}};
  // The hero stands at the origin, so the distance is 5 to the monster and 6 to the point {6, 0,
  // 0}. A point changes only the distance here: the target unit is the monster in both cases.
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto perform = std::dynamic_pointer_cast<CompositeAction>(
        ActionManager::PlayPerform(Key("1804"), "p1831", hero, List({monster}), c.point));
    ASSERT_TRUE(perform);
    ASSERT_EQ(perform->mActions.size(), 1u);
    auto lob = std::dynamic_pointer_cast<ParabolaMissileAction>(perform->mActions[0]);
    ASSERT_TRUE(lob);
    EXPECT_FLOAT_EQ(lob->startDistanceToTarget, c.distance);
    EXPECT_EQ(lob->targetUnit, monster);
    perform->Destroy();
    EXPECT_TRUE(lob->isDestroyed());
  }
}

}  // namespace
}  // namespace OmbrelClient::Character::test
