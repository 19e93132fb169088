/*
 * Checks how performs are picked, filled and ended, and how PerformVo chains their records. The
 * fixture writes records straight into the shared record manager under numbered ids and makes bare
 * units, so a test sets just the fields it needs. The dispatch tests play such an id through
 * ActionManager and then look at the sub-actions, the log and the destroyed flag. The last test
 * builds the record chain directly, without playing anything.
 */
#include <cxxabi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <typeinfo>
#include <vector>

#include "actions/ActionManager.h"
#include "actions/PerformAction.h"
#include "actions/PerformVo.h"
#include "actions/SimpleAction.h"
#include "config_data/PerformData.h"
#include "config_data/PerformDataMgr.h"
#include "engine/scene/GameObject.h"
#include "testsupport/ClientWorld.h"
#include "units/Entity.h"

namespace OmbrelClient::Character {
namespace {

using Core::Model::PerformData;

class PerformDispatchTest : public ::testing::Test {
 protected:
  test::ClientWorld world;

  // Units are live unless asked otherwise; a dead one serves to tell the two factory calls apart.
  engine::Ref<Entity> MakeUnit(bool live = true) {
    auto go = engine::GameObject::Create("unit");
    go->set_tag("Hero");
    auto unit = go->AddComponent<Entity>();
    unit->set_isLive(live);
    return unit;
  }
  // A perform record of the effect type under a fresh id.
  std::string Record(int32_t effectType, float param1 = 0) {
    const std::string id = "Perform_" + std::to_string(++records);
    auto data = std::make_shared<PerformData>(id);
    data->effect_type = effectType;
    data->effectParam1 = param1;
    // Assigning to the entry replaces any record already stored under that id, so the test sees
    // its own record.
    Core::Model::PerformDataMgr::Instance()->_dataVos[id] = data;
    return id;
  }
  // GoogleTest makes a new fixture for each test, so the count starts again and the first id is
  // Perform_1 every time.
  int records = 0;
};

// The class name of an action, without its namespaces.
std::string ClassOf(const BaseAction& action) {
  int status = 0;
  // typeid on a reference to a polymorphic class gives the object's real type, not BaseAction. The
  // demangled name is allocated with malloc, so it is released with free, which also accepts the
  // null of a failed call.
  char* name = abi::__cxa_demangle(typeid(action).name(), nullptr, nullptr, &status);
  std::string text = status == 0 && name ? name : typeid(action).name();
  std::free(name);
  // Cuts after the last separator, so OmbrelClient::Character::HitAction becomes HitAction. A name
  // without one is returned whole.
  const size_t at = text.rfind("::");
  return at == std::string::npos ? text : text.substr(at + 2);
}

// The dispatch reaches the creator of the record's kind past its checks: the
// concrete perform becomes the dispatch's sub-action (one per target for the
// hit perform), or a kind not built yet names its class in the log (the
// animation and effect a perform makes in turn are left out of the journal).
TEST_F(PerformDispatchTest, TheEffectTypePicksTheConcretePerform) {
  auto caster = MakeUnit();
  auto t1 = MakeUnit(), t2 = MakeUnit(), t3 = MakeUnit();
  // Three targets show which kinds make one sub-action for the whole list and which make one for
  // each target.
  auto three = std::make_shared<EntityList>(EntityList{t1, t2, t3});
  auto empty = std::make_shared<EntityList>();
  const std::optional<engine::Vector3> point = engine::Vector3{0, 0, 6};
  struct Case {
    const char* name;
    int32_t type;
    float param1;
    EntityListRef targets;
    std::optional<engine::Vector3> point;
    std::vector<std::string> made;  // classes reached, with their counts
    bool destroyed;
  } cases[] = {
      {"1 normal", 1, 0, three, point, {"SimpleAction"}, false},
      {"2 missile", 2, 0, three, point, {"MissileAction"}, false},
      {"2 missile without targets", 2, 0, empty, point, {}, false},
      {"2 missile without a list", 2, 0, nullptr, point, {}, false},
      {"3 link", 3, 0, three, std::nullopt, {"LinkAction"}, false},
      {"4 bullet at a point only", 4, 0, empty, point, {"BulletAction"}, false},
      {"4 bullet without target or point", 4, 0, empty, std::nullopt, {}, false},
      {"5 splash missile", 5, 1, three, point, {"SputteringMissileAction"}, false},
      {"5 splash link", 5, 2, three, point, {"SputteringLinkAction"}, false},
      {"5 other parameter", 5, 1.5f, three, point, {}, false},
      {"6 dragon", 6, 0, three, point, {"DragonMissileAction"}, false},
      {"7 absorb", 7, 0, three, point, {"AbsorbAction"}, false},
      {"8 parabola", 8, 0, three, point, {"ParabolaMissileAction"}, false},
      {"8 parabola without point or target", 8, 0, empty, std::nullopt, {}, false},
      {"9 missile bomb", 9, 0, three, std::nullopt, {"MissileBombAction"}, false},
      {"9 missile bomb without point or target", 9, 0, empty, std::nullopt, {}, false},
      {"10 bomb", 10, 0, three, point, {"BombAction"}, false},
      {"11 one hit per target", 11, 0, three, point, {"HitAction", "HitAction", "HitAction"}, false},
      {"11 no list", 11, 0, nullptr, point, {}, false},
      {"12 split arrow", 12, 0, three, point, {"FenLieJianAction"}, false},
      {"13 charge", 13, 0, three, point, {"ChongZhuangAction"}, false},
      {"14 darts", 14, 0, three, point, {"DartsAction"}, false},
      {"14 darts without a point", 14, 0, three, std::nullopt, {}, false},
      {"0 (a record missing from the configuration)", 0, 0, three, point, {}, true},
      {"15", 15, 0, three, point, {}, true},
      {"-1", -1, 0, three, point, {}, true},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The log is read below for class names, so lines from the case before must be gone.
    world.log().Clear();
    auto action = ActionManager::PlayPerform(SkillDataKey("Skill_A"), Record(c.type, c.param1), caster, c.targets,
                                             c.point);
    ASSERT_TRUE(action);
    std::vector<std::string> made;
    // A message counts only if it contains the marker text, and whatever stands before the marker
    // is taken as the class name.
    for (auto& e : world.log().entries()) {
      auto at = e.message.find(" is not built");
      if (at == std::string::npos) continue;
      const std::string what = e.message.substr(0, at);
      if (what != "PlayAnimAction" && what != "PlayEffectAction") made.push_back(what);
    }
    if (auto perform = std::dynamic_pointer_cast<PerformAction>(action))
      for (auto& sub : perform->mActions)
        if (sub) made.push_back(ClassOf(*sub));
    // Compares names, order and number together: an empty list demands that nothing was made, and
    // type 11 must give exactly three HitAction entries.
    EXPECT_EQ(made, c.made);
    // The names above are only text, so the normal perform is also checked by its type and for
    // being the single sub-action.
    if (c.type == 1) {
      auto perform = std::dynamic_pointer_cast<PerformAction>(action);
      ASSERT_EQ(perform->mActions.size(), 1u);
      EXPECT_TRUE(std::dynamic_pointer_cast<SimpleAction>(perform->mActions.front()));
    }
    // Only the types outside 1 to 14 destroy the perform here; a kind that lacks its target or
    // point stays alive with nothing to do.
    EXPECT_EQ(action->IsDestroyed(), c.destroyed);
    // The dispatch logs this text when it has no record, so its absence shows that an empty result
    // came from the dispatch itself and not from a failed lookup.
    EXPECT_FALSE(world.log().Contains("cannot find"));
    // Performs left without a sub-action do not end by themselves, so each case destroys its own.
    action->Destroy();
  }
}

// Covers the fields that the factory passes on, the live check that separates its two calls, and
// the weak link to the high effect.
TEST_F(PerformDispatchTest, TheFactoryFillsThePerformAndPlaysIt) {
  auto caster = MakeUnit();
  auto targets = std::make_shared<EntityList>(EntityList{MakeUnit()});
  // Having no sub-action whose end could destroy it, this perform keeps its state for all the
  // checks below.
  const std::string id = Record(5, 1.5f);  // makes nothing and stays
  auto action = std::dynamic_pointer_cast<PerformAction>(
      ActionManager::PlayPerform(SkillDataKey("Skill_A"), id, caster, targets, std::nullopt, false));
  ASSERT_TRUE(action);
  EXPECT_TRUE(action->isPlaying());
  EXPECT_EQ(action->performId, id);
  EXPECT_EQ(action->skillKey, SkillDataKey("Skill_A"));
  EXPECT_EQ(action->action_unit, caster);
  EXPECT_EQ(action->targetEntity, targets) << "the caller's list itself";
  EXPECT_FALSE(action->isRecordAction);
  ASSERT_TRUE(action->data);
  EXPECT_EQ(action->data->effect_type, 5) << "the record was looked up on play";
  EXPECT_EQ(action->GetFirstTarget(), targets->front());
  EXPECT_FALSE(action->IsNoTargets());
  // The perform shares the list, so emptying it here changes the answers of IsNoTargets and
  // GetFirstTarget without another call to the factory.
  targets->clear();
  EXPECT_TRUE(action->IsNoTargets()) << "later changes to the list are seen";
  EXPECT_FALSE(action->GetFirstTarget());

  // The same id played for the live caster above, so the refusal here comes from the unit being
  // dead.
  auto dead = MakeUnit(false);
  EXPECT_FALSE(ActionManager::PlayPerform(SkillDataKey("Skill_A"), id, dead, targets, std::nullopt));
  // This local pointer keeps the high effect alive. The perform holds it only weakly, and the lock
  // below would give none if nothing else owned it.
  auto high = BaseAction::CreateAction<CompositeAction>();
  auto kept = std::dynamic_pointer_cast<PerformAction>(
      ActionManager::PlayPerformMustntLive(SkillDataKey("Skill_A"), id, dead, targets, std::nullopt, true, high));
  ASSERT_TRUE(kept) << "this form plays for a dead unit";
  EXPECT_EQ(kept->highEffAction.lock(), high);
  action->Destroy();
  kept->Destroy();
}

TEST_F(PerformDispatchTest, ItsEndReachesTheOwnersDamageEndOnce) {
  auto caster = MakeUnit();
  // A missile perform without a target list makes no sub-action, so nothing but the calls below
  // can end it.
  auto action = ActionManager::PlayPerform(SkillDataKey("Skill_A"), Record(2), caster, nullptr, std::nullopt);
  auto perform = std::dynamic_pointer_cast<PerformAction>(action);
  ASSERT_TRUE(perform);
  int ends = 0;
  perform->OnDamageEndCallback.Add([&](const std::shared_ptr<BaseAction>& a) {
    EXPECT_EQ(a, action);
    ++ends;
  });
  perform->OnActionEnd(nullptr);  // the handler-shaped end destroys it
  EXPECT_TRUE(perform->IsDestroyed());
  // A second Destroy on a perform already destroyed must not report the end again, hence the count
  // of 1.
  perform->Destroy();
  EXPECT_EQ(ends, 1);
}

// The three records form a ring from a to b to c and back to a. The chain must hold each of them
// once and stop at c.
TEST_F(PerformDispatchTest, PerformRecordsBuildTheirFollowUpChainAndStopWhereItCloses) {
  auto& vos = Core::Model::PerformDataMgr::Instance()->_dataVos;
  auto a = Record(1), b = Record(1), c = Record(1);
  vos[a]->endPerformId = b;
  // Only the first record gets an effect id, which shows that the value is copied from the record
  // into the chain's head.
  vos[a]->effect_id = "Fx_A";
  vos[b]->endPerformId = c;
  vos[c]->endPerformId = a;  // back to the first
  auto caster = MakeUnit();
  auto vo = PerformVo::Create(a, caster);
  ASSERT_TRUE(vo);
  EXPECT_EQ(vo->effect_id, "Fx_A");
  EXPECT_EQ(vo->casterUnit, caster);
  ASSERT_TRUE(vo->endPerform);
  EXPECT_EQ(vo->endPerform->performid, b);
  ASSERT_TRUE(vo->endPerform->endPerform);
  EXPECT_EQ(vo->endPerform->endPerform->performid, c);
  EXPECT_FALSE(vo->endPerform->endPerform->endPerform) << "the cycle ends at the repeat";

  // Started from c, the chain already holds c's own id when its follower is looked at, so no
  // second link is made.
  vos[c]->endPerformId = c;  // a record following itself
  auto self = PerformVo::Create(c, caster);
  ASSERT_TRUE(self);
  EXPECT_FALSE(self->endPerform);

  // Each of these ids fails the validity check or the lookup. Both lead to the same log line and a
  // none result.
  for (const char* bad : {"", "null", "[]"}) {
    SCOPED_TRACE(bad);
    world.log().Clear();
    EXPECT_FALSE(PerformVo::Create(bad, caster));
    EXPECT_TRUE(world.log().Contains(" PerformVo Error : No Perform !! "));
  }
}

}  // namespace
}  // namespace OmbrelClient::Character
