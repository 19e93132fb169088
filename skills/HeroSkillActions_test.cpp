// The hero skill actions on sample heroes: the dash from target to target and
// its caster hold, the blink and its step rule, the storm's locks, the
// per-hit sequence, the sub-skill per target, the bombardment, the
// three-target strike and the link's leash.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "actions/ActionManager.h"
#include "effects/BuffManager.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TagManager.h"
#include "engine/scene/Transform.h"
#include "skills/HitSkillAction.h"
#include "skills/HuoYanBaoHongAction.h"
#include "skills/JianRengFengBaoAction.h"
#include "skills/JinDianLianJieAction.h"
#include "skills/RenWuAction.h"
#include "skills/ShanShuoAction.h"
#include "skills/SiLingMaiChongAction.h"
#include "skills/SiWangLiHuanAction.h"
#include "skills/SkillCastFixture_test.h"
#include "skills/StartSkillAction.h"
#include "skills/TuxiAction.h"
#include "units/StateType.h"

namespace OmbrelClient::Skills::test {
namespace {

using Character::ActionManager;
using Character::BaseAction;
using Character::BaseSkillAction;
using Character::BuffManager;
using Character::EntityList;
using Character::EntityListRef;
using Character::StateType;

class HeroActionsTest : public SkillCastFixture {
 protected:
  // The skill rows in the tests name these perform ids, so they must exist before a test casts.
  // Ids p64001 to p64005 share one shape: action_time is only 0.1 s, while effect_time keeps the
  // presentation up for 2 s.
  void SetUp() override {
    SkillCastFixture::SetUp();
    for (int i = 1; i <= 5; ++i)
      Lua("ConfigTables.SysSkillPerformVo['p6400" + std::to_string(i) +
          "'] = { effect_id = 'fx_1201', effect_type = '1', action_time = 0.1, effect_time = 2 }");
    // A dash animation that pauses 3 s after its hit.
    Lua("ConfigTables.SysSkillPerformVo['p64007'] = { effect_id = 'fx_1201', effect_type = '1', action_time = 3 }");
    // A perform that runs until its owner ends it: a missile without a target.
    Lua("ConfigTables.SysSkillPerformVo['p64009'] = { effect_id = 'fx_1201', effect_type = '2' }");
  }

  // What reaches the callbacks of an action: each hit's units and the
  // caster's place then, and the number of skill ends.
  struct Reports {
    // One inner list per damage report, in report order. A null unit is stored as -1 and a report
    // without a list as an empty inner list, so neither shifts the entries after it.
    std::vector<std::vector<int32_t>> hits;
    // Sampled inside the callback, because the caster may have moved on by the time a test looks.
    std::vector<engine::Vector3> casterAt;
    std::vector<SkillDataKey> keys;
    int ends = 0;
  };
  // Call this before the reports that a test wants to see; earlier ones are not recorded. The
  // callbacks hold r by reference, so it has to outlive the last report. A failed ASSERT in here
  // leaves only this helper, not the test that called it.
  void Wire(const std::shared_ptr<BaseAction>& action, Reports& r, const Hero& caster) {
    auto skill = std::dynamic_pointer_cast<BaseSkillAction>(action);
    ASSERT_TRUE(skill);
    skill->OnSkillDamageCallback.Add(
        [&r, caster](const std::shared_ptr<BaseSkillAction>& by, const EntityListRef& targets) {
          std::vector<int32_t> ids;
          if (targets)
            for (const auto& t : *targets) ids.push_back(t ? t->unique_id : -1);
          r.hits.push_back(ids);
          r.casterAt.push_back(caster->transform()->position());
          r.keys.push_back(by ? by->skillKey : SkillDataKey(""));
        });
    skill->OnSkillEndCallback.Add([&r](const std::shared_ptr<BaseSkillAction>&) { ++r.ends; });
  }
  static EntityListRef List(std::vector<Hero> units) {
    auto list = std::make_shared<EntityList>();
    for (auto& u : units) list->push_back(u);
    return list;
  }
  // The unit must have been given this skill: the lookup result is used unchecked.
  SkillDataKey Key(const Hero& u, const std::string& id) { return u->getSkillById(id)->skillKey(); }
  // Counts direct sub-actions by exact dynamic type: an object of a derived class is not counted,
  // and neither is anything nested deeper. The action has to be a composite, as the cast is not
  // checked.
  static size_t Count(const std::shared_ptr<BaseAction>& a, const std::type_info& type) {
    size_t n = 0;
    for (const auto& sub : std::dynamic_pointer_cast<Character::CompositeAction>(a)->mActions)
      n += sub && typeid(*sub) == type ? 1 : 0;
    return n;
  }

