// When a hidden health bar shows itself: a monster's or boss's on its first
// wound and a hero's only through UI_StopView_ShowHP (true) on a bar marked
// in combat, both only when the role's preference "isShowBlood" allows it.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "config_data/AttrType.h"
#include "config_data/SampleTables_test.h"
#include "core/bus/MobaMessageManager.h"
#include "core/bus/UIMessageManager.h"
#include "core/bus/UIMessageType.h"
#include "core/tasks/TaskManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UISprite.h"
#include "ui/UIBloodBar.h"
#include "units/DataManager.h"
#include "units/Entity.h"

namespace OmbrelClient::Framework {
namespace {

using engine::Ref;

class UIBloodBarShowTest : public Core::Model::test::SampleTablesTest {
 protected:
  void SetUp() override {
    // The base set-up has to come first: GlobalObject is looked up on the next line, not created
    // here.
    SampleTablesTest::SetUp();
    engine::GameObject::Find("GlobalObject")->AddComponent<Message::MobaMessageManager>();
    engine::GameObject::Create("TaskManager")->AddComponent<Tasks::TaskManager>();
    // The preference answers per role id; the current role is 42.
    Lua(R"(
      ModelTools = ModelTools or {}
      function ModelTools.Get_roleData_X() return { id = 42 } end
      PrefsSettings = { allowed = {}, asked = {} }
      function PrefsSettings.isShowBlood(roleId)
        table.insert(PrefsSettings.asked, roleId)
        return PrefsSettings.allowed[roleId] == true
      end
    )");
  }
  // Makes a living unit with 50 of 100 hit points and a bar bound to it whose node is hidden. The
  // unit goes back through the reference parameter so that the test can wound it. The bar gets no
  // sprites, as only the node's visibility is looked at.
  Ref<UIBloodBar> HiddenBar(const std::string& tag, bool inCombat, Ref<Character::Entity>& unit) {
    unit = engine::GameObject::Create("unit")->AddComponent<Character::Entity>();
    unit->set_tag(tag);
    unit->data = std::make_shared<Character::DataManager>();
    std::map<int32_t, float> pool{{static_cast<int32_t>(Character::AttrType::Hp), 50},
                                  {static_cast<int32_t>(Character::AttrType::HpMax), 100}};
    unit->data->InitDataPool(&pool);
    unit->set_isLive(true);
    auto go = engine::GameObject::Create("HudBar");
    auto node = engine::GameObject::Create("node");
    node->transform()->SetParent(go->transform());
    auto bar = go->AddComponent<UIBloodBar>();
    bar->node = node;
    bar->inCombat = inCombat;
    // node must be set before this frame, because the bar's Start switches it through CheckState.
    // The bar is bound afterwards, so no wound can reach it earlier.
    world.RunFrames(1);  // not playing: the start hides node
    EXPECT_FALSE(node->activeSelf());
    bar->SetTargetUnit(unit);
    return bar;
  }
};

// The bars are all marked in combat, and the hero and player cases have the preference allowed.
// They still stay hidden, because CallWhenInjured shows the node only for monsters and bosses.
TEST_F(UIBloodBarShowTest, AWoundShowsAMonstersOrBosssBarWhenThePreferenceAllows) {
  struct Case {
    std::string tag;
    bool allowed, shown;
  } cases[] = {{"Monster", true, true}, {"Boss", true, true}, {"Monster", false, false}, {"Hero", true, false},
               {"Player", true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tag + (c.allowed ? " allowed" : " refused"));
    // Written for each case, as the Lua table outlives the loop's turns. 42 is the id the role
    // data returns, so it is the entry the bar asks for.
    Lua(std::string("PrefsSettings.allowed[42] = ") + (c.allowed ? "true" : "false"));
    Ref<Character::Entity> unit;
    auto bar = HiddenBar(c.tag, true, unit);
    // The wound callback runs inside this call, so the result is checked without running a frame.
    unit->BeInjured();
    EXPECT_EQ(bar->node->activeSelf(), c.shown);
  }
}

TEST_F(UIBloodBarShowTest, AHerosBarShowsOnlyThroughTheStopViewMessageWhenInCombat) {
  using Message::UIMessageManager;
  using Message::UIMessageType;
  // Allowed throughout, so that only the combat mark and the parameter decide the outcome.
  Lua("PrefsSettings.allowed[42] = true");
  // The last two cases fail at different tests: false is a boolean but not true, while the empty
  // parameter is no boolean at all.
  struct Case {
    bool inCombat;
    engine::Variant param;
    bool shown;
  } cases[] = {{true, engine::Variant(true), true}, {false, engine::Variant(true), false},
               {true, engine::Variant(false), false}, {true, engine::Variant(), false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.inCombat ? "in combat " : "") + c.param.ToString());
    Ref<Character::Entity> unit;
    auto bar = HiddenBar("Hero", c.inCombat, unit);
    UIMessageManager::SendMsg(UIMessageType::UI_StopView_ShowHP, c.param, 0);
    world.RunFrames(1);
    EXPECT_EQ(bar->node->activeSelf(), c.shown);
    if (c.shown) {
      // The message never hides a bar.
      UIMessageManager::SendMsg(UIMessageType::UI_StopView_ShowHP, engine::Variant(false), 0);
      world.RunFrames(1);
      EXPECT_TRUE(bar->node->activeSelf());
    }
    // Removes this case's bar before the next message is sent, so that it does not answer it too.
    // The frame lets the destruction take effect, and OnDestroy takes its listeners off the bus.
    engine::Destroy(bar->gameObjectRef());
    world.RunFrames(1);
  }
}

}  // namespace
}  // namespace OmbrelClient::Framework
