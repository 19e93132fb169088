/*
 * Checks the guide queries against the sample tables of the fixture. The tests cover answers from
 * existing rows, logged defaults for missing rows, exceptions for malformed texts and the search
 * for scene objects. The group test also runs RoleDataTool::CheckGuidePassed, whose answers follow
 * the "dep_guide_id" links that GetDepMasterGuide reads. Rows and role data changed through Lua
 * stay changed for the following lines of a test, so the order of its steps counts.
 */
#include "config_data/GuideDataTool.h"

#include <gtest/gtest.h>

#include "config_data/GuideTypes.h"
#include "config_data/RoleDataTool.h"
#include "config_data/SampleTables_test.h"

namespace OmbrelClient::Core::Model::test {
namespace {

using G = GuideDataTool;
using Texts = std::vector<std::string>;
using engine::Vector3;

// Compares each axis by itself, so a failure shows which one is off. EXPECT, not ASSERT, lets the
// other axes be checked as well; the reported line is the one in here, not the caller's.
void ExpectPosition(const Vector3& got, float x, float y, float z) {
  EXPECT_FLOAT_EQ(got.x, x);
  EXPECT_FLOAT_EQ(got.y, y);
  EXPECT_FLOAT_EQ(got.z, z);
}

TEST_F(SampleTablesTest, GuideStepsAnswerFromTheirRows) {
  EXPECT_EQ(G::GetActionType("g1001"), static_cast<int32_t>(GuideActionType::ClickButtonAction));
  // The quotes belong to the stored text; GetClickButtonEventType reads the same text below as 3.
  EXPECT_EQ(G::GetActionParam("g1001"), "\"3\"");
  EXPECT_EQ(G::GetActionParam("g1002"), std::nullopt);
  EXPECT_TRUE(G::IsKey("g1001"));
  EXPECT_FALSE(G::IsKey("g1002"));
  EXPECT_EQ(G::GetGuidePath("g1001"), "BattleView/Skills/Skill1");
  EXPECT_EQ(G::GetGuidePath("g1003"), std::nullopt);
  EXPECT_EQ(G::GetGuideViewName("g1001"), "BattleView");
  EXPECT_EQ(G::GetGuideViewName("g1003"), std::nullopt);
  EXPECT_TRUE(G::CheckIfForceGuide("g1001"));
  EXPECT_FALSE(G::CheckIfForceGuide("g1002"));
  EXPECT_TRUE(G::CheckIfForceGuide("g1004")) << "no guide_force";
  ExpectPosition(G::GetGuideOffset("g1001"), 0, 40, 0);
  ExpectPosition(G::GetGuideOffset("g1002"), 0, 0, 0);
  EXPECT_EQ(G::GetSubActions("g1001"), (Texts{"g1002", "g1003"}));
  EXPECT_EQ(G::GetSubActions("g1002"), std::nullopt);
  EXPECT_EQ(G::GetGuideTipType("g1002"), static_cast<int32_t>(GuideTipType::Right));
  ExpectPosition(G::GetGuideTipOffset("g1001"), -120, 20.5f, 0);
  EXPECT_EQ(G::GetClickButtonEventType("g1001"), 3) << "quotes trimmed";
  EXPECT_EQ(G::GetClickButtonEventType("g1002"), 0);
  EXPECT_EQ(G::GetAutoManualConfig("g1006"), (std::vector<int32_t>{1, 0, 1}));
  EXPECT_EQ(G::GetAutoManualConfig("g1002"), std::nullopt);
  // Path and size come from one "guide_ct" text: the path is value 0, the sizes are values 1 and
  // 2.
  EXPECT_EQ(G::GetPictureSize("g1003"), (std::array<int32_t, 2>{256, 128}));
  EXPECT_EQ(G::GetPicturePath("g1003"), "Guide/arrow");
  EXPECT_EQ(G::GetEffectPath("g1004"), "fx_guide");
  // The time is returned as text, not as a number.
  EXPECT_EQ(G::GetPressTargetTime("g1005"), "2");
  EXPECT_FLOAT_EQ(G::GetEffectPlayTime("g1004"), 1.5f);
  EXPECT_FLOAT_EQ(G::GetEffectPlayTime("g1002"), 0);
  // Step g1005 holds time, press position and count-down position as its three values, so this
  // line and the next read the second and the third.
  ExpectPosition(G::GetPressPosition("g1005"), 1, 0, 3);
  ExpectPosition(G::GetPressCountDownPosition("g1005"), 0, 2, 0);
  ExpectPosition(G::GetPressCountDownPosition("g1004"), 0, 0, 0);  // not three values
  EXPECT_EQ(G::GetGameType("g1001"), 2);
  EXPECT_EQ(G::GetGameType("g1002"), 0) << "a group id is no game type";
  // Absent fields give their defaults silently; only a missing row is logged, and the ids used
  // above all have one.
  EXPECT_EQ(world.log().ErrorCount(), 0u) << world.log().Dump();
}

TEST_F(SampleTablesTest, AMissingGuideRowIsLoggedWithTheOperationsTextAndGivesItsDefault) {
  // Each query is wrapped in a function so that it runs inside the loop, after the log is cleared.
  // Run while the table is being built, its log line would be gone before it is counted.
  const struct {
    std::function<bool()> isDefault;
    const char* log;
    engine::LogType type;
  } cases[] = {
      {[] { return G::GetActionType("x") == 0; }, "GetActionType Error : x", engine::LogType::Error},
      {[] { return !G::GetActionParam("x"); }, "GetActionParam Error : x", engine::LogType::Error},
      {[] { return !G::IsKey("x"); }, "IsKey Error : x", engine::LogType::Error},
      {[] { return G::CheckIfForceGuide("x"); }, "GetGuidePath Error : x", engine::LogType::Error},
      {[] { return G::GetGuideOffset("x").x == 0; }, "GetGuideOffset Error : x", engine::LogType::Error},
      {[] { return !G::GetSubActions("x"); }, "GetSubActions Error : x", engine::LogType::Error},
      {[] { return G::GetEffectPlayTime("x") == 0; }, "GetGuideTipType Error : x", engine::LogType::Error},
      {[] { return !G::GetPictureSize("x"); }, "GetGuideTipType Error : x", engine::LogType::Error},
      {[] { return G::GetGameType("x") == 0; }, "GetGameType Error : x", engine::LogType::Error},
      {[] { return !G::GetGuideGroup1("x"); }, "GetGuideGroup1 Error : x", engine::LogType::Warning},
      {[] { return !G::GetGuideGroup2("x"); }, "GetGuideGroup2 Error : x", engine::LogType::Error},
      {[] { return G::GetEventType("x") == 0; }, "GetEventType Error : x", engine::LogType::Warning},
      {[] { return !G::GetEventParam("x"); }, "GetEventParam Error : x", engine::LogType::Error},
      {[] { return !G::GetNextGuide("x"); }, "GetNextGuide Error : x", engine::LogType::Warning},
      {[] { return !G::GetDepMasterGuide("x"); }, "GetGuideGroup1 Error : x", engine::LogType::Warning},
  };
  for (const auto& c : cases) {
    // All cases share the same check lines, so the trace names the one that failed.
    SCOPED_TRACE(c.log);
    // Some cases expect the same text, such as GetEffectPlayTime and GetPictureSize; without
    // clearing, the second of them would count two lines.
    world.log().Clear();
    EXPECT_TRUE(c.isDefault());
    // The level is part of the count, so a query that logs a warning where an error is expected
    // fails too.
    EXPECT_EQ(world.log().Count(c.log, static_cast<int>(c.type)), 1u) << world.log().Dump();
  }
}

TEST_F(SampleTablesTest, GuideGroupsAndThePassedTestFollowTheDependencyChain) {
  EXPECT_EQ(G::GetGuideGroup1("g101"), (Texts{"g1001", "g1002"}));
  EXPECT_EQ(G::GetGuideGroup2("g101"), Texts{"g1003"});
  EXPECT_EQ(G::GetGuideGroup2("g102"), std::nullopt);
  EXPECT_EQ(G::GetEventType("g102"), static_cast<int32_t>(GuideEventType::PassLevelEvent));
  // The parameter stays text even when it looks like a number.
  EXPECT_EQ(G::GetEventParam("g102"), "10001");
  EXPECT_EQ(G::GetEventParam("g103"), "battle_1");
  EXPECT_EQ(G::GetEventParam("g104"), std::nullopt) << "event 4 has no parameter even with a second value";
  EXPECT_EQ(G::GetEventParam("g101"), std::nullopt);
  EXPECT_EQ(G::GetNextGuide("g101"), "g102");
  EXPECT_EQ(G::GetNextGuide("g103"), "") << "no next_guid";
  // This link is the last step of the chain used below.
  EXPECT_EQ(G::GetDepMasterGuide("g102"), "g101");

  // The sample's last finished group is g103, on the chain g103 -> g102 -> g101.
  const std::pair<const char*, bool> passed[] = {{"g103", true}, {"g102", true}, {"g101", true},
                                                 {"g104", false}, {"", true},    {"null", true}};
  for (const auto& [group, want] : passed) {
    SCOPED_TRACE(group);
    // A group passes when it is the finished one or is reached from it through its dependencies;
    // g104 is not on that chain and fails.
    EXPECT_EQ(RoleDataTool::CheckGuidePassed(group), want);
  }
  // Replaces the finished group for the checks that follow, so it must come after the loop, which
  // relies on g103.
  Lua("ModelTools.roleData.guide_id_finished = 'g101'");
  EXPECT_TRUE(RoleDataTool::CheckGuidePassed("g104")) << "a finished group without a dependency passes any group";
  Lua("ModelTools.roleData.guide_id_finished = ''");
  EXPECT_FALSE(RoleDataTool::CheckGuidePassed("g101"));
  // Assigning nil removes the field from the Lua table, so this covers role data that names no
  // finished group at all.
  Lua("ModelTools.roleData.guide_id_finished = nil");
  EXPECT_FALSE(RoleDataTool::CheckGuidePassed("g101"));

  // A chain that comes back on itself ends the walk.
  Lua("ConfigTables.SysGuideMasterVo['c1'] = {dep_guide_id = 'c2'}\n"
      "ConfigTables.SysGuideMasterVo['c2'] = {dep_guide_id = 'c1'}\n"
      "ModelTools.roleData.guide_id_finished = 'c1'");
  // The walk goes from c1 to c2 and back to c1 without meeting g101, so it must stop and answer
  // false.
  EXPECT_FALSE(RoleDataTool::CheckGuidePassed("g101"));
  // c2 lies one dependency away from c1 and is still found, although the chain is a loop.
  EXPECT_TRUE(RoleDataTool::CheckGuidePassed("c2"));
}

TEST_F(SampleTablesTest, UnreadableGuideTextsAreConfigurationErrors) {
  // One row carries all the faults: "offset" lacks its third number, "tips_offset" has a letter
  // for its second, and "guide_force" is no number. In "guide_ct" the height is missing, "256" is
  // no position and "pic" is no whole number, so three queries fail on it for different reasons.
  Lua("ConfigTables.SysGuideListVo['bad'] = {offset = '1,2', guide_ct = 'pic|256', tips_offset = '1,x,2', "
      "guide_force = 'yes'}");
  const std::pair<std::function<void()>, const char*> cases[] = {
      {[] { G::GetGuideOffset("bad"); }, "offset"},
      {[] { G::GetGuideTipOffset("bad"); }, "tips_offset"},
      {[] { G::GetPictureSize("bad"); }, "guide_ct"},
      {[] { G::GetPressPosition("bad"); }, "guide_ct"},
      {[] { G::GetAutoManualConfig("bad"); }, "guide_ct"},
      {[] { G::CheckIfForceGuide("bad"); }, "guide_force"},
  };
  for (const auto& [query, field] : cases) {
    SCOPED_TRACE(field);
    try {
      query();
      // Reached only when the query returns normally; without it a query that accepts the bad text
      // would pass unnoticed.
      ADD_FAILURE() << "answered";
    } catch (const ConfigException& e) {
      // Table, row and field are checked together because they are what leads to the faulty entry.
      // An exception of another type is not caught here and fails the test.
      EXPECT_EQ(e.table(), "SysGuideListVo");
      EXPECT_EQ(e.row(), "bad");
      EXPECT_EQ(e.field(), field);
    }
  }
}

TEST_F(SampleTablesTest, AGuideStepFindsOnlyTheActiveObjectItPointsAt) {
  // Builds "ViewRoot/Camera/Root/BattleView/Skills/Skill1", which is the prefix FindObject adds
  // plus the path of g1001, and next to it a separate tree with Dummy under Scene. The names must
  // match the paths exactly for the searches to succeed.
  auto root = engine::GameObject::Create("ViewRoot");
  auto camera = engine::GameObject::Create("Camera");
  camera->transform()->SetParent(root->transform());
  auto uiRoot = engine::GameObject::Create("Root");
  uiRoot->transform()->SetParent(camera->transform());
  auto view = engine::GameObject::Create("BattleView");
  view->transform()->SetParent(uiRoot->transform());
  auto skills = engine::GameObject::Create("Skills");
  skills->transform()->SetParent(view->transform());
  auto button = engine::GameObject::Create("Skill1");
  button->transform()->SetParent(skills->transform());
  auto scene = engine::GameObject::Create("Scene");
  auto dummy = engine::GameObject::Create("Dummy");
  dummy->transform()->SetParent(scene->transform());

  EXPECT_EQ(G::FindObject("g1001"), button);
  // An object step searches from the scene's top level, without the UI prefix.
  EXPECT_EQ(G::FindObject("g1002"), dummy);
  EXPECT_FALSE(G::FindObject("g1003")) << "a picture step points at nothing";
  EXPECT_FALSE(G::FindObject("g1007")) << "no such button";
  // The button is switched off itself, while Dummy stays active and only its parent is switched
  // off, so both ways of being inactive are covered. Both objects were found above, so the empty
  // results below come from this change alone.
  button->SetActive(false);
  scene->SetActive(false);
  EXPECT_FALSE(G::FindObject("g1001"));
  EXPECT_FALSE(G::FindObject("g1002"));
}

}  // namespace
}  // namespace OmbrelClient::Core::Model::test
