#include "config_data/BuffDataMgr.h"

#include <gtest/gtest.h>

#include <climits>

#include "config_data/HighEffectDataMgr.h"
#include "config_data/SampleTables_test.h"

namespace OmbrelClient::Core::Model::test {
namespace {

using Texts = std::vector<std::string>;
using Ints = std::vector<int32_t>;

class LevelRecordsTest : public SampleTablesTest {
 protected:
  BuffDataMgr& buffs = *BuffDataMgr::Instance();
  HighEffectDataMgr& effects = *HighEffectDataMgr::Instance();
};

TEST_F(LevelRecordsTest, ABuffRowIsParsedWithEveryFieldKind) {
  auto b = buffs.GetVo("2002", 2);
  EXPECT_EQ(b->buffId, "2002");
  EXPECT_FALSE(b->clear_flag);
  EXPECT_FALSE(b->revert);
  EXPECT_FALSE(b->buff_mutex_id) << "\"[]\" is absent";
  EXPECT_EQ(b->performids, (Texts{"p1011", "p1012"}));
  EXPECT_EQ(b->higheff_ids, Texts{"3001"});
  EXPECT_EQ(b->damage_ids, Texts{"3"});
  EXPECT_EQ(b->gain_type, 2);
  EXPECT_TRUE(b->isDebuff());
  EXPECT_FALSE(b->isBuff());
  EXPECT_EQ(b->skill_level, 2);
  EXPECT_EQ(b->buff_time, "4");
  EXPECT_EQ(b->probability, "f1001");
  EXPECT_FLOAT_EQ(b->effective_time, 1);
  EXPECT_EQ(b->isReaptPerform, 1);
  EXPECT_EQ(b->buff_name, "Burn");
  EXPECT_EQ(b->attach_buff, "2003");
  EXPECT_EQ(b->max_layers, 3);
  EXPECT_EQ(b->show_icon, "1");
  EXPECT_EQ(b->buff_icon, "buff_burn");
  EXPECT_EQ(b->conditions, Ints{}) << "an empty sequence";
  EXPECT_EQ(b->buff_state, 12);

  auto haste = buffs.GetVoImpl("2001");
  EXPECT_TRUE(haste->clear_flag);
  EXPECT_TRUE(haste->revert);
  EXPECT_EQ(haste->buff_mutex_id, Texts{"2002"});
  EXPECT_FALSE(haste->higheff_ids);
  EXPECT_EQ(haste->conditions, (Ints{1, 3}));
  EXPECT_FALSE(buffs.IsDebuff("2001"));
  EXPECT_TRUE(buffs.IsDebuff("2003"));
  EXPECT_EQ(world.log().ErrorCount(), 0u) << world.log().Dump();
}

TEST_F(LevelRecordsTest, SharedRecordsCarryTheLevelOfTheLatestRequest) {
  auto first = buffs.GetVo("2001", 3);
  auto second = buffs.GetVo("2001", 5);
  EXPECT_EQ(first, second);
  EXPECT_EQ(first->skill_level, 5);
  EXPECT_EQ(buffs.GetVoImpl("2001")->skill_level, 5) << "the plain lookup leaves the level";

  auto e3 = effects.GetVo("3001", 3);
  auto e5 = effects.GetVo("3001", 5);
  EXPECT_EQ(e3, e5);
  EXPECT_EQ(e3->skill_level, 5);

  // Built once: a changed row is not read again until the cache is emptied.
  Lua("ConfigTables.SysSkillBuffVo['2001'].buff_name = 'Changed'");
  EXPECT_EQ(buffs.GetVoImpl("2001")->buff_name, "Haste");
  buffs.SingletonDestroy();
  EXPECT_EQ(buffs.GetVoImpl("2001")->buff_name, "Changed");
}

TEST_F(LevelRecordsTest, AMissingRowIsLoggedOnceAndCachedAsAnEmptyRecord) {
  for (int i = 0; i < 3; ++i) {
    auto b = buffs.GetVo("2999", i + 1);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->buffId, "2999");
    EXPECT_FALSE(b->performids);
    EXPECT_EQ(b->gain_type, 0);
    EXPECT_EQ(b->buff_time, "");
    auto e = effects.GetVo("3999", 1);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->higheffType, 0);
    EXPECT_FALSE(e->performIds);
  }
  EXPECT_EQ(Errors("Error buff_id=2999"), 1u);
  EXPECT_EQ(Errors("Error higheff_id=3999"), 1u);
  EXPECT_EQ(buffs._dataVos.size(), 1u);

