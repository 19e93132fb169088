// The protective kinds: each holds its state for its duration and gives it
// back (also when stopped early), a second one of a kind is refused while
// invincibilities add up, and skill hits on and by protected units: the
// arithmetic's cuts with the real effects holding the states, the shield
// that breaks part-way through a hit, the block that runs out, reflection
// and life steal on the bus, and the faults they must not have; the stance
// on a unit in the middle of its attack.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "actions/ActionManager.h"
#include "battle/MapManager.h"
#include "core/bus/EntityMessageManager.h"
#include "core/bus/EntityMessageType.h"
#include "core/tasks/TaskManager.h"
#include "effects/ProtectiveHighEffActions.h"
#include "skills/Skill.h"
#include "skills/SkillCastFixture_test.h"
#include "units/CombatWorld_test.h"
#include "units/StateType.h"
#include "units/TeamManager.h"

namespace OmbrelClient::Character::test {
namespace {

using AM = ActionManager;
using A = AttrType;
using Message::EntityMessageManager;
using Message::EntityMessageType;

// A journaled unit whose wound also takes the common wound step, so it sends
// its Entity_Wound like any unit.
class WoundedUnit : public JournalUnit {
 public:
  void Wound(const engine::Ref<Entity>& attacker, float damage) override {
    JournalUnit::Wound(attacker, damage);
    CommonEntity::Wound(attacker, damage);
  }
};

// Units on the simulated clock, four frames to the second, registered in the
// battle's registry so that messages can name them.
class ProtectTest : public CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    world.loop().UseSimulatedClock(0.25);
    engine::GameObject::Create("TaskManager")->AddComponent<Tasks::TaskManager>();
    TeamManager::Instance()->SingletonCreate();
    EntityMessageManager::AddListener(EntityMessageType::Entity_Wound,
                                      [this](const std::shared_ptr<Message::MobaMessage>& m) {
                                        wounds.push_back(std::to_string(m->UnitID()) + ":" + m->Param().ToString());
                                      });
    a = Make(1, {{A::Attack, 270}, {A::HitProp, 1}});
    b = Make(2, {{A::Attack, 270}, {A::HitProp, 1}});
  }
  void TearDown() override {
    TeamManager::Instance()->SingletonDestroy();
    CombatTest::TearDown();
  }

  engine::Ref<WoundedUnit> Make(int id, Attrs attrs) {
    auto go = engine::GameObject::Create("Hero_" + std::to_string(id));
    go->set_tag("Hero");
    auto unit = go->AddComponent<WoundedUnit>();
    unit->journal = &journal;
    unit->unique_id = id;
    unit->npc_id = "player";
    attrs.try_emplace(A::HpMax, 1000.0f);
    attrs.try_emplace(A::Hp, attrs[A::HpMax]);
    std::map<int32_t, float> pool;
    for (auto [k, v] : attrs) pool[static_cast<int32_t>(k)] = v;
    unit->data->InitDataPool(&pool);
    unit->UnitInit();
    Battle::MapManager::Instance()->AddToMapEntity(unit);
    return unit;
  }
  static EntityListRef List(std::vector<engine::Ref<Entity>> units) {
    return std::make_shared<EntityList>(std::move(units));
  }
  // The kind's action on the unit by `by`, made by the dispatch, or by its
  // creator for the kinds the dispatch reports as obsolete. The stance and
  // the resident property act on their acting unit: `on` itself.
  std::shared_ptr<BaseAction> Start(const std::string& id, const engine::Ref<Entity>& on,
                                    engine::Ref<Entity> by = engine::Ref<Entity>()) {
    if (!by) by = on;
    if (id == "3709") return AM::MoFaHuDun(id, List({on}), by);
    if (id == "3710" || id == "3711") return AM::ResidentProp(id, on);
    if (id == "3708") by = on;
    return AM::StartHighEffect(id, 1, List({on}), by, std::nullopt, nullptr, true);
  }
  // A skill hit of `ids` by the caster on the target with every spread draw 1.
  float Hit(const engine::Ref<Entity>& caster, const engine::Ref<Entity>& target, std::vector<std::string> ids) {
    for (size_t i = 0; i < ids.size(); ++i) script.push_back(1);
    return target->dataChange()->doSkillWoundAction(caster, "", ids, 0);
  }
  // What the skill code sends after its damage on a target.
  static void HitTarget(const engine::Ref<Entity>& caster, const engine::Ref<Entity>& target) {
    EntityMessageManager::SendMsg(EntityMessageType::Entity_HitTarget, caster->unique_id,
                                  engine::Variant(target->unique_id));
  }

