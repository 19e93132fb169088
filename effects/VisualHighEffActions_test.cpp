// The visual kinds of high effect: the camera shake's path, its refusal while
// another runs, its early stop and its durations that are not positive; the
// per-target kinds by their states, locks, effects and durations, and their
// refusals; the kinds without a look; and that none of them is missing.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "actions/ActionManager.h"
#include "actions/EffectManager.h"
#include "actions/PlayAnimAction.h"
#include "actions/PlayEffectAction.h"
#include "core/tasks/TaskManager.h"
#include "effects/ShakeCameraAction.h"
#include "effects/VisualHighEffActions.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/TagManager.h"
#include "engine/scene/Transform.h"
#include "lua_host/Util.h"
#include "units/CombatWorld_test.h"
#include "units/CharacterEffect.h"
#include "units/RenderManager.h"
#include "units/StateType.h"
#include "units/TeamManager.h"
#include "units/UnitComponentKeys.h"
#include "units/UnitComponentManager.h"

namespace OmbrelClient::Character::test {
namespace {

using AM = ActionManager;
using engine::Vector3;

constexpr double kFrame = 0.05;  // twenty frames a second

// Gives each test a caster and a separate target in a fresh combat world whose time moves only by
// whole simulated frames.
class VisualTest : public CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    // With a fixed step, durations become frame counts: 1 s is 20 frames and 0.4 s is 8.
    world.loop().UseSimulatedClock(kFrame);
    // The actions' routines are driven by this component, so it has to exist before a high effect
    // is started.
    engine::GameObject::Create("TaskManager")->AddComponent<Tasks::TaskManager>();
    TeamManager::Instance()->SingletonCreate();
    caster = Spawn("Hero", "player", 1);
    target = Spawn("Hero", "player", 2);
  }
  void TearDown() override {
    // Undone in reverse order: the team singleton goes before the world that the base tears down.
    TeamManager::Instance()->SingletonDestroy();
    CombatTest::TearDown();
  }
  static EntityListRef List(std::vector<engine::Ref<Entity>> units) {
    return std::make_shared<EntityList>(std::move(units));
  }
  // Takes the dispatcher's path at level 1 with a single target. It returns the outer start
  // action, not the action of the kind itself.
  std::shared_ptr<BaseAction> Start(const std::string& id, const engine::Ref<Entity>& unit) {
    return AM::StartHighEffect(id, 1, List({unit}), caster, std::nullopt, nullptr, true);
  }
  // The battle camera of the Lua camera registry: local (1, 2, 3) under a rig at (10, 0, 0).
  engine::Transform* BattleCamera() {
    // The script hands out a camera for kind 2 only, and the battle field stays nil until
    // SetVariable fills it below.
    Lua("CameraRoot = {} function CameraRoot.GetCamera(kind) if kind == 2 then return CameraRoot.battle end end");
    auto rig = engine::GameObject::Create("CameraRig");
    rig->transform()->set_position({10, 0, 0});
    auto camera = engine::GameObject::Create("BattleCamera")->AddComponent<engine::Camera>();
    // Passing false keeps the local values instead of the world ones, so the local (1, 2, 3) set
    // next becomes (11, 2, 3) in the world.
    camera->transform()->SetParent(rig->transform(), false);
    camera->transform()->set_localPosition({1, 2, 3});
    OmbrelScript::Util::SetVariable("CameraRoot", "battle", engine::Variant(camera));
    return camera->transform();
  }
  // Names of the performs whose effect actions play on the unit.
  std::vector<std::string> EffectsOn(const engine::Ref<Entity>& unit) {
    std::vector<std::string> out;
    auto list = std::dynamic_pointer_cast<EffectManager>(unit->mUnitComponentManager->FindByKey<UnitKeys::EffectManager>());
    // A unit without an effect list yields an empty result. Entries that are not PlayEffectAction
    // are skipped, and the list's order is kept, which the comparisons rely on.
    if (list)
      for (const auto& a : list->mEffects)
        if (auto e = std::dynamic_pointer_cast<PlayEffectAction>(a)) out.push_back(e->performId);
    return out;
  }
  // Samples before the first frame and then once after each, so character i is the state after i
  // frames and n characters span n - 1 frames.
  static std::string Held(const std::function<bool()>& holds, OmbrelClient::test::ClientWorld& w, int frames) {
    std::string s;
    for (int f = 0; f < frames; ++f) {
      if (f > 0) w.RunFrames(1);
      s += holds() ? '1' : '0';
    }
    return s;
  }

