/*
 * Drives AnimController on a sample unit with a real animator and checks what reaches that
 * animator: its parameters, its current state and its speed. AnimWorld builds the unit in a fixed
 * order and undoes the global game state and the team singleton when it goes. Request tests take a
 * snapshot of the parameters, send one PlayAnim and compare at once, then run frames to see which
 * state was entered. Speed tests enter a state first and need one more frame, because the unit's
 * update sets the speed from the state it finds.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "battle/GameManager.h"
#include "core/tasks/TaskManager.h"
#include "engine/data/ObjectFile.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "testsupport/ClientWorld.h"
#include "units/AnimController.h"
#include "units/EntityFacadeForAnimController.h"
#include "units/EntityFacadeForUnitComponentManager.h"
#include "units/Hero.h"
#include "units/Motivo.h"
#include "units/TeamManager.h"

namespace OmbrelClient::Character {
namespace {

using Battle::GameManager;
using Battle::GameState;

// A sample unit spawned from its template, initialised and started, with the
// content's unit animator advancing in 0.1 s frames while the game plays.
struct AnimWorld {
  // Declared first, so it exists before the unit is spawned and is destroyed after the references
  // below are released. One frame is 0.1 s, and the frame counts in the tests are chosen for that
  // step.
  test::ClientWorld world{0.1};
  engine::Ref<Entity> unit;
  engine::Ref<engine::Animator> animator;
  // A shared owner: the old controller stays alive here even after a test replaces it on the unit.
  std::shared_ptr<AnimController> anim;

  explicit AnimWorld(const char* name = "SampleHero", int team = 0) {
    engine::GameObject::Create("TaskManager")->AddComponent<Tasks::TaskManager>();
    TeamManager::Instance()->SingletonCreate();
    auto tpl = engine::ObjectFile::LoadTemplate(engine::test::World::SourceDir() + "/sample/templates/" + name +
                                                ".prefab.json");
    unit = engine::Instantiate(tpl)->GetComponent<Entity>();
    // The team is set before init and start, so both already run with it. The tests use 2 for a
    // neutral unit and 1 for a unit of a side.
    unit->set_teamType(team);
    unit->UnitInit();
    unit->UnitStart();
    animator = unit->mmotivo->animator;
    anim = unit->animController();
    // Set last, once the unit is started, so no frame plays on a half-built unit.
    GameManager::SetGameState(GameState::Game_Playing);
  }
  // The body runs before the members are destroyed, so the world and the unit still exist while
  // the game state is reset and the singleton goes.
  ~AnimWorld() {
    GameManager::SetGameState(GameState::Game_None);
    TeamManager::Instance()->SingletonDestroy();
  }
  // Every bool and int parameter of the controller by name.
  std::map<std::string, int> Params() const {
    std::map<std::string, int> out;
    // Whatever is not an Int is read as a bool and stored as 0 or 1, so one map holds both sorts
    // and two snapshots can be compared entry by entry.
    for (auto& p : animator->runtimeAnimatorController()->parameters)
      out[p.name] = p.type == engine::AnimatorControllerParameterType::Int ? animator->GetInteger(p.nameHash)
                                                                           : animator->GetBool(p.nameHash);
    return out;
  }
  void Enter(const char* state) {
    // Play takes effect as the animator advances, so a frame must run before a test looks at the
    // state. That frame's update still sees the old state, and a speed that depends on the new one
    // needs another frame.
    animator->Play(state);
    world.RunFrames(1);
  }
  bool InState(const char* state) const { return animator->GetCurrentAnimatorStateInfo(0).IsName(state); }
  void GiveAttackAndMoveSpeed(float attackSpeed, float moveSpeed) {
    // The pool is keyed by the attribute's number, hence the casts. Only these two attributes are
    // given.
    std::map<int32_t, float> m{{static_cast<int32_t>(AttrType::AttackSpeed), attackSpeed},
                               {static_cast<int32_t>(AttrType::MoveSpeed), moveSpeed}};
    unit->data->InitDataPool(&m);
  }
};

// The parameters that differ between two snapshots, with their new values.
std::map<std::string, int> Changed(const std::map<std::string, int>& before, const std::map<std::string, int>& after) {
  // Both snapshots must come from the same controller, since at() throws on a name that the first
  // one lacks. A parameter rewritten with its old value does not show: IsMove going from 1 to 1 is
  // no change, from 1 to 0 gives IsMove = 0.
  std::map<std::string, int> out;
  for (auto& [name, value] : after)
    if (before.at(name) != value) out[name] = value;
  return out;
}

// A unit taken again (its init clears all states) and a unit whose state is
// reset leave the animator idle: no move, combo or cast carried over.
TEST(AnimControllerTest, InitAndResetStateClearTheAnimatorsActionParameters) {
  AnimWorld w;
  struct Case {
    const char* what;
    std::function<void(Entity&)> reset;
  } cases[] = {
      {"init again", [](Entity& u) { u.UnitInit(); }},
      {"reset state", [](Entity& u) { u.ResetState(); }},
  };
  // One unit serves both cases, so the three parameters are set again before each reset; otherwise
  // the second case would pass on the work of the first.
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Written straight to the animator instead of through PlayAnim, so that the request filters
    // play no part in this test.
    w.animator->SetBool("IsMove", true);
    w.animator->SetInteger("ComboAttack", 2);
    w.animator->SetInteger("Conjure", 3);
    c.reset(*w.unit);
    const auto params = w.Params();
    EXPECT_EQ(params.at("IsMove"), 0);
    EXPECT_EQ(params.at("ComboAttack"), 0);
    EXPECT_EQ(params.at("Conjure"), 0);
  }
}

TEST(AnimControllerTest, TheCommonUnitMakesTheComponentAndItsFacade) {
  AnimWorld w;
  ASSERT_TRUE(w.anim);
  EXPECT_EQ(w.anim->motivo, w.unit->mmotivo);  // bound at init
  EXPECT_FALSE(w.animator->applyRootMotion);
  ASSERT_TRUE(w.unit->FacadeAnimController());
  EXPECT_EQ(w.unit->FacadeAnimController()->animController(), w.anim);
  EXPECT_EQ(w.unit->FacadeAnimController()->entity(), w.unit);

  // Replacing the component binds a new facade that finds the new one.
  auto fresh = std::make_shared<AnimController>();
  // The fixture's own reference keeps the old controller alive, so the checks below tell a new
  // binding from one that merely lost its target.
  w.unit->set_animController(fresh);
  EXPECT_EQ(w.unit->animController(), fresh);
  EXPECT_EQ(w.unit->FacadeAnimController()->animController(), fresh);
  // Removing it leaves the facade with nothing to forward to.
  w.unit->set_animController(nullptr);
  // Drops the test's own reference too, so nothing in this test still owns the replacement when
  // the facade looks for it.
  fresh.reset();
  EXPECT_FALSE(w.unit->FacadeAnimController()->animController());
  // Death with mustLive false is the request that passes both the life and the lock filter, so
  // only the absent component can stop it here.
  w.unit->FacadeAnimController()->PlayAnim(AnimationType::Death, true, 0, false);
  EXPECT_FALSE(w.animator->GetBool("IsDeath"));
  EXPECT_FALSE(w.unit->FacadeAnimController()->IsAnimInTransition());
  EXPECT_EQ(w.unit->FacadeAnimController()->Playtime(), 0);
}

TEST(AnimControllerTest, RequestFiltersAndTheirMappingOntoTheDriver) {
  // The table covers both ways to lose a request: a dead unit with mustLive set, and a locked unit
  // with a kind other than Death. Neighbouring rows show the other side: a dead unit ignores
  // Breath with mustLive, yet StandUp without it still sets IsStandUp.
  struct Case {
    const char* what;
    const char* from;  // state entered first
    bool dead, locked;
    std::map<std::string, int> preset;  // parameters written before the request
    AnimationType type;
    bool state;
    // Matters only when a skill or an attack starts: Conjure with true and 2 writes 2 and leads to
    // conjure2, while Conjure with false and 5 writes 0.
    int index;
    bool mustLive;
    // Compared for equality, so a parameter that changes without being listed fails the row as
    // well. An empty map means that the request wrote nothing new.
    std::map<std::string, int> changed;  // parameters the request changes at once
    const char* after;                   // state a frame later, or null
  } cases[] = {
      {"hit in an attack changes nothing", "attack1", false, false, {}, AnimationType::Hit, true, 0, true, {}, "attack1"},
      {"hit while running", "run", false, false, {{"IsMove", 1}}, AnimationType::Hit, true, 0, true, {{"IsHitUp", 1}}, "hit"},
      {"damage while idle", "breath", false, false, {}, AnimationType::Damage, true, 0, true, {{"IsHitUp", 1}}, "hit"},
      {"hit while hit", "hit", false, false, {}, AnimationType::Hit, true, 0, true, {{"IsHitUp", 1}}, nullptr},
      {"hit in a skill changes nothing", "conjure1", false, false, {}, AnimationType::Hit, true, 0, true, {}, nullptr},
      {"death passes the lock and resets first", "breath", false, true, {{"IsMove", 1}, {"Conjure", 3}},
       AnimationType::Death, true, 0, false, {{"IsMove", 0}, {"Conjure", 0}, {"IsDeath", 1}}, "death"},
      {"breath on a locked unit", "breath", false, true, {}, AnimationType::Breath, true, 0, true, {}, nullptr},
      {"stun on a locked unit", "breath", false, true, {}, AnimationType::HitStun, true, 0, false, {}, nullptr},
      {"a dead unit ignores a living request", "breath", true, false, {}, AnimationType::Breath, true, 0, true, {},
       nullptr},
      {"a dead unit ignores a living death", "breath", true, false, {}, AnimationType::Death, true, 0, true, {},
       nullptr},
      {"rebirth's death reaches a dead unit", "breath", true, false, {{"IsMove", 1}}, AnimationType::Death, false, 0,
       false, {{"IsMove", 0}}, nullptr},
      {"rebirth's stand-up reaches a dead unit", "breath", true, false, {}, AnimationType::StandUp, true, 0, false,
       {{"IsStandUp", 1}}, "standup"},
      {"breath", "run", false, false, {}, AnimationType::Breath, true, 0, true, {{"IsIdle", 1}}, nullptr},
      {"move stops the action first", "breath", false, false, {}, AnimationType::Move, true, 0, true,
       {{"StopAction", 1}, {"IsMove", 1}}, nullptr},
      {"stun", "breath", false, false, {}, AnimationType::HitStun, true, 0, true, {{"IsHitStun", 1}}, "stun"},
      {"skill end writes 0 whatever the index", "breath", false, false, {{"Conjure", 2}}, AnimationType::Conjure,
       false, 5, true, {{"Conjure", 0}}, nullptr},
      {"skill start writes the index", "breath", false, false, {}, AnimationType::Conjure, true, 2, true,
       {{"Conjure", 2}}, "conjure2"},
      {"attack end does nothing", "attack1", false, false, {}, AnimationType::ComboAttack, false, 5, true, {},
       "attack1"},
      {"attack start plays the attack", "breath", false, false, {}, AnimationType::ComboAttack, true, 2, true, {},
       "attack2"},
      {"stand-up", "breath", false, false, {}, AnimationType::StandUp, true, 0, true, {{"IsStandUp", 1}}, nullptr},
      {"victory", "breath", false, false, {}, AnimationType::Victory, true, 0, true, {{"IsVictory", 1}}, "victory"},
      {"failure", "breath", false, false, {}, AnimationType::Failure, true, 0, true, {{"IsFailure", 1}}, "failure"},
      {"defense", "breath", false, false, {}, AnimationType::Defense, true, 0, true, {{"IsDefense", 1}}, "defense"},
      {"show", "breath", false, false, {}, AnimationType::Show, true, 0, true, {{"IsShow", 1}}, "show"},
      {"sleep plays the second breath", "breath", false, false, {}, AnimationType::Sleep, true, 0, true, {},
       "breath2"},
      {"roar plays the third breath", "breath", false, false, {}, AnimationType::Roar, false, 0, true, {}, "breath3"},
      {"back home has no driver step", "breath", false, false, {}, AnimationType::BackHome, true, 0, true, {},
       "breath"},
      {"stop action is no request", "attack1", false, false, {}, AnimationType::StopAction, true, 0, true, {},
       "attack1"},
      {"none", "breath", false, false, {}, AnimationType::None, true, 0, true, {}, "breath"},
      {"unknown kind", "breath", false, false, {}, static_cast<AnimationType>(99), true, 0, true, {}, "breath"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new world for each row, so no parameter, state or flag carries over from the row before.
    AnimWorld w;
    for (auto& [name, value] : c.preset) {
      // Conjure is the one int among the presets; the others are bools.
      if (name == "Conjure") w.animator->SetInteger(name, value);
      else w.animator->SetBool(name, value != 0);
    }
    w.Enter(c.from);
    // A Conjure preset can pull the animator out of the entered state within that same frame, so
    // the starting state is checked only for rows without one.
    if (!c.preset.count("Conjure")) { ASSERT_TRUE(w.InState(c.from)); }
    // Life and lock change only after the state is entered, so the entering frame runs on a
    // living, unlocked unit.
    w.unit->set_isLive(!c.dead);
    w.unit->SetLockAnimState(c.locked);
    // Taken after the presets, the frame and the two flags, so the difference shows only what the
    // request itself writes.
    const auto before = w.Params();
    w.anim->PlayAnim(c.type, c.state, c.index, c.mustLive);
    // Checked before another frame runs, so the animator has had no chance to act on a parameter
    // such as IsHitUp and clear it.
    EXPECT_EQ(Changed(before, w.Params()), c.changed);
    if (c.after) {
      w.world.RunFrames(3);  // past the blends of 0.1 and 0.2 s
      EXPECT_TRUE(w.InState(c.after));
    }
  }
}

TEST(AnimControllerTest, ANeutralMonstersFirstStopMovingRequestIsSwallowedOnce) {
  struct Step {
    AnimationType type;
    bool state;
    bool reaches;  // the driver sees it (a StopAction pulse)
    bool firstTimeAfter;
  };
  struct Case {
    const char* what;
    const char* name;
    int team;
    // The steps run in order on one unit, because the flag carries over. For the neutral monster a
    // moving request leaves it set, the first stop is swallowed and clears it, and the second stop
    // gets through.
    std::vector<Step> steps;
  } cases[] = {
      {"neutral monster", "SampleMonster", 2,
       {{AnimationType::Move, true, true, true},  // moving requests leave the flag set
        {AnimationType::Move, false, false, false},
        {AnimationType::Move, false, true, false}}},
      {"monster of a side", "SampleMonster", 1, {{AnimationType::Move, false, true, true}}},
      {"neutral hero", "SampleHero", 2, {{AnimationType::Move, false, true, true}}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Swallowing needs both a monster and the neutral team. With only one of the two the first
    // stop reaches the driver and firstTime stays true.
    AnimWorld w(c.name, c.team);
    for (size_t i = 0; i < c.steps.size(); ++i) {
      SCOPED_TRACE(i);
      const Step& s = c.steps[i];
      // Cleared before each step, so a set StopAction can only come from this step. Otherwise the
      // pulse of the first step would still show on the swallowed second one.
      w.animator->SetBool("StopAction", false);
      w.anim->PlayAnim(s.type, s.state, 0, true);
      EXPECT_EQ(w.animator->GetBool("StopAction"), s.reaches);
      EXPECT_EQ(w.anim->firstTime, s.firstTimeAfter);
    }
  }
}

TEST(AnimControllerTest, SpeedFollowsFreezeAttackSpeedAndMoveSpeedEveryFrame) {
  struct Case {
    const char* what;
    const char* state;
    // The expected speed is current over captured. Attacks: 2 / 1 = 2, and 0.05 / 1 is raised to
    // 0.1. Running: 6 / 4 = 1.5, and 3 / 4 = 0.75 is raised to 1. A captured value of 0 gives no
    // ratio, so the speed is 1.
    float sourceAttack, attackSpeed, sourceMove, moveSpeed;
    bool frozen;
    float speed;
  } cases[] = {
      {"attack at the captured speed", "attack1", 1, 1, 4, 4, false, 1},
      {"attack at twice the captured speed", "attack3", 1, 2, 4, 4, false, 2},
      {"attack far below the captured speed: at least 0.1", "attack2", 1, 0.05f, 4, 4, false, 0.1f},
      {"attack without a captured speed", "attack1", 0, 2, 4, 4, false, 1},
      {"attack6 is no combo attack", "attack6", 1, 2, 4, 4, false, 1},
      {"run faster than the base", "run", 1, 2, 4, 6, false, 1.5f},
      {"run slower than the base", "run", 1, 2, 4, 3, false, 1},
      {"run without a captured base", "run", 1, 2, 0, 6, false, 1},
      {"skills play at the neutral speed", "conjure1", 1, 2, 4, 6, false, 1},
      {"idle", "breath", 1, 2, 4, 6, false, 1},
      {"frozen in an attack", "attack1", 1, 2, 4, 6, true, 0},
      {"frozen while running", "run", 1, 2, 4, 6, true, 0},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    AnimWorld w;
    w.GiveAttackAndMoveSpeed(c.attackSpeed, c.moveSpeed);
    w.unit->sourceAnimSpeed = c.sourceAttack;
    w.unit->sourceMoveSpeed = c.sourceMove;
    w.animator->SetBool("IsMove", std::string(c.state) == "run");  // else run blends back to breath
    w.Enter(c.state);
    // Frozen only after the state is entered, so that the animator gets there at a normal speed. A
    // freeze wins over the attack and run speeds alike.
    w.unit->SetFrozenAnimation(c.frozen);
    w.world.RunFrames(1);  // the unit's update sets the speed from the state the animator is in
    EXPECT_TRUE(w.InState(c.state));
    EXPECT_FLOAT_EQ(w.animator->speed, c.speed);
  }
}

TEST(AnimControllerTest, TheSpeedFollowsTheStateAsTheAnimatorAdvances) {
  AnimWorld w;
  w.GiveAttackAndMoveSpeed(2, 4);
  w.unit->sourceAnimSpeed = 1;
  w.unit->sourceMoveSpeed = 4;
  w.anim->PlayAnim(AnimationType::ComboAttack, true, 1, true);
  w.world.RunFrames(1);  // the attack starts after this frame's update
  // The update of this frame still found breath, so the speed lags one frame behind the state.
  EXPECT_FLOAT_EQ(w.animator->speed, 1);
  w.world.RunFrames(1);
  EXPECT_FLOAT_EQ(w.animator->speed, 2);
  // attack1 lasts 0.9 s; at speed 2 a frame of 0.1 s plays 0.2 s of it.
  EXPECT_NEAR(w.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.2f / 0.9f, 1e-4);
  // Four more frames at 0.2 s each bring the attack to 1.0 s, past its 0.9 s; the other two leave
  // room for the return to breath.
  w.world.RunFrames(6);
  EXPECT_TRUE(w.InState("breath"));
  w.world.RunFrames(1);
  EXPECT_FLOAT_EQ(w.animator->speed, 1);
}

TEST(AnimControllerTest, RawSpeedIsClassWide) {
  AnimWorld w;
  auto other = engine::Instantiate(engine::ObjectFile::LoadTemplate(engine::test::World::SourceDir() +
                                                                    "/sample/templates/SampleMonster.prefab.json"))
                   ->GetComponent<Entity>();
  // This unit shares the world but not the fixture, so it needs its own init and start, in that
  // order.
  other->UnitInit();
  other->UnitStart();
  auto otherAnimator = other->mmotivo->animator;
  w.GiveAttackAndMoveSpeed(2, 4);
  w.unit->sourceAnimSpeed = 1;

  // The class value becomes 2, while the neutral speed expected on the animator is 1 / 2 = 0.5.
  // The attack speed further down multiplies the class value instead.
  w.anim->SetRawAnimSpeed(2, false);
  EXPECT_FLOAT_EQ(w.animator->speed, 0.5f);  // at once on this unit
  EXPECT_FLOAT_EQ(AnimController::DEFAULT_ANImSPEED(), 2);
  w.world.RunFrames(1);
  EXPECT_FLOAT_EQ(otherAnimator->speed, 0.5f);  // the other unit's neutral speed on its next frame
  w.Enter("attack1");
  w.world.RunFrames(1);
  EXPECT_FLOAT_EQ(w.animator->speed, 4);  // 2 x the attack speed factor 2
  // This call and the freeze below act at once and are read without a frame between, since the
  // next update would set the speed from the state again.
  w.anim->RevertAnimSpeed();
  EXPECT_FLOAT_EQ(w.animator->speed, 0.5f);
  w.anim->FrozenAnimSpeed();
  EXPECT_FLOAT_EQ(w.animator->speed, 0);
}

TEST(AnimControllerTest, DeathClipLengthAndFallbacks) {
  AnimWorld w;
  EXPECT_FLOAT_EQ(w.anim->GetAnimationTime(), 1.5f);  // the sample's clip 7, "death"

  // The clips are cut on a copy, which leaves the controller that the animator came with
  // unchanged.
  auto seven = std::make_shared<engine::AnimatorController>(*w.animator->runtimeAnimatorController());
  // Seven clips have the indexes 0 to 6, so this is the longest list that still has no clip 7.
  seven->animationClips.resize(7);
  w.animator->set_runtimeAnimatorController(seven);
  EXPECT_FLOAT_EQ(w.anim->GetAnimationTime(), 1.0f);
  w.animator->set_runtimeAnimatorController(nullptr);
  EXPECT_FLOAT_EQ(w.anim->GetAnimationTime(), 1.0f);

  // Without a driver (after exit) every operation does nothing.
  w.anim->OnExit();
  EXPECT_FALSE(w.anim->motivo);
  EXPECT_FLOAT_EQ(w.anim->GetAnimationTime(), 1.0f);
  // Nothing is checked here: the call only has to return without a driver.
  w.anim->PlayAnim(AnimationType::Death, true, 0, false);
  w.anim->SetRawAnimSpeed(4, false);
  EXPECT_FLOAT_EQ(AnimController::DEFAULT_ANImSPEED(), 4);  // the class value still changes
  EXPECT_FALSE(w.anim->IsInIdle());
  EXPECT_FALSE(w.anim->IsInIdleOrMove());
  EXPECT_EQ(w.anim->Playtime(), 0);
  // The unit still updates with a controller that has lost its driver, and the frame has to pass.
  w.world.RunFrames(1);
}

TEST(AnimControllerTest, StopReturnsToBreathAndNormalizedJumps) {
  AnimWorld w;
  w.Enter("run");
  w.anim->ForceNormalized(0.5f);
  w.world.RunFrames(1);
  EXPECT_TRUE(w.InState("run"));
  // Playtime gives the normalized position. It still reads 0.5 after the frame, so that frame
  // applies the jump without playing on from it.
  EXPECT_NEAR(w.anim->Playtime(), 0.5f, 1e-4);
  EXPECT_TRUE(w.anim->IsInIdleOrMove());
  w.unit->set_isLive(true);
  // OnStop is not called by hand: the change of game state alone has to bring the unit back to
  // breath within two frames.
  GameManager::SetGameState(GameState::Game_Stop);
  w.world.RunFrames(2);
  EXPECT_TRUE(w.InState("breath"));
  EXPECT_TRUE(w.anim->IsInIdleOrMove());
  w.anim->ForceDeath();
  w.world.RunFrames(1);
  EXPECT_TRUE(w.InState("death"));
  // An empty attacker is accepted. The parameter is read without a frame in between, so OnDeath
  // must write it at once, whereas ForceDeath above is judged by the state it enters.
  w.anim->OnDeath({});
  EXPECT_TRUE(w.animator->GetBool("IsDeath"));
}

}  // namespace
}  // namespace OmbrelClient::Character
