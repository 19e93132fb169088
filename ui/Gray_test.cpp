#include "ui/Gray.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "testsupport/ClientWorld.h"

namespace {

// The fades on the simulated clock (30 frames per second): in over 1 s and
// held at 0.9, out over 1 s from 1, then the effect switches itself off.
TEST(Gray, FadesInHoldsAndFadesOutThenSwitchesOff) {
  OmbrelClient::test::ClientWorld world;
  auto gray = engine::GameObject::Create("BattleCamera")->AddComponent<Gray>();
  gray->DoGrayOnEffect(1);  // right after it was added, before its first frame
  EXPECT_FALSE(Gray::instance());
  world.RunFrames(1);
  EXPECT_EQ(Gray::instance(), gray) << "recorded at its first frame";
  EXPECT_NEAR(gray->amt, 1.0f / 30, 1e-4);
  world.RunFrames(45);
  EXPECT_FLOAT_EQ(gray->amt, 0.9f) << "held";
  EXPECT_FLOAT_EQ(gray->fadeInTimer, 1.0f);

  gray->Finish(1);
  world.RunFrames(15);
  EXPECT_NEAR(gray->amt, 0.5f, 1e-4);
  EXPECT_TRUE(gray->doGray);
  world.RunFrames(16);
  EXPECT_FALSE(gray->doGray);
  EXPECT_FALSE(gray->enabled());
  EXPECT_FLOAT_EQ(gray->amt, 0.0f);

  gray->DoGrayOnEffect(0.5f);
  EXPECT_TRUE(gray->enabled() && gray->doGray && gray->fin && !gray->fout);
}

}  // namespace
