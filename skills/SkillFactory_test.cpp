// The skill factory's choice of kind, the records it pools (under the skin
// the skills read), and the slot index a skill is given on its own.
#include <gtest/gtest.h>

#include <string>

#include "config_data/SkillDataPool.h"
#include "skills/Skill.h"
#include "skills/SkillFactory.h"
#include "skills/SkillsFixture_test.h"

namespace OmbrelClient::Skills::test {
namespace {

TEST_F(SkillsTest, TheFactoryTellsTheKindByTypeFirstThenByTrigger) {
  struct Case {
    const char* id;
    const char* row;  // null: no row
    ESkillType kind;  // None: no skill, the error logged
  } cases[] = {
      {"f11", "{skill_type = 1, skill_trigger = 3}", ESkillType::AttackSkill},
      {"f21", "{skill_type = 2, skill_trigger = 1}", ESkillType::InitiativeSkill},
      {"f22", "{skill_type = 2, skill_trigger = 2}", ESkillType::InitiativeSkill},
      {"f24", "{skill_type = 2, skill_trigger = 4}", ESkillType::InitiativeSkill},
      {"f23", "{skill_type = 2, skill_trigger = 3}", ESkillType::PassiveSkill},
      {"f20", "{skill_type = 2, skill_trigger = 0}", ESkillType::None},
      {"fno", nullptr, ESkillType::None},
  };
  auto unit = Unit({}, {});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    if (c.row) Row(c.id, c.row);
    world.log().Clear();
    auto skill = SkillFactory::CreateSkill(c.id, 0, 2, 0, unit);
    if (c.kind == ESkillType::None) {
      EXPECT_FALSE(skill);
      EXPECT_EQ(Errors(std::string(" CreateSkill error skillId : ") + c.id), 1u);
    } else {
      ASSERT_TRUE(skill);
      EXPECT_EQ(skill->e_skillType, c.kind);
      EXPECT_EQ(skill->skillLevel, 2);
    }
  }
}

// The skills read their records under skin 0: a unit of another skin finds
// its skill's advancement records all the same.
TEST_F(SkillsTest, RecordsArePooledWhereTheSkillsLookThemUpWhateverTheSkin) {
  auto unit = Unit({}, {});
  auto& pool = *SkillDataPool::Instance();
  const size_t before = pool.size();
  auto skill = SkillFactory::CreateSkill("1004", 3, 1, 3, unit);
  ASSERT_TRUE(skill);
  auto d = skill->data();
  ASSERT_TRUE(d) << "the skill finds its record";
  EXPECT_EQ(d->skill_name, "Bolt III") << "the advancement-3 variant";
  const size_t after = pool.size();
  EXPECT_GT(after, before);
  ASSERT_TRUE(SkillFactory::CreateSkill("1004", 5, 1, 1, Unit({}, {})));
  EXPECT_EQ(pool.size(), after) << "a second unit's skill inserts nothing";
}

// Setting a skill's slot index changes that skill only: the record is shared
// by every unit's skill of the same id.
TEST_F(SkillsTest, ASkillsSlotIndexIsItsOwn) {
  auto a = Unit({}, {"s1"}), b = Unit({}, {"s1"});
  auto sa = a->getSkillById("s1"), sb = b->getSkillById("s1");
  ASSERT_TRUE(sa && sb);
  ASSERT_EQ(sa->skillIndex(), 1);
  sa->set_skillIndex(4);
  EXPECT_EQ(sa->skillIndex(), 4);
  EXPECT_EQ(sb->skillIndex(), 1) << "the other unit's skill keeps its slot";
  EXPECT_EQ(sb->data()->skill_index, 1) << "the shared record is unchanged";
}

}  // namespace
}  // namespace OmbrelClient::Skills::test