  // What a dash or a blink takes from its caster.
  struct Held {
    // The defaulted comparison covers all the fields, so one EXPECT_EQ of two snapshots checks the
    // whole hand-back. The wudi field is a count, which reveals one removal too many or too few
    // where a plain flag could hide it.
    bool shown, canMove;
    int32_t layer, wudi;
    engine::Vector3 position;
    engine::Quaternion rotation;
    bool operator==(const Held&) const = default;
  };
  // Needs a Renderer on the unit's own object. Caster adds one, so take snapshots of units made
  // there.
  static Held Of(const Hero& u) {
    return {u->gameObject()->GetComponent<engine::Renderer>()->enabled,
            u->CanMove(),
            u->gameObject()->layer(),
            u->State(StateType::WuDi).count,
            u->transform()->position(),
            u->transform()->rotation()};
  }
  // Builds a caster whose starting state is not the neutral one, so a restore that merely resets
  // is caught: it is turned by 30 degrees and its invincible count is 1. A hand-back that cleared
  // the count would leave 0 where 1 is expected.
  Hero Caster(const std::string& skill) {
    auto u = TeamUnit("LM_TEAM", {0, 0, 0}, {}, {skill});
    u->gameObject()->AddComponent<engine::Renderer>();
    u->transform()->set_rotation(engine::Quaternion::Euler(0, 30, 0));
    u->State(StateType::WuDi).Add();  // another source's count stays
    return u;
  }
};

TEST_F(HeroActionsTest, ADashStrikesTargetsInTurnAtItsOffsetsAndGivesTheCasterBackEverything) {
  // The hit presentations last 2 s, longer than the dashes.
  Row("tx",
      "{skill_type = 2, skill_trigger = 1, skill_logic_type = 3, "
      "start_action_ids = 'p64001,p64002,p64003,p64004', hit_action_ids = 'p64001,p64002,p64003'}");
  auto caster = Caster("tx");
  auto t0 = TeamUnit("BL_TEAM", {6, 0, 0}, {}, {});
  auto t1 = TeamUnit("BL_TEAM", {0, 0, -6}, {}, {});
  // Taken before the dash is made, so a state that the cast itself takes counts as a change too.
  const Held before = Of(caster);
  Reports r;
  auto dash = ActionManager::TuXi(Key(caster, "tx"), caster, List({t0, t1}));
  ASSERT_TRUE(std::dynamic_pointer_cast<TuxiAction>(dash));
  Wire(dash, r, caster);
  world.RunFrames(1);  // the routine's first step
  const Held during = Of(caster);
  EXPECT_FALSE(during.shown);
  EXPECT_FALSE(during.canMove);
  EXPECT_EQ(during.layer, engine::LayerMask::NameToLayer("ChongZhuang"));
  // The caster starts at 1 from the other source, so this expects 2 during the dash, and the last
  // check expects 1 again.
  EXPECT_EQ(during.wudi, before.wudi + 1);
  // The 300 frames are only an upper limit, about 10 s at 30 frames per second; the run stops at
  // the first skill end.
  ASSERT_TRUE(world.RunUntil([&] { return r.ends > 0; }, 300))
      << r.hits.size() << " hits; destroyed " << dash->isDestroyed() << " at " << caster->transform()->position().x
      << "," << caster->transform()->position().z;
  // Three dashes for four start actions: target 0, target 1, target 1 again.
  const std::vector<std::vector<int32_t>> want{{t0->unique_id}, {t1->unique_id}, {t1->unique_id}};
  EXPECT_EQ(r.hits, want);
  // Added to the struck target's place. With t0 at (6, 0, 0) and t1 at (0, 0, -6) the dash points
  // are (7, 0, -1), (-1, 0, -5) and (-1, 0, -7).
  const engine::Vector3 offsets[] = {{1, 0, -1}, {-1, 0, 1}, {-1, 0, -1}};
  const engine::Vector3 at[] = {t0->transform()->position(), t1->transform()->position(), t1->transform()->position()};
  // The EXPECT above does not stop the test, so the index is also kept below 3: a surplus hit must
  // not read past the two arrays.
  for (size_t i = 0; i < r.casterAt.size() && i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_LE(engine::Vector3::Distance(r.casterAt[i], at[i] + offsets[i]), 1.0f + 1e-4f)
        << "each hit lands within 1 of its dash point";
  }
  // No extra frame is run after the skill end was seen, so a caster restored only later would fail
  // here.
  EXPECT_EQ(Of(caster), before) << "place, rotation, visibility, acting, layer and invincible count";
}

// Four start ids give three dashes in the test above, so a single id leaves none. The empty
// sequence still has to take the normal way out: exactly one skill end, and the caster as it was.
TEST_F(HeroActionsTest, ADashWithOneStartActionStrikesNothingButStillEndsAndRestores) {
  Row("t1", "{skill_type = 2, skill_trigger = 1, skill_logic_type = 3, start_action_ids = 'p64001'}");
  auto caster = Caster("t1");
  auto t0 = TeamUnit("BL_TEAM", {6, 0, 0}, {}, {});
  const Held before = Of(caster);
  Reports r;
  auto dash = ActionManager::TuXi(Key(caster, "t1"), caster, List({t0}));
  Wire(dash, r, caster);
  world.RunFrames(2);
  EXPECT_TRUE(r.hits.empty());
  EXPECT_EQ(r.ends, 1);
  EXPECT_EQ(Of(caster), before);
}

// A dash or blink ended before its routine did (by its parent, an
// interruption, or its only sub-action ending) gives back every state it took.
TEST_F(HeroActionsTest, ADashOrBlinkEndedEarlyGivesTheCasterBackEveryStateItTook) {
  // The first id, p64007, makes the dash wait 3 s after its first hit. That hit plays p64001,
  // which lasts 2 s, so the dash loses its only sub-action while its routine still has about 1 s
  // to wait. This is the HitEnds case.
  Row("tx",
      "{skill_type = 2, skill_trigger = 1, skill_logic_type = 3, "
      "start_action_ids = 'p64007,p64002,p64003', hit_action_ids = 'p64001,p64002'}");
  Row("sh", "{skill_type = 2, skill_trigger = 4, skill_logic_type = 9, start_action_ids = 'p64001,p64002,p64003'}");
  // Stop and Destroy are called by the test. HitEnds calls nothing and lets the world run until
  // the action ends by itself.
  enum class End { Stop, Destroy, HitEnds };
  struct Case {
    const char* name;
    bool blink;
    End end;
  } cases[] = {{"dash stopped", false, End::Stop},
               {"dash destroyed", false, End::Destroy},
               {"dash ended by its only sub-action, the hit-phase action", false, End::HitEnds},
               {"blink stopped", true, End::Stop},
               {"blink destroyed", true, End::Destroy}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto caster = Caster(c.blink ? "sh" : "tx");
    // The point is snapped to walkable ground, and its mirror image through the origin is the far
    // goal. The long way keeps the motion running when the test cuts it off.
    const engine::Vector3 west = caster->GetNearestWalkableNode({-40, 0, 0});
    caster->transform()->set_position(west);
    // HitEnds needs an early hit, so its target stands only 3 away from the caster; the other
    // cases put it across the ground.
    auto far = TeamUnit("BL_TEAM", c.end == End::HitEnds ? west + engine::Vector3{3, 0, 0} : -west, {}, {});
    const Held before = Of(caster);
    auto action = c.blink ? ActionManager::ShanShuo(Key(caster, "sh"), caster, -west)
                          : ActionManager::TuXi(Key(caster, "tx"), caster, List({far}));
    ASSERT_TRUE(action);
    world.RunFrames(3);
    EXPECT_FALSE(Of(caster).canMove) << "the motion runs";
    if (c.end == End::Destroy)
      action->Destroy();
    else if (c.end == End::Stop)
      action->Stop();
    else
      ASSERT_TRUE(world.RunUntil([&] { return action->isDestroyed(); }, 150)) << "the 2 s hit ends in the 3 s pause";
    // For Stop and Destroy no frame runs between the call and this snapshot, so the states must
    // come back within the call itself and not on a later step of the routine.
    const Held after = Of(caster);
    EXPECT_TRUE(after.shown);
    EXPECT_TRUE(after.canMove);
    EXPECT_EQ(after.layer, before.layer);
    EXPECT_EQ(after.wudi, before.wudi);
    // Only the dash returns its caster to the start. A blink exists to move it, so its position is
    // left out of the comparison.
    if (!c.blink) {
      EXPECT_EQ(after.position, before.position) << "the dash puts the caster back where it began";
    }
    // A routine that outlived its action would take its next step in these frames and could
    // disable the caster again.
    world.RunFrames(3);
    EXPECT_TRUE(Of(caster).canMove) << "nothing takes them again";
  }
}

TEST_F(HeroActionsTest, ABlinkStepsTowardItsPointAndTheTimeRuleEndsItAfterElevenSteps) {
  Row("sh", "{skill_type = 2, skill_trigger = 4, skill_logic_type = 9, start_action_ids = 'p64001,p64002,p64003'}");
  auto caster = Caster("sh");
  // From one end of the walkable ground toward the far side, at least 14 away:
  // two thirds of the distance remain after each step, more than 0.2 after 11.
  const engine::Vector3 west = caster->GetNearestWalkableNode({-30, 0, 0});
  const engine::Vector3 east = caster->GetNearestWalkableNode({30, 0, 0});
  // On narrower ground the blink could arrive before the time rule applies, and the step count
  // below would then prove nothing about that rule.
  ASSERT_GE(east.x - west.x, 14.0f);
  caster->transform()->set_position(west);
  const int32_t layer = caster->gameObject()->layer();
  auto blink =
      std::dynamic_pointer_cast<ShanShuoAction>(ActionManager::ShanShuo(Key(caster, "sh"), caster, {30, 0, 0}));
  ASSERT_TRUE(blink);
  EXPECT_TRUE(blink->targetPosition.has_value());
  // The derived class declares a field of the same name, which hides the inherited one. The
  // qualified name reads the base field, and code that works through the base class sees that one,
  // still empty.
  EXPECT_FALSE(blink->BaseSkillAction::targetPosition.has_value()) << "the blink point is its own field";
  int disabled = 0;
  float lastX = west.x;
  // Twenty frames are more than the eleven expected, so a blink that ran too long would raise the
  // count instead of being cut off by the loop.
  for (int f = 0; f < 20; ++f) {
    world.RunFrames(1);
    if (!caster->CanMove()) {
      ++disabled;
      EXPECT_EQ(caster->gameObject()->layer(), engine::LayerMask::NameToLayer("ChongZhuang"));
    }
    // Equality is allowed, because the caster may stand still in the setup frame and does so once
    // the blink is over.
    EXPECT_GE(caster->transform()->position().x, lastX) << "it closes in";
    lastX = caster->transform()->position().x;
  }
  EXPECT_EQ(disabled, 11) << "the setup frame and ten steps; the eleventh step ends it";
  EXPECT_LT(caster->transform()->position().x, east.x - 0.2f) << "the time rule, not the arrival, ended it";
  EXPECT_GT(caster->transform()->position().x, east.x - 1.0f);
  EXPECT_EQ(caster->gameObject()->layer(), layer);
}

TEST_F(HeroActionsTest, AStormLocksItsCasterThenLetsItWalkAndGivesEveryFlagBackOnce) {
  // Both performs use p64009, which does not end by itself. The test therefore decides when the
  // damage phase is over, by calling OnDamageEnd below.
  Row("st", "{skill_type = 2, skill_trigger = 1, skill_logic_type = 11, start_action_ids = 'p64009,p64009'}");
  auto caster = Caster("st");
  caster->State(StateType::MoFaMianYi).Add();  // another source's immunity
  const int32_t layer = caster->gameObject()->layer();
  Reports r;
  auto storm =
      std::dynamic_pointer_cast<JianRengFengBaoAction>(ActionManager::JianRengFengBao(Key(caster, "st"), caster));
  ASSERT_TRUE(storm);
  Wire(storm, r, caster);
  ASSERT_TRUE(storm->mStartPerform) << "start action 0 plays as the start perform";
  // No frame has run since the cast, so the locks have to be taken while the action is being made.
  // The immunity count goes from the other source's 1 to 2.
  EXPECT_FALSE(caster->CanMove());
  EXPECT_FALSE(caster->CanAttack());
  EXPECT_EQ(caster->State(StateType::MoFaMianYi).count, 2);
  EXPECT_EQ(caster->gameObject()->layer(), engine::LayerMask::NameToLayer("ChongZhuang"));
  // At 30 frames per second, 14 frames are 0.467 s and 16 frames are 0.533 s, so the two checks
  // lie on either side of the 0.5 s limit.
  world.RunFrames(14);  // 0.47 s
  EXPECT_FALSE(caster->CanMove());
  world.RunFrames(2);  // past 0.5 s
  EXPECT_TRUE(caster->CanMove()) << "it may walk while the whirl goes on";
  EXPECT_FALSE(caster->CanAttack());
  // The start perform's damage phase ends: the skill end, then the storm end.
  storm->OnDamageEnd(storm->mStartPerform);
  EXPECT_EQ(r.ends, 1);
  EXPECT_TRUE(caster->CanAttack());
  EXPECT_EQ(caster->gameObject()->layer(), layer);
  EXPECT_EQ(caster->State(StateType::MoFaMianYi).count, 1);
  ASSERT_EQ(storm->mActions.size(), 1u) << "only the last perform is held";
  EXPECT_FALSE(storm->isDestroyed());
  // Everything was already given back by OnDamageEnd. If the second storm end removed a count
  // again, the other source's 1 would drop to 0.
  storm->Destroy();  // the destroy hook runs the storm end once more
  EXPECT_EQ(caster->State(StateType::MoFaMianYi).count, 1) << "the other source's count is not taken";
}

// The n-th damage report hands out only the n-th listed hit buff.
TEST_F(HeroActionsTest, TheHitSequenceHandsOutTheNthHitBuffOnTheNthReportOnly) {
  // Two buffs are listed but three reports follow: index 0 gives 2501, index 1 gives 2502, and
  // index 2 is past the end of the list and gives nothing.
  Row("rw",
      "{skill_type = 2, skill_trigger = 1, skill_logic_type = 5, start_action_ids = 'p64009', "
      "hit_buff_ids = '2501,2502'}");
  auto caster = TeamUnit("LM_TEAM", {0, 0, 0}, {}, {"rw"});
  std::vector<Hero> targets;
  for (int i = 0; i < 3; ++i) {
    targets.push_back(TeamUnit("BL_TEAM", {2.0f + i, 0, 0}, {}, {}));
    targets.back()->set_teamType(1);
  }
  auto action = std::dynamic_pointer_cast<RenWuAction>(
      ActionManager::RenWu(Key(caster, "rw"), caster, List(targets), std::nullopt));
  ASSERT_TRUE(action);
  EXPECT_EQ(action->hitIndex, 0);
  Reports r;
  Wire(action, r, caster);
  // Each report names a different single target, so the buffs found on a unit later show which
  // report handed them out.
  for (const auto& t : targets) action->OnSkillDamage(action, List({t}));
  // The index counts reports, not buffs given, so it reaches 3 although the list holds only two.
  EXPECT_EQ(action->hitIndex, 3);
  EXPECT_EQ(r.hits.size(), 3u) << "every report reaches the callback";
  world.RunFrames(2);
  struct Want {
    bool b2501, b2502;
  } want[] = {{true, false}, {false, true}, {false, false}};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    auto buffs = BuffManager::Of(targets[i]);
    ASSERT_TRUE(buffs);
    EXPECT_EQ(buffs->IsHaveBuff("2501"), want[i].b2501);
    EXPECT_EQ(buffs->IsHaveBuff("2502"), want[i].b2502);
  }
}

TEST_F(HeroActionsTest, SiLingMaiChongCastsTheAttackVariantOnEnemiesAndTheOtherOnAllies) {
  // The three rows share skill_index 7 and the same skill_phase, which puts them in one slot. This
  // one has no start actions of its own; what plays comes from the other two.
  Row("sl", "{skill_type = 2, skill_trigger = 1, skill_logic_type = 6, skill_index = 7, skill_phase = '0,1,0'}");
  Row("sla",
      "{skill_type = 2, skill_trigger = 1, skill_logic_type = 2, skill_index = 7, skill_phase = '0,1,0', "
      "start_action_ids = 'p64001'}");
  Row("slb",
      "{skill_type = 2, skill_trigger = 1, skill_logic_type = 2, skill_index = 7, skill_phase = '0,1,0', "
      "start_action_ids = 'p64002'}");
  auto caster = TeamUnit("LM_TEAM", {0, 0, 0}, {}, {"sl", "sla", "slb"});
  auto enemy = TeamUnit("BL_TEAM", {2, 0, 0}, {}, {});
  auto ally = TeamUnit("LM_TEAM", {-2, 0, 0}, {}, {});
  enemy->set_teamType(1);
  // The enemy is listed first, so sub-action 0 is expected to be its skill and sub-action 1 the
  // ally's.
  auto action = ActionManager::SiLingMaiChong(Key(caster, "sl"), caster, List({enemy, ally}));
  ASSERT_TRUE(action);
  ASSERT_FALSE(action->isDestroyed());
  auto composite = std::dynamic_pointer_cast<Character::CompositeAction>(action);
  ASSERT_EQ(composite->mActions.size(), 2u);
  auto first = std::dynamic_pointer_cast<BaseSkillAction>(composite->mActions[0]);
  auto second = std::dynamic_pointer_cast<BaseSkillAction>(composite->mActions[1]);
  EXPECT_EQ(first->skillKey.mSkillID, "sla");
  EXPECT_EQ(second->skillKey.mSkillID, "slb");
  // A sub-skill's hit reaches the action with the sub-skill's key.
  Reports r;
  Wire(action, r, caster);
  // The report is made on the sub-action, not on the outer one, so it reaches r only if the outer
  // action listens to its sub-skills. The recorded key must be sla, not sl.
  first->OnSkillDamage(first, List({enemy}));
  ASSERT_EQ(r.keys.size(), 1u);
  EXPECT_EQ(r.keys[0].mSkillID, "sla");

  // Two skills in the slot: nothing starts and the action is gone.
  Row("sm", "{skill_type = 2, skill_trigger = 1, skill_logic_type = 6, skill_index = 8, skill_phase = '0,1,0'}");
  Row("sma", "{skill_type = 2, skill_trigger = 1, skill_logic_type = 2, skill_index = 8, skill_phase = '0,1,0'}");
  auto two = TeamUnit("LM_TEAM", {0, 0, 5}, {}, {"sm", "sma"});
  auto none = ActionManager::SiLingMaiChong(Key(two, "sm"), two, List({enemy}));
  // The caller still gets an object, not null, so isDestroyed is what tells that nothing was cast.
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->isDestroyed());
  EXPECT_TRUE(std::dynamic_pointer_cast<Character::CompositeAction>(none)->mActions.empty());
}

