/*
 * Checks which inputs the creators of ActionManager accept and which they refuse, mostly through
 * tables whose rows pair one call with its expected outcome. A call counts as accepted when it
 * returns an action or logs that its kind is not built, so the checks can be tested for kinds that
 * have no class here. Each test varies one sort of input, such as the unit's life, its tag, the
 * targets or the id text, and keeps the other arguments valid, so a refusal points at the input
 * under test. The Weiyi test goes further and follows an action into the skill manager until the
 * skill's end destroys it.
 */
#include "actions/ActionManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "skills/SkillManager.h"
#include "testsupport/ClientWorld.h"
#include "units/Entity.h"
#include "units/EntityFacadeForUnitComponentManager.h"

namespace OmbrelClient::Character {
namespace {

using AM = ActionManager;
using Unit = AM::Unit;
using Point = AM::Point;

// These shared inputs pass the checks, so a row that uses them is refused only because of the
// argument it changes.
const SkillDataKey kKey("Skill_A");
const std::string kPerform = "Perform_1";
const std::string kHighEff = "HighEff_1";
// An empty optional, which stands for "no point given"; kPoint below is the present counterpart.
// Creators that need a point must refuse this one.
const Point kNoPoint;
const Point kPoint = engine::Vector3{1, 0, 2};

// Every creator here either refuses (none, nothing logged) or passes its
// checks; kinds not in this build then log that they are not built.
class ActionManagerTest : public ::testing::Test {
 protected:
  // gtest builds a new fixture for each test, and with it a new world. Accepted reads this world's
  // log.
  test::ClientWorld world;

  // The tag decides what the unit counts as: "Building" and "Home" fail the tower and home base
  // check, while "Hero", "Player", "Monster" and "Boss" pass it. Life is set separately, so a test
  // can change one without the other.
  Unit MakeUnit(const std::string& tag, bool live = true) {
    auto go = engine::GameObject::Create(tag);
    go->set_tag(tag);
    auto unit = go->AddComponent<Entity>();
    unit->set_isLive(live);
    return unit;
  }
  // List({}) gives a present but empty list, which is not the same input as nullptr: HitSkill
  // accepts the first and refuses the second. Entries are taken as they are, so a list may also
  // hold a none unit.
  EntityListRef List(std::initializer_list<Unit> units) { return std::make_shared<EntityList>(units); }