  engine::Ref<JournalUnit> caster, target;
};

TEST_F(VisualTest, AShakeCirclesTheBattleCameraWithAShrinkingRadiusAndPutsItBack) {
  engine::Transform* camera = BattleCamera();
  // The path is checked in world space around this point, while the restoring is checked on the
  // local position.
  const Vector3 org = camera->position();
  ASSERT_EQ(org, (Vector3{11, 2, 3}));
  Start("62001", caster);  // radius 0.5, 20 radians, 0.4 s
  EXPECT_TRUE(ShakeCameraAction::isShakeCamera());
  EXPECT_EQ(camera->position(), org) << "the first step is at the next frame";
  float t = 0;
  // Each frame adds 0.05 / 0.4 = 0.125 to t. At frame 1 the radius is 0.4375 and the angle 2.5
  // radians, so the camera stands near (11.262, 1.650, 3); at frame 8 the radius is 0.
  for (int frame = 1; frame <= 8; ++frame) {
    SCOPED_TRACE(frame);
    world.RunFrames(1);
    t += static_cast<float>(kFrame) / 0.4f;
    const float r = 0.5f * (1 - t);
    const Vector3 p = camera->position();
    EXPECT_NEAR(p.x, org.x + std::sin(20 * t) * r, 1e-4);
    EXPECT_NEAR(p.y, org.y + std::cos(20 * t) * r, 1e-4);
    EXPECT_NEAR(p.z, org.z, 1e-4);
  }
  // The camera is back at its centre by now, but the shake still counts as running until a later
  // step sees that t has reached 1.
  EXPECT_TRUE(ShakeCameraAction::isShakeCamera());
  world.RunFrames(2);  // t reached 1: done
  EXPECT_FALSE(ShakeCameraAction::isShakeCamera());
  EXPECT_EQ(camera->localPosition(), (Vector3{1, 2, 3}));
}

TEST_F(VisualTest, ASecondShakeIsRefusedAndAStoppedShakePutsTheCameraBack) {
  engine::Transform* camera = BattleCamera();
  auto first = AM::ShakeCamera("62001", caster);
  // A refused shake still comes back as an object, unlike one with an invalid id, which gives null
  // at the end of this test.
  auto second = AM::ShakeCamera("62001", caster);
  ASSERT_TRUE(first && second);
  EXPECT_FALSE(std::static_pointer_cast<BaseHighEffAction>(second)->isAccepted()) << "one shake at a time";
  world.RunFrames(3);
  EXPECT_NE(camera->localPosition(), (Vector3{1, 2, 3}));
  // Destroying the refused shake must neither clear the shared running flag nor reset the camera,
  // as both belong to the first one.
  second->Destroy();
  EXPECT_TRUE(ShakeCameraAction::isShakeCamera()) << "the refused one gives nothing back";
  // The camera is put back within the Stop call itself, with no frame in between.
  first->Stop();
  EXPECT_EQ(camera->localPosition(), (Vector3{1, 2, 3}));
  EXPECT_FALSE(ShakeCameraAction::isShakeCamera());
  world.RunFrames(3);
  EXPECT_EQ(camera->localPosition(), (Vector3{1, 2, 3})) << "the routine stopped with it";
  EXPECT_FALSE(AM::ShakeCamera("", caster)) << "an invalid id";
}