  engine::Ref<WoundedUnit> a, b;
  std::vector<std::string> wounds;  // "<unit>:<JSON text>"
};

struct Kind {
  const char* name;
  std::string id;
  std::optional<StateType> state;  // none: no state (the resident property)
  float seconds;
  int32_t heard = 0;  // the message the kind listens to
};

const std::vector<Kind>& Kinds() {
  static const std::vector<Kind> kinds{
      {"invincibility", "3701", StateType::WuDi, 1},
      {"magic immunity", "3703", StateType::MoFaMianYi, 1},
      {"life shield", "3704", StateType::ShengMingHuDun, 2, EntityMessageType::Entity_Wound},
      {"block", "3705", StateType::GeDang, 2, EntityMessageType::Entity_GeDang},
      {"reflection", "3706", StateType::FanShang, 2, EntityMessageType::Entity_Wound},
      {"life steal", "3707", StateType::XiXue, 2, EntityMessageType::Entity_HitTarget},
      {"defence stance", "3708", StateType::FangYu, 1},
      {"magic shield", "3709", StateType::MoFaHuDun, 1},
      {"resident property", "3710", std::nullopt, 2},
  };
  return kinds;
}

TEST_F(ProtectTest, EachKindHoldsItsStateForItsDurationAndGivesItBack) {
  int id = 10;
  for (const auto& k : Kinds()) {
    SCOPED_TRACE(k.name);
    auto unit = Make(id++, {});
    const int32_t listeners = k.heard ? EntityMessageManager::CallbackCount(k.heard) : 0;
    auto action = Start(k.id, unit, a);
    ASSERT_TRUE(action);
    if (k.heard) {
      EXPECT_EQ(EntityMessageManager::CallbackCount(k.heard), listeners + 1);
    }
    if (k.id == "3704") {
      EXPECT_FLOAT_EQ(unit->GetCachedData(CachedDataType::ShengMingHuDun), 200) << "a fifth of 1000";
    }
    if (k.id == "3708") {
      EXPECT_FALSE(unit->CanMove());
      EXPECT_FALSE(unit->CanRoatate());
      EXPECT_FALSE(unit->CanAIControl());
    }
    const int frames = static_cast<int>(k.seconds * 4);
    std::string held, expected = std::string(frames + 1, '1') + "000";
    for (int frame = 0; frame <= frames + 3; ++frame) {
      if (frame > 0) world.RunFrames(1);
      held += (k.state ? unit->In(*k.state) : !action->isDestroyed()) ? '1' : '0';
    }
    EXPECT_EQ(held, expected);
    EXPECT_TRUE(action->isDestroyed());
    if (k.state) {
      EXPECT_EQ(unit->State(*k.state).count, 0);
    }
    if (k.heard) {
      EXPECT_EQ(EntityMessageManager::CallbackCount(k.heard), listeners) << "the listener is gone";
    }
    EXPECT_FLOAT_EQ(unit->GetCachedData(CachedDataType::ShengMingHuDun), 0);
    world.RunFrames(2);  // the stance's lock cooldowns run out
    EXPECT_TRUE(unit->CanMove());
    EXPECT_TRUE(unit->CanRoatate());
    EXPECT_TRUE(unit->CanAIControl());
  }
}

TEST_F(ProtectTest, StoppingEarlyGivesEverythingBackAtOnce) {
  int id = 30;
  for (const auto& k : Kinds()) {
    if (!k.state) continue;
    SCOPED_TRACE(k.name);
    auto unit = Make(id++, {});
    const int32_t listeners = k.heard ? EntityMessageManager::CallbackCount(k.heard) : 0;
    auto action = Start(k.id, unit, a);
    ASSERT_TRUE(action);
    world.RunFrames(1);
    ASSERT_TRUE(unit->In(*k.state));
    action->Destroy();
    EXPECT_FALSE(unit->In(*k.state));
    if (k.heard) {
      EXPECT_EQ(EntityMessageManager::CallbackCount(k.heard), listeners);
    }
    EXPECT_FLOAT_EQ(unit->GetCachedData(CachedDataType::ShengMingHuDun), 0);
    // (The stance's lock cooldowns run out by themselves.)
    EXPECT_TRUE(unit->canRoatate);
    EXPECT_TRUE(unit->isEnableActionHighEff);
    EXPECT_TRUE(unit->isCanMove);
  }
  // The resident property for ever: still there after a long while, gone with its stop.
  auto forever = Start("3711", a);
  world.RunFrames(400);
  EXPECT_FALSE(forever->isDestroyed());
  forever->Destroy();
  EXPECT_TRUE(forever->isDestroyed());
}