  // True when the call got past the checks.
  bool Accepted(const std::function<AM::ActionPtr()>& call) {
    // The log keeps growing during a test, so only the increase caused by this call counts. With 3
    // such lines before and 4 after, logged is 1 and the call was accepted, even though it
    // returned none.
    const size_t before = world.log().Count("is not built");
    auto result = call();
    const size_t logged = world.log().Count("is not built") - before;
    // Either sign is enough: a built kind returns its action, an unbuilt one leaves a log line. A
    // creator that returned none for another reason without logging would look like a refusal
    // here.
    return logged > 0 || result;
  }
};

using Call = std::function<AM::ActionPtr(const Unit&)>;
// A row without an expected result, because in the test that uses it the outcome depends on the
// actor's tag and not on the creator.
struct UnitCase {
  const char* name;
  Call call;
};

// Runs each creator with a live unit, a dead one and none at all. The unit under test is not
// always the one acting: in the rows for AddBuff, RemoveBuff, Wound and BecomeDead it is the
// target, and the rule checked is the one for targets.
TEST_F(ActionManagerTest, ADeadActingUnitIsRefusedExceptWhereTheUnitNeedNotLive) {
  auto target = MakeUnit("Monster");
  auto targets = List({target});
  // A live unit must be accepted in each row, so only the other two outcomes are stored. They are
  // separate because they differ: HitSkill takes a dead unit but not a missing one, while
  // PlayEffect and YunXuan take both. Rows that leave out noneAccepted expect a refusal.
  struct Case {
    const char* name;
    Call call;
    bool deadAccepted;
    bool noneAccepted = false;
  } cases[] = {
      {"PlayPerform", [&](const Unit& u) { return AM::PlayPerform(kKey, kPerform, u, targets, kNoPoint); }, false},
      {"PlayPerformMustntLive",
       [&](const Unit& u) { return AM::PlayPerformMustntLive(kKey, kPerform, u, targets, kNoPoint, true, nullptr); },
       true},
      {"Simple", [&](const Unit& u) { return AM::Simple(kKey, kPerform, u, targets, kNoPoint); }, false},
      {"Missile", [&](const Unit& u) { return AM::Missile(kKey, kPerform, u, target, kNoPoint); }, false},
      {"AbsorbMissile", [&](const Unit& u) { return AM::AbsorbMissile(kKey, kPerform, u, target); }, true},
      {"ParabolaMissile", [&](const Unit& u) { return AM::ParabolaMissile(kKey, kPerform, u, 3, target, kPoint); },
       false},
      {"Bomb", [&](const Unit& u) { return AM::Bomb(kKey, kPerform, u, target, kNoPoint); }, false},
      {"Link", [&](const Unit& u) { return AM::Link(kKey, kPerform, u, targets, kNoPoint); }, false},
      {"Bullet", [&](const Unit& u) { return AM::Bullet(kKey, kPerform, u, target, kNoPoint); }, false},
      {"SputteringLink", [&](const Unit& u) { return AM::SputteringLink(kKey, kPerform, u, targets, nullptr); }, true},
      {"Darts", [&](const Unit& u) { return AM::Darts(kKey, kPerform, u, kPoint); }, false},
      {"AddDamage", [&](const Unit& u) { return AM::AddDamage(kKey, "", u, targets); }, false},
      {"PlayAnim", [&](const Unit& u) { return AM::PlayAnim(kPerform, u); }, false},
      {"PlayEffect", [&](const Unit& u) { return AM::PlayEffect(kPerform, u, kNoPoint, kNoPoint); }, true, true},
      {"PlayCharacterEffect", [&](const Unit& u) { return AM::PlayCharacterEffect("Eff_1", u, 1); }, true},
      {"StartSkill", [&](const Unit& u) { return AM::StartSkill(kKey, u, targets, kNoPoint, true); }, false},
      {"StopSkill", [&](const Unit& u) { return AM::StopSkill(kKey, u, true); }, false},
      {"HitSkill", [&](const Unit& u) { return AM::HitSkill(kKey, u, targets, true); }, true},
      {"ShanShuo", [&](const Unit& u) { return AM::ShanShuo(kKey, u, engine::Vector3{}); }, false},
      {"AnMorphSpecialSkill", [&](const Unit& u) { return AM::AnMorphSpecialSkill(kKey, u, targets); }, false},
      {"YunXuan (the list is checked)", [&](const Unit& u) { return AM::YunXuan(kHighEff, targets, u); }, true, true},
      {"GeDang", [&](const Unit& u) { return AM::GeDang(kHighEff, targets, u); }, false},
      {"FangYu", [&](const Unit& u) { return AM::FangYu(kHighEff, u); }, false},
      {"StartBuff", [&](const Unit& u) { return AM::StartBuff("Buff_1", 1, u, true); }, false},
      {"AddBuff on the unit", [&](const Unit& u) { return AM::AddBuff("Buff_1", 1, u, nullptr, true); }, false},
      {"RemoveBuff from the unit", [&](const Unit& u) { return AM::RemoveBuff("Buff_1", u, nullptr, 1, true); }, true},
      {"RemoveHighEffect", [&](const Unit& u) { return AM::RemoveHighEffect("", u, true); }, true},
      {"Wound of the unit", [&](const Unit& u) { return AM::Wound(u, nullptr, -5, nullptr, "Skill_A", true); }, false},
      {"BecomeDead of the unit", [&](const Unit& u) { return AM::BecomeDead(nullptr, u); }, false},
  };
  // Both carry the same tag, so the live flag is the only difference between the two calls.
  auto live = MakeUnit("Hero");
  auto dead = MakeUnit("Hero", false);
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(Accepted([&] { return c.call(live); }));
    EXPECT_EQ(Accepted([&] { return c.call(dead); }), c.deadAccepted);
    EXPECT_EQ(Accepted([&] { return c.call(nullptr); }), c.noneAccepted) << "no unit at all";
  }
}

// Here the acting unit is valid where one is given, and the rows vary targets, points and id
// lists. Neighbouring rows form pairs that show where a limit lies: Bullet is refused with neither
// target nor point, but either one alone is enough.
TEST_F(ActionManagerTest, MissingTargetsOrPointsAreRefused) {
  auto caster = MakeUnit("Hero");
  auto target = MakeUnit("Monster");
  auto deadTarget = MakeUnit("Monster", false);
  // These separate an empty id list from an absent one; both must be refused. The nullptr row
  // reaches the overload that takes a pointer to a list, and the row passing a text reaches the
  // single-id overload, which does not check its id.
  const std::vector<std::string> noIds, oneId{"Damage_1"};
  // The call takes no argument, since each row fixes its whole input. In the AddHighEffect pair,
  // the empty list is refused with a valid id and the invalid id is accepted with one target,
  // which shows that only the list is checked.
  struct Case {
    const char* name;
    std::function<AM::ActionPtr()> call;
    bool accepted;
  } cases[] = {
      {"Bullet: no target, no point", [&] { return AM::Bullet(kKey, kPerform, caster, nullptr, kNoPoint); }, false},
      {"Bullet: point only", [&] { return AM::Bullet(kKey, kPerform, caster, nullptr, kPoint); }, true},
      {"Bullet: target only", [&] { return AM::Bullet(kKey, kPerform, caster, target, kNoPoint); }, true},
      {"Darts: no point", [&] { return AM::Darts(kKey, kPerform, caster, kNoPoint); }, false},
      {"Jump: no point", [&] { return AM::Jump(kHighEff, caster, kNoPoint); }, false},
      {"Jump: point", [&] { return AM::Jump(kHighEff, caster, kPoint); }, true},
      {"YunXuan: no list", [&] { return AM::YunXuan(kHighEff, nullptr, caster); }, false},
      {"YunXuan: empty list", [&] { return AM::YunXuan(kHighEff, List({}), caster); }, false},
      {"YunXuan: one target", [&] { return AM::YunXuan(kHighEff, List({target}), caster); }, true},
      {"Chaos: empty list", [&] { return AM::Chaos(kHighEff, List({}), caster, kPoint); }, false},
      {"HitSkill: no list", [&] { return AM::HitSkill(kKey, caster, nullptr, true); }, false},
      {"HitSkill: empty list", [&] { return AM::HitSkill(kKey, caster, List({}), true); }, true},
      {"Hit: no target", [&] { return AM::Hit(kKey, kPerform, nullptr, caster); }, false},
      {"Hit: dead target", [&] { return AM::Hit(kKey, kPerform, deadTarget, caster); }, true},
      {"AddHighEffect: empty list", [&] { return AM::AddHighEffect(kHighEff, 1, List({}), caster, kNoPoint, true); },
       false},
      {"AddHighEffect: invalid id, one target",
       [&] { return AM::AddHighEffect("", 1, List({target}), caster, kNoPoint, true); }, true},
      {"BuffChange: no ids", [&] { return AM::BuffChange(target, caster, nullptr, false, true); }, false},
      {"BuffChange: empty ids", [&] { return AM::BuffChange(target, caster, &noIds, false, true); }, false},
      {"BuffChange: one id", [&] { return AM::BuffChange(target, caster, &oneId, false, true); }, true},
      {"BuffChange: dead target", [&] { return AM::BuffChange(deadTarget, caster, &oneId, false, true); }, false},
      {"BuffChange single: unchecked id", [&] { return AM::BuffChange(target, caster, "", false, true); }, true},
      {"Wound: no target", [&] { return AM::Wound(nullptr, caster, -5, nullptr, "Skill_A", true); }, false},
      {"Wound: no caster", [&] { return AM::Wound(target, nullptr, -5, nullptr, "", true); }, true},
      {"RemoveBuff: no target", [&] { return AM::RemoveBuff("Buff_1", nullptr, caster, 1, true); }, false},
      {"BecomeDead: no killer", [&] { return AM::BecomeDead(nullptr, target); }, true},
      {"BecomeDead: no dying unit", [&] { return AM::BecomeDead(caster, nullptr); }, false},
      {"SimpleHighEffect: nothing but the id", [&] { return AM::SimpleHighEffect(kHighEff, nullptr, nullptr); }, true},
      {"ScreenEffect", [&] { return AM::ScreenEffect(kHighEff); }, true},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Accepted(c.call), c.accepted);
  }
}

