// Lua's follow request (LuaHelper.FollowObj) and the model-effect action,
// the circling behaviour and the effect sound behaviour, on the simulated
// clock (30 frames a second).
#include <gtest/gtest.h>

#include <cmath>

#include "actions/LiveActions.h"
#include "actions/PlayModelEffectAction.h"
#include "actions/RotationBehavior.h"
#include "audio/EffectSoundPlay.h"
#include "core/tasks/TaskManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Transform.h"
#include "lua_api/LuaHelper.h"
#include "testsupport/ClientWorld.h"

namespace OmbrelClient::Character {
namespace {

// The world is a member, so it exists before SetUp adds the TaskManager component to it, and each
// test gets a fresh pair.
class FollowTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::GameObject::Create("TaskManager")->AddComponent<Tasks::TaskManager>(); }
  test::ClientWorld world;
};

TEST_F(FollowTest, TheFollowerKeepsToTheActiveTargetAndGoesWithIt) {
  auto target = engine::GameObject::Create("Model");
  auto follower = engine::GameObject::Create("Halo");
  target->transform()->set_position(engine::Vector3(1, 0, 1));
  // The target comes first here, while FollowEffect takes the following object first.
  OmbrelScript::LuaHelper::FollowObj(target, follower, engine::Vector3(0, 2, 0));
  EXPECT_EQ(LiveActions::Count(), 1u) << "the action lives on its tasks, nobody holds it";
  EXPECT_EQ(follower->transform()->position(), engine::Vector3()) << "the first step comes a frame later";
  world.RunFrames(1);
  // The model's (1, 0, 1) plus the offset (0, 2, 0).
  EXPECT_EQ(follower->transform()->position(), engine::Vector3(1, 2, 1));
  target->transform()->set_position(engine::Vector3(4, 0, 0));
  world.RunFrames(1);  // 0.033 s steps: one a frame at 30 frames a second
  EXPECT_EQ(follower->transform()->position(), engine::Vector3(4, 2, 0));
  target->SetActive(false);
  // Moved while inactive: a follower that ignored the active state would land on (9, 2, 9) instead
  // of staying at (4, 2, 0).
  target->transform()->set_position(engine::Vector3(9, 0, 9));
  world.RunFrames(3);
  EXPECT_EQ(follower->transform()->position(), engine::Vector3(4, 2, 0)) << "not while the target is inactive";
  // The follow task kept looping while the target was inactive, so it catches up without another
  // request.
  target->SetActive(true);
  world.RunFrames(2);
  EXPECT_EQ(follower->transform()->position(), engine::Vector3(9, 2, 9));
  engine::Destroy(target);
  world.RunFrames(3);
  // A Ref to a destroyed object tests false, which is also how the tasks notice that the model is
  // gone.
  EXPECT_FALSE(follower) << "the life check destroys the follower";
  EXPECT_EQ(LiveActions::Count(), 0u) << "and the action";
}

TEST_F(FollowTest, ASecondFollowKeepsOnlyTheSecondPairOfTasks) {
  auto first = engine::GameObject::Create("First");
  auto second = engine::GameObject::Create("Second");
  auto follower = engine::GameObject::Create("Halo");
  second->transform()->set_position(engine::Vector3(0, 0, 5));
  auto action = BaseAction::CreateAction<PlayModelEffectAction>();
  action->FollowEffect(follower, first, engine::Vector3());
  // Same action, new model: entity now names the second object, and the tasks read the model from
  // there, so destroying the first one ends nothing.
  action->FollowEffect(follower, second, engine::Vector3(1, 0, 0));
  world.RunFrames(2);
  // The second model's (0, 0, 5) plus the offset (1, 0, 0); the first model at the origin would
  // have given (0, 0, 0).
  EXPECT_EQ(follower->transform()->position(), engine::Vector3(1, 0, 5));
  engine::Destroy(first);
  world.RunFrames(3);
  EXPECT_TRUE(follower) << "the first model's life check went with its tasks";
  EXPECT_FALSE(action->isDestroyed());
  // The second model is still alive, so the life check would not end the action; the test ends it
  // itself.
  action->Destroy();
}