// A shake over 0 s would move the camera by a speed that is not finite, one
// over a negative time would never end and move ever further: both end at
// their first step without moving the camera.
TEST_F(VisualTest, AShakeWithoutAPositiveDurationEndsAtOnceWithoutMovingTheCamera) {
  engine::Transform* camera = BattleCamera();
  // The second id can only be accepted once the first has ended, since one shake runs at a time;
  // the flag check closing each round covers that.
  for (const char* id : {"62002", "62003"}) {
    SCOPED_TRACE(id);
    auto shake = AM::ShakeCamera(id, caster);
    ASSERT_TRUE(shake);
    for (int frame = 0; frame < 3; ++frame) {
      world.RunFrames(1);
      // Checked after every frame, because a step that moved the camera and then put it back would
      // escape a single check at the end.
      const Vector3 p = camera->position();
      EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
      EXPECT_EQ(p, (Vector3{11, 2, 3}));
    }
    EXPECT_TRUE(shake->isDestroyed());
    EXPECT_FALSE(ShakeCameraAction::isShakeCamera());
  }
}

TEST_F(VisualTest, BlindingHoldsForItsFormulasTimeAndShowsItsEffect) {
  Start("62010", target);  // "2": two seconds
  // The state is set inside the start call, while the effects appear only when the routine takes
  // its first step a frame later.
  EXPECT_TRUE(target->In(StateType::ZhiMang));
  world.RunFrames(1);
  EXPECT_EQ(EffectsOn(target), (std::vector<std::string>{"p62001"}));
  world.RunFrames(38);  // 1.95 s
  EXPECT_TRUE(target->In(StateType::ZhiMang));
  // The two-second wait began at frame 1, so it ends 40 frames later at frame 41, which these two
  // frames reach.
  world.RunFrames(2);
  EXPECT_FALSE(target->In(StateType::ZhiMang));
  // The exact count shows that one Add was matched by one Remove.
  EXPECT_EQ(target->State(StateType::ZhiMang).count, 0);
  EXPECT_TRUE(EffectsOn(target).empty()) << "its effect goes with it";
}

TEST_F(VisualTest, ProtectedOrAlreadyAffectedTargetsRefuseTheKind) {
  // Here before is the state the unit already has, and own is the state the kind would add; they
  // are equal where the kind refuses to stack on itself.
  struct Case {
    const char* what;
    const char* id;
    StateType before;
    StateType own;
  } cases[] = {
      {"blinding an invincible unit", "62010", StateType::WuDi, StateType::ZhiMang},
      {"blinding a blind unit", "62010", StateType::ZhiMang, StateType::ZhiMang},
      {"blinding a magic-immune unit", "62010", StateType::MoFaMianYi, StateType::ZhiMang},
      {"a second last stand", "62012", StateType::HuiGuangFanZhao, StateType::HuiGuangFanZhao},
  };
  // Starts at 10 to keep clear of the units 1 and 2 made in SetUp.
  int id = 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto unit = Spawn("Hero", "player", id++);
    unit->State(c.before).Add();
    // Taken after the earlier state is added: 0 for the invincible unit, 1 for the blind one. A
    // refused start must leave either number as it was.
    const int count = unit->State(c.own).count;
    Start(c.id, unit);
    // Effects would show only after the routine's first step, so checking without running a frame
    // would prove nothing.
    world.RunFrames(2);
    EXPECT_EQ(unit->State(c.own).count, count);
    EXPECT_TRUE(EffectsOn(unit).empty());
  }
  // A morph of an invincible unit, through its creator (nothing dispatches it).
  auto unit = Spawn("Hero", "player", id++);
  // Invincibility is one of the three states that make a morph refuse, so BianShen must stay off.
  unit->State(StateType::WuDi).Add();
  AM::Morph("62014", List({unit}), caster);
  EXPECT_FALSE(unit->In(StateType::BianShen));
}

TEST_F(VisualTest, AScriptedPerformHoldsItsTargetWhileItsPerformsPlay) {
  Start("62011", target);  // 1.5 s; p62001 (effect) and p62002 (animation "skill" and its effect)
  // Both locks are in force before any frame has run, because they belong to the set step and not
  // to the routine.
  EXPECT_FALSE(target->CanMove());
  EXPECT_FALSE(target->CanAIControl());
  world.RunFrames(1);
  // Effects are listed in the order of the perform ids, one for each id.
  EXPECT_EQ(EffectsOn(target), (std::vector<std::string>{"p62001", "p62002"}));
  // Held from the start for 1.5 s (30 frames), its routine's wait starting a frame in.
  const std::string held = Held([&] { return !target->CanMove(); }, world, 33);
  // The first of the 33 samples is taken after frame 1, so sample i belongs to frame i + 1. The
  // first '0' at index 31 means the target is held through frame 31 and free at frame 32.
  EXPECT_EQ(held.find('0'), held.size() - 2) << held;
  EXPECT_TRUE(target->CanAIControl());
  // The effects are sub-actions of the perform, so they end together with the lock.
  EXPECT_TRUE(EffectsOn(target).empty());
}