// Ten creators times six tags gives 60 combinations. Flyingkick is accepted without a point,
// unlike Jump, so its row passes kNoPoint on purpose.
TEST_F(ActionManagerTest, ATowerOrHomeBaseCannotActInTheUnitCheckedKinds) {
  auto target = MakeUnit("Monster");
  auto targets = List({target});
  const UnitCase cases[] = {
      {"GeDang", [&](const Unit& u) { return AM::GeDang(kHighEff, targets, u); }},
      {"FanShang", [&](const Unit& u) { return AM::FanShang(kHighEff, targets, u); }},
      {"Guanghuan", [&](const Unit& u) { return AM::Guanghuan(kHighEff, targets, u); }},
      {"QuSan", [&](const Unit& u) { return AM::QuSan(kHighEff, targets, u); }},
      {"FangYu", [&](const Unit& u) { return AM::FangYu(kHighEff, u); }},
      {"ResidentProp", [&](const Unit& u) { return AM::ResidentProp(kHighEff, u); }},
      {"Jump", [&](const Unit& u) { return AM::Jump(kHighEff, u, kPoint); }},
      {"Flyingkick", [&](const Unit& u) { return AM::Flyingkick(kHighEff, u, kNoPoint); }},
      {"StartBuff", [&](const Unit& u) { return AM::StartBuff("Buff_1", 1, u, true); }},
      {"AddBuff on it", [&](const Unit& u) { return AM::AddBuff("Buff_1", 1, u, target, true); }},
  };
  struct Actor {
    const char* tag;
    bool accepted;
  } actors[] = {{"Hero", true}, {"Player", true}, {"Monster", true}, {"Boss", true}, {"Building", false},
                {"Home", false}};
  for (auto& c : cases) {
    for (auto& a : actors) {
      SCOPED_TRACE(std::string(c.name) + " by " + a.tag);
      // A new unit for each combination keeps the effects of one accepted call from reaching the
      // next.
      auto unit = MakeUnit(a.tag);
      EXPECT_EQ(Accepted([&] { return c.call(unit); }), a.accepted);
    }
  }
  // The counterpart: a live tower may still act in kinds that check only the target list, or only
  // that the unit is present and alive.
  auto tower = MakeUnit("Building");
  EXPECT_TRUE(Accepted([&] { return AM::YunXuan(kHighEff, targets, tower); })) << "the list kinds check no unit";
  EXPECT_TRUE(Accepted([&] { return AM::PlayPerform(kKey, kPerform, tower, targets, kNoPoint); }));
}

