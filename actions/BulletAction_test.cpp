#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "actions/BulletAction.h"
#include "actions/DamageAction.h"
#include "actions/DartsAction.h"
#include "actions/PerformWorld_test.h"
#include "actions/PlayEffectAction.h"
#include "engine/physics/SphereCollider.h"

namespace OmbrelClient::Character::test {
namespace {

class BulletTest : public PerformWorld {
 protected:
  // The node's position after each frame until the action is destroyed, with
  // the frame of each entry.
  struct Track {
    std::vector<V3> at;
    std::vector<int> frames;
    int gone = -1;
  };
  Track Fly(const BaseAction& a, int limit = 400) {
    Track t;
    V3 last = a.transform()->position();
    while (!a.isDestroyed() && Frame() < limit) {
      world.RunFrames(1);
      if (a.isDestroyed()) break;
      if (!(last == a.transform()->position())) {
        last = a.transform()->position();
        t.at.push_back(a.transform()->position());
        t.frames.push_back(Frame());
      }
    }
    t.gone = a.isDestroyed() ? Frame() : -1;
    return t;
  }
};

// effect_speed 12 at attack speed factor 1.5, effect_time 1, effect_delay 0.2,
// effectParam2 0.3, effectParam3 30: launched 0.5 s after its first frame,
// 0.594 per step, 36 steps (the one that would pass 1.2 s of flight is not
// flown), level although the target stands higher, 30 degrees off the line.
// (Its damage volume keeps it alive after its effect's own 1.2 s.)
TEST_F(BulletTest, ABulletFliesStraightAndLevelForItsTime) {
  auto hero = Hero("hero", {0, 0, 0});
  auto target = Monster("target", {0, 2, 10});
  hero->sourceAnimSpeed = 1;
  hero->data->SetProperty(DataPoolType::CurrentData, static_cast<int32_t>(AttrType::AttackSpeed), 1.5f);
  ASSERT_FLOAT_EQ(hero->attack_speed_factor(), 1.5f);
  ResetClock();
  auto bullet = As<BulletAction>(ActionManager::Bullet(Skill("1902"), "p1906", hero, target, std::nullopt));
  ASSERT_TRUE(bullet);
  EXPECT_FLOAT_EQ(bullet->moveSpeed, 18);
  EXPECT_FLOAT_EQ(bullet->flyDelay, 0.5f);
  EXPECT_FLOAT_EQ(bullet->existTime, 1.2f);
  EXPECT_EQ(bullet->bulletType, BulletType::PenetratingBullet);
  const V3 start = hero->GetCenter();
  auto track = Fly(*bullet);
  ASSERT_EQ(track.at.size(), 36u);
  EXPECT_EQ(track.frames.front(), 16) << "0.5 s after frame 1";
  EXPECT_EQ(track.frames.back(), 51);
  EXPECT_EQ(track.gone, 52);
  V3 from = start;
  for (auto& p : track.at) {
    EXPECT_NEAR(engine::Vector3::Distance(from, p), 0.594f, 1e-3);
    EXPECT_NEAR(p.y, start.y, 1e-4) << "level";
    from = p;
  }
  const V3 flown = track.at.back() - start;
  EXPECT_NEAR(flown.magnitude(), 36 * 0.594f, 1e-2);
  EXPECT_NEAR(engine::Vector3::Angle(flown, V3{0, 0, 1}), 30, 0.1) << "30 degrees off the line to the target";
}

// A collider bullet ends at its first damage report; a penetrating one
// damages everything on its line and flies its whole time.
TEST_F(BulletTest, ACollideBulletEndsAtItsFirstDamageAPenetratingOneFliesThrough) {
  auto hero = Hero("hero", {0, 0, 0});
  struct Case {
    const char* perform;
    Journal hits;
    bool endsAtDamage;
  } cases[] = {{"p1905", {"near"}, true}, {"p1917", {"near", "far"}, false}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.perform);
    auto nearUnit = Monster("near", {0, 0, 2});
    auto farUnit = Monster("far", {0, 0, 4});
    ResetClock();
    auto bullet = As<BulletAction>(ActionManager::Bullet(Skill("1902"), c.perform, hero, farUnit, std::nullopt));
    ASSERT_TRUE(bullet);
    auto damage = Sub<DamageAction>(*bullet);
    ASSERT_TRUE(damage);
    EXPECT_EQ(damage->transform()->parentRaw(), bullet->transform()) << "the volume rides on the bullet";
    Journal who;
    int first = -1;
    bullet->OnDamageCallback.Add([&](const std::shared_ptr<BaseAction>&, const EntityListRef& hit) {
      if (first < 0) first = Frame();
      for (auto& u : *hit) who.push_back(NameOf(u));
    });
    const int gone = RunUntilDestroyed(*bullet);
    EXPECT_EQ(who, c.hits) << world.log().Dump();
    EXPECT_TRUE(damage->isDestroyed());
    if (c.endsAtDamage) EXPECT_EQ(gone, first);
    else EXPECT_EQ(gone, 31) << "30 steps of flight (1 s) at frames 1 to 30";
    for (auto& u : {nearUnit, farUnit}) u->mTransform()->set_position({40, 0, 40});
  }
}

// A dart flies out for effectParam1 seconds, then homes on the caster's right
// hand and ends there: within half the steering collider's radius, or, for a
// caster without one, within half a step.
TEST_F(BulletTest, ADartFliesOutAndHomesBackToTheCaster) {
  struct Case {
    const char* name;
    float radius;  // of the caster's steering collider; 0: none
    float reach;
  } cases[] = {{"no steering collider", 0, 0.099f}, {"steering radius 2", 2, 1}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto hero = Hero("hero", {0, 0, 0});
    hero->mVechileCollider = nullptr;  // the AI's vehicle takes the template's sphere
    if (c.radius > 0) {
      hero->mVechileCollider = hero->gameObject()->AddComponent<engine::SphereCollider>();
      hero->mVechileCollider->radius = c.radius;
    }
    ResetClock();
    auto dart = As<DartsAction>(ActionManager::Darts(Skill(""), "p1907", hero, V3{0, 0, 5}));
    ASSERT_TRUE(dart);
    EXPECT_EQ(dart->bulletType, BulletType::PenetratingBullet);
    const V3 start = hero->GetCenter();
    auto track = Fly(*dart);
    ASSERT_GT(track.gone, 0);
    EXPECT_FLOAT_EQ(dart->DartsFlyForwardTime, 1);
    // Out: 30 steps of 0.198 straight ahead (the 31st step's flown time is past 1 s).
    ASSERT_GT(track.at.size(), 31u);
    Near(track.at[29], start + V3{0, 0, 30 * 0.198f}, 2e-3f);
    EXPECT_LT(track.at[30].z, track.at[29].z) << "turned back";
    // The last place seen is a step before the end: that step (0.198 straight
    // at the hand) brings it within reach, and not before.
    const V3 hand = hero->GetBonePos(BoneAnchorType::RightHand);
    const float left = engine::Vector3::Distance(track.at.back(), hand);
    EXPECT_GE(left, c.reach);
    EXPECT_LT(std::abs(left - 0.198f), c.reach) << "ended back at the hand";
    hero->mTransform()->set_position({60, 0, 60});
    hero->set_isLive(false);
  }
}

// A point exactly at the caster sends the dart along the caster's facing; a
// caster that dies while the dart is out ends it at the next step.
TEST_F(BulletTest, ADartAtTheCastersFeetFollowsItsFacingAndDiesWithIt) {
  auto hero = Hero("hero", {2, 0, 1});
  hero->mTransform()->set_rotation(engine::Quaternion::Euler(0, 90, 0));  // facing +x
  ResetClock();
  auto dart = As<DartsAction>(ActionManager::Darts(Skill(""), "p1907", hero, V3{2, 0, 1}));
  ASSERT_TRUE(dart);
  const V3 start = hero->GetCenter();
  RunTo(3);
  const V3 at = dart->transform()->position();
  EXPECT_NEAR(at.x - start.x, 3 * 0.198f, 1e-3);
  EXPECT_NEAR(at.z, start.z, 1e-4);
  hero->set_isLive(false);
  RunTo(4);
  EXPECT_TRUE(dart->isDestroyed());
}

}  // namespace
}  // namespace OmbrelClient::Character::test
