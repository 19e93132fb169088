// The whole road of a skill hit through a damage volume: the cast's start
// phase plays the skill's perform, the dispatch makes the normal perform,
// which makes its damage action with a volume on the damage node; the volume
// collects the enemy that stands in it, the hit time hands it up the chain to
// the skill, and the combat arithmetic kills it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "actions/DamageAction.h"
#include "actions/PerformAction.h"
#include "actions/SimpleAction.h"
#include "config_data/AttrType.h"
#include "skills/SkillCastFixture_test.h"
#include "skills/SkillManager.h"
#include "skills/StartSkillAction.h"

namespace OmbrelClient::Skills::test {
namespace {

using Character::AttrType;

class SkillVolumeHitTest : public SkillCastFixture {};

// Sample skill 1308: start perform p1301 (a normal perform whose volume is
// the skill's circle of radius 4), one hit 0.3 s after the volume's first
// frame, damage row 1301 (a magic blow no sample unit survives).
TEST_F(SkillVolumeHitTest, AHerosSkillKillsAMonsterThroughItsPerformsVolume) {
  auto caster = TeamUnit("LM_TEAM", {0, 0, 0}, {}, {"1308"});
  auto enemy = TeamUnit("BL_TEAM", {1, 0, 0}, {}, {});
  auto friendUnit = TeamUnit("LM_TEAM", {0, 0, 1}, {}, {});
  auto far = TeamUnit("BL_TEAM", {9, 0, 0}, {}, {});
  for (auto& u : {enemy, friendUnit, far}) {
    Set(u, AttrType::HpMax, 1000);
    Set(u, AttrType::Hp, 1000);
  }
  auto skill = caster->skillManager()->getSkillById("1308");
  ASSERT_TRUE(skill);
  ASSERT_TRUE(skill->StartAction()) << world.log().Dump();

  // The start phase's perform, its normal perform and the damage volume.
  std::shared_ptr<Character::DamageAction> damage;
  ASSERT_TRUE(world.RunUntil(
      [&] {
        for (auto& phase : skill->mActions)
          for (auto& a : phase.second) {
            auto start = std::dynamic_pointer_cast<StartSkillAction>(a);
            if (!start) continue;
            for (auto& behaviour : start->mActions)
              if (auto c = std::dynamic_pointer_cast<Character::CompositeAction>(behaviour))
                for (auto& perform : c->mActions)
                  if (auto p = std::dynamic_pointer_cast<Character::PerformAction>(perform))
                    for (auto& simple : p->mActions)
                      if (auto s = std::dynamic_pointer_cast<Character::SimpleAction>(simple))
                        for (auto& sub : s->mActions)
                          if (auto d = std::dynamic_pointer_cast<Character::DamageAction>(sub)) damage = d;
          }
        return damage != nullptr;
      },
      60))
      << world.log().Dump();
  EXPECT_TRUE(enemy->isLive());
  EXPECT_TRUE(damage->IsMaster());
  ASSERT_TRUE(world.RunUntil([&] { return !enemy->isLive(); }, 60)) << world.log().Dump();
  EXPECT_TRUE(friendUnit->isLive()) << "the volume's camp test keeps the caster's side out";
  EXPECT_TRUE(far->isLive()) << "outside the circle";
  EXPECT_FLOAT_EQ(friendUnit->data->GetProperty(Character::DataPoolType::CurrentData, static_cast<int32_t>(AttrType::Hp)),
                  1000);
}

}  // namespace
}  // namespace OmbrelClient::Skills::test