// Runs the same circle in both directions, first around a standing target and then around a
// walking one.
TEST_F(FollowTest, TheCirclingObjectTurnsAroundItsTargetAndKeepsItsDistanceWhileTheTargetWalks) {
  struct Case {
    int direction;
    float sign;
  } cases[] = {{1, 1}, {-1, -1}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.direction);
    auto target = engine::GameObject::Create("Target");
    auto ring = engine::GameObject::Create("Ring")->AddComponent<RotationBehavior>();
    ring->motionDirection = c.direction;
    // Speed 0 leaves the default of 30 degrees per second, on which the expected angle below
    // rests.
    ring->SetFollowObj(target->transformRef(), engine::Vector3(2, 0, 0), 0);
    EXPECT_TRUE(ring->isActive);
    EXPECT_EQ(ring->transform()->position(), engine::Vector3(2, 0, 0));
    world.RunFrames(1);  // the first update runs with the next frame
    // The baseline is taken after the first update, so exactly 30 updates lie between the two
    // measurements.
    const engine::Vector3 start = ring->transform()->position() - target->transform()->position();
    world.RunFrames(30);  // one second: 30 degrees
    engine::Vector3 now = ring->transform()->position() - target->transform()->position();
    // The cross and dot products in the xz plane give the signed angle from start to now, and the
    // factor turns radians into degrees. A positive turn about y carries (2, 0, 0) to about (1.73,
    // 0, -1); the cross term is then -2, so direction 1 yields -30.
    const float turned = std::atan2(start.x * now.z - start.z * now.x, start.x * now.x + start.z * now.z) * 57.29578f;
    EXPECT_NEAR(turned, -30 * c.sign, 0.01) << "about the world up axis (clockwise seen from above)";
    // The target walks 1.5 units in 15 frames; measuring relative to it shows that the radius of 2
    // survives the walk.
    for (int i = 0; i < 15; ++i) {
      target->transform()->set_position(target->transform()->position() + engine::Vector3(0.1f, 0, 0));
      world.RunFrames(1);
    }
    now = ring->transform()->position() - target->transform()->position();
    EXPECT_NEAR(now.magnitude(), 2, 1e-4) << "carried along with the target";
    engine::Destroy(target);
    // The ring goes too, so the next direction starts without a leftover object.
    engine::Destroy(ring->gameObjectRef());
    world.RunFrames(1);
  }
}

// The effect sound: "Play" restarts its routine; the loop plays after the
// delay and stops after the exit time.
TEST_F(FollowTest, TheEffectSoundPlaysOnceAfterTheLastPlayAndItsLoopStopsAfterTheExitTime) {
  auto fx = engine::GameObject::Create("Fx");
  auto sound = fx->AddComponent<Audio::EffectSoundPlay>();
  sound->delay = 0.31f;  // 9.3 frames
  sound->isLoop = true;
  sound->exitTime = 2;
  fx->SendMessage("Play");
  world.RunFrames(5);
  fx->SendMessage("Play");  // within the delay: the first run is replaced
  // 14 frames after the first Play, well past its 9.3, yet only 9 after the second: a count of 0
  // shows that the first run was dropped.
  world.RunFrames(9);
  EXPECT_EQ(sound->playCount, 0);
  // The tenth frame brings the time to about 0.333 s, past the 0.31 s delay.
  world.RunFrames(1);
  EXPECT_EQ(sound->playCount, 1);
  EXPECT_TRUE(sound->loopPlaying);
  EXPECT_FLOAT_EQ(sound->lastVolume, 0.3f);
  // 59 frames are about 1.97 s, just short of the exit time; the two frames after them make about
  // 2.03 s.
  world.RunFrames(59);
  EXPECT_TRUE(sound->loopPlaying);
  world.RunFrames(2);
  EXPECT_FALSE(sound->loopPlaying) << "stopped 2 s after it started";
  EXPECT_EQ(sound->playCount, 1);
}

}  // namespace
}  // namespace OmbrelClient::Character