// Two invincibilities add up and the unit stays invincible until the later
// ends; a second of any other kind on a unit that has one does nothing: no
// second count, no refresh of its time or amount.
TEST_F(ProtectTest, InvincibilitiesAddUpEveryOtherKindIsRefusedWhileItHolds) {
  Start("3702", b);  // 2 s
  world.RunFrames(1);
  Start("3701", b);  // 1 s
  EXPECT_EQ(b->State(StateType::WuDi).count, 2);
  world.RunFrames(5);
  EXPECT_EQ(b->State(StateType::WuDi).count, 1) << "the shorter has ended";
  world.RunFrames(3);
  EXPECT_FALSE(b->In(StateType::WuDi)) << "the later ends at 2 s";

  int id = 50;
  for (const auto& k : Kinds()) {
    if (!k.state || k.id == "3701") continue;
    SCOPED_TRACE(k.name);
    auto unit = Make(id++, {});
    Start(k.id, unit, a);
    world.RunFrames(2);
    if (k.id == "3704") unit->SetCachedData(CachedDataType::ShengMingHuDun, 50);  // partly used
    Start(k.id, unit, a);
    EXPECT_EQ(unit->State(*k.state).count, 1);
    if (k.id == "3704") {
      EXPECT_FLOAT_EQ(unit->GetCachedData(CachedDataType::ShengMingHuDun), 50) << "not refilled";
    }
    const int left = static_cast<int>(k.seconds * 4) - 2;
    world.RunFrames(left + 1);
    EXPECT_FALSE(unit->In(*k.state)) << "not extended";
  }

  // The stance is refused on an invincible or magic-immune unit.
  for (const char* guard : {"3701", "3703"}) {
    SCOPED_TRACE(guard);
    auto unit = Make(id++, {});
    Start(guard, unit, a);
    Start("3708", unit);
    EXPECT_FALSE(unit->In(StateType::FangYu));
    EXPECT_TRUE(unit->CanRoatate());
  }
}

// Skill hits on units the real effects protect: the arithmetic's cuts, what
// it shows and caches, and what it leaves to the wound.
TEST_F(ProtectTest, SkillHitsOnProtectedUnitsAreCutAsTheirEffectsSay) {
  struct Case {
    const char* name;
    std::string effect;
    std::vector<std::string> ids;  // 110: physical 300; 102: magic 185; 104: heal 290
    float final_damage, hp;
    std::vector<std::string> fonts;  // "<font>:<damage>" on the target
    float cached;  // both cached damages afterwards (7: untouched)
    float shield = 0;
    size_t blocks = 0;
  };
  const std::vector<Case> cases{
      {"invincible: the loss is dropped, nothing shown or cached", "3701", {"110"}, 0, 1000, {}, 7},
      {"invincible: a heal works", "3701", {"104"}, 290, 1000, {}, 290},
      {"magic immunity leaves magic damage to the unit", "3703", {"102"}, -185, 815, {"1:-185"}, -185},
      {"a shield that takes the whole hit", "3704", {"102"}, 0, 1000, {"7:-185"}, 0, 15},
      {"a shield that breaks part-way", "3704", {"110"}, -100, 900, {"7:200", "1:-100"}, -100, 0},
      {"a block drops both entries", "3705", {"110", "102"}, 0, 1000, {}, 0, 0, 2},
      {"the stance drops every entry silently", "3708", {"110", "102"}, 0, 1000, {}, 0},
  };
  int id = 70;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto target = Make(id++, {{A::Hp, 1000}});
    Start(c.effect, target, a);
    a->SetCachedData(CachedDataType::AttackDamage, 7);
    target->SetCachedData(CachedDataType::HitDamage, 7);
    Deliver();
    ClearRecords();
    EXPECT_NEAR(Hit(a, target, c.ids), c.final_damage, 1e-3);
    EXPECT_TRUE(script.empty());
    EXPECT_NEAR(target->hp(), c.hp, 1e-3);
    Deliver();
    std::vector<std::string> shown;
    for (const auto& f : c.fonts) shown.push_back(std::to_string(target->unique_id) + ":" + f);
    EXPECT_EQ(fonts, shown);
    EXPECT_EQ(blocks.size(), c.blocks);
    EXPECT_NEAR(a->GetCachedData(CachedDataType::AttackDamage), c.cached, 1e-3);
    EXPECT_NEAR(target->GetCachedData(CachedDataType::HitDamage), c.cached, 1e-3);
    EXPECT_NEAR(target->GetCachedData(CachedDataType::ShengMingHuDun), c.shield, 1e-3);
  }
}

