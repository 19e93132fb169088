#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/tasks/CoroutineManager.h"
#include "core/tasks/TaskManager.h"
#include "engine/anim/Animation.h"
#include "engine/runtime/WaitInstruction.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "testsupport/ClientWorld.h"
#include "units/Motivo.h"

namespace {

// A model with the content's unit animator below its root, 0.1 s frames.
struct ModelWorld {
  OmbrelClient::test::ClientWorld world{0.1};
  engine::Ref<engine::GameObject> root = engine::GameObject::Create("hero");
  engine::Ref<engine::Animator> animator;
  engine::Ref<Motivo> motivo;
  ModelWorld() {
    engine::GameObject::Create("TaskManager")->AddComponent<OmbrelClient::Tasks::TaskManager>();
    auto model = engine::GameObject::Create("Model");
    model->transform()->SetParent(root->transform(), false);
    model->SetActive(false);
    animator = model->AddComponent<engine::Animator>();
    animator->controllerPath = "Animator/Unit";
    model->SetActive(true);
    motivo = AnimationBase::AddAnimationBase(root->transform()).As<Motivo>();
  }
  bool Bool(const char* name) { return animator->GetBool(name); }
};

TEST(MotivoTest, FindsTheAnimatorBelowAndOnlyForAnimatorModels) {
  ModelWorld w;
  ASSERT_TRUE(w.motivo);
  EXPECT_EQ(w.motivo->animator, w.animator);
  EXPECT_EQ(AnimationBase::AddAnimationBase(w.root->transform()), w.motivo);  // the one already there
  EXPECT_EQ(Motivo::ID_Idle(), engine::Animator::StringToHash("IsIdle"));

  auto legacy = engine::GameObject::Create("legacy");
  legacy->AddComponent<engine::Animator>();
  legacy->AddComponent<engine::Animation>();
  EXPECT_FALSE(AnimationBase::AddAnimationBase(legacy->transform()));
  auto bare = engine::GameObject::Create("bare");
  EXPECT_FALSE(AnimationBase::AddAnimationBase(bare->transform()));

  // A driver without an animator ignores requests and answers false or 0.
  auto lone = bare->AddComponent<Motivo>();
  lone->Death(true);
  lone->ComboAttack(1);
  EXPECT_FALSE(lone->IsInIdle());
  EXPECT_EQ(lone->Playtime(), 0);
  EXPECT_EQ(lone->GetIndexIDState(Motivo::ID_Conjure()), 0);
}

TEST(MotivoTest, ParameterWritesAndTheirDelayedResets) {
  ModelWorld w;
  auto& m = *w.motivo;
  m.Death(true);
  m.HitUp(true);
  m.Victory(true);
  m.Victorys(true);  // the same parameter, with no reset of its own
  m.Conjure(-1);
  m.ConjureState(-1);
  m.Move(true);
  EXPECT_TRUE(w.Bool("IsDeath"));
  EXPECT_TRUE(w.Bool("IsHitUp"));
  EXPECT_TRUE(w.Bool("IsMove"));
  EXPECT_EQ(w.animator->GetInteger("Conjure"), -1);  // ConjureState writes "Conjure"
  EXPECT_EQ(w.animator->GetInteger("ConjureState"), 0);
  w.world.RunFrames(3);
  EXPECT_FALSE(w.Bool("IsHitUp"));  // lowered a frame after its task's first step
  EXPECT_TRUE(w.Bool("IsDeath"));
  w.world.RunFrames(5);
  EXPECT_FALSE(w.Bool("IsDeath"));  // 0.5 s
  EXPECT_TRUE(w.Bool("IsVictory"));
  w.world.RunFrames(45);
  EXPECT_FALSE(w.Bool("IsVictory"));  // 5 s after Victory
  m.Victorys(true);
  w.world.RunFrames(60);
  EXPECT_TRUE(w.Bool("IsVictory"));
  m.ResetState();
  EXPECT_FALSE(w.Bool("IsMove"));
  EXPECT_EQ(w.animator->GetInteger("Conjure"), 0);
}

TEST(MotivoTest, DisablingCancelsPendingResetsAndKeepsValues) {
  ModelWorld w;
  w.motivo->Failure(true);
  w.world.RunFrames(10);
  w.motivo->set_enabled(false);
  w.world.RunFrames(60);
  EXPECT_TRUE(w.Bool("IsFailure"));
  w.motivo->set_enabled(true);
  w.motivo->StandUp(true);
  w.world.RunFrames(3);
  EXPECT_FALSE(w.Bool("IsStandUp"));
}

TEST(MotivoTest, StateQueriesFollowTheAnimatorFrameByFrame) {
  ModelWorld w;
  auto& m = *w.motivo;
  EXPECT_TRUE(m.IsInIdle());
  m.Move(true);
  w.world.RunFrames(1);
  EXPECT_TRUE(m.IsInTranslation());  // a 0.1 s blend into "run"
  EXPECT_TRUE(m.IsInIdle());
  w.world.RunFrames(1);
  EXPECT_FALSE(m.IsInTranslation());
  EXPECT_TRUE(m.IsInMove());
  EXPECT_EQ(m.Tag(), engine::Animator::StringToHash("run"));
  EXPECT_EQ(m.Name(), engine::Animator::StringToHash("run"));
  m.Move(false);

  struct Case {
    int combo;
    const char* before;  // state played first
    bool played;
  } cases[] = {{0, "breath", false}, {-1, "breath", false}, {2, "attack2", false}, {2, "attack1", true}};
  for (auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.combo) + " from " + c.before);
    m.PlayAnimByName(c.before);
    w.world.RunFrames(2);
    const float before = m.Playtime();
    m.ComboAttack(c.combo);
    w.world.RunFrames(1);
    if (c.played) {
      EXPECT_TRUE(m.IsInAttackIndex(c.combo));
      EXPECT_NEAR(m.Playtime(), 0, 1e-5);  // started anew
    } else {
      EXPECT_GT(m.Playtime(), before);
    }
  }
  m.PlayAnimByName("attack6");
  w.world.RunFrames(1);
  EXPECT_TRUE(m.IsInAttackIndex(6));
  EXPECT_FALSE(m.IsInComboAttack());  // only attack1 to attack5 count
  m.PlayAnimByName("attack3");
  w.world.RunFrames(1);
  EXPECT_TRUE(m.IsInComboAttack());
  m.Conjure(2);
  w.world.RunFrames(1);
  EXPECT_TRUE(m.IsInSkill());
  m.ResetAction();  // else the controller goes back into the skill
  m.Sleep(true);
  w.world.RunFrames(1);
  EXPECT_TRUE(w.animator->GetCurrentAnimatorStateInfo(0).IsName("breath2"));
  m.Roar();
  w.world.RunFrames(1);
  EXPECT_TRUE(w.animator->GetCurrentAnimatorStateInfo(0).IsName("breath3"));
  m.StopAction(true);
  EXPECT_TRUE(w.Bool("StopAction"));
  w.world.RunFrames(1);
  EXPECT_TRUE(m.IsInEmpty());
  w.world.RunFrames(2);
  EXPECT_FALSE(w.Bool("StopAction"));  // lowered at a frame's end
}

