#include <gtest/gtest.h>

#include "config_data/AttrType.h"
#include "config_data/ConfigRow.h"
#include "config_data/FormulaDataTool.h"
#include "config_data/SampleTables_test.h"
#include "engine/scene/Objects.h"
#include "units/DataManager.h"
#include "units/Entity.h"
#include "units/EntityFacadeForUnitComponentManager.h"

namespace OmbrelClient::Core::Model::test {
namespace {

using Unit = FormulaDataTool::Unit;

class FormulaTest : public SampleTablesTest {
 protected:
  Unit NewUnit(const char* name) { return engine::GameObject::Create(name)->AddComponent<Character::Entity>(); }
  // A formula row of the given type, x1 text and x2.
  void Formula(const std::string& id, int type, const std::string& x1, float x2) {
    Lua("ConfigTables.SysSkillFormulaVo['" + id + "'] = {type = " + std::to_string(type) + ", x1 = '" + x1 +
        "', x2 = " + std::to_string(x2) + "}");
  }
};

TEST_F(FormulaTest, ParametersEvaluateByFormulaTypeKindAndLevel) {
  Formula("f1010", 2, "3|2", 0.5f);   // half the skill level
  Formula("f1011", 1, "3|2", 0);      // the skill level
  Formula("f1012", 2, "1|6", 1.5f);   // 6 x 1.5
  Formula("f1013", 1, "9|1", 0);      // an unknown kind: 0
  Formula("f1014", 1, "2|3|1", 0);    // an unknown unit: 0
  Unit target = NewUnit("target");
  Unit caster = NewUnit("caster");
  const std::vector<engine::Variant> level6 = {engine::Variant(6)};
  const std::vector<engine::Variant> level3 = {engine::Variant(3)};
  const struct {
    const char* param;
    const std::vector<engine::Variant>* args;
    float value;
  } cases[] = {
      {"2.5", nullptr, 2.5f},
      {"-1", nullptr, -1},
      {"", &level6, 0},
      {"null", &level6, 0},
      {"f1001", nullptr, 4},
      {"f1001_0.5", nullptr, 4.5f},
      {"f1001_{1.5,2}", nullptr, 5.5f},
      {"f1001_1_2", nullptr, 4} /* more than one "_": no x0 */,
      {"f1010_1", &level6, 4},
      {"f1010", &level3, 1.5f},
      {"f1011_{2}", &level3, 5},
      {"f1002", &level6, 3} /* the sample's half level */,
      {"f1012_-1", nullptr, 8},
      {"f1006", &level6, 0} /* type 0 whatever x1 says */,
      {"f1013_2", &level6, 2},
      {"f1014", &level6, 0},
      // Units without a data component read 0 (pools: the test below).
      {"f1003", &level6, 0},
      {"f1004_1", &level6, 1},
      {"f1005", &level6, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.param);
    EXPECT_FLOAT_EQ(FormulaDataTool::GetFormulaParam(c.param, target, caster, c.args), c.value);
  }
  EXPECT_EQ(world.log().ErrorCount(), 0u) << world.log().Dump();
}

// Attribute kinds read the caster's or the target's current pool values, and
// kind 3 the caster's cached data; each unit's own values, never the other's.
TEST_F(FormulaTest, UnitAttributesComeFromTheCasterOrTheTarget) {
  using Character::AttrType;
  using Character::CachedDataType;
  auto withPool = [&](const char* name, float hp, float attack) {
    Unit u = NewUnit(name);
    auto data = std::make_shared<Character::DataManager>();
    u->data = u->FacadeUnitComponentManager()->AddUnitComponent<Character::DataManager>(data);
    std::map<int32_t, float> base = {{static_cast<int32_t>(AttrType::Hp), hp},
                                     {static_cast<int32_t>(AttrType::Attack), attack}};
    data->InitDataPool(&base);
    data->InitPropertyFunctions();
    return u;
  };
  Unit caster = withPool("caster", 500, 120);
  Unit target = withPool("target", 900, 40);
  caster->SetCachedData(CachedDataType::AttackDamage, 75);
  caster->SetCachedData(CachedDataType::Level, 7);
  target->SetCachedData(CachedDataType::AttackDamage, 11);
  Formula("f1030", 2, "2|1|3", 0.5f);  // caster attack x 0.5
  Formula("f1031", 2, "2|2|3", 0.5f);  // target attack x 0.5
  Formula("f1032", 1, "2|2|1", 0);     // target hit points
  Formula("f1033", 1, "2|1|1", 0);     // caster hit points
  Formula("f1034", 2, "3|3", 2);       // caster's last damage dealt x 2
  Formula("f1035", 1, "3|1", 0);       // caster's cached level
  const std::vector<engine::Variant> level = {engine::Variant(4)};
  const struct {
    const char* param;
    float value;
  } cases[] = {
      {"f1030", 60}, {"f1030_5", 65}, {"f1031", 20}, {"f1032", 900}, {"f1033", 500},
      {"f1034", 150}, {"f1035_1", 8}, {"f1003", 1.2f} /* the sample's caster attack x 0.01 */,
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.param);
    EXPECT_FLOAT_EQ(FormulaDataTool::GetFormulaParam(c.param, target, caster, &level), c.value);
  }
  // Roles swapped: the same rows read the other unit.
  EXPECT_FLOAT_EQ(FormulaDataTool::GetFormulaParam("f1030", caster, target, &level), 20);
  EXPECT_FLOAT_EQ(FormulaDataTool::GetFormulaParam("f1034", caster, target, &level), 22);
  EXPECT_EQ(world.log().ErrorCount(), 0u) << world.log().Dump();
}

TEST_F(FormulaTest, MissingRowsUnitsAndArgumentsGiveZero) {
  const std::vector<engine::Variant> level = {engine::Variant(2)};
  const std::vector<engine::Variant> two = {engine::Variant(2), engine::Variant(3)};
  Formula("f1020", 1, "3|2", 0);
  const struct {
    const char* param;
    const std::vector<engine::Variant>* args;
    const char* error;  // null: no log
  } cases[] = {
      {"f4040_3", &level, "GetFormulaValue Error : f4040"},
      {"f1003", nullptr, "GetValue Error : param is null !! type = 2"},
      {"f1005", nullptr, "GetValue Error : param is null !! type = 3"},
      {"f1020", &two, "GetValue Error : 3 2"},
      {"f1004", &level, nullptr} /* no target */,
      {"f1003", &level, nullptr} /* no caster */,
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.param);
    world.log().Clear();
    EXPECT_FLOAT_EQ(FormulaDataTool::GetFormulaParam(c.param, {}, {}, c.args), 0);
    EXPECT_EQ(world.log().ErrorCount(), c.error ? 1u : 0u) << world.log().Dump();
    if (c.error) {
      EXPECT_EQ(Errors(c.error), 1u);
    }
  }

