/*
 * Builds performs through ActionManager::Simple and checks what their sub-actions do. The fixture
 * makes the perform, records each damage callback as text and picks out sub-actions by type. The
 * tests then compare the volume's placement with the effect's, run frames to see who is hit and
 * through which source, and read the playback speed of the effect's particles. The performs are
 * destroyed at the end of each case, so one does not act during the next.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "actions/DamageAction.h"
#include "actions/DamageWorld_test.h"
#include "actions/PlayEffectAction.h"
#include "actions/SimpleAction.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Transform.h"

namespace OmbrelClient::Character::test {
namespace {

class SimplePerformTest : public DamageWorld {
 protected:
  std::shared_ptr<SimpleAction> Simple(const std::string& perform, const Unit& caster) {
    ::SkillDataPool::Instance()->InsertData("1306", 0);
    start = engine::Time::frameCount();
    auto action = std::dynamic_pointer_cast<SimpleAction>(
        ActionManager::Simple(SkillDataKey("1306"), perform, caster, nullptr, std::nullopt));
    // Not an ASSERT, which cannot be used in a function that returns a value; callers therefore
    // assert on the returned pointer before using it.
    EXPECT_TRUE(action) << world.log().Dump();
    if (action)
      action->OnDamageCallback.Add([this](const std::shared_ptr<BaseAction>& from, const EntityListRef& hit) {
        // simple is read when the callback fires, not when it is added, so setting it further down
        // is early enough. A hit relayed by the perform itself gives "perform:enemy@5"; one
        // reported with a sub-action as source would give "other:enemy@5".
        std::string who = from.get() == simple ? "perform:" : "other:";
        for (auto& u : *hit) who += names[u.raw()];
        hits.push_back(who + "@" + std::to_string(Frame()));
      });
    simple = action.get();
    return action;
  }
  // Returns the first sub-action in list order that is a T or derives from it, or null when there
  // is none.
  template <class T>
  static std::shared_ptr<T> Sub(const std::shared_ptr<SimpleAction>& a) {
    for (auto& s : a->mActions)
      if (auto t = std::dynamic_pointer_cast<T>(s)) return t;
    return nullptr;
  }
  // Serves for comparing addresses and is not dereferenced; the next Simple call replaces it.
  const BaseAction* simple = nullptr;
};

TEST_F(SimplePerformTest, TheVolumeSitsAtTheEffectAndFollowsItWhenTheRecordSaysSo) {
  auto hero = Hero("hero", {3, 0, 0});
  struct Case {
    const char* perform;
    bool follows;
  } cases[] = {{"p1303", true}, {"p1302", false}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.perform);
    auto perform = Simple(c.perform, hero);
    ASSERT_TRUE(perform);
    auto damage = Sub<DamageAction>(perform);
    auto effect = Sub<PlayEffectAction>(perform);
    ASSERT_TRUE(damage);
    ASSERT_TRUE(effect);
    ASSERT_TRUE(effect->transform());
    // Both positions are read before a frame is run, so this checks the initial placement; the
    // parent check below covers the following.
    const auto at = effect->transform()->position(), placed = damage->transform()->position();
    EXPECT_NEAR(placed.x, at.x, 1e-4);
    EXPECT_NEAR(placed.z, at.z, 1e-4);
    EXPECT_EQ(damage->transform()->parent().raw() == effect->transform(), c.follows);
    EXPECT_EQ(effect->damageAction, damage) << "the effect knows its volume";
    perform->Destroy();
  }
}

TEST_F(SimplePerformTest, ItsVolumeDamagesThroughThePerformAndNoVolumeWithoutUseCollider) {
  auto hero = Hero("hero", {0, 0, 0});
  auto enemy = Monster("enemy", {0, 0, 2});  // 2 ahead: inside the effect's circle
  auto perform = Simple("p1303", hero);
  ASSERT_TRUE(perform);
  // Runs well past the expected hit, so a repeated hit would add a second entry and fail the
  // comparison.
  RunTo(40);
  EXPECT_EQ(Take(), Journal{"perform:enemy@5"}) << "relayed with the perform as the source, 0.2 s after frame 1";
  perform->Destroy();

  auto plain = Simple("p1304", hero);
  ASSERT_TRUE(plain);
  EXPECT_FALSE(Sub<DamageAction>(plain));
  EXPECT_TRUE(Sub<PlayEffectAction>(plain)) << "the effect still plays";
  plain->Destroy();
}

}  // namespace
}  // namespace OmbrelClient::Character::test

namespace OmbrelClient::Character::test {
namespace {

// A basic attack's effect plays at the unit's attack speed factor through the
// effect's speed wrapper; a skill's effect keeps its own speed.
TEST_F(SimplePerformTest, ABasicAttacksEffectPlaysAtTheAttackSpeed) {
  auto hero = Hero("hero", {0, 0, 0});
  hero->sourceAnimSpeed = 1;
  hero->data->SetProperty(DataPoolType::CurrentData, static_cast<int32_t>(AttrType::AttackSpeed), 2);
  // Confirms the premise first: with a factor of 1 both skills would play at the same speed and
  // the cases could not tell them apart.
  ASSERT_FLOAT_EQ(hero->attack_speed_factor(), 2);
  struct Case {
    const char* skill;
    // Unit and perform are the same in both cases, so the skill alone decides between speed 2 and
    // speed 1.
    float speed;
  } cases[] = {{"1904", 2}, {"1901", 1}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.skill);
    ::SkillDataPool::Instance()->InsertData(c.skill, 0);
    auto perform = std::dynamic_pointer_cast<SimpleAction>(
        ActionManager::Simple(SkillDataKey(c.skill), "p1912", hero, nullptr, std::nullopt));
    ASSERT_TRUE(perform);
    auto effect = Sub<PlayEffectAction>(perform);
    ASSERT_TRUE(effect && effect->GetEffectTrans());
    auto part = effect->GetEffectTrans()->Find("Play");
    ASSERT_TRUE(part);
    auto particles = part->gameObject()->GetComponent<engine::ParticleSystem>();
    ASSERT_TRUE(particles);
    EXPECT_FLOAT_EQ(particles->playbackSpeed, c.speed);
    perform->Destroy();
  }
}

}  // namespace
}  // namespace OmbrelClient::Character::test