TEST_F(HeroActionsTest, TheBombardmentRepeatsEachHitOneToFourTimesHalfASecondApart) {
  Row("hy", "{skill_type = 2, skill_trigger = 1, skill_logic_type = 13, start_action_ids = 'p64001'}");
  auto caster = TeamUnit("LM_TEAM", {0, 0, 0}, {}, {"hy"});
  auto enemy = TeamUnit("BL_TEAM", {2, 0, 0}, {}, {});
  // The number of repeats is drawn at random, so several rounds are run and each is checked
  // against the limits 1 and 4, not against one exact number.
  for (int report = 0; report < 6; ++report) {
    SCOPED_TRACE(report);
    auto action = ActionManager::HuoYanBaoHong(Key(caster, "hy"), caster, List({enemy}));
    ASSERT_TRUE(action);
    Reports r;
    std::vector<int> frames;
    auto skill = std::dynamic_pointer_cast<BaseSkillAction>(action);
    skill->OnSkillDamageCallback.Add([&frames](const std::shared_ptr<BaseSkillAction>&, const EntityListRef&) {
      frames.push_back(engine::Time::frameCount());
    });
    skill->OnSkillDamage(skill, List({enemy}));
    // Four hits fall at 0, 15, 30 and 45 frames. A fifth would come at frame 60, so 75 frames are
    // enough to catch one too many.
    world.RunFrames(75);
    ASSERT_GE(frames.size(), 1u);
    ASSERT_LE(frames.size(), 4u);
    for (size_t i = 1; i < frames.size(); ++i) EXPECT_EQ(frames[i] - frames[i - 1], 15) << "0.5 s apart";
    // The callback holds frames by reference, and frames goes out of scope with this round, so the
    // action is ended first.
    action->Destroy();
  }
}

