/*
 * Tests the two action bases together: when a damage volume may be made, how damage and end
 * notices climb from perform to phase, and which units take a phase's buffs. Perform and Phase are
 * minimal concrete actions whose doAction is empty, so a test sets the records and raises the
 * notices by hand. The notice tests link actions through DamageRelay and AdoptPerform and watch
 * the callbacks; the buff tests put records into SkillDataPool, call AddBuff and compare the layer
 * totals of the units before and after.
 */
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "actions/BasePerformAction.h"
#include "actions/BaseSkillAction.h"
#include "config_data/ConfigRow.h"
#include "config_data/PerformData.h"
#include "config_data/SkillData.h"
#include "config_data/SkillDataPool.h"
#include "core/startup/Main.h"
#include "effects/BuffManager.h"
#include "engine/scene/GameObject.h"
#include "testsupport/ClientWorld.h"
#include "units/Entity.h"
#include "units/EntityFacadeForUnitComponentManager.h"

namespace OmbrelClient::Character {
namespace {

using Core::Model::PerformData;
using Core::Model::SkillData;

class Perform : public BasePerformAction {
 public:
  void doAction() override {}
};

// Journals every OnSkillEnd, the replacement's own and the base's.
class Phase : public BaseSkillAction {
 public:
  // Null by default, so a test that does not set it runs without a journal. The vector belongs to
  // the test and must outlive the phase.
  std::vector<std::string>* journal = nullptr;
  void doAction() override {}
  void OnSkillEnd(const std::shared_ptr<BaseSkillAction>& action) override {
    if (journal) journal->push_back("phase:OnSkillEnd");
    BaseSkillAction::OnSkillEnd(action);
  }
};

class PerformBaseTest : public ::testing::Test {
 protected:
  test::ClientWorld world;