TEST_F(VisualTest, TheLastStandHoldsItsStateForItsTime) {
  // Sampling starts before any frame, so the first character also shows that the state is set
  // within the call. The 23 samples cover frames 0 to 22, with the end at frame 21.
  Start("62012", target);  // 1 s
  // Its wait starts with the routine's first step, a frame in: 21 frames.
  EXPECT_EQ(Held([&] { return target->In(StateType::HuiGuangFanZhao); }, world, 23), std::string(21, '1') + "00");
}

TEST_F(VisualTest, AScreenEffectIsGoneInTheCallThatPlaysIt) {
  auto screen = AM::ScreenEffect("62013");
  ASSERT_TRUE(screen);
  EXPECT_TRUE(screen->isDestroyed());
  // The text "null" counts as an invalid id, and the creator then makes no action at all.
  EXPECT_FALSE(AM::ScreenEffect("null"));
}

TEST_F(VisualTest, AMorphTurnsTheRenderersOffAndShowsItsShape) {
  auto go = engine::GameObject::Create("skin");
  go->transform()->SetParent(target->transform(), false);
  auto skin = go->AddComponent<engine::MeshRenderer>();
  // The renderer is listed on the unit by hand, so that switching off all of the unit's renderers
  // reaches it.
  target->mrenders.push_back(engine::Ref<engine::Renderer>(skin));
  auto morph = AM::Morph("62014", List({target}), caster);  // 1 s, shape p62003
  ASSERT_TRUE(morph);
  EXPECT_TRUE(target->In(StateType::BianShen));
  // Hiding belongs to the set step, so the renderer is off at once, a frame before the shape
  // appears.
  EXPECT_FALSE(skin->enabled);
  world.RunFrames(1);
  // The record's own effect is started first and the shape after it, and the list keeps that
  // order.
  EXPECT_EQ(EffectsOn(target), (std::vector<std::string>{"p62001", "p62003"}));
  // This makes 22 frames in all, one past the end due at frame 21: one frame to the first step and
  // 20 for the second of waiting.
  world.RunFrames(21);
  EXPECT_FALSE(target->In(StateType::BianShen));
  EXPECT_TRUE(skin->enabled);
  // What the creator returned is the group, which ends because its last sub-action has ended.
  EXPECT_TRUE(morph->isDestroyed());
}

TEST_F(VisualTest, InvisibilityHoldsForItsTimeOrUntilDestroyed) {
  // Remembered so that both halves can show the original layer coming back, whatever its number
  // is.
  const int32_t layer = target->gameObject()->layer();
  auto timed = AM::Invisible("62015", List({target}), caster);  // 1 s
  ASSERT_TRUE(timed);
  EXPECT_TRUE(target->In(StateType::Invisible));
  EXPECT_TRUE(target->isLockCharaEffect);
  EXPECT_EQ(target->gameObject()->layer(), engine::LayerMask::NameToLayer("Invisible"));
  // One frame for the routine to begin, 20 for its second, and one to spare.
  world.RunFrames(22);
  EXPECT_FALSE(target->In(StateType::Invisible));
  EXPECT_FALSE(target->isLockCharaEffect);
  EXPECT_EQ(target->gameObject()->layer(), layer);
  EXPECT_TRUE(timed->isDestroyed());

  auto open = AM::Invisible("62016", List({target}), caster);  // no timer
  // Five simulated seconds, well beyond the timed case above.
  world.RunFrames(100);
  EXPECT_TRUE(target->In(StateType::Invisible)) << "no time: held until destroyed";
  // Destroying the group ends its sub-action in the same call, so state and layer are checked
  // without running another frame.
  open->Destroy();
  EXPECT_FALSE(target->In(StateType::Invisible));
  EXPECT_EQ(target->gameObject()->layer(), layer);
}

