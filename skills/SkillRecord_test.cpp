// A skill's pooled record (Skill::data) follows every change of the pool and
// of the skill's advancement level: after each change the skill answers what
// a fresh lookup in the pool answers.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "config_data/ConfigRow.h"
#include "config_data/SkillData.h"
#include "config_data/SkillDataPool.h"
#include "skills/Skill.h"
#include "skills/SkillManager.h"
#include "skills/SkillsFixture_test.h"

namespace OmbrelClient::Skills::test {
namespace {

using Core::Model::SkillData;

// Each step is checked against a direct pool lookup with the skill's current key, so a record the
// skill held on to too long shows up as a different pointer.
TEST_F(SkillsTest, TheRecordOfASkillFollowsEveryChangeOfThePoolAndOfItsLevel) {
  auto unit = Unit({}, {"s1"});
  auto skill = unit->getSkillById("s1");
  ASSERT_TRUE(skill);
  auto& pool = *SkillDataPool::Instance();
  auto record = [](int32_t index) {
    auto d = std::make_shared<SkillData>("s1", Core::Model::ConfigRow());
    d->skill_index = index;
    return d;
  };
  // These pointers keep the three records alive after the pool is emptied. The later comparison
  // with second is therefore between live objects and cannot be confused by a reused address.
  const auto first = record(11), advanced = record(12), second = record(13);
  // The steps build on each other and must stay in this order. Level 2 first answers with the
  // level 0 record, and with its own only after one is put under that level's key.
  struct Case {
    const char* change;
    std::function<void()> apply;
    std::shared_ptr<SkillData> expected;  // null: only the fresh lookup is the measure
  } cases[] = {
      {"nothing changed", [] {}, nullptr},
      {"a record put under the skill's key", [&] { pool.Put(SkillDataKey("s1", 0, 1, 0), first); }, first},
      {"a higher advancement level falls back to level 0", [&] { skill->jinjieLevel = 2; }, first},
      {"a record put at that level", [&] { pool.Put(SkillDataKey("s1", 2, 1, 0), advanced); }, advanced},
      {"back to level 0", [&] { skill->jinjieLevel = 0; }, first},
      {"the record replaced again", [&] { pool.Put(SkillDataKey("s1", 0, 1, 0), second); }, second},
      {"the pool emptied", [&] { pool.SingletonDestroy(); }, nullptr},
      {"the record inserted from its row", [&] { pool.InsertData("s1", 0); }, nullptr},
  };
  std::shared_ptr<SkillData> before = skill->data();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.change);
    c.apply();
    const auto fresh = pool.GetData(skill->skillKey());
    const auto kept = skill->data();
    EXPECT_EQ(kept, fresh);
    if (c.expected) {
      EXPECT_EQ(kept, c.expected);
    }
    EXPECT_EQ(skill->data(), kept) << "asked again with no change";
    // After the loop this holds the record of the last step, the one inserted again from its row.
    before = kept;
  }
  EXPECT_TRUE(before) << "the row's record is back";
  EXPECT_NE(before, second) << "a record of before the emptying is not kept";
  // Emptied with nothing inserted afterwards, the pool has no record to give, so skillIndex falls
  // back to -1.
  pool.SingletonDestroy();
  EXPECT_FALSE(skill->data());
  EXPECT_EQ(skill->skillIndex(), -1) << "the record's readers see the emptied pool";
}

}  // namespace
}  // namespace OmbrelClient::Skills::test
