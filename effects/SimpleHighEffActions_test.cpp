// The small kinds made only by their own creators: what each does at its
// start, whether it ends by itself, and the cast kind's master-only rule.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "actions/ActionManager.h"
#include "battle/GameManager.h"
#include "core/tasks/TaskManager.h"
#include "effects/SimpleHighEffActions.h"
#include "engine/base/Random.h"
#include "skills/AttackController.h"
#include "units/CombatWorld_test.h"
#include "units/EntityFacadeForUnitComponentManager.h"

namespace OmbrelClient::Character::test {
namespace {

using AM = ActionManager;

// Journals the casts the unit is asked for: "<skill>-><target>".
class CastJournal : public Skills::AttackController {
 public:
  using AttackController::AttackController;
  std::vector<std::string>* casts = nullptr;
  void Conjure(const std::string& skillId, const Unit& target, std::optional<engine::Vector3> targetPos) override {
    if (casts) casts->push_back(skillId + "->" + Who(target) + (targetPos ? " at a point" : ""));
  }
};

class SmallKindsTest : public CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    world.loop().UseSimulatedClock(0.25);
    engine::GameObject::Create("TaskManager")->AddComponent<Tasks::TaskManager>();
    engine::Random::SetDrawHook([](float, float hi) { return hi; });
    Battle::GameManager::SetGameState(Battle::GameState::Game_Playing);
    caster = Spawn("Hero", "player", 1, {{AttrType::Attack, 100}});
    target = Spawn("Hero", "player", 2, {{AttrType::Attack, 100}});
    auto cast = caster->FacadeUnitComponentManager()->AddUnitComponent<CastJournal>();
    cast->casts = &casts;
    caster->atkController = cast;
  }
  void TearDown() override {
    Battle::GameManager::SetGameState(Battle::GameState::Game_None);
    CombatTest::TearDown();
  }
  static EntityListRef List(std::vector<engine::Ref<Entity>> units) {
    return std::make_shared<EntityList>(std::move(units));
  }
  engine::Ref<JournalUnit> caster, target;
  std::vector<std::string> casts;
};

// The state effect ends as it starts; the data bag and the attached bomb
// run the template's steps (attack +50 on the target) and wait for their
// owner; the repeated skill effect's task ends at once and changes nothing.
TEST_F(SmallKindsTest, EachKindRunsItsStepsAndEndsOnlyWhereItShould) {
  struct Case {
    const char* name;
    std::function<std::shared_ptr<BaseAction>()> make;
    bool endsAtOnce;
    float attack;  // the target's attack after two frames
  };
  const std::vector<Case> cases{
      {"state effect", [&] { return AM::AddStateEffect("61050", caster); }, true, 100},
      {"data bag", [&] { return AM::AddDataBag("61051", List({target}), caster); }, false, 150},
      {"attached bomb", [&] { return AM::AttachBomb("61052", List({target}), caster); }, false, 150},
      {"repeated skill effect", [&] { return AM::DoSkillEffAgain("61053", caster); }, false, 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto action = c.make();
    ASSERT_TRUE(action) << world.log().Dump();
    EXPECT_EQ(action->isDestroyed(), c.endsAtOnce);
    world.RunFrames(2);
    EXPECT_EQ(action->isDestroyed(), c.endsAtOnce) << "nothing else ends it";
    EXPECT_FLOAT_EQ(target->GetProperty(AttrType::Attack), c.attack);
    action->Destroy();
    if (c.attack != 100) target->dataChange()->doBuffWoundAction(std::string("61001"), 1, caster, true);
    EXPECT_FLOAT_EQ(target->GetProperty(AttrType::Attack), 100);
  }
  EXPECT_EQ(world.log().Count("is not built"), 0u);
}

// The cast kind: the acting unit casts strParam1's skill at the first target
// without a point, only as the master action, with a target list.
TEST_F(SmallKindsTest, TheCastKindCastsOnlyAsTheMasterAction) {
  auto other = Spawn("Hero", "player", 3);
  AM::ConjureSkill("61054", List({target, other}), caster);
  EXPECT_EQ(casts, std::vector<std::string>{"61001->2"});
  casts.clear();
  AM::ConjureSkill("61054", List({}), caster);
  EXPECT_TRUE(casts.empty()) << "no target";
  caster->set_unitControlType(UnitControlType::Replay);
  AM::ConjureSkill("61054", List({target}), caster);
  EXPECT_TRUE(casts.empty()) << "not simulated here";
  caster->set_unitControlType(UnitControlType::Free);
  auto action = BaseAction::CreateAction<ConjureSkillAction>();
  action->higheffId = "61054";
  action->action_unit = caster;
  action->targetList = List({target});
  action->is_c2p = false;
  action->Play();
  EXPECT_TRUE(casts.empty()) << "no client-to-server flag";
}

}  // namespace
}  // namespace OmbrelClient::Character::test
