/*
 * Checks the shared generator by its properties (repeatable sequences, restored state, hooked
 * draws, ranges) and SystemRandom against exact expected values as well. The shared generator's
 * tests run in a fixture that holds an engine context, so neither state nor hook carries over from
 * one test to the next. SystemRandom tests need no context because each object has its own table.
 * Seeds are fixed throughout, so a failing draw fails again on the next run.
 */
#include "engine/base/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <set>
#include <vector>

#include "engine/base/EngineContext.h"
#include "engine/base/Exceptions.h"

namespace engine {
namespace {

// The shared generator belongs to the engine: each test has an engine context of its own.
class SharedRandom : public ::testing::Test {
 protected:

  // Mixes the three kinds of draw, giving 3 * n values, so a change in what one kind consumes
  // shifts the values after it. Integers below 1000 convert to float exactly, which keeps the
  // comparison exact.
  static std::vector<float> Draws(int n) {
    std::vector<float> out;
    for (int i = 0; i < n; ++i) {
      out.push_back(Random::value());
      out.push_back(static_cast<float>(Random::Range(0, 1000)));
      out.push_back(Random::Range(-5.0f, 5.0f));
    }
    return out;
  }

 private:
  EngineContext engine_;
};

TEST_F(SharedRandom, SameSeedRepeatsTheSequence) {
  Random::InitState(1234);
  const auto a = Draws(50);
  Random::InitState(1234);
  EXPECT_EQ(Draws(50), a);
  Random::InitState(1235);
  EXPECT_NE(Draws(50), a);
}

TEST_F(SharedRandom, StateCanBeSavedAndRestored) {
  Random::InitState(7);
  // Moves away from the freshly seeded state, so that the restore is tested in the middle of a
  // sequence.
  Draws(3);
  const Random::State mid = Random::state();
  const auto rest = Draws(10);
  Random::set_state(mid);
  EXPECT_EQ(Draws(10), rest);
}

TEST_F(SharedRandom, DrawHookAnswersFloatDrawsInOrderAndLeavesTheStateAlone) {
  Random::InitState(5);
  const Random::State before = Random::state();
  std::vector<std::pair<float, float>> asked;
  // Answering with the upper bound makes each expected result exact and shows that the hook's
  // return value is passed through unchanged.
  Random::SetDrawHook([&](float lo, float hi) {
    asked.emplace_back(lo, hi);
    return hi;
  });
  EXPECT_EQ(Random::value(), 1.0f);
  EXPECT_EQ(Random::Range(0.95f, 1.05f), 1.05f);
  EXPECT_EQ(Random::state(), before) << "hooked draws consume nothing";
  const int32_t i = Random::Range(0, 1000);  // integer draws keep the state
  EXPECT_NE(Random::state(), before);
  EXPECT_GE(i, 0);
  // Two entries only: the float Range asks with its own bounds instead of going through value(),
  // and the integer draw does not ask at all.
  EXPECT_EQ(asked, (std::vector<std::pair<float, float>>{{0.0f, 1.0f}, {0.95f, 1.05f}}));

  // Both nullptr and the {} below make an empty hook, so the two draws from seed 5 must come from
  // the state and agree.
  Random::SetDrawHook(nullptr);
  Random::InitState(5);
  const float first = Random::value();
  Random::InitState(5);
  Random::SetDrawHook({});
  EXPECT_EQ(Random::value(), first) << "without a hook the state answers again";
}

TEST_F(SharedRandom, IntRangeExcludesMaxAndCoversEveryValue) {
  Random::InitState(99);
  std::set<int32_t> seen;
  for (int i = 0; i < 2000; ++i) {
    const int32_t v = Random::Range(1, 5);
    ASSERT_GE(v, 1);
    ASSERT_LT(v, 5);
    seen.insert(v);
  }
  EXPECT_EQ(seen, (std::set<int32_t>{1, 2, 3, 4}));
  EXPECT_EQ(Random::Range(3, 3), 3);
  EXPECT_EQ(Random::Range(5, 2), 5);
  // This span does not fit a signed 32-bit integer. Seeing both signs shows that it was not cut
  // down on the way.
  const int32_t lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
  bool negative = false, positive = false;
  for (int i = 0; i < 200; ++i) {
    const int32_t v = Random::Range(lo, hi);
    ASSERT_LT(v, hi);
    (v < 0 ? negative : positive) = true;
  }
  EXPECT_TRUE(negative && positive);
}

TEST_F(SharedRandom, FloatDrawsStayInTheirClosedRanges) {
  Random::InitState(5);
  for (int i = 0; i < 5000; ++i) {
    const float v = Random::value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    const float r = Random::Range(0.95f, 1.05f);
    ASSERT_GE(r, 0.95f);
    ASSERT_LE(r, 1.05f);
    const float p = Random::Range(0.0f, 100.0f);
    ASSERT_GE(p, 0.0f);
    ASSERT_LE(p, 100.0f);
  }
}

TEST_F(SharedRandom, GeometricDraws) {
  Random::InitState(11);
  float maxCircle = 0.0f;
  for (int i = 0; i < 2000; ++i) {
    const Vector2 c = Random::insideUnitCircle();
    const float lc = std::sqrt(c.x * c.x + c.y * c.y);
    // The slack allows for float rounding in the sine, cosine and roots.
    ASSERT_LE(lc, 1.0f + 1e-6f);
    maxCircle = std::max(maxCircle, lc);
    const Vector3 s = Random::onUnitSphere();
    ASSERT_NEAR(std::sqrt(s.x * s.x + s.y * s.y + s.z * s.z), 1.0f, 1e-5f);
    const Vector3 b = Random::insideUnitSphere();
    ASSERT_LE(std::sqrt(b.x * b.x + b.y * b.y + b.z * b.z), 1.0f + 1e-6f);
  }
  // With points spread evenly by area, about 1 - 0.95 * 0.95, or a tenth, of the 2000 lie beyond
  // 0.95. A radius drawn over too small a range would fail here.
  EXPECT_GT(maxCircle, 0.95f);  // the whole disc, not a smaller one
}

TEST(SystemRandom, SeededSequencesAreTheRuntimes) {
  struct Case {
    int32_t seed;
    std::array<int32_t, 6> values;
  };
  const std::vector<Case> cases = {
      {0, {1559595546, 1755192844, 1649316166, 1198642031, 442452829, 1200195957}},
      {42, {1434747710, 302596119, 269548474, 1122627734, 361709742, 563913476}},
      {-42, {1434747710, 302596119, 269548474, 1122627734, 361709742, 563913476}},  // the seed's magnitude counts
      {123456, {570869451, 228016717, 63082525, 791561502, 1781384151, 1044764965}},
      // The extreme seeds overflow in the runtime's seeding arithmetic, which wraps.
      {2147483647, {1559595546, 1755192844, 1649316172, 1198642031, 442452829, 1200195955}},
      {-2147483647 - 1, {1559595546, 1755192844, 1649316172, 1198642031, 442452829, 1200195955}},
  };
  // Each row starts a new generator. The last two rows are equal because the constructor replaces
  // the lowest int32, whose magnitude does not fit, with the highest.
  for (const auto& c : cases) {
    SystemRandom r(c.seed);
    for (int32_t v : c.values) EXPECT_EQ(r.Next(), v) << c.seed;
  }
}

TEST(SystemRandom, ScaledDraws) {
  SystemRandom a(7);
  EXPECT_DOUBLE_EQ(a.NextDouble(), 0.38322046929189024);
  SystemRandom b(7);
  // Skips one sample, so the wide draw below uses the second and third samples of seed 7.
  b.Next();
  // A range wider than int32 uses two samples.
  EXPECT_EQ(b.Next(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()), -1871007333);

  SystemRandom r(3);
  std::set<int32_t> seen;
  for (int i = 0; i < 1000; ++i) {
    const int32_t v = r.Next(-2, 3);
    ASSERT_GE(v, -2);
    ASSERT_LT(v, 3);
    seen.insert(v);
    ASSERT_LT(r.Next(10), 10);
    const double d = r.NextDouble();
    ASSERT_GE(d, 0.0);
    ASSERT_LT(d, 1.0);
  }
  // All of -2, -1, 0, 1 and 2 turned up, so the truncation in Next loses neither end.
  EXPECT_EQ(seen.size(), 5u);
  // A range of zero width is valid and returns its lower bound; just a negative maximum or
  // reversed bounds throw.
  EXPECT_EQ(r.Next(0), 0);
  EXPECT_EQ(r.Next(4, 4), 4);
  EXPECT_THROW(r.Next(-1), ArgumentOutOfRangeException);
  EXPECT_THROW(r.Next(2, 1), ArgumentOutOfRangeException);
}

TEST(SystemRandom, NextDoubleMatchesNextScaled) {
  // Next(max) and NextDouble draw from the same sample stream.
  SystemRandom a(2024), b(2024);
  // Each call takes one sample, so the two generators stay in step, and both sides truncate the
  // same product.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(a.Next(1000), static_cast<int32_t>(b.NextDouble() * 1000));
}

}  // namespace
}  // namespace engine