  for (const char* absent : {"", "[]", "null", "Null"}) {
    SCOPED_TRACE(absent);
    EXPECT_EQ(effects.GetVo(absent, 1), nullptr);
  }
  EXPECT_EQ(effects.GetVo(nullptr, 1), nullptr);
  EXPECT_EQ(effects._dataVos.size(), 1u) << "absent ids leave the cache alone";
}

TEST_F(LevelRecordsTest, AHighEffectRowIsParsedWithEveryFieldKind) {
  auto e = effects.GetVo("3001", 2);
  EXPECT_EQ(e->higheffId, "3001");
  EXPECT_EQ(e->higheff_id, "3001");
  EXPECT_EQ(e->perform_id, "p1013");
  EXPECT_EQ(e->performIds, Texts{"p1013"});
  EXPECT_EQ(e->probability, "f1001");
  EXPECT_EQ(e->higheff_trigger, static_cast<int32_t>(HighEffEventType::Normal));
  EXPECT_EQ(e->targetCamp, 2);
  EXPECT_EQ(e->targetTag, 2);
  EXPECT_FLOAT_EQ(e->rangeRadius, 3);
  EXPECT_EQ(e->maxNum, 2) << "2.7 truncated";
  EXPECT_EQ(e->higheffTrigerCount, 4);
  EXPECT_EQ(e->higheffType, static_cast<int32_t>(HighEffType::YunXuan));
  EXPECT_EQ(e->strParam1, "stun_1");
  EXPECT_FLOAT_EQ(e->cdTime, 5);
  EXPECT_FLOAT_EQ(e->delayTime, 0.5f);
  EXPECT_EQ(e->attachHighEffs, Texts{"3002"});
  EXPECT_EQ(e->attachBuffs, Texts{"2003"});
  EXPECT_EQ(e->attachSelfHighEffs, Texts{"3004"});
  EXPECT_TRUE(e->isAutoDestroy);
  EXPECT_EQ(e->damage_ids, Texts{"2"});
  EXPECT_EQ(e->gain_type, 2);
  EXPECT_TRUE(e->isDebuff());
  EXPECT_EQ(e->conditions, Ints{1});

  auto knock = effects.GetVoImpl("3002");
  EXPECT_EQ(knock->targetTag, 0) << "no second target value";
  EXPECT_EQ(knock->maxNum, INT_MAX);
  EXPECT_EQ(knock->higheffTrigerCount, INT_MAX);
  EXPECT_FLOAT_EQ(knock->cdTime, 2);
  EXPECT_FLOAT_EQ(knock->delayTime, 0);
  EXPECT_EQ(effects.GetVoImpl("3003")->maxNum, 0) << "no effective_range at all";
  EXPECT_EQ(world.log().ErrorCount(), 0u) << world.log().Dump();
}