// The petrification and freeze kinds switch the model's look: the grey mask
// while petrified (no rim flash then), the normal shader again when either ends.
TEST_F(VisualTest, PetrificationShowsTheStoneLookUntilItEnds) {
  auto go = engine::GameObject::Create("skin");
  go->transform()->SetParent(target->transform(), false);
  auto skin = go->AddComponent<engine::MeshRenderer>();
  skin->set_sharedMaterial(engine::Ref<engine::Material>(std::make_shared<engine::Material>("Hero/Battle")));
  // The renderer has to be listed before OnStart below, which binds the model's renderers.
  target->mrenders.push_back(engine::Ref<engine::Renderer>(skin));
  target->mcharacterEffect = target->gameObject()->AddComponent<CharacterEffect>();
  target->surface->OnStart();  // binds the model's renderers
  Start("3605", target);       // petrification, 1 s
  // The look changes within the start call, with no frame run yet.
  EXPECT_EQ(skin->material()->shader(), "Transparent/GrayMask");
  // Asked for while petrified, the rim light must leave the width at 0.
  target->surface->ShowRimLight();
  EXPECT_EQ(skin->material()->GetFloat("_RimWidth"), 0);
  world.RunFrames(22);
  EXPECT_FALSE(target->In(StateType::ShiHua));
  EXPECT_EQ(skin->material()->shader(), "Hero/Battle");

  // A shader that neither kind uses: finding "Hero/Battle" at the end then proves that it was set
  // again and not merely left alone.
  skin->material()->set_shader("Other");
  Start("3604", target);  // freeze, 1 s
  world.RunFrames(22);
  EXPECT_EQ(skin->material()->shader(), "Hero/Battle") << "a freeze's end reverts the shader too";
}

TEST_F(VisualTest, EveryVisualKindIsBuiltAndTheLooklessOnesHoldUntilDestroyed) {
  const auto list = List({target});
  // The order matters: the checks below pick the material replacement as entry 0 and the self
  // morph as entry 1.
  std::vector<std::shared_ptr<BaseAction>> made{
      AM::ReplaceMaterial("62017", list, caster), AM::SelfMorph("62018", caster), AM::ScreenEffect("62013"),
      AM::HuiGuangFanZhao("62012", list, caster), AM::PlayEffectPerform("62011", list, caster),
      AM::Occoecatio("62010", list, caster),       AM::Morph("62014", list, caster),
      AM::Invisible("62016", list, caster),        AM::ShakeCamera("62001", caster),
  };
  for (const auto& a : made) EXPECT_TRUE(a);
  // Non-null results alone are not enough; the log must also hold no report of a kind that is not
  // built.
  EXPECT_EQ(world.log().Count("is not built"), 0u);
  // Five seconds outlast the timed kinds used here, the longest of which is the two-second
  // blinding.
  world.RunFrames(100);
  EXPECT_FALSE(made[0]->isDestroyed()) << "a material replacement does not end by itself";
  EXPECT_FALSE(made[1]->isDestroyed()) << "nor a self morph";
  EXPECT_FALSE(AM::SelfMorph("62018", engine::Ref<Entity>())) << "a self morph needs its unit";
  // Ends what is still held, such as the untimed invisibility. Some entries are already destroyed,
  // the screen effect since its creation, and get a second Destroy here.
  for (const auto& a : made) a->Destroy();
}

// The unit's own effect request goes to its effect list; invalid ids give none.
TEST_F(VisualTest, AUnitStartsAListedEffectOnlyForAValidPerform) {
  auto effect = target->StartEffect("p62001");
  ASSERT_TRUE(effect);
  EXPECT_EQ(EffectsOn(target), (std::vector<std::string>{"p62001"}));
  for (const char* id : {"null", "[]", ""}) {
    SCOPED_TRACE(id);
    EXPECT_FALSE(target->StartEffect(id));
  }
  // The three refused requests added nothing, and the effect started first is still playing.
  EXPECT_EQ(EffectsOn(target).size(), 1u);
  target->UnitStop();
  EXPECT_TRUE(effect->isDestroyed()) << "the unit's stop ends its effects";
}

}  // namespace
}  // namespace OmbrelClient::Character::test
