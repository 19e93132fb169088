/*
 * Checks damage records, the change records made by DataInfo::Create and the job table against
 * sample Lua tables. Rows with broken formulas are added to the Lua tables inside the test, before
 * the first request for their id, because DamageDataMgr keeps the record it built first. Many
 * checks count logged errors, so the log is cleared between steps whose counts must not mix.
 */
#include <gtest/gtest.h>

#include "config_data/ConfigRow.h"
#include "config_data/DamageDataMgr.h"
#include "config_data/DataInfo.h"
#include "config_data/SampleTables_test.h"
#include "core/settings/ServerTime.h"
#include "engine/lua/LuaTable.h"
#include "units/Entity.h"

namespace OmbrelClient::Core::Model::test {
namespace {

class DamageDataTest : public SampleTablesTest {
 protected:
  DamageDataMgr& damage = *DamageDataMgr::Instance();
  // Builds a unit with just the two ids that the change records copy into their t_ and c_ fields.
  engine::Ref<Character::Entity> Unit(int hero_id, const char* npc_id) {
    auto unit = engine::GameObject::Create(npc_id)->AddComponent<Character::Entity>();
    unit->hero_id = hero_id;
    unit->npc_id = npc_id;
    return unit;
  }
  std::shared_ptr<engine::lua::LuaTable> Table(const std::string& lua) {
    // The parameter hides the fixture's Lua state of the same name, hence this->lua. Prefixing
    // "return " makes the table literal a chunk whose first result is the table.
    return this->lua->DoString("return " + lua).at(0).as<std::shared_ptr<engine::lua::LuaTable>>();
  }
};

// Each row lists the id, the expected type, all five parameters and the formula text, where
// nullptr means that formulaParam must be unset. The type 5 rows fill only damageParam1, since
// their third piece stays text.
TEST_F(DamageDataTest, FormulaTextsGiveTypeParametersAndProperties) {
  const struct {
    const char* id;
    int type;
    float p[5];
    const char* formula;
  } rows[] = {
      {"1", 1, {1, 1, 0.1f, 20, 5}, nullptr}, {"2", 2, {2, 1.5f, 0.2f, 50, 10}, nullptr},
      {"3", 3, {3, 0, 0, 80, 20}, nullptr},   {"4", 4, {12, 5, 1, 1, 0}, nullptr},
      {"5", 4, {1, 100, 0, 0, 0}, nullptr},   {"6", 5, {4, 0, 0, 0, 0}, "0.5"},
      {"7", 5, {3, 0, 0, 0, 0}, "f1002_0.5"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.id);
    auto d = damage.GetVo(r.id);
    EXPECT_EQ(d->damageId, std::stoi(r.id));
    EXPECT_EQ(d->formulaType, r.type);
    const float got[] = {d->damageParam1, d->damageParam2, d->damageParam3, d->damageParam4, d->damageParam5};
    for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(got[i], r.p[i]) << "damageParam" << i + 1;
    EXPECT_EQ(d->formulaParam, r.formula ? std::optional<std::string>(r.formula) : std::nullopt);
  }

  auto attack = damage.GetVo("1");
  EXPECT_TRUE(attack->IsSkillData());
  EXPECT_TRUE(attack->IsAttackDamage());
  EXPECT_TRUE(attack->IsPhysicDamage());
  EXPECT_EQ(attack->damage_type(), 1);
  EXPECT_FLOAT_EQ(attack->damage_grow_factor(), 0.1f);
  EXPECT_FLOAT_EQ(attack->damage_grow_value(), 5);
  EXPECT_FALSE(attack->IsProperty());
  // damageParam1 is 1 here, but it is a damage type, so the property accessor has to answer 0.
  EXPECT_EQ(attack->property_key(), 0);
  EXPECT_TRUE(damage.GetVo("2")->IsMagicDamage());
  EXPECT_TRUE(damage.GetVo("3")->IsTreatment());
  EXPECT_TRUE(damage.GetVo("8")->IsRealDamage());

  auto speed = damage.GetVo("4");
  EXPECT_TRUE(speed->IsPropertyValue());
  EXPECT_EQ(speed->property_key(), 12);
  EXPECT_TRUE(speed->property_percent());
  EXPECT_TRUE(speed->CanRevert());
  // damageParam2 holds 5 for this record; the accessor hides it because type 4 is no damage type.
  EXPECT_FLOAT_EQ(speed->damage_factor(), 0) << "not damage";
  EXPECT_FALSE(damage.GetVo("5")->CanRevert()) << "hit points";
  EXPECT_FALSE(damage.GetVo("6")->CanRevert()) << "a formula change";
  EXPECT_EQ(damage.GetVo("6")->property_formula(), "0.5");
  EXPECT_FALSE(damage.GetVo("4")->property_formula());
  EXPECT_EQ(world.log().ErrorCount(), 0u) << world.log().Dump();
}

TEST_F(DamageDataTest, AbsentIdsAndMissingRowsGiveOneCachedEmptyRecordWithoutALog) {
  for (const char* id : {"", "[]", "null", "404"}) {
    SCOPED_TRACE(id);
    auto d = damage.GetVo(id);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->formulaType, 0);
    // Comparing the shared pointers tests identity: the second request must return the same
    // object, not an equal new one.
    EXPECT_EQ(damage.GetVo(id), d);
  }
  EXPECT_EQ(world.log().ErrorCount(), 0u);
}

TEST_F(DamageDataTest, AFormulaThatDoesNotParseIsLoggedAndKeepsWhatWasRead) {
  // Parsing stores 2, 1 and 1.5 and then throws at "x", so the well-formed 7 after it is not read
  // either.
  Lua("ConfigTables.SysSkillDamageVo['90'] = {damage_id = 90, formula = '2|1|1.5|x|7'}");
  auto d = damage.GetVo("90");
  EXPECT_EQ(d->formulaType, 2);
  EXPECT_FLOAT_EQ(d->damageParam2, 1.5f);
  EXPECT_FLOAT_EQ(d->damageParam3, 0);
  EXPECT_FLOAT_EQ(d->damageParam4, 0);
  EXPECT_EQ(Errors(" ==> DamageVo Parse Error : 90 "), 1u) << world.log().Dump();
}

TEST_F(DamageDataTest, PropertyChangesAreValuedForTheSkillLevel) {
  using Framework::ServerTime;
  // A whole number of seconds in ticks lets the record's time be compared exactly below.
  ServerTime::serverTimeInTicks() = 1'700'000'000LL * ServerTime::TicksPerSecond;
  auto target = Unit(11, "1206");
  auto caster = Unit(12, "10001");

  auto speed = DataInfo::Create("4", 3, false, target, caster);
  ASSERT_TRUE(speed);
  EXPECT_EQ(speed->key, 12);
  // The base is 5 and the growth 1, so level 3 gives 8 and not 7: growth already counts at level
  // 1.
  EXPECT_FLOAT_EQ(speed->value, 8) << "5 + 3 x 1";
  EXPECT_TRUE(speed->percent);
  EXPECT_FALSE(speed->reverse);
  EXPECT_EQ(speed->damage_id, "4");
  EXPECT_EQ(speed->time, 1'700'000'000);
  EXPECT_EQ(speed->t_uid, 11);
  EXPECT_EQ(speed->t_nid, "1206");
  EXPECT_EQ(speed->c_uid, 12);
  EXPECT_EQ(speed->c_nid, "10001");

  auto hp = DataInfo::Create("5", 1, true, target, caster);
  EXPECT_EQ(hp->key, 1);
  EXPECT_FLOAT_EQ(hp->value, 100);
  EXPECT_FALSE(hp->percent);
  EXPECT_TRUE(hp->reverse);

  auto formula = DataInfo::Create("7", 4, false, target, caster);
  EXPECT_EQ(formula->key, 3);
  EXPECT_FLOAT_EQ(formula->value, 0) << "a formula reference is left to the caller";
  // Only the key is checked for this record, whose formula text is the plain number "0.5".
  EXPECT_EQ(DataInfo::Create("6", 4, false, target, caster)->key, 4);

  world.log().Clear();
  auto damageRow = DataInfo::Create("1", 2, false, target, caster);
  ASSERT_TRUE(damageRow);
  EXPECT_EQ(damageRow->key, 0);
  EXPECT_FLOAT_EQ(damageRow->value, 0);
  // Type 1 is neither a fixed nor a formula property change, so Create logs this error but still
  // returns a record, with key and value 0.
  EXPECT_EQ(Errors("DataChange 公式配置错误：既不是IsPropertyValue也不是IsPropertyFormula：错误id1"), 1u);

  for (const char* id : {"", "null"}) {  // invalid ids
    SCOPED_TRACE(id);
    EXPECT_EQ(DataInfo::Create(id, 1, false, target, caster), nullptr);
    EXPECT_EQ(Errors(std::string("没有找到伤害包：错误id") + id), 1u);
    // Cleared in each round so that the count of one covers the current id alone.
    world.log().Clear();
  }
  // An id without a row has an empty damage record (type 0): an error and a
  // record that changes no property.
  auto missing = DataInfo::Create("999999", 1, true, target, caster);
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->key, 0);
  EXPECT_FLOAT_EQ(missing->value, 0);
  EXPECT_FALSE(missing->percent);
  EXPECT_TRUE(missing->reverse);
  EXPECT_EQ(missing->damage_id, "999999");
  EXPECT_EQ(Errors("DataChange 公式配置错误：既不是IsPropertyValue也不是IsPropertyFormula：错误id999999"), 1u);
  // The two messages tell the cases apart: an id that passes the validity check but has no row
  // must not be reported as a missing damage package.
  EXPECT_EQ(Errors("没有找到伤害包：错误id999999"), 0u);
  world.log().Clear();

  // For type 5 the damage record keeps "1.x" as text and loads without error. Reading it as a
  // number fails later, in Create, which throws to its caller instead of logging.
  Lua("ConfigTables.SysSkillDamageVo['91'] = {damage_id = 91, formula = '5|3|1.x'}");
  try {
    DataInfo::Create("91", 1, false, target, caster);
    // Reached only when Create returns normally, which would mean that the bad number was
    // accepted.
    ADD_FAILURE() << "made";
  } catch (const ConfigException& e) {
    EXPECT_EQ(e.row(), "91");
    EXPECT_EQ(e.field(), "formula");
  }
}

// Covers the three forms of the damage id argument: a list is joined with commas, nullopt gives an
// empty text and a single id is kept as it is. The empty caster in the first call must leave c_nid
// empty.
TEST_F(DamageDataTest, PlainChangeRecordsJoinTheirDamageIds) {
  auto target = Unit(1, "1206");
  auto joined = DataInfo::Create("1002", std::vector<std::string>{"2", "5"}, 1, -40.5f, target, {});
  EXPECT_EQ(joined->damage_id, "2,5");
  EXPECT_EQ(joined->skill_id, "1002");
  EXPECT_EQ(joined->key, 1);
  EXPECT_FLOAT_EQ(joined->value, -40.5f);
  EXPECT_EQ(joined->t_nid, "1206");
  EXPECT_EQ(joined->c_nid, "");
  EXPECT_EQ(DataInfo::Create("1002", std::nullopt, 1, 0, target, target)->damage_id, "");
  EXPECT_EQ(DataInfo::Create("1002", "7", 2, 3, target, target)->damage_id, "7");
}

TEST_F(DamageDataTest, TheJobTableAddsUntilCleared) {
  EXPECT_FLOAT_EQ(damage.GetJobRest("warrior", "mage"), 0);
  damage.SetJobRest(Table("{value = 0.2, job = {warrior = {'mage', 'archer'}, [3] = {4}}}"));
  // Adds priest to warrior's set and raises the shared bonus to 0.3, which is why the earlier mage
  // pair is expected at 0.3 and no longer at 0.2.
  damage.SetJobRest(Table("{value = 0.3, job = {warrior = {'priest'}}}"));
  const struct {
    const char* caster;
    const char* target;
    // Pairs work in one direction: warrior on mage has a bonus, mage on warrior has none. The "3"
    // on "4" case shows numeric Lua jobs being matched as text.
    float bonus;
  } cases[] = {{"warrior", "mage", 0.3f}, {"warrior", "priest", 0.3f}, {"warrior", "warrior", 0},
               {"mage", "warrior", 0},     {"3", "4", 0.3f},           {"", "mage", 0},
               {"warrior", "", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.caster) + " on " + c.target);
    EXPECT_FLOAT_EQ(damage.GetJobRest(c.caster, c.target), c.bonus);
  }
  // Here job is a number, so the stored sets are left alone and only the bonus changes.
  damage.SetJobRest(Table("{job = 7}"));
  EXPECT_FLOAT_EQ(damage.GetJobRest("warrior", "mage"), 0) << "no value: 0, the jobs stay";
  EXPECT_FALSE(damage.mJobRest.empty());
  damage.ClearJobRest();
  EXPECT_TRUE(damage.mJobRest.empty());
  // A bonus of 1 without any job pair has nothing to apply to, so the lookup still gives 0.
  damage.SetJobRest(Table("{value = 1}"));
  EXPECT_FLOAT_EQ(damage.GetJobRest("warrior", "mage"), 0);
}

}  // namespace
}  // namespace OmbrelClient::Core::Model::test
