/*
 * Checks the parsing and caching of perform records against the sample Lua tables. Fixed ids such
 * as "p1001" come from the sample data, while the Row helper writes a new row into the running Lua
 * state and requests it through the manager, so both take the same path as a client request. The
 * table-driven tests build one row per case and name the case with SCOPED_TRACE.
 */
#include "config_data/PerformDataMgr.h"

#include <gtest/gtest.h>

#include "config_data/SampleTables_test.h"

namespace OmbrelClient::Core::Model::test {
namespace {

using Floats = std::vector<float>;
using Ints = std::vector<int32_t>;

class PerformDataTest : public SampleTablesTest {
 protected:
  // Bound while the fixture is constructed, after the base class members such as world, and before
  // SetUp starts the Lua scripts. No row may be requested until SetUp has finished.
  PerformDataMgr& performs = *PerformDataMgr::Instance();
  // Takes the fields as the text of a Lua table. Each call uses a fresh id, t1, then t2 and so on,
  // because GetVo would answer a repeated id from its cache and ignore the new fields. The counter
  // moves before the record is built, so after a failed build "t" + rows still names the failing
  // row.
  std::shared_ptr<PerformData> Row(const std::string& fields) {
    const std::string id = "t" + std::to_string(++rows);
    Lua("ConfigTables.SysSkillPerformVo['" + id + "'] = " + fields);
    return performs.GetVo(id);
  }
  int rows = 0;
};

TEST_F(PerformDataTest, ARowIsParsedWithEveryFieldKind) {
  auto p = performs.GetVo("p1001");
  EXPECT_EQ(p->performId, "p1001");
  EXPECT_EQ(p->effect_id, "fx_slash");
  EXPECT_FLOAT_EQ(p->action_delay, 0.1f);
  EXPECT_FLOAT_EQ(p->action_time, 0.6f);
  EXPECT_EQ(p->action_id, "attack_1");
  EXPECT_EQ(p->action_type, static_cast<int32_t>(AnimationType::ComboAttack));
  EXPECT_EQ(p->action_index, 1);
  EXPECT_EQ(p->action_indexs, Ints{1});
  EXPECT_FLOAT_EQ(p->effect_time, 1);
  EXPECT_EQ(p->effect_anchor, 2);
  EXPECT_EQ(p->effect_type, static_cast<int32_t>(PerformType::Normal));
  EXPECT_EQ(p->effect_pos_type, static_cast<int32_t>(EffectPosType::AnchorFollow));
  EXPECT_EQ(p->effect_pos_offset, (Floats{0, 1.5f, 0.5f}));
  EXPECT_FLOAT_EQ(p->offset_y, 1.5f);
  EXPECT_FLOAT_EQ(p->offset_z, 0.5f);
  EXPECT_FLOAT_EQ(p->offset_ry, 90);
  EXPECT_FLOAT_EQ(p->effect_delay, 0.05f);
  EXPECT_TRUE(p->useCollider);
  EXPECT_EQ(p->colliderRangeType, 2);
  EXPECT_FLOAT_EQ(p->colliderParam1, 3);
  EXPECT_FLOAT_EQ(p->colliderParam2, 60);
  // extra_param "1:p1002,2:0,6:0.5,7:1,10:1".
  EXPECT_EQ(p->endPerformId, "p1002");
  EXPECT_FALSE(p->isBeInterruptThenDestroy);
  EXPECT_FLOAT_EQ(p->particleClose_time, 0.5f);
  EXPECT_TRUE(p->isLoopSound);
  EXPECT_TRUE(p->isDeadThenDestroy);
  EXPECT_TRUE(p->isUseCasterRot);
  EXPECT_TRUE(p->isUsePool);
  EXPECT_TRUE(p->isEndAction);
  EXPECT_TRUE(p->isDamageColliderFollow);
  EXPECT_FALSE(p->isCloneDmage);

  // Covers the opposite direction to the first record: flags that default to true are cleared and
  // isCloneDmage, false by default, is set. Having no option 1, the row keeps "[]" as its end
  // perform.
  auto cleared = performs.GetVo("p1006");  // extra_param "3:0,4:0,5:0,8:1,9:0,11:0"
  EXPECT_FALSE(cleared->isUseCasterRot);
  EXPECT_FALSE(cleared->isDeadThenDestroy);
  EXPECT_FALSE(cleared->isUsePool);
  EXPECT_TRUE(cleared->isCloneDmage);
  EXPECT_FALSE(cleared->isEndAction);
  EXPECT_FALSE(cleared->isDamageColliderFollow);
  EXPECT_EQ(cleared->endPerformId, "[]");

  auto body = performs.GetVo("p1004");
  EXPECT_TRUE(body->body_dispear);
  EXPECT_FALSE(body->body_dissolve);
  EXPECT_TRUE(body->body_destroy);
  EXPECT_FLOAT_EQ(body->effect_speed, -1);
  // SetUp clears the log once the scripts have started, so an error counted here comes from the
  // test itself.
  EXPECT_EQ(world.log().ErrorCount(), 0u) << world.log().Dump();
}

TEST_F(PerformDataTest, AnimationTextsGiveKindAndIndexes) {
  const struct {
    const char* action;
    int type;
    int index;
    // An optional list tells "no index given" apart from an empty list: "skill" expects no value,
    // while "skill_2" expects a list holding 2.
    std::optional<Ints> indexes;
  } cases[] = {
      {"skill_2", 7, 2, Ints{2}},   {"skill", 7, 0, std::nullopt},  {"skill_1_2_3", 7, 1, Ints{1, 2, 3}},
      {"stun", 5, 0, std::nullopt}, {"def_4", 15, 4, Ints{4}},       {"victory_1", 0, 1, Ints{1}},
      {"", 0, 0, std::nullopt},     {"[]", 0, 0, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.action);
    auto p = Row(std::string("{action_id = '") + c.action + "'}");
    EXPECT_EQ(p->action_id, c.action);
    EXPECT_EQ(p->action_type, c.type);
    EXPECT_EQ(p->action_index, c.index);
    EXPECT_EQ(p->action_indexs, c.indexes);
  }
  // Called directly because every case above supplies a text, so the absent argument would
  // otherwise go untested.
  EXPECT_EQ(PerformData::GetActionType(std::nullopt), 0);
}

// Short texts must fall back kind by kind: "2" expects 1, 0, 0 but "3" expects 1, 1, 0. The "[8]"
// and "8:30:5" cases also cover bracket stripping and ":" as a separator.
TEST_F(PerformDataTest, KindParametersAndColliderTakeTheirDefaults) {
  const struct {
    const char* effect_type;
    int type;
    float p1, p2, p3;
  } kinds[] = {
      {"2", 2, 1, 0, 0},         {"2|2|0.5|7", 2, 2, 0.5f, 7}, {"3", 3, 1, 1, 0},   {"3|4", 3, 4, 1, 0},
      {"4|3", 4, 3, 0, 0},       {"5|2", 5, 2, 0, 0},          {"[8]", 8, 60, 0, 0}, {"8:30:5", 8, 30, 5, 0},
      {"9|1.5", 9, 1.5f, 60, 2}, {"10", 10, 0, 0, 0},          {"13|1|2", 13, 1, 2, 0}, {"11|0.2", 11, 0.2f, 0, 0},
      {"14", 14, 2, 0, 0},       {"1|5|5", 1, 0, 0, 0},
  };
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.effect_type);
    auto p = Row(std::string("{effect_type = '") + k.effect_type + "'}");
    EXPECT_EQ(p->effect_type, k.type);
    EXPECT_FLOAT_EQ(p->effectParam1, k.p1);
    EXPECT_FLOAT_EQ(p->effectParam2, k.p2);
    EXPECT_FLOAT_EQ(p->effectParam3, k.p3);
  }