TEST_F(ActionManagerTest, InvalidIdTextsAreRefused) {
  auto caster = MakeUnit("Hero");
  auto targets = List({MakeUnit("Monster")});
  using IdCall = std::function<AM::ActionPtr(const std::string&)>;
  const std::pair<const char*, IdCall> creators[] = {
      {"perform id", [&](const std::string& id) { return AM::PlayPerform(kKey, id, caster, targets, kNoPoint); }},
      {"skill id", [&](const std::string& id) { return AM::EndSkill(SkillDataKey(id), caster, true); }},
      {"damage skill id", [&](const std::string& id) { return AM::AddDamage(SkillDataKey(id), "", caster, targets); }},
      {"high-effect id", [&](const std::string& id) { return AM::WuDi(id, targets, caster); }},
      {"buff id", [&](const std::string& id) { return AM::RemoveBuff(id, caster, caster, 1, true); }},
      {"effect ids", [&](const std::string& id) { return AM::PlayCharacterEffect(id, caster, 0); }},
  };
  for (const auto& creator : creators) {
    const char* name = creator.first;
    const IdCall& call = creator.second;
    // None of these four texts counts as an id, and the match must hold for each creator in the
    // table.
    for (const char* id : {"", "[]", "Null", "null"}) {
      SCOPED_TRACE(std::string(name) + " \"" + id + "\"");
      EXPECT_FALSE(Accepted([&] { return call(id); }));
    }
    SCOPED_TRACE(name);
    // The control call: with the same other arguments a normal id passes, so the refusals above
    // come from the id text alone.
    EXPECT_TRUE(Accepted([&] { return call("Id_1"); }));
  }
}

