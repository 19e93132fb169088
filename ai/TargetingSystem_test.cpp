/*
 * Drives the targeting kinds tick by tick on a small battle and checks which unit each one
 * attacks. Goals are set by hand or chosen in Update from the units passed as in view, then read
 * back from the goal table and from the behaviour system's outputs. Bus messages are handed out by
 * Deliver, so tests call it between sending and checking. Later tests cover the memory kept from
 * unit messages, the rebuild on a charm and the start and stop guards.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ai/DistanceTargetingSystem.h"
#include "ai/HeroTargetingSystem.h"
#include "ai/MonsterTargetingSystem.h"
#include "ai/OccupationTargetingSystem.h"
#include "ai/SensesBattle_test.h"
#include "core/bus/BattleMessageManager.h"
#include "core/bus/BattleMessageType.h"
#include "core/bus/EntityMessageManager.h"
#include "core/bus/EntityMessageType.h"
#include "units/StateType.h"

namespace OmbrelClient::AI::senses_tests {
namespace {

using Character::StateType;
using Message::BattleMessageManager;
using Message::BattleMessageType;
using Message::EntityMessageManager;
using Message::EntityMessageType;
using Message::MobaMessage;
using Message::MobaMessageFunc;
using Maker = std::function<std::shared_ptr<TargetingSystem>(const Unit&, std::shared_ptr<SensoryMemory>,
                                                             std::shared_ptr<BehaviorSystem>)>;

template <class K>
Maker MakerOf() {
  return [](const Unit& o, std::shared_ptr<SensoryMemory> m, std::shared_ptr<BehaviorSystem> b) {
    return std::make_shared<K>(o, std::move(m), std::move(b));
  };
}

class TargetingSystemTest : public SensesBattle {
 protected:
  // A system of the kind over the owner's own memory (so that sorting by
  // hatred reads it) and a behaviour blackboard without an AI.
  std::shared_ptr<TargetingSystem> Make(const Maker& make, const Unit& owner) {
    return make(owner, MemoryOf(owner), std::make_shared<BehaviorSystem>(Unit(), AIBehaviorType::None));
  }
  // The unit from the goal table itself, not from the behaviour output; none for a cleared goal or
  // a unit that is gone.
  static Unit Goal(const std::shared_ptr<TargetingSystem>& ts, InputTargetType kind) {
    auto g = ts->GetGoalTarget(kind);
    return g ? g->mUnit.lock() : Unit();
  }
  // Notes the unit's id, or 0 for none, and the frame in which the message arrives, not the one in
  // which it was sent.
  void JournalTheGoal() {
    BattleMessageManager::AddListener(
        BattleMessageType::Battle_Action_TheGoal, MobaMessageFunc([this](const std::shared_ptr<MobaMessage>& m) {
          auto u = m->Param().as<Unit>();
          goals.push_back("bus:Battle_Action_TheGoal:" + std::to_string(u ? u->unique_id : 0) + "@" +
                          std::to_string(engine::Time::frameCount()));
        }));
  }
  std::vector<std::string> goals;
};

// Each kind refreshes the memory with the radar's units and chooses its
// attack target: by hatred (hero, monster) or by distance (the others); a
// live selected target goes first in every kind.
TEST_F(TargetingSystemTest, EachKindRefreshesTheMemoryAndChoosesItsAttackTarget) {
  struct Case {
    const char* kind;
    Maker make;
    int32_t side;
    bool byDistance;
  } cases[] = {{"HeroTargetingSystem", MakerOf<HeroTargetingSystem>(), 0, false},
               {"MonsterTargetingSystem", MakerOf<MonsterTargetingSystem>(), 1, false},
               {"DistanceTargetingSystem", MakerOf<DistanceTargetingSystem>(), 0, true},
               {"OccupationTargetingSystem", MakerOf<OccupationTargetingSystem>(), 0, true}};
  float z = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    // Each case stands 20 further along z, away from the units of the earlier cases.
    z += 20;
    auto owner = c.side == 1 ? Monster(1, {0, 0, z}) : Hero(0, {0, 0, z});
    // The nearer unit has the lower hatred, so the two orders disagree: with the owner at x 0,
    // distance picks the unit at 2, while hatred picks the one at 6, with 25 over 15. Sides mirror
    // the owner's: 1 - 1 gives side 0 for the monster's foes.
    auto near = Monster(1 - c.side, {2, 0, z});  // 15 hate points
    auto far = Hero(1 - c.side, {6, 0, z});      // 25 hate points
    auto ts = Make(c.make, owner);
    ts->Update({near, far});
    EXPECT_TRUE(MemoryOf(owner)->isOpponentWithinFOV(near));
    EXPECT_TRUE(MemoryOf(owner)->isOpponentWithinFOV(far));
    const Unit chosen = c.byDistance ? near : far, other = c.byDistance ? far : near;
    EXPECT_EQ(ts->GetAttackTarget(), chosen);
    EXPECT_EQ(ts->GetTreeAtkTarget(), chosen);
    EXPECT_EQ(Goal(ts, InputTargetType::AttackTarget), chosen);
    // The unit that the kind's own order ranked second is selected, so a change of target can only
    // come from the selection.
    ts->SetGoalTarget(InputTargetType::SelectTarget, other);
    ts->Update({near, far});
    EXPECT_EQ(ts->GetSelectTarget(), other);
    EXPECT_EQ(ts->GetAttackTarget(), other) << "the live selected target first";
  }
}

// The select goal is set before the first tick, and both its message and that tick's attack goal
// arrive in frame f + 1; the second tick's arrives in f + 2. The other hero sets the same goal and
// ticks once but adds nothing, since only a player's unit reports.
TEST_F(TargetingSystemTest, ThePlayersHeroReportsItsGoalOnEveryTick) {
  JournalTheGoal();
  auto player = Hero(0, {}, "1208", "Player");
  auto hero = Hero(0, {0, 0, 3});
  auto foe = Monster(1, {4, 0, 0});
  auto ts = Make(MakerOf<HeroTargetingSystem>(), player);
  auto other = Make(MakerOf<HeroTargetingSystem>(), hero);
  ts->SetGoalTarget(InputTargetType::SelectTarget, foe);
  other->SetGoalTarget(InputTargetType::SelectTarget, foe);
  const int f = engine::Time::frameCount();
  ts->Update({});
  other->Update({});
  Deliver();
  ts->Update({});
  Deliver();
  const std::string g = "bus:Battle_Action_TheGoal:" + std::to_string(foe->unique_id) + "@";
  EXPECT_EQ(goals,
            (std::vector<std::string>{g + std::to_string(f + 1), g + std::to_string(f + 1), g + std::to_string(f + 2)}))
      << "the select goal, then the attack goal of each tick, the same unit each time; none of the other hero";
}

// With nothing selected or in view, the player's hero (auto battle off) loses
// its attack goal at once; another hero keeps its goal until it is no longer valid.
TEST_F(TargetingSystemTest, WithoutATargetOnlyThePlayersHeroDropsItsAttackGoal) {
  auto player = Hero(0, {}, "1208", "Player");
  auto hero = Hero(0, {0, 0, 3});
  auto foe = Monster(1, {20, 0, 0});
  auto mine = Make(MakerOf<HeroTargetingSystem>(), player);
  auto theirs = Make(MakerOf<HeroTargetingSystem>(), hero);
  for (auto& ts : {mine, theirs}) {
    ts->SetGoalTarget(InputTargetType::AttackTarget, foe);
    // The foe is never passed as in view, so each hero must decide what to do with a goal it
    // already has.
    ts->Update({});
  }
  EXPECT_FALSE(mine->GetAttackTarget());
  // The flag is true when the last choice found nothing selected or in view.
  EXPECT_TRUE(static_cast<HeroTargetingSystem&>(*mine).isTargetInDistance);
  EXPECT_EQ(theirs->GetAttackTarget(), foe);
  foe->set_isLive(false);
  theirs->Update({});
  EXPECT_FALSE(theirs->GetAttackTarget()) << "the goal check drops a dead unit";
  EXPECT_FALSE(theirs->isTargetPresent(InputTargetType::AttackTarget));
}

// The goal check keeps a goal by its kind's rule, at the next tick.
TEST_F(TargetingSystemTest, TheGoalCheckDropsGoalsByTheirKindsRule) {
  auto owner = Hero(0, {});
  auto foe = Monster(1, {20, 0, 0});
  auto ally = Hero(0, {0, 0, 4});
  // Goals on the same unit part by kind. The ally passes as a buff goal, which asks only for a
  // live unit, but fails as a guard goal, which must be hostile. The invisible foe fails as a
  // selection, which must be selectable, but passes as an attack goal, which is not asked that.
  struct Case {
    const char* what;
    InputTargetType kind;
    Unit unit;
    // The foe is shared by several cases, so each change is undone before the next case.
    std::function<void()> change, undo;
    bool kept;
  } cases[] = {
      {"a move goal", InputTargetType::MoveTarget, foe, [] {}, [] {}, false},
      {"an item goal", InputTargetType::ItemTarget, foe, [] {}, [] {}, false},
      {"a buff goal on an ally", InputTargetType::BuffTarget, ally, [] {}, [] {}, true},
      {"a guard goal on an ally", InputTargetType::GuardTarget, ally, [] {}, [] {}, false},
      {"a taunt goal on a foe", InputTargetType::TauntTarget, foe, [] {}, [] {}, true},
      {"a selection that falls asleep", InputTargetType::SelectTarget, foe,
       [&] { foe->State(StateType::Sleeping).Add(); }, [&] { foe->State(StateType::Sleeping).Remove(); }, false},
      {"a selection that turns invisible", InputTargetType::SelectTarget, foe,
       [&] { foe->State(StateType::Invisible).Add(); }, [&] { foe->State(StateType::Invisible).Remove(); }, false},
      {"an attack goal on an invisible foe", InputTargetType::AttackTarget, foe,
       [&] { foe->State(StateType::Invisible).Add(); }, [&] { foe->State(StateType::Invisible).Remove(); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto ts = Make(MakerOf<HeroTargetingSystem>(), owner);
    ts->SetGoalTarget(c.kind, c.unit);
    // Setting a goal checks nothing: even a move goal is present until the next tick removes it.
    ASSERT_TRUE(ts->isTargetPresent(c.kind));
    c.change();
    ts->Update({});
    EXPECT_EQ(ts->isTargetPresent(c.kind), c.kept);
    c.undo();
  }
}

TEST_F(TargetingSystemTest, AGoalKeepsItsObjectUntilClearedThenANewOneIsMade) {
  auto owner = Hero(0, {});
  auto a = Monster(1, {5, 0, 0}), b = Monster(1, {6, 0, 0});
  auto ts = Make(MakerOf<HeroTargetingSystem>(), owner);
  EXPECT_EQ(ts->mGoalTypes.size(), 10u);
  EXPECT_EQ(ts->mGoals.size(), 10u);
  ts->SetGoalTarget(InputTargetType::GuardTarget, a);
  // Holding this pointer keeps the old object alive, so the object made after the clearing cannot
  // reuse its address and make the two compare equal.
  auto first = ts->GetGoalTarget(InputTargetType::GuardTarget);
  ts->SetGoalTarget(InputTargetType::GuardTarget, b);
  EXPECT_EQ(ts->GetGoalTarget(InputTargetType::GuardTarget), first) << "one goal object per kind while set";
  EXPECT_EQ(ts->GetGuardTarget(), b);
  ts->SetGoalTarget(InputTargetType::GuardTarget, Unit());
  EXPECT_FALSE(ts->GetGuardTarget());
  ts->SetGoalTarget(InputTargetType::GuardTarget, a);
  EXPECT_NE(ts->GetGoalTarget(InputTargetType::GuardTarget), first);
  ts->ClearTargets();
  for (auto kind : ts->mGoalTypes) EXPECT_FALSE(ts->isTargetPresent(kind));
  // ClearTargets must empty the behaviour system's copy too, or the old goal could still be read
  // there.
  EXPECT_TRUE(ts->GetBehaviorSystem()->GetVariable("GuardTarget").isNull());
}

// Auto battle: with nothing in view the player's hero takes the map's
// opponent; turning auto battle off then drops that goal.
TEST_F(TargetingSystemTest, InAutoBattleThePlayersHeroTakesTheMapOpponent) {
  auto player = Hero(0, {}, "1208", "Player");
  auto foe = Monster(1, {30, 0, 0});
  auto ts = std::static_pointer_cast<HeroTargetingSystem>(Make(MakerOf<HeroTargetingSystem>(), player));
  ts->Start();
  EXPECT_FALSE(ts->isAutoBattle) << "the game does not play";
  BattleMessageManager::SendMsg(BattleMessageType::Battle_Action_AUTO, engine::Variant());
  Deliver();
  EXPECT_TRUE(ts->isAutoBattle);
  ts->Update({});
  EXPECT_EQ(ts->GetAttackTarget(), foe);
  EXPECT_TRUE(ts->isTargetInDistance);
  // The old goal falls to the goal check and the dead unit is refused as a new choice, so nothing
  // is left.
  foe->set_isLive(false);
  ts->Update({});
  EXPECT_FALSE(ts->GetAttackTarget()) << "a dead map opponent is not taken";
  // Alive again, the foe could be taken once more in auto battle, so the missing target below must
  // come from the switch.
  foe->set_isLive(true);
  BattleMessageManager::SendMsg(BattleMessageType::Battle_Action_AUTO_Close, engine::Variant());
  Deliver();
  EXPECT_FALSE(ts->isAutoBattle);
  ts->Update({});
  EXPECT_FALSE(ts->GetAttackTarget());
  ts->Stop();
  BattleMessageManager::SendMsg(BattleMessageType::Battle_Action_AUTO, engine::Variant());
  Deliver();
  EXPECT_FALSE(ts->isAutoBattle) << "a stopped system does not listen";
}

// Turning auto battle off stops the player's hero when its last choice found
// nothing selected or in view (it walks to the map opponent), not while it
// fights a visible target.
TEST_F(TargetingSystemTest, AutoBattleOffStopsAHeroWalkingToTheMapOpponent) {
  // Both rounds put the foe 8 away and end up with the same attack goal; only the view differs,
  // and with it the flag that decides whether closing auto battle stops the hero. The second round
  // is moved 40 along z.
  for (bool visible : {false, true}) {
    SCOPED_TRACE(visible ? "fighting a visible target" : "walking to the map opponent");
    auto player = Hero(0, {0, 0, visible ? 40.0f : 0.0f}, "1208", "Player");
    auto foe = Monster(1, {8, 0, visible ? 40.0f : 0.0f});
    auto ts = std::static_pointer_cast<HeroTargetingSystem>(Make(MakerOf<HeroTargetingSystem>(), player));
    ts->Start();
    BattleMessageManager::SendMsg(BattleMessageType::Battle_Action_AUTO, engine::Variant());
    Deliver();
    ts->Update(visible ? std::vector<Unit>{foe} : std::vector<Unit>{});
    ASSERT_EQ(ts->GetAttackTarget(), foe);
    EXPECT_EQ(ts->isTargetInDistance, !visible);
    // The test starts the walk itself, as the behaviour system made here has no AI to do it.
    player->MoveToPoint(foe->transform()->position(), 0.5f);
    ASSERT_TRUE(player->isMoving()) << "the hero walks";
    BattleMessageManager::SendMsg(BattleMessageType::Battle_Action_AUTO_Close, engine::Variant());
    Deliver();
    EXPECT_EQ(player->isMoving(), visible);
    ts->Stop();
    player->StopMove();
  }
}

// The occupation kind prefers the unit attacking it when that one is a melee
// or strong fighter, over the nearest remembered hostile (in view or not).
TEST_F(TargetingSystemTest, TheOccupationKindPrefersAMeleeOrStrongAttacker) {
  // The near hostile is at 2 and the attacker at 6, so the attacker wins only by its fighter type.
  // Melee and strong ones pull the choice to 6; a ranged one leaves it at 2.
  struct Case {
    const char* what;
    const char* npc;  // "1208" melee, "1301" strong, "1207" ranged
    bool attackerChosen;
  } cases[] = {
      {"a melee attacker", "1208", true}, {"a strong attacker", "1301", true}, {"a ranged attacker", "1207", false}};
  float z = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    z += 20;
    auto owner = Hero(0, {0, 0, z});
    auto near = Monster(1, {2, 0, z});
    auto attacker = Hero(1, {6, 0, z}, c.npc);
    auto ts = Make(MakerOf<OccupationTargetingSystem>(), owner);
    ts->Update({near, attacker});
    ts->Update({});  // out of view: still remembered
    EXPECT_EQ(ts->GetAttackTarget(), near);
    ts->SetGoalTarget(InputTargetType::AttackYouTarget, attacker);
    ts->Update({});
    EXPECT_EQ(ts->GetAttackTarget(), c.attackerChosen ? attacker : near);
  }
}

// The hero kind keeps the memory from spawn, wound and death messages while started.
TEST_F(TargetingSystemTest, TheHeroKindKeepsTheMemoryFromUnitMessages) {
  // Made before the system starts, so it is known only if Start itself looks for units; the check
  // comes before any Deliver.
  auto early = Monster(1, {9, 0, 0});
  auto owner = Hero(0, {});
  auto memory = std::make_shared<SensoryMemory>(owner, engine::Ref<engine::GameObject>(), 10.0);
  auto ts = std::make_shared<HeroTargetingSystem>(owner, memory,
                                                  std::make_shared<BehaviorSystem>(Unit(), AIBehaviorType::None));
  ts->Start();
  EXPECT_TRUE(memory->isOpponentSensed(early)) << "every BL unit at the start";
  auto late = Monster(1, {8, 0, 0});  // "10002": hate factor 2
  Deliver();
  ASSERT_TRUE(memory->isOpponentSensed(late)) << "its spawn message";
  EXPECT_FALSE(memory->isOpponentWithinFOV(late));
  auto wound = [&](const Unit& from, const char* damage) {
    EntityMessageManager::SendMsg(EntityMessageType::Entity_Wound, owner->unique_id,
                                  engine::Variant(std::string("{\"unique_id\":\"") + std::to_string(from->unique_id) +
                                                  "\",\"damage\":\"" + damage + "\"}"));
    Deliver();
  };
  // Hatred grows by the size of the damage times the unit's factor, whatever the sign: 10 times 2
  // gives 20, then 3.5 times 2 adds 7 for 27.
  wound(late, "-10");
  EXPECT_EQ(memory->GetHatredValue(late), 20);
  wound(late, "3.5");
  EXPECT_EQ(memory->GetHatredValue(late), 27) << "a heal: factor 2 times 3.5";
  // Three wounds that must not count: text that does not parse, no content, and one under another
  // unit's id. The last would add 50 times 2, giving 127.
  EntityMessageManager::SendMsg(EntityMessageType::Entity_Wound, owner->unique_id, engine::Variant("not json"));
  EntityMessageManager::SendMsg(EntityMessageType::Entity_Wound, owner->unique_id, engine::Variant());
  EntityMessageManager::SendMsg(
      EntityMessageType::Entity_Wound, early->unique_id,
      engine::Variant("{\"unique_id\":\"" + std::to_string(late->unique_id) + "\",\"damage\":\"-50\"}"));
  Deliver();
  EXPECT_EQ(memory->GetHatredValue(late), 27) << "bad content and other units' wounds change nothing";
  // Only the message is sent; the test does not kill the unit, so the removal follows from the
  // message.
  EntityMessageManager::SendMsg(EntityMessageType::Entity_Death, late->unique_id, engine::Variant());
  Deliver();
  EXPECT_FALSE(memory->isOpponentSensed(late));
  ts->Stop();
  auto afterStop = Monster(1, {7, 0, 0});
  Deliver();
  EXPECT_FALSE(memory->isOpponentSensed(afterStop)) << "no subscriptions once stopped";
  // Already stopped, the system skips its Stop steps. The test's own pointer shows that the memory
  // was cleared, not just let go by the system.
  ts->Destroy();
  EXPECT_FALSE(ts->GetSensoryMemory());
  EXPECT_TRUE(memory->mMemoryId.empty());
}

// A charm beginning or ending on a BL unit rebuilds its memory from the map,
// tag priorities included; other effects and kinds change nothing.
TEST_F(TargetingSystemTest, ACharmRebuildsTheMemoryOfABLUnitWithItsPriorities) {
  auto charmed = Monster(1, {});
  auto hero = Hero(0, {4, 0, 0});
  auto mate = Monster(1, {3, 0, 0});
  auto ts = std::dynamic_pointer_cast<MonsterTargetingSystem>(TargetingOf(charmed));
  ASSERT_TRUE(ts) << "a BL unit thinks with the monster kind";
  auto memory = MemoryOf(charmed);
  memory->UpdateMemory({hero, mate});
  ASSERT_EQ(memory->GetHatredValue(hero), 25);
  // Both the beginning and the end must wipe view and hatred: the hero's 25 points fall to 0,
  // while its priority is back at 98 after the rebuild.
  for (auto begin : {true, false}) {
    SCOPED_TRACE(begin ? "begin" : "end");
    if (begin)
      ts->OnSpecialSKillEffBegin(SpecialSkillEff::Skill_Meihuo);
    else
      ts->OnSpecialSkillEffEnd(SpecialSkillEff::Skill_Meihuo);
    EXPECT_EQ(memory->mMemoryId.size(), Map().GetAllMapEntity().size() - 1) << "every unit on the map but itself";
    EXPECT_FALSE(memory->isOpponentWithinFOV(hero));
    EXPECT_EQ(memory->GetHatredValue(hero), 0);
    EXPECT_EQ(memory->GetTargetPorityValue(hero), 98) << "the priorities are filled again";
    EXPECT_EQ(charmed->GetTargetPorityValue(mate), 96);
    // Puts the hero back in view, so the second round has something to lose, and so has the check
    // of the other effect after the loop.
    memory->UpdateMemory({hero});
  }
  ts->OnSpecialSKillEffBegin(SpecialSkillEff::Skill_TianBenDiLie);
  EXPECT_TRUE(memory->isOpponentWithinFOV(hero)) << "another effect leaves the memory";
  auto heroTs = TargetingOf(hero);
  MemoryOf(hero)->UpdateMemory({charmed});
  heroTs->OnSpecialSKillEffBegin(SpecialSkillEff::Skill_Meihuo);
  EXPECT_TRUE(MemoryOf(hero)->isOpponentWithinFOV(charmed)) << "the hero kind ignores a charm";
}

TEST_F(TargetingSystemTest, StopTwiceStopsOnceAndStartAfterStopStartsAgain) {
  auto owner = Hero(0, {});
  std::vector<std::string> journal;
  for (auto [code, name] :
       {std::pair{EntityMessageType::Entity_AI_Start, "start"}, std::pair{EntityMessageType::Entity_AI_Stop, "stop"}})
    EntityMessageManager::AddListener(
        code,
        MobaMessageFunc([&journal, name = name](const std::shared_ptr<MobaMessage>&) { journal.push_back(name); }));
  // The behaviour system has the owner and a real behaviour type here, unlike in Make, because the
  // test counts the AI's start and stop messages.
  auto ts = std::make_shared<HeroTargetingSystem>(owner, std::make_shared<SensoryMemory>(owner, nullptr, 10.0),
                                                  std::make_shared<BehaviorSystem>(owner, AIBehaviorType::Hero_Pve));
  // Drops what was sent before, so that the journal holds this test's calls alone.
  Deliver();
  journal.clear();
  // A system that was never started still stops once, as isStop begins false. Five calls thus
  // leave three entries: the second Stop and the second Start return at their flags.
  ts->Stop();
  ts->Stop();
  ts->Start();
  ts->Start();
  ts->Stop();
  Deliver();
  EXPECT_EQ(journal, (std::vector<std::string>{"stop", "start", "stop"}));
  EXPECT_TRUE(ts->isStop);
  EXPECT_FALSE(ts->isStart);
}

}  // namespace
}  // namespace OmbrelClient::AI::senses_tests