// The shield of 200 takes a hit of 185 whole: no wound, no message, the
// effect holds with 15 left; the next hit of 300 breaks it part-way, 285
// pass, and the effect ends when that wound's message arrives. A shield used
// up exactly stays on, empty, until the next wound.
TEST_F(ProtectTest, ALifeShieldAbsorbsThenBreaksPartWayAndEndsWithTheWound) {
  auto shield = Start("3704", b, a);
  Deliver();
  ClearRecords();
  wounds.clear();
  Hit(a, b, {"102"});
  Deliver();
  EXPECT_TRUE(journal.empty()) << "no wound";
  EXPECT_TRUE(wounds.empty());
  EXPECT_TRUE(b->In(StateType::ShengMingHuDun));
  EXPECT_NEAR(b->GetCachedData(CachedDataType::ShengMingHuDun), 15, 1e-3);

  Hit(a, b, {"110"});
  EXPECT_NEAR(b->hp(), 715, 1e-3);
  EXPECT_TRUE(b->In(StateType::ShengMingHuDun)) << "until the wound is heard";
  Deliver();
  ASSERT_EQ(wounds.size(), 1u);
  EXPECT_EQ(wounds[0], "2:{\"unique_id\":\"1\",\"damage\":\"-285\"}");
  EXPECT_FALSE(b->In(StateType::ShengMingHuDun)) << "broken before its time";
  EXPECT_TRUE(shield->isDestroyed());

  // Exactly used up: 200 by a hit of 200 (attack 170).
  auto c = Make(3, {{A::Attack, 170}, {A::HitProp, 1}});
  Start("3704", b, a);
  Deliver();
  wounds.clear();
  Hit(c, b, {"110"});
  Deliver();
  EXPECT_TRUE(wounds.empty());
  EXPECT_NEAR(b->GetCachedData(CachedDataType::ShengMingHuDun), 0, 1e-3);
  EXPECT_TRUE(b->In(StateType::ShengMingHuDun)) << "empty, but on until the next wound";
  b->dataChange()->doWoundAction(-10, a);
  Deliver();
  EXPECT_FALSE(b->In(StateType::ShengMingHuDun));
  EXPECT_NEAR(b->hp(), 705, 1e-3);
}

// A block of three: three single-entry hits; the first two show the block
// number, the third ends the effect without one; the fourth hit lands.
TEST_F(ProtectTest, ABlockOfThreeStopsThreeEntriesShowingTheFirstTwo) {
  auto block = Start("3705", b, a);
  Deliver();
  for (int i = 0; i < 3; ++i) {
    ClearRecords();
    Hit(a, b, {"110"});
    Deliver();
    SCOPED_TRACE(i);
    EXPECT_EQ(blocks.size(), 1u);
    EXPECT_EQ(b->hp(), 1000);
    if (i < 2) {
      EXPECT_TRUE(b->In(StateType::GeDang));
      Deliver();  // the block's number goes out on the next pass
      EXPECT_EQ(fonts, std::vector<std::string>{"2:6:0"});
    }
  }
  Deliver();
  EXPECT_FALSE(b->In(StateType::GeDang));
  EXPECT_TRUE(block->isDestroyed());
  EXPECT_TRUE(fonts.empty()) << "no number for the last block";
  Hit(a, b, {"110"});
  EXPECT_NEAR(b->hp(), 700, 1e-3);
}