// Accepted could not tell this apart from a refusal, so the result and the log are checked
// directly, with a unit and without one.
TEST_F(ActionManagerTest, DataUpdateMakesNothingAndLogsNothing) {
  auto unit = MakeUnit("Hero");
  EXPECT_FALSE(AM::DataUpdate(unit));
  EXPECT_FALSE(AM::DataUpdate(nullptr));
  EXPECT_EQ(world.log().Count("is not built"), 0u);
}

// The filing after play, shown on a stand-in action, then on the built kind.
TEST_F(ActionManagerTest, TheWeiyiDisplacementOfTheTunvlangSkillIsFiledWithThatSkill) {
  auto caster = MakeUnit("Hero");
  // Only this unit gets a skill manager. noSkills stays without one, to show that filing then does
  // nothing instead of failing.
  auto skills = caster->FacadeUnitComponentManager()->AddUnitComponent<Skills::SkillManager>();
  auto noSkills = MakeUnit("Hero");
  struct Case {
    const char* name;
    std::string id;
    Unit unit;
    bool filed;
  } cases[] = {
      {"its id", "HighEff_131", caster, true},
      {"another id", "HighEff_130", caster, false},
      {"no acting unit", "HighEff_131", Unit(), false},
      {"a unit without skills", "HighEff_131", noSkills, false},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A plain BaseAction is enough, because RegisterWeiyi decides by the id, the unit and whether
    // an action is present, not by the action's kind.
    auto action = BaseAction::CreateAction<BaseAction>();
    action->Play();
    AM::RegisterWeiyi(action, c.id, c.unit);
    EXPECT_EQ(skills->ActionCount("Skill_Tunvlang_01"), c.filed ? 1u : 0u);
    // Ending the skill must destroy a filed action and leave an unfiled one alone, so the same
    // call tests both kinds of row.
    skills->DestroyAction("Skill_Tunvlang_01");
    EXPECT_EQ(action->IsDestroyed(), c.filed) << "the skill's end destroys what was filed under it";
    // Clears whatever the manager still holds, so one row cannot add to the count of the next.
    skills->DestroyActions();
  }
  // The id and unit would lead to filing, so the zero count below is due to the missing action
  // alone.
  AM::RegisterWeiyi(nullptr, "HighEff_131", caster);
  EXPECT_EQ(skills->ActionCount("Skill_Tunvlang_01"), 0u);
  // RegisterWeiyi is not called here: the count of 1 shows that the creator files its own action.
  auto made = AM::Weiyi("HighEff_131", List({MakeUnit("Hero")}), caster);
  // Must stop the test on failure, since made is dereferenced below.
  ASSERT_TRUE(made);
  EXPECT_EQ(skills->ActionCount("Skill_Tunvlang_01"), 1u);
  skills->DestroyAction("Skill_Tunvlang_01");
  EXPECT_TRUE(made->IsDestroyed()) << "the skill's end ends the displacement";
}

TEST_F(ActionManagerTest, TargetValidity) {
  // The typed empty value selects the list overload; a bare nullptr would fit the unit overload
  // just as well and not compile.
  EXPECT_FALSE(AM::IsTargetUnitValid(EntityListRef()));
  EXPECT_FALSE(AM::IsTargetUnitValid(List({})));
  // The list check looks at the size only, so code that walks an accepted list can still meet a
  // none entry.
  EXPECT_TRUE(AM::IsTargetUnitValid(List({Unit()}))) << "any entry counts, even none";
  EXPECT_FALSE(AM::IsTargetUnitValid(Unit()));
  EXPECT_FALSE(AM::CheckMaster(Unit()));
}

}  // namespace
}  // namespace OmbrelClient::Character