// A task of a group that waits as a delayed write does (the task's own frame,
// then `wait`) and records the parameter then.
engine::Routine Probe(engine::Animator* animator, std::string param, engine::WaitInstruction wait,
                      std::vector<std::string>* seen, std::string label) {
  co_yield wait;
  seen->push_back(label + "=" + (animator->GetBool(param) ? "1" : "0"));
}

TEST(MotivoTest, DelayedWritesLandAmongTasksStartedWithThemInTheirOrder) {
  struct Case {
    const char* name;
    const char* param;
    std::function<void(Motivo&)> request;
    engine::WaitInstruction wait;
  } cases[] = {
      {"StopAction", "StopAction", [](Motivo& m) { m.StopAction(true); }, engine::WaitForEndOfFrame{}},
      {"HitUp", "IsHitUp", [](Motivo& m) { m.HitUp(true); }, engine::WaitForNextFrame{}},
      {"StandUp", "IsStandUp", [](Motivo& m) { m.StandUp(true); }, engine::WaitForNextFrame{}},
      {"Death", "IsDeath", [](Motivo& m) { m.Death(true); }, engine::WaitForSeconds(0.5f)},
      {"Victory", "IsVictory", [](Motivo& m) { m.Victory(true); }, engine::WaitForSeconds(5)},
      {"Failure", "IsFailure", [](Motivo& m) { m.Failure(true); }, engine::WaitForSeconds(5)},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    ModelWorld w;
    OmbrelClient::Tasks::CoroutineManager group;
    std::vector<std::string> seen;
    w.world.RunFrames(1);
    // Tasks started just before and just after the request resume at the same
    // waits as its write: the one before still sees the value, the one after
    // sees it written.
    group.StartCoroutine(Probe(w.animator.raw(), c.param, c.wait, &seen, "before"));
    c.request(*w.motivo);
    group.StartCoroutine(Probe(w.animator.raw(), c.param, c.wait, &seen, "after"));
    w.world.RunFrames(60);
    EXPECT_EQ(seen, (std::vector<std::string>{"before=1", "after=0"}));
    EXPECT_FALSE(w.Bool(c.param));
    EXPECT_TRUE(w.motivo->mCoroutineManager->taskList.empty());  // nothing stays behind

    // Disabled and enabled again while the write waits: it is cancelled.
    c.request(*w.motivo);
    w.motivo->set_enabled(false);
    w.motivo->set_enabled(true);
    w.world.RunFrames(60);
    EXPECT_TRUE(w.Bool(c.param));
  }
}

}  // namespace
