// A cast's targets and skill point, the player's no-target report, and the
// unit's end request reaching its casting skills.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "skills/SkillCastFixture_test.h"
#include "skills/SkillManager.h"

namespace OmbrelClient::Skills::test {
namespace {

using P = SkillCastPhase;

class SkillTargetsTest : public SkillCastFixture {};

// Trigger 1 gives the caster's own position. Trigger 2 gives a point 6 / 2 = 3 ahead until a
// position is assigned, which then replaces it. Trigger 4 has no point at all.
TEST_F(SkillTargetsTest, TheSkillPointFollowsTheTrigger) {
  Row("tI", "{skill_type = 2, skill_trigger = 1, distance = 6}");
  Row("tD", "{skill_type = 2, skill_trigger = 2, distance = 6}");
  Row("tF", "{skill_type = 2, skill_trigger = 4, distance = 6}");
  auto u = TeamUnit("LM_TEAM", {1, 0, 1}, {}, {"tI", "tD", "tF"});
  const engine::Vector3 ahead = u->transform()->position() + u->transform()->forward() * 3;
  EXPECT_EQ(u->getSkillById("tI")->GetSkillPosition(), std::optional(engine::Vector3{1, 0, 1}));
  EXPECT_EQ(u->getSkillById("tD")->GetSkillPosition(), std::optional(ahead)) << "half the distance ahead";
  u->getSkillById("tD")->AssianAttackPosition(engine::Vector3{5, 0, 5});
  EXPECT_EQ(u->getSkillById("tD")->GetSkillPosition(), std::optional(engine::Vector3{5, 0, 5}));
  EXPECT_FALSE(u->getSkillById("tF")->GetSkillPosition());
}

// The rows differ in one half of target_type at a time: '2|2' accepts the foe, while '2|3' and
// '3|2' each fail on one half. The row "ta" repeats the match for an attack, which is looked up
// through getAttackById.
TEST_F(SkillTargetsTest, ASkillWithoutAnAreaResultTargetsItsAttackTargetWhenTagAndTeamMatch) {
  Row("te", "{skill_type = 2, skill_trigger = 1, target_type = '2|2', effective_range = '2|4'}");
  Row("tm", "{skill_type = 2, skill_trigger = 1, target_type = '2|3', effective_range = '2|4'}");
  Row("tp", "{skill_type = 2, skill_trigger = 1, target_type = '3|2', effective_range = '2|4'}");
  Row("ta", "{skill_type = 1, skill_trigger = 1, target_type = '2|2', effective_range = '4'}");
  auto u = TeamUnit("LM_TEAM", {0, 0, 0}, {"ta"}, {"te", "tm", "tp"});
  auto foe = TeamUnit("BL_TEAM", {1, 0, 0}, {}, {});
  struct Case {
    const char* id;
    bool attack;
    bool targeted;
  } cases[] = {{"te", false, true}, {"tm", false, false}, {"tp", false, false}, {"ta", true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    auto s = c.attack ? u->getAttackById(c.id) : u->getSkillById(c.id);
    s->set_attackTarget(foe);
    auto list = s->GetSkillTargets();
    // A target that does not match gives an empty list, not a missing one, so the list is required
    // before its size is compared.
    ASSERT_TRUE(list);
    EXPECT_EQ(list->size(), c.targeted ? 1u : 0u);
    if (c.targeted) {
      EXPECT_EQ((*list)[0].get(), foe.get());
    }
  }
}

// The two rounds differ only in the unit's tag. Both write the log line and send the failed
// message; the tag "Player" adds the no-target message ahead of it.
TEST_F(SkillTargetsTest, ASkillThatNeedsATargetAndHasNoneIsRefusedAndOnlyThePlayerHearsWhy) {
  Row("tn", "{skill_type = 2, skill_trigger = 1, need_target = 1, target_type = '2|2', effective_range = '2|4', "
            "skill_phase = '0.1,0.1,0.1'}");
  for (bool player : {false, true}) {
    SCOPED_TRACE(player ? "player" : "hero");
    CastMessages log;
    auto u = TeamUnit("LM_TEAM", {0, 0, 0}, {}, {"tn"});
    if (player) u->set_tag("Player");
    // Cleared in each round, so the count of 1 covers this attempt alone.
    world.log().Clear();
    auto s = u->getSkillById("tn");
    EXPECT_FALSE(s->StartAction());
    EXPECT_EQ(world.log().Count(" ++++ tn 没有目标"), 1u);
    // The messages are compared after a frame has run, and in the order they arrived.
    world.RunFrames(1);
    std::vector<std::string> expected;
    if (player) expected.push_back("notarget:tn");
    expected.push_back("failed:tn");
    EXPECT_EQ(log.seen, expected);
  }
}

// An empty request ends both skills, an id ends the skill of that id, and an unknown id ends
// neither. The middle value of 2 in skill_phase keeps both casts running when the request comes.
TEST_F(SkillTargetsTest, TheUnitsEndRequestEndsItsCastingSkillsByIdOrAll) {
  Row("e1", "{skill_type = 2, skill_trigger = 1, skill_logic_type = 2, skill_phase = '0.1,2,0.1', interrupt = 1}");
  Row("e2", "{skill_type = 2, skill_trigger = 1, skill_logic_type = 2, skill_phase = '0.1,2,0.1', interrupt = 1}");
  struct Case {
    const char* request;
    bool e1Ends, e2Ends;
  } cases[] = {{"e2", false, true}, {"", true, true}, {"other", false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.request + "\"");
    auto u = U({}, {"e1", "e2"});
    auto s1 = u->getSkillById("e1"), s2 = u->getSkillById("e2");
    ASSERT_TRUE(s1->StartAction());
    ASSERT_TRUE(s2->StartAction());
    ASSERT_TRUE(world.RunUntil([&] { return s2->skillCastPhase == P::Cast_In; }, 20));
    world.RunFrames(1);
    u->StopAction(c.request);
    world.RunFrames(1);
    EXPECT_EQ(s1->isEnd, c.e1Ends);
    EXPECT_EQ(s2->isEnd, c.e2Ends);
    EXPECT_EQ(s2->mActions.empty(), c.e2Ends) << "an ended skill's actions are destroyed";
    // A skill that is still casting holds two actions in the manager, and an ended one holds none.
    EXPECT_EQ(u->skillManager()->ActionCount("e2"), c.e2Ends ? 0u : 2u);
    // Whatever the request left running is forced to end, so no cast carries over into the next
    // round.
    s1->InterruptAction(Core::Model::SkillInterruptType::Force);
    s2->InterruptAction(Core::Model::SkillInterruptType::Force);
  }
}

// A skill that selects its target checks, at the end of its wind-up, that the
// target is still within its distance + 0.5, and then aims at it where it is.
TEST_F(SkillTargetsTest, ASelectedTargetMustStayWithinReachOfTheWindUp) {
  // The reach is 3 + 0.5 = 3.5, so the two cases stand just inside it at 3.4 and just outside at
  // 3.6.
  Row("sel", "{skill_type = 2, skill_trigger = 1, skill_logic_type = 7, hit_trigger_type = 1, need_target = 1, "
             "distance = 3, target_type = '2|2', effective_range = '4', skill_phase = '0.3,0.1,0.1'}");
  struct Case {
    float x;  // the target's ground distance at the end of the wind-up
    bool casts;
  } cases[] = {{3.4f, true}, {3.6f, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    CastMessages log;
    auto u = TeamUnit("LM_TEAM", {0, 0, 0}, {}, {"sel"});
    // The foe starts 1 away, so the cast is accepted in both cases and the distance matters only
    // at the end of the wind-up.
    auto foe = TeamUnit("BL_TEAM", {1, 0, 0}, {}, {});
    auto s = u->getSkillById("sel");
    s->set_attackTarget(foe);
    ASSERT_TRUE(s->StartAction());
    ASSERT_TRUE(world.RunUntil([&] { return s->skillCastPhase == P::Cast_Before; }, 5));
    // With the height counted, the first case would be about 3.94 away and would fail. The move
    // waits for Cast_Before, so it falls within the wind-up.
    foe->transform()->set_position({0, 2, c.x});  // the height does not count
    ASSERT_TRUE(world.RunUntil([&] { return s->skillCastPhase != P::Cast_Before; }, 20));
    if (c.casts) {
      EXPECT_EQ(s->skillCastPhase, P::Cast_In);
      EXPECT_EQ(s->attackPosition, std::optional(engine::Vector3{0, 2, c.x})) << "aims where the target is";
    }
    // Lets the cast run out before the messages are counted. The start message belongs to the end
    // of the wind-up: the interrupted case never sends it, although StartAction returned true.
    world.RunUntil([&] { return !s->IsCastting(); }, 30);
    world.RunFrames(1);
    EXPECT_EQ(log.Count("start:sel"), c.casts ? 1u : 0u);
    EXPECT_EQ(log.Count("interrupted:sel"), c.casts ? 0u : 1u);
  }
}

}  // namespace
}  // namespace OmbrelClient::Skills::test