  auto single = Row("{use_collider = '1'}");
  EXPECT_TRUE(single->useCollider);
  EXPECT_EQ(single->colliderRangeType, 0);
  EXPECT_FLOAT_EQ(single->colliderParam1, 0);
  auto two = Row("{use_collider = '1|3'}");
  EXPECT_EQ(two->colliderRangeType, 3);
  EXPECT_FLOAT_EQ(two->colliderParam2, 0);
  // The second value is present here, yet the leading 0 keeps the collider off.
  EXPECT_FALSE(performs.GetVo("p1005")->useCollider) << "0|2";

  // Two values fill x and y only, so z must stay 0. The rotation field is absent from this row,
  // and its list must have no value.
  auto short_offset = Row("{effect_pos_offset = '1|2'}");
  EXPECT_FLOAT_EQ(short_offset->offset_y, 2);
  EXPECT_FLOAT_EQ(short_offset->offset_z, 0);
  EXPECT_FALSE(short_offset->effect_rotation_offset);
}

TEST_F(PerformDataTest, AMissingRowIsLoggedOnceAndKeepsTheDefaultOptions) {
  auto p = performs.GetVo("p4040");
  // Compares pointers, so the second request must return the same record. Together with the single
  // logged error below, this shows that the lookup was not repeated.
  EXPECT_EQ(performs.GetVo("p4040"), p);
  EXPECT_EQ(Errors("Error performID=p4040"), 1u);
  EXPECT_EQ(p->effect_type, 0);
  EXPECT_TRUE(p->isEndAction);
  EXPECT_TRUE(p->isDamageColliderFollow);
  EXPECT_TRUE(p->isBeInterruptThenDestroy);
  EXPECT_TRUE(p->isDeadThenDestroy);
  EXPECT_TRUE(p->isUseCasterRot);
  EXPECT_TRUE(p->isUsePool);
  EXPECT_FALSE(p->endPerformId) << "none, not \"[]\"";
}

TEST_F(PerformDataTest, UnreadableTextsAreConfigurationErrors) {
  // Kinds 4, 5 and 9 fail for lack of their first parameter, and "1" in extra_param for lack of an
  // option value. The other cases hold text where a number is expected.
  const struct {
    const char* fields;
    const char* field;
  } cases[] = {
      {"{effect_type = '4'}", "effect_type"},
      {"{effect_type = '5'}", "effect_type"},
      {"{effect_type = '9'}", "effect_type"},
      {"{effect_type = '2|x'}", "effect_type"},
      {"{extra_param = '1'}", "extra_param"},
      {"{extra_param = '6:fast'}", "extra_param"},
      {"{action_id = 'skill_x'}", "action_id"},
      {"{use_collider = 'yes'}", "use_collider"},
      {"{effect_pos_offset = '1|a|2'}", "effect_pos_offset"},
      {"{effect_time = 'long'}", "effect_time"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fields);
    try {
      Row(c.fields);
      // Reached only when the row was built without an exception, which is the failure this test
      // looks for.
      ADD_FAILURE() << "built";
    } catch (const ConfigException& e) {
      EXPECT_EQ(e.table(), "SysSkillPerformVo");
      EXPECT_EQ(e.row(), "t" + std::to_string(rows));
      EXPECT_EQ(e.field(), c.field);
    }
    // The exception must leave no entry behind, since a cached record would hide the error from
    // the next request.
    EXPECT_FALSE(performs._dataVos.contains("t" + std::to_string(rows)));
  }
}

}  // namespace
}  // namespace OmbrelClient::Core::Model::test