TEST_F(HeroActionsTest, TheThreeTargetStrikeHitsOnlyTheFirstThreeTwice) {
  Row("sw",
      "{skill_type = 2, skill_trigger = 1, skill_logic_type = 15, start_action_ids = 'p64009', "
      "hit_action_ids = 'p64009'}");
  auto caster = TeamUnit("LM_TEAM", {0, 0, 0}, {}, {"sw"});
  std::vector<Hero> five;
  for (int i = 0; i < 5; ++i) five.push_back(TeamUnit("BL_TEAM", {2.0f + i, 0, 0}, {}, {}));
  auto action = ActionManager::SiWangLiHuan(Key(caster, "sw"), caster, List(five));
  ASSERT_TRUE(action);
  Reports r;
  Wire(action, r, caster);
  auto skill = std::dynamic_pointer_cast<BaseSkillAction>(action);
  // Five units are reported, and the list that reaches the callback must already be cut to the
  // first three, in their order.
  skill->OnSkillDamage(skill, List(five));
  ASSERT_EQ(r.hits.size(), 1u);
  EXPECT_EQ(r.hits[0], (std::vector<int32_t>{five[0]->unique_id, five[1]->unique_id, five[2]->unique_id}));
  // Counted without running a frame, while both reactions are still held as sub-actions.
  EXPECT_EQ(Count(action, typeid(HitSkillAction)), 2u) << "two hit reactions on the three";
  // The count of hits stays at 1, so the missing list stops the report before the callback, not
  // just before the hit reactions.
  skill->OnSkillDamage(skill, nullptr);
  EXPECT_EQ(r.hits.size(), 1u) << "a report without a list does nothing";
}