  // A destroyed unit counts as missing.
  Unit target = NewUnit("target");
  engine::DestroyImmediate(target);
  EXPECT_FLOAT_EQ(FormulaDataTool::GetFormualValue("f1004", target, {}, 0.5f, &level), 0.5f);
}

TEST_F(FormulaTest, UnreadableNumbersReachTheCaller) {
  Formula("f1030", 1, "1|2.5", 0);  // a kind-1 constant with a decimal point
  Formula("f1031", 1, "x|2", 0);
  for (const char* param : {"f1030", "f1031"}) {
    SCOPED_TRACE(param);
    try {
      FormulaDataTool::GetFormulaParam(param, {}, {}, nullptr);
      ADD_FAILURE() << "evaluated";
    } catch (const ConfigException& e) {
      EXPECT_EQ(e.table(), "SysSkillFormulaVo");
      EXPECT_EQ(e.row(), param);
      EXPECT_EQ(e.field(), "x1");
    }
  }
  for (const char* param : {"2.5s", "f1001_{a}", "f1001_"}) {
    SCOPED_TRACE(param);
    EXPECT_THROW(FormulaDataTool::GetFormulaParam(param, {}, {}, nullptr), engine::FormatException);
  }
}

}  // namespace
}  // namespace OmbrelClient::Core::Model::test
