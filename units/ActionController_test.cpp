/*
 * Sends control messages over the entity bus and checks two results: which skill the unit is
 * casting afterwards, and which interrupt requests were posted on the way. The fixture supplies
 * the skill rows and collects the requests in a list that all units of a test share, so entries
 * carry the unit id. One test runs a table of cases, and the other counts bus listeners through
 * init, exit and destruction.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "battle/MapManager.h"
#include "core/bus/EntityMessageManager.h"
#include "core/bus/EntityMessageType.h"
#include "skills/Skill.h"
#include "skills/SkillsFixture_test.h"
#include "units/ActionController.h"
#include "units/CrickTime.h"

namespace OmbrelClient::Character {
namespace {

using Message::EntityMessageManager;
using Message::EntityMessageType;

// Sample heroes with the common defend and taunt skills, in the battle
// registry, with the interrupt requests they send journalled.
class ActionControllerTest : public Skills::test::SkillsTest {
 protected:
  void SetUp() override {
    SkillsTest::SetUp();
    // The two rows differ in index and cooldown, and are added before any unit that refers to them
    // is built.
    Row("common_fangyu", "{skill_type = 2, skill_trigger = 1, skill_index = 6, skill_phase = '0.1,0.1,0.1', cd = '5'}");
    Row("common_chaofeng", "{skill_type = 2, skill_trigger = 1, skill_index = 7, skill_phase = '0.1,0.1,0.1', cd = '2'}");
    EntityMessageManager::AddListener(
        EntityMessageType::Entity_Control_Interrupt_Skill, Message::MobaMessageFunc([this](const auto& m) {
          interrupts.push_back(std::to_string(m->UnitID()) + ":" + m->Param().ToString());
        }));
  }
  engine::Ref<Hero> Registered(Ids cskills = {"common_fangyu", "common_chaofeng"}) {
    auto unit = Unit({}, {}, std::move(cskills));
    Battle::MapManager::Instance()->AddToMapEntity(unit);
    return unit;
  }
  // An empty string stands for no current skill, which lets the table express "nothing was cast"
  // as a plain value.
  std::string Cast(const engine::Ref<Hero>& unit) {
    auto& s = unit->atkController->CurSkill();
    return s ? s->skillMainId() : "";
  }
  void Send(int32_t code, int32_t id) {
    EntityMessageManager::SendMsg(code, id, engine::Variant());
    // The first pass delivers the message to the component, and the second delivers the interrupt
    // requests its handler sent.
    world.RunFrames(2);  // the requests a handler sends are delivered in the next pass
  }
  std::vector<std::string> interrupts;  // "<unit id>:<interrupt type>"
};

TEST_F(ActionControllerTest, ControlMessagesCastTheCommonSkills) {
  constexpr int32_t kDefense = EntityMessageType::Entity_Control_Defense;
  constexpr int32_t kTaunt = EntityMessageType::Entity_Control_Taunt;
  // In each row the cast and the interrupts are checked separately, because an attempt can post an
  // interrupt and still cast nothing, as the row with only the taunt skill cooling down shows.
  struct Case {
    const char* what;
    int32_t code;
    const char* coolingDown;  // skill whose cooldown runs, or null
    bool otherUnit, registered;
    Ids cskills;
    const char* cast;
    std::vector<std::string> interrupts;  // Force 3 first for defend, then the cast's own Initiative 1
  } cases[] = {
      {"defend", kDefense, nullptr, false, true, {"common_fangyu", "common_chaofeng"}, "common_fangyu", {"3", "1"}},
      {"taunt", kTaunt, nullptr, false, true, {"common_fangyu", "common_chaofeng"}, "common_chaofeng", {"1"}},
      {"defend while it cools down", kDefense, "common_fangyu", false, true, {"common_fangyu"}, "", {}},
      {"taunt while the defend skill cools down", kTaunt, "common_fangyu", false, true,
       {"common_fangyu", "common_chaofeng"}, "", {}},
      {"taunt while only the taunt skill cools down", kTaunt, "common_chaofeng", false, true,
       {"common_fangyu", "common_chaofeng"}, "", {"1"}},  // the cast tries, and its own cooldown stops it
      {"a message for another unit", kDefense, nullptr, true, true, {"common_fangyu"}, "", {}},
      {"a unit the registry does not hold", kDefense, nullptr, false, false, {"common_fangyu"}, "", {}},
      {"a unit without the defend skill", kTaunt, nullptr, false, true, {"common_chaofeng"}, "", {}},
      {"pre-start has no effect", EntityMessageType::Entity_Skill_PreStart, nullptr, false, true, {"common_fangyu"},
       "", {}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a new unit, while units from earlier cases are not removed. An answer from
    // one of them would show up under a foreign id in the interrupt list.
    auto unit = Unit({}, {}, c.cskills);
    if (c.registered) Battle::MapManager::Instance()->AddToMapEntity(unit);
    if (c.coolingDown) unit->crickTime->SetSkillCDTime(c.coolingDown, 3);
    // Building or registering the unit may post requests too, so the list is emptied just before
    // the message is sent.
    interrupts.clear();
    // Adding 1000 gives an id that differs from the unit's own, so the component has to ignore the
    // message.
    Send(c.code, c.otherUnit ? unit->unique_id + 1000 : unit->unique_id);
    EXPECT_EQ(Cast(unit), c.cast);
    std::vector<std::string> expected;
    // The table holds only the types, since ids are known at run time: type 3 for a unit with id
    // 12 is expected as "12:3".
    for (auto& type : c.interrupts) expected.push_back(std::to_string(unit->unique_id) + ":" + type);
    EXPECT_EQ(interrupts, expected);
  }
}

TEST_F(ActionControllerTest, ListensFromInitToExitOnceAndNeverCallsAGoneUnit) {
  auto unit = Registered();
  auto bus = [] { return EntityMessageManager::CallbackCount(EntityMessageType::Entity_Control_Defense); };
  // Other listeners may share this code, so the test compares counts with this starting value and
  // does not expect a fixed number.
  const int32_t listening = bus();
  unit->UnitInit();  // a second init (rebirth) does not listen twice
  EXPECT_EQ(bus(), listening);
  unit->UnitDestroy();
  // Exactly one listener goes, which would fail if the second init had added another.
  EXPECT_EQ(bus(), listening - 1);
  Send(EntityMessageType::Entity_Control_Defense, unit->unique_id);
  EXPECT_TRUE(interrupts.empty());

  // A unit whose object is destroyed without its exit leaves a handler that calls nothing.
  auto other = Registered();
  // The id is copied first, because the message must still name the unit after its object is
  // destroyed.
  const int32_t id = other->unique_id;
  engine::DestroyImmediate(engine::Ref<engine::GameObject>(other->gameObject()));
  Send(EntityMessageType::Entity_Control_Defense, id);
  EXPECT_TRUE(interrupts.empty());
}

}  // namespace
}  // namespace OmbrelClient::Character