  // Live and Free unless told otherwise; Free counts as a master in the collider cases, and the
  // Hero tag keeps the unit from being the player.
  engine::Ref<Entity> MakeUnit(UnitControlType control = UnitControlType::Free) {
    auto go = engine::GameObject::Create("unit");
    go->set_tag("Hero");
    auto unit = go->AddComponent<Entity>();
    unit->set_isLive(true);
    unit->set_unitControlType(control);
    return unit;
  }
  // A unit with a buff manager that takes every buff offered (no roll), so
  // that the buffs added to it count its layers.
  engine::Ref<Entity> BuffedUnit() {
    auto unit = MakeUnit();
    unit->FacadeUnitComponentManager()->AddUnitComponent<BuffManager>()->useProbability = false;
    return unit;
  }
  // Sums layers instead of counting entries, so a buff id given again to the same unit still
  // shows. A unit for which no manager is found adds nothing.
  static size_t Layers(const std::vector<engine::Ref<Entity>>& units) {
    size_t n = 0;
    for (const auto& u : units)
      if (auto buffs = BuffManager::Of(u))
        for (const auto& [id, vo] : buffs->buffList) n += static_cast<size_t>(vo->layer);
    return n;
  }
  static std::shared_ptr<SkillData> Skill(int32_t hitTrigger) {
    auto s = std::make_shared<SkillData>("Skill_T", Core::Model::ConfigRow());
    s->hit_trigger_type = hitTrigger;
    return s;
  }
  static std::shared_ptr<PerformData> Record(bool useCollider) {
    auto p = std::make_shared<PerformData>("Perform_T");
    p->useCollider = useCollider;
    return p;
  }
  EntityListRef targets = std::make_shared<EntityList>();
};

// Starts from a row where every condition holds, then breaks one at a time, so a false result
// points to one cause. The timed-hits row shows that type 1 counts as well as 2, since only 0
// means no hit.
TEST_F(PerformBaseTest, ADamageVolumeNeedsAHittingSkillAColliderPerformAndAMasterAction) {
  struct Case {
    const char* name;
    int hitTrigger;  // -1: no skill record
    int perform;     // -1: no perform record, else its useCollider
    UnitControlType control;
    bool c2p;
    bool expected;
  } cases[] = {
      {"all set", 2, 1, UnitControlType::Free, true, true},
      {"timed hits", 1, 1, UnitControlType::PvpMyControl, true, true},
      {"skill never hits", 0, 1, UnitControlType::Free, true, false},
      {"no skill record", -1, 1, UnitControlType::Free, true, false},
      {"perform uses no collider", 2, 0, UnitControlType::Free, true, false},
      {"no perform record", 2, -1, UnitControlType::Free, true, false},
      {"replayed caster", 2, 1, UnitControlType::Replay, true, false},
      {"network caster", 2, 1, UnitControlType::PvpNetControl, true, false},
      {"not client-to-server", 2, 1, UnitControlType::Free, false, false},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto perform = BaseAction::CreateAction<Perform>();
    auto phase = BaseAction::CreateAction<Phase>();
    // The casts give the braced list one element type; Perform and Phase share only a base.
    for (BaseAction* a : {static_cast<BaseAction*>(perform.get()), static_cast<BaseAction*>(phase.get())}) {
      a->action_unit = MakeUnit(c.control);
      a->is_c2p = c.c2p;
    }
    // Set directly, without Play, so no lookup overwrites them.
    perform->skillData = phase->skillData = c.hitTrigger < 0 ? nullptr : Skill(c.hitTrigger);
    perform->data = phase->data = c.perform < 0 ? nullptr : Record(c.perform == 1);
    EXPECT_EQ(perform->useCollider(), c.expected);
    EXPECT_EQ(phase->useCollider(), c.expected);
  }
  auto noUnit = BaseAction::CreateAction<Perform>();
  noUnit->skillData = Skill(2);
  noUnit->data = Record(true);
  EXPECT_FALSE(noUnit->useCollider()) << "no unit is no master";
}

// Links inner to outer to phase. Damage raised on inner climbs through outer's OnDamage to the
// phase's OnDamage and OnSkillDamage, and each OnDamage swaps the source it was given for its own
// action.
TEST_F(PerformBaseTest, DamageIsRelayedUpTheChainWithEachLevelAsTheSource) {
  auto phase = BaseAction::CreateAction<Phase>();
  auto outer = BaseAction::CreateAction<Perform>();
  auto inner = BaseAction::CreateAction<Perform>();
  auto reporter = BaseAction::CreateAction<Perform>();
  phase->Play(), outer->Play(), inner->Play();
  inner->OnDamageCallback.Add(outer->DamageRelay());
  outer->AddAction(inner);
  phase->AdoptPerform(outer);
  std::vector<std::shared_ptr<BaseSkillAction>> sources;
  std::vector<EntityListRef> lists;
  phase->OnSkillDamageCallback.Add([&](const std::shared_ptr<BaseSkillAction>& a, const EntityListRef& t) {
    sources.push_back(a);
    lists.push_back(t);
  });
  std::vector<std::shared_ptr<BaseAction>> outerSources;
  outer->OnDamageCallback.Add([&](const std::shared_ptr<BaseAction>& a, const EntityListRef&) { outerSources.push_back(a); });

  targets->push_back(MakeUnit());
  // reporter is outside the chain and serves only as the source argument, which must not turn up
  // above.
  inner->OnDamage(reporter, targets);
  ASSERT_EQ(sources.size(), 1u);
  EXPECT_EQ(sources[0], phase);
  EXPECT_EQ(lists[0], targets) << "the same list, not a copy";
  ASSERT_EQ(outerSources.size(), 1u);
  EXPECT_EQ(outerSources[0], outer) << "the perform relays itself, not the reporting sub-action";
  phase->Destroy();
}

TEST_F(PerformBaseTest, DestroyingAPerformRaisesItsDamageEndOnceAfterItsDamageCallbackIsCleared) {
  auto perform = BaseAction::CreateAction<Perform>();
  perform->Play();
  // An empty handler is enough: without one the list would be empty from the start, and the check
  // in the end handler would prove nothing.
  perform->OnDamageCallback.Add([](const std::shared_ptr<BaseAction>&, const EntityListRef&) {});
  int ends = 0;
  bool damageCleared = false;
  perform->OnDamageEndCallback.Add([&](const std::shared_ptr<BaseAction>& a) {
    ++ends;
    damageCleared = static_cast<BasePerformAction&>(*a).OnDamageCallback.handlers().empty();
  });
  perform->Destroy();
  perform->Destroy();
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(damageCleared);
  EXPECT_EQ(perform->OnDamageEndCallback.handlers().size(), 1u) << "destroy keeps the damage-end callback";
}

// Both performs reach OnSkillEnd through the phase's handlers, giving two pairs of phase and
// callback entries. The phase then ends itself and runs OnSkillEnd a third time without a
// callback, so the journal has 2 x 2 + 1 = 5 entries.
TEST_F(PerformBaseTest, APhaseWithTwoPerformsRunsOnSkillEndThreeTimesAndRaisesItTwice) {
  std::vector<std::string> journal;
  auto phase = BaseAction::CreateAction<Phase>();
  phase->journal = &journal;
  auto p1 = BaseAction::CreateAction<Perform>(), p2 = BaseAction::CreateAction<Perform>();
  phase->Play(), p1->Play(), p2->Play();
  phase->AdoptPerform(p1);
  phase->AdoptPerform(p2);
  phase->OnSkillEndCallback.Add([&](const std::shared_ptr<BaseSkillAction>& a) {
    EXPECT_EQ(a, phase);
    journal.push_back("callback");
  });
  // One perform is still alive, so the phase must go on.
  p1->Destroy();
  EXPECT_FALSE(phase->IsDestroyed());
  p2->Destroy();  // the last sub: the phase ends with it
  EXPECT_TRUE(phase->IsDestroyed());
  EXPECT_EQ(journal, (std::vector<std::string>{"phase:OnSkillEnd", "callback", "phase:OnSkillEnd", "callback",
                                               "phase:OnSkillEnd"}))
      << "the phase's own end finds its callback cleared by its teardown";
}

TEST_F(PerformBaseTest, PhaseBuffsGoToTheCasterOrToEachLiveTargetPerListedId) {
  auto record = Skill(1);
  record->start_buff_ids = std::vector<std::string>{"Buff_1", "Buff_2"};
  record->hit_buff_ids = std::vector<std::string>{"Buff_3", "Buff_4"};
  SkillDataKey key("Skill_T");
  ::SkillDataPool::Instance()->Put(key, record);

  auto phase = BaseAction::CreateAction<Phase>();
  phase->action_unit = BuffedUnit();
  auto dead = BuffedUnit();
  dead->set_isLive(false);
  // A null entry and a dead unit stand between two live ones, so skipping them must not stop the
  // loop. Two ids on two live units give the 4 additions expected.
  auto hit = std::make_shared<EntityList>(EntityList{BuffedUnit(), engine::Ref<Entity>(), dead, BuffedUnit()});
  // The dead unit is counted too, so a buff given to it by mistake would raise the total. Only the
  // null entry is left out.
  const std::vector<engine::Ref<Entity>> units{phase->action_unit, dead, (*hit)[0], (*hit)[3]};
  struct Case {
    const char* name;
    Core::Model::SkillPhrase trigger;
    EntityListRef targets;
    SkillDataKey key;
    size_t additions;
  } cases[] = {
      {"start: each id on the caster", Core::Model::SkillPhrase::Start, nullptr, key, 2},
      {"hit: each id on each live target", Core::Model::SkillPhrase::Hit, hit, key, 4},
      {"hit without targets", Core::Model::SkillPhrase::Hit, nullptr, key, 0},
      {"init: no buff list", Core::Model::SkillPhrase::Init, hit, key, 0},
      {"end: no buff list", Core::Model::SkillPhrase::End, hit, key, 0},
      {"no record", Core::Model::SkillPhrase::Start, nullptr, SkillDataKey("Skill_None"), 0},
      {"invalid skill id", Core::Model::SkillPhrase::Start, nullptr, SkillDataKey("null"), 0},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each addition reaches a buff manager through the factory's buff action.
    const size_t before = Layers(units);
    phase->AddBuff(c.key, c.trigger, c.targets);
    // Layers pile up on the same units from case to case, so only the difference is compared.
    EXPECT_EQ(Layers(units) - before, c.additions);
  }
}

// The test list applies only if the caster is the player, the skill is an initiative one and the
// trigger is Hit. The second and third cases each drop one of the first two conditions and must
// fall back to the record's single buff.
TEST_F(PerformBaseTest, InTestModeThePlayersInitiativeSkillsTakeTheTestBuffsOnHit) {
  auto main = engine::GameObject::Create("main")->AddComponent<Framework::Main>();
  main->testInfo.isTestMode = true;
  // Three ids against one in the record: 3 additions show that the test list replaces the
  // record's, as a merge would give 4.
  main->testInfo.playerInfo.addBuffToTarget = "Buff_T1,Buff_T2,Buff_T3";
  auto initiative = Skill(1);
  initiative->hit_buff_ids = std::vector<std::string>{"Buff_1"};
  auto passive = Skill(1);
  passive->hit_buff_ids = std::vector<std::string>{"Buff_1"};
  // This value makes the skill a passive one; the other record keeps its default.
  passive->skill_trigger = 3;
  ::SkillDataPool::Instance()->Put(SkillDataKey("Skill_I"), initiative);
  ::SkillDataPool::Instance()->Put(SkillDataKey("Skill_P"), passive);
  auto hit = std::make_shared<EntityList>(EntityList{BuffedUnit()});
  const std::vector<engine::Ref<Entity>> targets{(*hit)[0]};
  struct Case {
    const char* name;
    const char* casterTag;
    const char* skill;
    Core::Model::SkillPhrase trigger;
    size_t additions;
  } cases[] = {
      {"player, initiative, hit: the test list", "Player", "Skill_I", Core::Model::SkillPhrase::Hit, 3},
      {"another hero: the record's list", "Hero", "Skill_I", Core::Model::SkillPhrase::Hit, 1},
      {"player, passive: the record's list", "Player", "Skill_P", Core::Model::SkillPhrase::Hit, 1},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto phase = BaseAction::CreateAction<Phase>();
    phase->action_unit = MakeUnit();
    phase->action_unit->gameObject()->set_tag(c.casterTag);
    const size_t before = Layers(targets);
    phase->AddBuff(SkillDataKey(c.skill), c.trigger, hit);
    // The same target serves each case, so Buff_1 reaches it twice and must add one layer each
    // time.
    EXPECT_EQ(Layers(targets) - before, c.additions);
  }
}

}  // namespace
}  // namespace OmbrelClient::Character
