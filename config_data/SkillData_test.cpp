/*
 * Checks the skill configuration records against sample Lua tables, from text parsing up to pooled
 * lookup. The first group builds SkillData directly from rows, either sample rows or rows written
 * as Lua text, and covers defaults, item rules and unreadable texts. The second group goes through
 * SkillDataPool and checks its keys, fallback and sharing. The last tests cover the SkillUtility
 * queries, SkillUnitData and SkillInfo. Several checks count log entries, so the order of calls
 * and of log clearing matters.
 */
#include "config_data/SkillData.h"

#include <gtest/gtest.h>

#include "config_data/SampleTables_test.h"
#include "config_data/SkillDataPool.h"
#include "config_data/SkillInfo.h"
#include "config_data/SkillUnitData.h"
#include "engine/runtime/Time.h"
#include "units/Entity.h"
#include "config_data/SkillUtility.h"

namespace OmbrelClient::Core::Model::test {
namespace {

using Texts = std::vector<std::string>;

// Builds records through the constructor alone, so parsing is tested apart from the pool's storage
// and fallback.
class SkillDataTest : public SampleTablesTest {
 protected:
  SkillData Parse(const std::string& id) {
    ConfigRow row = ConfigRow::Find("SysSkillMainVo", id);
    // ASSERT_TRUE cannot be used in a function that returns a value, so a missing row is recorded
    // as a failure and the construction below still runs.
    EXPECT_TRUE(row) << id;
    return SkillData(id, row);
  }
  // A skill row made of Lua field text, e.g. {target_type = "2"}.
  SkillData ParseRow(const std::string& fields) {
    // The text is spliced into Lua source, so string values need their own quotes. The assignment
    // replaces row t1 whole: a second call in one test does not inherit fields from the first.
    Lua("ConfigTables.SysSkillMainVo['t1'] = " + fields);
    return Parse("t1");
  }
};

TEST_F(SkillDataTest, ARowWithEveryFieldKindIsParsed) {
  SkillData d = Parse("1002");
  EXPECT_EQ(d.skillId, "1002");
  EXPECT_TRUE(d.needTarget);
  EXPECT_EQ(d.skill_limit, "lv>3");
  // The list keeps the flag items as raw text next to the plain skill id. Their decoded effect is
  // checked further down: "1|80" as a damageProbability of 80, "4|1" as isCanMoveInSkillCastin.
  EXPECT_EQ(d.skillMutexs, (Texts{"1003", "1|80", "4|1"}));
  EXPECT_TRUE(d.isGuide);
  EXPECT_FLOAT_EQ(d.guideTime, 2.5f);
  EXPECT_FLOAT_EQ(d.guideInterval, 0.5f);
  EXPECT_FALSE(d.isShowGuideBar);
  EXPECT_EQ(d.cost_ids, Texts{"4"});
  EXPECT_EQ(d.targetCamp, 2);
  EXPECT_EQ(d.targetTag, 2);
  EXPECT_EQ(d.targetLogic, 1);
  EXPECT_EQ(d.effectiveRangeType, 1);
  EXPECT_FLOAT_EQ(d.effectRange1, 4);
  EXPECT_FLOAT_EQ(d.effectRange2, 2);
  EXPECT_EQ(d.selectRangeType, 2);
  EXPECT_FLOAT_EQ(d.selectRange1, 6);
  EXPECT_FLOAT_EQ(d.selectRange2, 0);
  EXPECT_FLOAT_EQ(d.damageProbability, 80);
  EXPECT_TRUE(d.isCanMoveInSkillCastin);
  EXPECT_FALSE(d.isAbsorbMp);
  EXPECT_FALSE(d.isDiJianWoZeng);
  // Has to be an ASSERT, since the next statement dereferences the list.
  ASSERT_TRUE(d.hitTimes);
  EXPECT_EQ(*d.hitTimes, (std::vector<float>{0.2f, 0.4f}));
  EXPECT_EQ(d.ready_actions, Texts{"p1003"});
  EXPECT_EQ(d.start_actions, (Texts{"p1001", "p1004"}));
  EXPECT_EQ(d.crit_start_actions, Texts{"p1005"});
  EXPECT_EQ(d.hit_actions, Texts{"p1002"});
  EXPECT_EQ(d.crit_hit_actions, Texts{"p1007"});
  EXPECT_EQ(d.friend_hit_actions, Texts{"p1008"});
  EXPECT_EQ(d.end_actions, Texts{"p1009"});
  EXPECT_EQ(d.damage_ids, (Texts{"2", "5"}));
  EXPECT_EQ(d.init_higheff_ids, Texts{"3001"});
  EXPECT_EQ(d.start_higheff_ids, (Texts{"3002", "3003"}));
  EXPECT_EQ(d.hit_higheff_ids, Texts{"3004"});
  EXPECT_EQ(d.start_buff_ids, Texts{"2001"});
  EXPECT_EQ(d.hit_buff_ids, (Texts{"2002", "2003"}));
  EXPECT_EQ(d.hit_trigger_type, 2);
  EXPECT_EQ(d.skill_type, 2);
  EXPECT_EQ(d.max_num, 3);
  EXPECT_EQ(d.skill_logic_type, 2);
  EXPECT_FLOAT_EQ(d.distance, 6.5f);
  EXPECT_EQ(d.skill_index, 1);
  EXPECT_EQ(d.skill_name, "Storm");
  EXPECT_EQ(d.cd, "f1001_0.5");
  EXPECT_EQ(d.skill_icon1, "icon_1002");
  EXPECT_EQ(d.skill_trigger, 1);
  EXPECT_FLOAT_EQ(d.skill_interval, 0.5f);
  EXPECT_EQ(d.skillConditionType, 2);
  EXPECT_FLOAT_EQ(d.skillConditionValue, 0.4f);
  EXPECT_FLOAT_EQ(d.castBefore, 0.3f);
  EXPECT_FLOAT_EQ(d.castIn, 2.5f);
  EXPECT_FLOAT_EQ(d.castEnd, 0.2f);
  EXPECT_EQ(d.interrupt, 2);
  EXPECT_EQ(d.interruptBefore, SkillInterruptType::Force);
  // Passive has the value 2, the same number as interrupt. The phases before and after hold Force,
  // which is also their default, so this is the one of the three that shows a changed value.
  EXPECT_EQ(d.interruptIn, SkillInterruptType::Passive);
  EXPECT_EQ(d.interruptEnd, SkillInterruptType::Force);
  EXPECT_EQ(d.skill_level, 1);
  EXPECT_EQ(d.jinjie_level, 0);
  EXPECT_TRUE(d.IsInitiativeSkill());
  EXPECT_FALSE(d.IsAttack());
  EXPECT_EQ(d.GetHighEffects(SkillPhrase::Start), d.start_higheff_ids);
  EXPECT_EQ(d.GetHighEffects(SkillPhrase::Init), d.init_higheff_ids);
  EXPECT_EQ(d.GetBuffs(SkillPhrase::Hit), d.hit_buff_ids);
  // Neither accessor has a list for the phase asked, so each returns none, which tests false. A
  // list that is present but empty would test true.
  EXPECT_FALSE(d.GetHighEffects(SkillPhrase::End));
  EXPECT_FALSE(d.GetBuffs(SkillPhrase::Init));
  // Parsing a complete row must also be silent; the dump shows what was logged if it is not.
  EXPECT_EQ(world.log().ErrorCount(), 0u) << world.log().Dump();
}

TEST_F(SkillDataTest, AbsentTextsLeaveTheDefaultsAndGiveNoLists) {
  // The first four are string values that count as absent, compared with their exact spelling
  // here. The last is a Lua nil, which leaves the field out of the row altogether.
  for (const char* absent : {"''", "'[]'", "'Null'", "'null'", "nil"}) {
    SCOPED_TRACE(absent);
    const std::string a = absent;
    SkillData d = ParseRow("{skill_mutex = " + a + ", guide_time = " + a + ", target_type = " + a +
                           ", effective_range = " + a + ", start_action_ids = " + a + ", hit_action_ids = " + a +
                           ", skill_phase = " + a + ", hit_time = " + a + ", damage_id = " + a + "}");
    EXPECT_FALSE(d.skillMutexs);
    EXPECT_FALSE(d.start_actions);
    EXPECT_FALSE(d.crit_start_actions);
    EXPECT_FALSE(d.hit_actions);
    EXPECT_FALSE(d.hitTimes);
    EXPECT_FALSE(d.damage_ids);
    EXPECT_FALSE(d.isGuide);
    EXPECT_TRUE(d.isShowGuideBar);
    // Differs from a text that is present but has one value: '2' gives tag 1, as the compact text
    // test expects.
    EXPECT_EQ(d.targetTag, 0) << "no target_type: tag 0, not All";
    EXPECT_FLOAT_EQ(d.damageProbability, 100);
    EXPECT_FLOAT_EQ(d.skillConditionValue, 1.0f);
    EXPECT_EQ(d.effectiveRangeType, 0);
  }
}

TEST_F(SkillDataTest, CompactTextsFollowTheirItemRules) {
  {
    SCOPED_TRACE("target_type of one value");
    // The single value is the camp, 2 for Enemy. The tag then becomes 1 and not the 0 of an absent
    // text, while the logic stays 0.
    SkillData d = ParseRow("{target_type = '2'}");
    EXPECT_EQ(d.targetCamp, 2);
    EXPECT_EQ(d.targetTag, 1);
    EXPECT_EQ(d.targetLogic, 0);
  }
  {
    SCOPED_TRACE("effective_range of one item: selection equals effect");
    // The type is cut to a whole number, not rounded: 3.9 gives 3 (ShanXing), where rounding would
    // give 4 (Single).
    SkillData d = ParseRow("{effective_range = '3.9|7|60'}");
    EXPECT_EQ(d.effectiveRangeType, 3);
    EXPECT_EQ(d.selectRangeType, 3);
    EXPECT_FLOAT_EQ(d.selectRange1, 7);
    EXPECT_FLOAT_EQ(d.selectRange2, 60);
  }
  {
    SCOPED_TRACE("a second item of one value zeroes both selection extents");
    // Commas separate the effect item from the selection item, and bars separate the parts of an
    // item. The second item is just "2", so it sets the selection type, and its extents become 0
    // instead of being taken from the 4 of the first item.
    SkillData d = ParseRow("{effective_range = '1|4|2,2'}");
    EXPECT_FLOAT_EQ(d.effectRange1, 4);
    EXPECT_EQ(d.selectRangeType, 2);
    EXPECT_FLOAT_EQ(d.selectRange1, 0);
    EXPECT_FLOAT_EQ(d.selectRange2, 0);
  }
  {
    SCOPED_TRACE("start actions: a, 1|b, 2|c, 5|d");
    // No prefix and prefix 1 both lead to the normal list, in text order; prefix 2 leads to the
    // critical list, and the item with prefix 5 is dropped.
    SkillData d = ParseRow("{start_action_ids = 'a,1|b,2|c,5|d'}");
    EXPECT_EQ(d.start_actions, (Texts{"a", "b"}));
    EXPECT_EQ(d.crit_start_actions, Texts{"c"});
  }
  {
    SCOPED_TRACE("a valid text of dropped items still builds both lists, empty");
    // Prefix 5 matches no start list, and '1|2|3' has one part too many for a hit action.
    // Comparing with Texts{} tells an empty list from none, because none would not be equal to it.
    SkillData d = ParseRow("{start_action_ids = '5|d', hit_action_ids = '1|2|3'}");
    EXPECT_EQ(d.start_actions, Texts{});
    EXPECT_EQ(d.crit_start_actions, Texts{});
    EXPECT_EQ(d.friend_hit_actions, Texts{});
  }
  {
    SCOPED_TRACE("a channel without its bar flag keeps the bar; a first value of 0 is no channel");
    // Three values are enough for a channel, and isShowGuideBar then keeps its default of true.
    // Two values are not: '1|2' is among the unreadable texts of the error test.
    SkillData d = ParseRow("{guide_time = '2|3|1'}");
    EXPECT_TRUE(d.isGuide);
    EXPECT_TRUE(d.isShowGuideBar);
    EXPECT_FALSE(ParseRow("{guide_time = '0|3|1'}").isGuide);
  }
  {
    SCOPED_TRACE("skill_mutex flags: 1 sets, 0 clears, other values leave");
    // Items apply from left to right: 3|1 sets isDiJianWoZeng and the later 3|0 clears it again.
    // 4|7 is neither 1 nor 0, so isCanMoveInSkillCastin stays at its default, false.
    SkillData d = ParseRow("{skill_mutex = '2|1,3|1,3|0,4|7'}");
    EXPECT_TRUE(d.isAbsorbMp);
    EXPECT_FALSE(d.isDiJianWoZeng);
    EXPECT_FALSE(d.isCanMoveInSkillCastin);
  }
  {
    SCOPED_TRACE("skill_phase: empty items are 0, items after the third ignored");
    // Splits into "", "1.5|9" and "", one item per phase. Only the part before the bar counts, so
    // castIn is 1.5.
    SkillData d = ParseRow("{skill_phase = ',1.5|9,'}");
    EXPECT_FLOAT_EQ(d.castBefore, 0);
    EXPECT_FLOAT_EQ(d.castIn, 1.5f);
    EXPECT_FLOAT_EQ(d.castEnd, 0);
  }
}

TEST_F(SkillDataTest, AnUnreadableTextIsAConfigurationErrorNamingTableRowAndField) {
  const struct {
    const char* fields;
    const char* field;
  } cases[] = {
      {"{target_type = '2|x'}", "target_type"},
      {"{guide_time = '1|2'}", "guide_time"},
      {"{skill_condition = '1|0'}", "skill_condition"},
      {"{skill_mutex = '1003,1'}", "skill_mutex"},
      {"{skill_mutex = '1|8o'}", "skill_mutex"},
      {"{effective_range = 'a|3'}", "effective_range"},
      {"{hit_time = '0.2,,'}", "hit_time"},
      {"{skill_phase = 'x'}", "skill_phase"},
      {"{skill_type = 'two'}", "skill_type"},
  };
  // Note '0.2,,': an empty item is an error in hit_time, although skill_phase reads one as 0. In
  // '1|8o' the last character is a letter, so a number followed by other text is rejected too.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fields);
    try {
      ParseRow(c.fields);
      // Reached only if nothing was thrown; without it, a text that is wrongly accepted would pass
      // unnoticed.
      ADD_FAILURE() << "parsed";
    } catch (const ConfigException& e) {
      EXPECT_EQ(e.table(), "SysSkillMainVo");
      EXPECT_EQ(e.row(), "t1");
      EXPECT_EQ(e.field(), c.field);
      // The name is searched with its quotes, so the message has to quote the field exactly.
      EXPECT_NE(std::string(e.what()).find(std::string("\"") + c.field + "\""), std::string::npos) << e.what();
    }
  }
}

// ---- the pool ----

class SkillDataPoolTest : public SampleTablesTest {
 protected:
  // The pool is a singleton, so the size checks below rely on it being empty when a test begins.
  SkillDataPool& pool = *SkillDataPool::Instance();
};

TEST_F(SkillDataPoolTest, ASkillWithoutVariantsIsStoredForSkinZeroWhateverSkinWasAsked) {
  // 1001 has no level-up row, so InsertData ignores the 5 and stores the record under skin 0.
  pool.InsertData("1001", 5);
  EXPECT_EQ(pool.size(), 1u);
  auto data = pool.GetData("1001", 0, 1, 0);
  ASSERT_TRUE(data);
  EXPECT_EQ(data->skill_name, "Slash");
  // The fallback lowers the advancement level alone; a different skin is a miss at every step.
  EXPECT_FALSE(pool.GetData("1001", 0, 1, 5));
  EXPECT_EQ(pool.GetData(SkillDataKey("1001")), data) << "the one-argument key is level 1, skin 0, advancement 0";
  EXPECT_EQ(pool.GetData("1001", 4, 1, 0), data) << "falls back to advancement 0";
}

TEST_F(SkillDataPoolTest, VariantsAreFoundByTheHighestAdvancementAtOrBelowTheAskedOne) {
  pool.InsertData("1004", 2);
  // The base and the variants for advancement 1 and 3.
  EXPECT_EQ(pool.size(), 3u);
  const struct {
    int jinjie;
    const char* name;
  } cases[] = {{0, "Bolt"}, {1, "Bolt II"}, {2, "Bolt II"}, {3, "Bolt III"}, {5, "Bolt III"}, {-1, nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.jinjie);
    // Asking for 5 probes 5, then 4, then finds 3. Asking for 2 misses once and finds 1.
    auto data = pool.GetData("1004", c.jinjie, 1, 2);
    if (!c.name) {
      EXPECT_FALSE(data) << "a negative advancement is tried once";
      continue;
    }
    ASSERT_TRUE(data);
    EXPECT_EQ(data->skill_name, c.name);
    EXPECT_EQ(data->skillId, "1004") << "every variant carries the base id";
  }
  EXPECT_EQ(pool.GetSkillData("1004", 3, 1, 2)->jinjie_level, 3);
  EXPECT_FALSE(pool.GetSkillData("1004", 2, 1, 2)) << "the exact lookup does not fall back";
  EXPECT_FALSE(pool.GetData("1004", 1, 1, 0)) << "a skill with variants is stored under the asked skin";
}

TEST_F(SkillDataPoolTest, RecordsAreBuiltOnceAndShared) {
  pool.InsertData("1002", 0);
  auto first = pool.GetData("1002", 0, 1, 0);
  // A changed row is not read again: the stored record stays.
  Lua("ConfigTables.SysSkillMainVo['1002'].skill_name = 'Changed'");
  // Both calls end in DoInsert at the occupied key, before a record is built. The test therefore
  // compares pointers, which a rebuilt record with equal content would fail.
  pool.InsertData("1002", 0);
  pool.DoInsert("1002", "1002", 0, 1, 0);
  EXPECT_EQ(pool.GetData("1002", 0, 1, 0), first);
  EXPECT_EQ(first->skill_name, "Storm");
  // Empties only the pool's own references; the record held by first lives on.
  pool.SingletonDestroy();
  EXPECT_EQ(pool.size(), 0u);
}

TEST_F(SkillDataPoolTest, MissingRowsAreLoggedForTheBaseAndSkippedForAVariant) {
  pool.InsertData("4040", 0);
  EXPECT_EQ(pool.size(), 0u);
  EXPECT_EQ(Errors("InsertData Error : 4040"), 1u);

  Lua("ConfigTables.SysSkillMainVo['4041'] = {skill_name = 'Base'}\n"
      "ConfigTables.SysSkillLevelupVo['4041'] = {skill_level = '2|4041_gone'}");
  // Drops the error logged for 4040, so the zero count at the end speaks for 4041 alone.
  world.log().Clear();
  pool.InsertData("4041", 0);
  EXPECT_EQ(pool.size(), 1u);
  // The row 4041_gone does not exist, so advancement 2 was never stored and the lookup goes 2, 1,
  // 0 to the base.
  EXPECT_EQ(pool.GetData("4041", 2, 1, 0)->skill_name, "Base");
  EXPECT_EQ(world.log().ErrorCount(), 0u);
}

TEST_F(SkillDataPoolTest, AVariantItemWithoutItsRowIdIsAConfigurationError) {
  Lua("ConfigTables.SysSkillMainVo['4042'] = {skill_name = 'Base'}\n"
      "ConfigTables.SysSkillLevelupVo['4042'] = {skill_level = '1|1004_1,3'}");
  try {
    pool.InsertData("4042", 0);
    ADD_FAILURE() << "inserted";
  } catch (const ConfigException& e) {
    EXPECT_EQ(e.table(), "SysSkillLevelupVo");
    EXPECT_EQ(e.field(), "skill_level");
  }
  // The first item, '1|1004_1', is readable, yet it is not stored: the whole list is read before
  // any variant goes in, and the bare "3" stops that reading.
  EXPECT_FALSE(pool.GetSkillData("4042", 1, 1, 0));
}

// ---- single questions ----

TEST_F(SampleTablesTest, SkillUtilityAnswersFromTheSkillRows) {
  const struct {
    const char* id;
    int level;
    const char* name;  // null: no row
  } rows[] = {{"1004", 1, "Bolt"},   {"1004", 2, "Bolt II"}, {"1004", 3, "Bolt III"},
              {"1004", 9, "Bolt III"}, {"1002", 5, "Storm"},  {"4040", 1, nullptr}};
  for (const auto& r : rows) {
    SCOPED_TRACE(std::string(r.id) + " at " + std::to_string(r.level));
    // The level counts from 1 for the base row, unlike the pool's advancement level: level 2 gives
    // Bolt II and level 3 Bolt III. Past the last variant the answer stays there, as level 9
    // shows, and 1002 answers with its base row at level 5.
    ConfigRow row = SkillUtility::GetSkillData(r.id, r.level, 0);
    ASSERT_EQ(bool(row), r.name != nullptr);
    if (row) {
      EXPECT_EQ(row.Text("skill_name"), r.name);
    }
  }
  // Counted before the queries below ask about 4040 again.
  EXPECT_EQ(Errors("GetSkillData Error : 4040"), 1u);

  EXPECT_TRUE(SkillUtility::IsSkillCanLevelUp("1002"));
  EXPECT_FALSE(SkillUtility::IsSkillCanLevelUp("1003"));
  EXPECT_FALSE(SkillUtility::IsSkillCanLevelUp("4040"));
  EXPECT_TRUE(SkillUtility::IsSkillPassive("1003"));
  EXPECT_FALSE(SkillUtility::IsSkillPassive("1002"));
  // 4 is SkillTrigger::Focus. A skill without a row answers 0, the None value, both here and for
  // the type.
  EXPECT_EQ(SkillUtility::GetSkillTrigger("1005"), 4);
  EXPECT_EQ(SkillUtility::GetSkillTrigger("4040"), 0);
  EXPECT_EQ(SkillUtility::GetSkillType("1001"), 1);
  EXPECT_EQ(SkillUtility::GetSkillType("4040"), 0);

  // Results are padded to two digits. The range includes 0 and excludes 100, so 99 is the last
  // value converted; anything outside gives an empty text and one log entry.
  const std::pair<int, const char*> texts[] = {{0, "00"}, {7, "07"}, {42, "42"}, {99, "99"}, {100, ""}, {-1, ""}};
  for (const auto& [value, text] : texts) {
    SCOPED_TRACE(value);
    EXPECT_EQ(SkillUtility::IntToString(value), text);
  }
  EXPECT_EQ(Errors("Convert integate value [100] is out of range[0:100]"), 1u);
  EXPECT_EQ(Errors("Convert integate value [-1] is out of range[0:100]"), 1u);
  // Floats near 999 lie about 0.00006 apart, so -999.00001f is stored as exactly -999, while
  // -998.9f is a different value.
  EXPECT_TRUE(SkillUtility::CheckFloatDefault(-999.00001f));
  EXPECT_FALSE(SkillUtility::CheckFloatDefault(-998.9f));
}

TEST_F(SampleTablesTest, SkillUnitsAndCastRecordsReadTheirSources) {
  EXPECT_TRUE(SkillUnitData("5001").destroy_flag);
  SkillUnitData kept("5002");
  EXPECT_FALSE(kept.destroy_flag);
  EXPECT_EQ(kept.config.key(), "5002");
  SkillUnitData missing("5999");
  // The constructor returns before Parse when the row is missing, so config stays empty and
  // destroy_flag false.
  EXPECT_FALSE(missing.config);
  EXPECT_EQ(Errors("Error dataId =5999"), 1u);

  // Moves engine time past 0, so that a time that was never set can be told from a recorded one.
  world.RunFrames(3);
  auto caster = engine::GameObject::Create("caster")->AddComponent<Character::Entity>();
  caster->hero_id = 7;
  caster->npc_id = "1206";
  caster->unique_id = 42;
  auto info = SkillInfo::Create("1002", caster);
  EXPECT_EQ(info->skill_id, "1002");
  EXPECT_EQ(info->c_uid, 7);
  EXPECT_EQ(info->c_nid, "1206");
  EXPECT_EQ(info->uniqueId, 42);
  // No frame runs between Create and this check, so the clock still shows the time of creation.
  EXPECT_FLOAT_EQ(info->time, engine::Time::time());
  EXPECT_GT(info->time, 0);
}

}  // namespace
}  // namespace OmbrelClient::Core::Model::test