// Reflection on the bus: the wound of a skill hit comes back to the attacker
// as half of that hit on the next pass, not cached as a hit; and the faults
// it must not have.
TEST_F(ProtectTest, ReflectionAnswersEachSkillHitOnceByItsOwnLoss) {
  Start("3706", b, a);
  Deliver();
  Hit(a, b, {"110"});  // 300
  EXPECT_NEAR(a->hp(), 1000, 1e-3) << "not inside the call";
  Deliver();
  EXPECT_NEAR(a->hp(), 850, 1e-3) << "half of the hit, on the pass that delivers the wound";
  EXPECT_NEAR(a->GetCachedData(CachedDataType::HitDamage), 0, 1e-3) << "a reflection is not cached as a hit";
  world.RunFrames(3);
  EXPECT_NEAR(a->hp(), 850, 1e-3);
  EXPECT_NEAR(b->hp(), 700, 1e-3);

  // Two units that both reflect, each with a skill hit cached, pass nothing
  // back and forth: the reflected wound is not reflected again (it was, one
  // reflection a pass, for ever).
  Hit(b, a, {"110"});  // before a reflects: a's cached hit is -300
  Deliver();
  EXPECT_NEAR(a->hp(), 550, 1e-3);
  Start("3706", a, a);
  Deliver();
  Hit(a, b, {"110"});
  world.RunFrames(8);
  EXPECT_NEAR(b->hp(), 400, 1e-3) << "nothing came back";
  EXPECT_NEAR(a->hp(), 400, 1e-3) << "one reflection of the one hit";

  // A buff's wound is not answered with the last skill hit again; after a
  // heal a buff's wound does not heal the attacker.
  auto c = Make(3, {{A::Attack, 270}, {A::HitProp, 1}, {A::Hp, 500}});
  auto d = Make(4, {});
  Start("3706", d, d);
  Deliver();
  Hit(c, d, {"110"});
  Deliver();
  EXPECT_NEAR(c->hp(), 350, 1e-3);
  d->dataChange()->doBuffWoundAction(std::string("107"), 0, c, false);  // -30 hit points
  world.RunFrames(3);
  EXPECT_NEAR(c->hp(), 350, 1e-3) << "the buff's wound reflects nothing";
  Hit(c, d, {"104"});  // heals d by 290: the cached hit is a gain
  d->dataChange()->doBuffWoundAction(std::string("107"), 0, c, false);
  world.RunFrames(3);
  EXPECT_NEAR(c->hp(), 350, 1e-3) << "the attacker is not healed";

  // A dead attacker takes nothing.
  Hit(c, d, {"110"});
  c->set_isLive(false);
  const float hp = c->hp();
  wounds.clear();
  world.RunFrames(2);
  EXPECT_EQ(c->hp(), hp);
  for (const auto& w : wounds) EXPECT_NE(w.rfind("3:", 0), 0u) << w;
}

// Life steal: 0.3 of the loss dealt heals the unit when the skill code's
// hit message arrives; after a heal it takes nothing from the unit; a dead
// hit unit gives nothing.
TEST_F(ProtectTest, LifeStealHealsAFractionOfTheLossDealtAndNeverTakes) {
  auto c = Make(3, {{A::Attack, 70}, {A::HitProp, 1}, {A::Hp, 500}});  // hits for 100
  Start("3707", c, c);
  Deliver();
  Hit(c, b, {"110"});
  HitTarget(c, b);
  EXPECT_NEAR(c->hp(), 500, 1e-3);
  Deliver();
  EXPECT_NEAR(c->hp(), 530, 1e-3) << "0.3 of 100";

  Hit(c, b, {"104"});  // a heal of 90: the cached dealt damage is a gain
  HitTarget(c, b);
  world.RunFrames(2);
  EXPECT_NEAR(c->hp(), 530, 1e-3) << "a heal dealt steals nothing";

  Hit(c, b, {"110"});
  b->set_isLive(false);
  HitTarget(c, b);
  world.RunFrames(2);
  EXPECT_NEAR(c->hp(), 530, 1e-3) << "the hit unit is dead";

  // Messages about another unit are not heard.
  b->set_isLive(true);
  Hit(c, b, {"110"});
  HitTarget(a, b);
  world.RunFrames(2);
  EXPECT_NEAR(c->hp(), 530, 1e-3);
}

// The defence stance on a unit in the middle of its attack: the attack ends
// by the next frame, before its in-phase, and the unit stays still for the
// stance's second.
class StanceCastTest : public Skills::test::SkillCastFixture {};

TEST_F(StanceCastTest, ADefenceStanceStopsTheUnitsAttackAndHoldsItStill) {
  auto unit = TeamUnit("LM_TEAM", {0, 0, 0}, {"1702"}, {});
  auto enemy = TeamUnit("BL_TEAM", {1, 0, 0}, {}, {});
  Set(unit, AttrType::AttackSpeed, 1);
  auto attack = unit->getAttackById("1702");
  ASSERT_TRUE(attack);
  unit->ComboAttack(enemy);
  world.RunFrames(2);
  ASSERT_EQ(attack->skillCastPhase, Skills::SkillCastPhase::Cast_Before);
  ASSERT_TRUE(AM::FangYu("3708", unit));
  EXPECT_TRUE(unit->In(StateType::FangYu));
  world.RunFrames(1);
  EXPECT_FALSE(attack->IsCastting());
  EXPECT_TRUE(attack->isInterrupt);
  EXPECT_FALSE(unit->CanAttack());
  EXPECT_FALSE(unit->CanMove());
  EXPECT_FALSE(unit->CanRoatate());
  ASSERT_TRUE(world.RunUntil([&] { return !unit->In(StateType::FangYu); }, 60));
  world.RunFrames(2);
  EXPECT_TRUE(unit->CanRoatate());
  EXPECT_TRUE(unit->CanMove());
}

}  // namespace
}  // namespace OmbrelClient::Character::test