TEST_F(HeroActionsTest, TheLinkHoldsWithinThreeTimesTheSkillDistance) {
  // A distance of 2 gives a leash of 3 x 2 = 6, so the enemy at 5.8 is just inside.
  Row("jd", "{skill_type = 2, skill_trigger = 1, skill_logic_type = 12, distance = 2, start_action_ids = 'p64001'}");
  auto caster = TeamUnit("LM_TEAM", {0, 0, 0}, {}, {"jd"});
  auto enemy = TeamUnit("BL_TEAM", {5.8f, 0, 0}, {}, {});
  auto link = std::dynamic_pointer_cast<JinDianLianJieAction>(
      ActionManager::JinDianLianJie(Key(caster, "jd"), caster, List({enemy})));
  ASSERT_TRUE(link);
  EXPECT_TRUE(link->CheckTargetsExist()) << "2.9 x the distance";
  // The ground distance alone, 6.1, is already more than 6, so the result does not depend on
  // whether height counts.
  enemy->transform()->set_position({6.1f, 3, 0});
  EXPECT_FALSE(link->CheckTargetsExist()) << "beyond 3 x";
  // Back well inside the leash, so only the unit's death can make the last check fail.
  enemy->transform()->set_position({2, 0, 0});
  enemy->set_isLive(false);
  EXPECT_FALSE(link->CheckTargetsExist());
}

}  // namespace
}  // namespace OmbrelClient::Skills::test