TEST_F(LevelRecordsTest, KindParametersFollowTheLayoutOfTheirKind) {
  struct P {
    float p[6];
    const char* s1;
    const char* s2;
    const char* unit;
  };
  const struct {
    const char* type;
    P want;
    bool error;
  } cases[] = {
      {"3|stun", {{0, 0, 0, 0, 0, 0}, "stun", "", ""}, false},
      {"1|1.5", {{1.5f, 0, 0, 0, 0, 0}, "", "", ""}, false},
      {"12|2|3.5", {{2, 3.5f, 0, 0, 0, 0}, "", "", ""}, false},
      {"17|shield|300", {{300, 0, 0, 0, 0, 0}, "shield", "", ""}, false},
      {"2|4|5", {{4, 5, 0, 0, 0, 0}, "", "", ""}, false},
      {"2|4", {{0, 0, 0, 0, 0, 0}, "", "", ""}, true},
      {"8", {{0, 0, 0, 0, 0, 0}, "", "", ""}, false},
      {"8|boom", {{0, 0, 0, 0, 0, 0}, "boom", "", ""}, false},
      {"9|1|2|3", {{1, 2, 3, 0, 0, 0}, "", "", ""}, false},
      {"9|1|2|3|4|5|6", {{1, 2, 3, 4, 5, 6}, "", "", ""}, false},
      {"15|10001", {{0, 0, 0, 20, 0, 0}, "", "", "10001"}, false},
      {"15|10001|2|3|4.5|6", {{0, 2, 3, 4.5f, 6, 0}, "", "", "10001"}, false},
      {"16|200|0.5", {{200, 0.5f, 0, 0, 0, 0}, "[]", "", ""}, false},
      {"16|200|0.5|x", {{200, 0.5f, 0, 0, 0, 0}, "x", "", ""}, false},
      {"21|1|2", {{0, 0, 0, 0, 0, 0}, "", "", ""}, true},
      {"21|1|2|3", {{1, 2, 3, 0, 0, 0}, "", "", ""}, false},
      {"22|1", {{1, 0, 0, 0, 0, 0}, "", "", ""}, false},
      {"24|1|2|3|4", {{1, 2, 3, 4, 0, 0}, "", "", ""}, false},
      {"32|1.5|wolf", {{1.5f, 0, 0, 0, 0, 0}, "wolf", "", ""}, false},
      {"34|3", {{3, 0, 0, 0, 0, 0}, "", "", ""}, false},
      {"35|1|2", {{0, 0, 0, 0, 0, 0}, "", "", ""}, true},
      {"35|1|2|a", {{1, 2, 0, 0, 0, 0}, "a", "", ""}, false},
      {"35|1|2|a|b", {{1, 2, 0, 0, 0, 0}, "a", "b", ""}, false},
      {"36|4|a|b", {{4, 0, 0, 0, 0, 0}, "a", "b", ""}, false},
      {"40|0.5", {{0.5f, 0, 0, 0, 0, 0}, "", "", ""}, false},
      {"48|1|2|0.5", {{1, 2, 0.5f, 0, 0, 0}, "", "", ""}, false},
      {"49|1|m|2|3|4", {{1, 2, 3, 4, 0, 0}, "m", "", ""}, false},
      {"49|1|m|2|3", {{0, 0, 0, 0, 0, 0}, "", "", ""}, true},
      {"53|7", {{7, 0, 0, 0, 0, 0}, "", "", ""}, false},
      {"53|7|8|bag", {{7, 8, 0, 0, 0, 0}, "bag", "", ""}, false},
      {"63|block|2", {{2, 0, 0, 0, 0, 0}, "block", "", ""}, false},
      {"0|9|9", {{0, 0, 0, 0, 0, 0}, "", "", ""}, false},
      {"99|9", {{0, 0, 0, 0, 0, 0}, "", "", ""}, false},
      {"4", {{0, 0, 0, 0, 0, 0}, "", "", ""}, true},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    const std::string id = "k" + std::to_string(++n);
    Lua("ConfigTables.SysSkillHigheffVo['" + id + "'] = {higheff_id = 'row_" + id + "', higheff_type = '" + c.type +
        "', conditions = {}}");
    world.log().Clear();
    auto e = effects.GetVoImpl(id);
    const float got[] = {e->param1, e->param2, e->param3, e->param4, e->param5, e->param6};
    for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(got[i], c.want.p[i]) << "param" << i + 1;
    EXPECT_EQ(e->strParam1, c.want.s1);
    EXPECT_EQ(e->strParam2, c.want.s2);
    EXPECT_EQ(e->unit_id, c.want.unit);
    EXPECT_EQ(Errors("SetHighEffParam Error : row_" + id), c.error ? 1u : 0u) << world.log().Dump();
    EXPECT_EQ(world.log().ErrorCount(), c.error ? 1u : 0u);
  }
}

TEST_F(LevelRecordsTest, AnUnreadableTextOrAMissingSequenceIsAConfigurationError) {
  const struct {
    const char* table;
    const char* fields;
    const char* field;
  } cases[] = {
      {"SysSkillBuffVo", "{max_layers = 'three', conditions = {}}", "max_layers"},
      {"SysSkillBuffVo", "{buff_name = 'no conditions'}", "conditions"},
      {"SysSkillBuffVo", "{conditions = 5}", "conditions"},
      {"SysSkillHigheffVo", "{higheff_type = '1|fast', conditions = {}}", "higheff_type"},
      {"SysSkillHigheffVo", "{higheff_type = '34|2.5', conditions = {}}", "higheff_type"},
      {"SysSkillHigheffVo", "{effective_range = '3|x', conditions = {}}", "effective_range"},
      {"SysSkillHigheffVo", "{cd_time = '1,,2', conditions = {}}", "cd_time"},
      {"SysSkillHigheffVo", "{target_type = '2.5', conditions = {}}", "target_type"},
      {"SysSkillHigheffVo", "{higheff_type = '3|a'}", "conditions"},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fields);
    const std::string id = "bad" + std::to_string(++n);
    Lua(std::string("ConfigTables.") + c.table + "['" + id + "'] = " + c.fields);
    try {
      if (std::string(c.table) == "SysSkillBuffVo")
        buffs.GetVoImpl(id);
      else
        effects.GetVoImpl(id);
      ADD_FAILURE() << "built";
    } catch (const ConfigException& e) {
      EXPECT_EQ(e.table(), c.table);
      EXPECT_EQ(e.row(), id);
      EXPECT_EQ(e.field(), c.field);
    }
    EXPECT_FALSE(buffs._dataVos.contains(id) || effects._dataVos.contains(id)) << "nothing cached";
  }
}

}  // namespace
}  // namespace OmbrelClient::Core::Model::test
