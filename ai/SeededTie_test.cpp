#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ai/AI.h"
#include "ai/SensesBattle_test.h"
#include "config_data/AttrType.h"
#include "engine/base/Random.h"
#include "skills/Skill.h"
#include "units/DataManager.h"

namespace OmbrelClient::AI::senses_tests {
namespace {

using Character::AttrType;
using Character::DataPoolType;

// The weakest-ally condition (type 3, sample skill "4101"): an exact tie in
// hit points and distance is decided by a draw from the engine's one seeded
// generator, so a seeded battle makes the same choices again.
class SeededTieTest : public SensesBattle {
 protected:
  static void SetHp(const Unit& u, float hp, float max) {
    u->data->SetProperty(DataPoolType::CurrentData, static_cast<int32_t>(AttrType::HpMax), max);
    u->data->SetProperty(DataPoolType::CurrentData, static_cast<int32_t>(AttrType::Hp), hp);
  }
  std::vector<int32_t> Picks(const std::shared_ptr<Skills::Skill>& skill, int n) {
    std::vector<int32_t> ids;
    for (int i = 0; i < n; ++i) {
      auto c = caster->mAI->CheckSkillCondition(skill);
      ids.push_back(c && c->skillTarget ? c->skillTarget->unique_id : 0);
    }
    return ids;
  }
  Unit caster;
};

TEST_F(SeededTieTest, AnExactTieIsDrawnFromTheSeededGenerator) {
  caster = Monster(1, {}, "4101");
  ASSERT_TRUE(caster && caster->mAI);
  auto a = Monster(1, {3, 0, 0}), b = Monster(1, {-3, 0, 0});
  SetHp(caster, 100, 100);
  SetHp(a, 50, 100);
  SetHp(b, 50, 100);
  auto skill = std::make_shared<Skills::Skill>("4101", 1, 0, caster);

  engine::Random::InitState(42);
  const auto before = engine::Random::state();
  const auto first = Picks(skill, 16);
  EXPECT_NE(engine::Random::state(), before) << "the tie draws from the engine's generator";
  engine::Random::InitState(42);
  EXPECT_EQ(Picks(skill, 16), first) << "the same seed, the same choices";
  bool both = false;
  for (int32_t id : first) both |= id != first[0];
  EXPECT_TRUE(both) << "either unit can win a tie";

  // Without a tie nothing is drawn: the nearer of equally weak units wins.
  Place(b, {-2, 0, 0});
  const auto still = engine::Random::state();
  EXPECT_EQ(Picks(skill, 3), (std::vector<int32_t>(3, b->unique_id)));
  EXPECT_EQ(engine::Random::state(), still);
}

}  // namespace
}  // namespace OmbrelClient::AI::senses_tests
