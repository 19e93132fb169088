// Effect playing on the simulated clock with the sample's units, effect
// templates and perform rows (p14xx): placement and showing after the delay,
// the open-ended and timed ends, the fade, hidden effects, interruption, the
// sound and its limit, end effects and the unit's effect list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/ColliderChecker.h"
#include "actions/DamageAction.h"
#include "actions/EffectPlayer.h"
#include "actions/EffectWorld_test.h"
#include "audio/EffectSoundPlay.h"
#include "battle/HitDetector.h"
#include "config_data/SkillDataPool.h"
#include "core/bus/EntityMessageManager.h"
#include "core/bus/EntityMessageType.h"
#include "core/bus/MobaMessageManager.h"
#include "engine/base/Random.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "units/CharacterEffect.h"

namespace OmbrelClient::Character::test {
namespace {

using Message::EntityMessageType;

engine::Ref<Audio::EffectSoundPlay> Sound(const std::shared_ptr<PlayEffectAction>& e) {
  return e->effectTrans ? e->effectTrans->gameObject()->GetComponent<Audio::EffectSoundPlay>() : nullptr;
}

class PlayEffectTest : public EffectWorld {};

// p1401: anchored at the centre (0.5 s delay, no effect time, close time 0.4).
TEST_F(PlayEffectTest, AnOpenEndedEffectShowsAfterItsDelayAndStaysUntilStoppedThenFades) {
  auto hero = Hero();
  auto e = Effect("p1401", hero);
  ASSERT_TRUE(e);
  // Inside the call: the node, its effect object and the place in the unit's list.
  ASSERT_TRUE(e->gameObject());
  EXPECT_EQ(e->gameObject()->name(), "Effect_p1401_" + std::to_string(e->actionId));
  EXPECT_FALSE(e->gameObject()->activeSelf());
  ASSERT_TRUE(e->effectTrans);
  EXPECT_EQ(e->effectTrans->parentRaw(), e->transform());
  ASSERT_TRUE(e->mEffectPlayer) << "the player is added to an effect object that lacks one";
  std::vector<int32_t> played;
  e->mEffectPlayer->skillNodeId = 7;
  e->mEffectPlayer->OnPlayCallback.Add([&](int32_t id) { played.push_back(id); });
  EXPECT_EQ(e->mEffectPlayer->mParticleSystem().size(), 2u) << "the object's and its child's systems";
  EXPECT_EQ(e->mEffectPlayer->mLineRender().size(), 1u);
  EXPECT_EQ(Effects(hero)->mEffects, (std::vector<ActionManager::ActionPtr>{e}));
  // Attached to the centre: the unit's root with half its height up, plus the offset.
  EXPECT_EQ(e->transform()->parentRaw(), hero->transform());
  EXPECT_NEAR(e->transform()->localPosition().y, hero->GetHeight() / 2 + 1, 1e-4);

  const int delay = FramesOf(0.5);
  world.RunFrames(delay);  // the task's first step a frame after the call, then the wait
  EXPECT_FALSE(e->isPlayed);
  EXPECT_EQ(Sound(e)->playCount, 0);
  world.RunFrames(1);
  EXPECT_TRUE(e->isPlayed);
  EXPECT_TRUE(e->gameObject()->activeInHierarchy());
  EXPECT_EQ(Sound(e)->playCount, 1) << "\"Play\" reached the effect's sound once";
  EXPECT_EQ(played, (std::vector<int32_t>{7})) << "and its player's play notice";
  EXPECT_FLOAT_EQ(Sound(e)->lastVolume, 0.3f);

  world.RunFrames(300);  // ten seconds later it still shows
  EXPECT_FALSE(e->isDestroyed());
  auto node = e->gameObject();
  auto effectObject = e->effectTrans->gameObjectRef();
  e->Stop();
  world.RunFrames(FramesOf(0.4));  // the fade's wait starts in its first step, a frame later
  EXPECT_FALSE(e->isDestroyed()) << "the fade keeps it for its close time";
  world.RunFrames(1);
  EXPECT_TRUE(e->isDestroyed());
  world.RunFrames(1);  // objects go at the end of the frame
  EXPECT_FALSE(node);
  EXPECT_FALSE(effectObject);
  EXPECT_TRUE(Effects(hero)->mEffects.empty());
  EXPECT_FALSE(LiveActions::IsKept(*e));
}

TEST_F(PlayEffectTest, AStopFadesOverTheCloseTimeOrAFifthOfASecondWithoutOne) {
  struct Case {
    const char* perform;
    double fade;
  } cases[] = {{"p1401", 0.4}, {"p1402", 0.2}, {"p1405", 0.2}};
  auto hero = Hero();
  for (auto& c : cases) {
    SCOPED_TRACE(c.perform);
    auto e = Effect(c.perform, hero);
    world.RunFrames(2);
    e->Stop();
    world.RunFrames(FramesOf(c.fade));
    EXPECT_FALSE(e->isDestroyed());
    world.RunFrames(1);
    EXPECT_TRUE(e->isDestroyed());
  }
}

// Destroying runs the stop first, but that stop starts no fade (the teardown
// would end it at once); a plain stop still fades, also after another
// action's destroy.
TEST_F(PlayEffectTest, DestroyingStopsWithoutStartingAFadeAndLaterStopsStillFade) {
  auto hero = Hero();
  struct Case {
    const char* perform;
    double fade;
  } cases[] = {{"p1401", 0.4}, {"p1402", 0.2}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.perform);
    auto e = Effect(c.perform, hero);
    world.RunFrames(2);
    const size_t tasksBefore = e->mCoroutineManager()->taskList.size();
    std::vector<std::string> journal;
    e->OnActionStopCallback.Add([&](const std::shared_ptr<BaseAction>& a) {
      journal.push_back(std::string("stop ending=") + (a->isEnding() ? "1" : "0") +
                        " tasks=" + std::to_string(e->mCoroutineManager()->taskList.size() - tasksBefore));
    });
    e->OnActionEndCallback.Add([&](const std::shared_ptr<BaseAction>& a) {
      journal.push_back(std::string("end ending=") + (a->isEnding() ? "1" : "0"));
    });
    e->Destroy();
    EXPECT_EQ(journal, (std::vector<std::string>{"stop ending=1 tasks=0", "end ending=0"}));
    EXPECT_TRUE(e->isDestroyed());
    EXPECT_FALSE(e->isEnding());
    EXPECT_TRUE(e->mCoroutineManager()->taskList.empty());
    world.RunFrames(1);
    EXPECT_TRUE(Effects(hero)->mEffects.empty());

    auto other = Effect(c.perform, hero);
    world.RunFrames(2);
    other->Stop();
    EXPECT_FALSE(other->isEnding());
    world.RunFrames(FramesOf(c.fade));
    EXPECT_FALSE(other->isDestroyed());
    world.RunFrames(1);
    EXPECT_TRUE(other->isDestroyed()) << "the plain stop faded it out";
  }
}

// p1402: placed once at the centre, rotated by the unit, 1 s of effect time.
TEST_F(PlayEffectTest, ATimedEffectPlacedOnceAtABoneEndsAfterItsEffectTime) {
  auto hero = Hero("Hero", 0, engine::Vector3(3, 0, 4));
  hero->transform()->set_rotation(engine::Quaternion::Euler(0, 90, 0));
  auto e = Effect("p1402", hero);
  const engine::Vector3 centre = hero->transform()->position() + engine::Vector3(0, hero->GetHeight() / 2, 0);
  auto at = e->transform()->position();
  EXPECT_NEAR(at.x, centre.x + 2, 1e-4) << "the offset (0, 0, 2) turned by the unit";
  EXPECT_NEAR(at.z, centre.z, 1e-4);
  EXPECT_NEAR(e->transform()->eulerAngles().y, 180, 1e-3);
  EXPECT_EQ(e->transform()->parentRaw(), nullptr) << "not attached";
  world.RunFrames(1);  // no delay: shown in the task's first step
  EXPECT_TRUE(e->isPlayed);
  world.RunFrames(FramesOf(1.0) - 1);
  EXPECT_FALSE(e->isDestroyed());
  world.RunFrames(1);
  EXPECT_TRUE(e->isDestroyed());
}

TEST_F(PlayEffectTest, PositionTypesNoneAndFollowAndPointPlaceAndShowTheNodeTheirWay) {
  auto hero = Hero();
  // None: never shown, so no sound either.
  auto hidden = Effect("p1405", hero);
  world.RunFrames(2);
  EXPECT_TRUE(hidden->isPlayed);
  EXPECT_FALSE(hidden->gameObject()->activeSelf());
  EXPECT_EQ(Sound(hidden)->playCount, 0);
  // A point: the given point and rotation plus the offsets.
  auto point = Effect("p1407", hero, engine::Vector3(5, 0, 5), engine::Vector3(0, 10, 0));
  EXPECT_EQ(point->transform()->position(), engine::Vector3(6, 0, 5));
  EXPECT_NEAR(point->transform()->eulerAngles().y, 55, 1e-3);
  world.RunFrames(1);
  EXPECT_TRUE(point->gameObject()->activeSelf());
  EXPECT_EQ(Sound(point)->playCount, 1);
  // Following: the unit's position + (0, 2, 0) in steps of 0.033 s; its death ends the effect.
  auto follow = Effect("p1406", hero);
  world.RunFrames(1);
  EXPECT_TRUE(follow->gameObject()->activeSelf());
  hero->transform()->set_position(engine::Vector3(7, 0, 1));
  world.RunFrames(2);
  EXPECT_EQ(follow->transform()->position(), engine::Vector3(7, 2, 1));
  hero->set_isLive(false);
  world.RunFrames(2);
  EXPECT_TRUE(follow->isDestroyed());
}

// An effect of a unit whose effects are hidden ends inside the call, before
// it has a node; with a cycle of end effects too (p1403 names p1404, which names p1403).
TEST_F(PlayEffectTest, HiddenEffectsEndBeforeANodeExists) {
  auto hero = Hero();
  hero->SetHideEffectForEnemy(true);
  for (const char* perform : {"p1401", "p1403"}) {
    SCOPED_TRACE(perform);
    auto e = Effect(perform, hero);
    ASSERT_TRUE(e);
    EXPECT_TRUE(e->isDestroyed());
    EXPECT_FALSE(e->gameObject().raw()) << "no node was ever made";
    EXPECT_FALSE(e->effectTrans.raw());
  }
  EXPECT_EQ(Objects("Effect_"), 0);
  EXPECT_TRUE(Effects(hero)->mEffects.empty());
  EXPECT_EQ(LiveActions::Count(), 0u);
}

// The interruption of a skill of the caster destroys its effect only while
// it waits its delay, and only when the perform is among that skill's start
// actions. Skills as well as attacks count.
TEST_F(PlayEffectTest, AnInterruptionEndsOnlyAPendingStartEffectOfTheInterruptedSkill) {
  sample.Lua("ConfigTables.SysSkillMainVo['1002'].start_action_ids = 'p1401'");  // a skill of hero 1208
  sample.Lua("ConfigTables.SysSkillMainVo['1001'].start_action_ids = 'p1401'");  // its attack
  auto hero = Hero();
  auto other = Hero("Hero", 0, engine::Vector3(2, 0, 0));
  ASSERT_TRUE(hero->getSkillById("1002"));
  ASSERT_TRUE(hero->getAttackById("1001"));
  struct Case {
    const char* name;
    const char* skill;
    bool otherUnit;
    int framesFirst;  // before the message is sent
    bool destroyed;
  } cases[] = {
      {"a skill listing the perform, during the delay", "1002", false, 3, true},
      {"the attack listing the perform, during the delay", "1001", false, 3, true},
      {"a skill without the perform", "1003", false, 3, false},
      {"an id the unit does not hold", "9999", false, 3, false},
      {"another unit's skill", "1002", true, 3, false},
      {"after the effect showed", "1002", false, FramesOf(0.5) + 2, false},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto e = Effect("p1401", hero);
    world.RunFrames(c.framesFirst);
    const bool played = e->isPlayed;
    Message::EntityMessageManager::SendMsg(EntityMessageType::Entity_Skill_Interrupted,
                                           (c.otherUnit ? other : hero)->unique_id,
                                           engine::Variant(std::string(c.skill)));
    world.RunFrames(1);  // the bus delivers in the next frame
    EXPECT_EQ(e->isDestroyed(), c.destroyed);
    if (c.destroyed) {
      EXPECT_FALSE(played) << "only a pending effect is cut";
    }
    e->Destroy();
  }
  EXPECT_EQ(Message::MobaMessageManager::CallbackCount(EntityMessageType::Entity_Skill_Interrupted), 0)
      << "every destroyed effect removed its listener";
}

// "PlaySoundLimit.*" from Lua: the limit holds the sound back only when it is
// on, more enemies are spawned than the threshold, the effect is the player's
// hero's and a draw in [0, MaxRandom) is not 0.
TEST_F(PlayEffectTest, TheSoundLimitHoldsBackOnlyWhenAllFourConditionsHold) {
  auto player = Hero("Player");
  auto ally = Hero("Hero", 0, engine::Vector3(1, 0, 0));
  Monster(1), Monster(1);  // two enemies spawned
  ASSERT_EQ(map().GetAllLivedEnemies(), 2);
  struct Case {
    const char* name;
    const char* lua;  // the Lua table PlaySoundLimit
    bool player;
    bool limited;     // with the draw not 0 (where a draw is made)
  } cases[] = {
      {"no table", "PlaySoundLimit = nil", true, false},
      {"off", "PlaySoundLimit = { IsActive = false, CountEnemy = 1, MaxRandom = 100 }", true, false},
      {"on, fewer enemies than the threshold",
       "PlaySoundLimit = { IsActive = true, CountEnemy = 5, MaxRandom = 100 }", true, false},
      {"on, as many enemies as the threshold",
       "PlaySoundLimit = { IsActive = true, CountEnemy = 2, MaxRandom = 100 }", true, false},
      {"on, more enemies, not the player's hero",
       "PlaySoundLimit = { IsActive = true, CountEnemy = 1, MaxRandom = 100 }", false, false},
      {"on, more enemies, the player's hero",
       "PlaySoundLimit = { IsActive = true, CountEnemy = 1, MaxRandom = 100 }", true, true},
      {"range 1 always draws 0", "PlaySoundLimit = { IsActive = true, CountEnemy = 1, MaxRandom = 1 }", true, false},
      {"range 0 always draws 0", "PlaySoundLimit = { IsActive = true, CountEnemy = 1, MaxRandom = 0 }", true, false},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    sample.Lua(c.lua);
    PlayEffectAction::m_CountEnemyLimit() = 0;  // the kept values are read again
    PlayEffectAction::m_MaxRandomLimit() = 0;
    auto e = Effect("p1407", c.player ? player : ally);
    // Find a generator state whose draw in [0, 100) is not 0, so the last
    // condition holds wherever it is asked.
    engine::Random::InitState(7);
    auto state = engine::Random::state();
    ASSERT_NE(engine::Random::Range(0, 100), 0);
    engine::Random::set_state(state);
    EXPECT_EQ(e->IsTriggerPlaySoundLimit(), c.limited);
    engine::Random::set_state(state);
    world.RunFrames(1);  // shown: the sound starts unless held back
    EXPECT_EQ(Sound(e)->playCount, c.limited ? 0 : 1);
    e->Destroy();
  }
  // The threshold and range are kept once read (not 0); the switch is read every time.
  sample.Lua("PlaySoundLimit = { IsActive = true, CountEnemy = 9, MaxRandom = 9 }");
  auto e = Effect("p1407", player);
  EXPECT_EQ(PlayEffectAction::CountEnemyLimit(), 1) << "kept from the last case";
  EXPECT_EQ(PlayEffectAction::MaxRandomLimit(), 9) << "the last case read 0, which is read again";
  sample.Lua("PlaySoundLimit.IsActive = false");
  EXPECT_FALSE(e->IsTriggerPlaySoundLimit());
}

// Destroying an effect starts its end effect on the same unit, which joins
// the unit's list. A unit's stop destroys its list in one pass: end effects
// started by that pass go with it, also along a cycle of end effects.
TEST_F(PlayEffectTest, EndEffectsStartOnTheSameUnitAndTheUnitsStopEndsEvenACycleOfThem) {
  auto hero = Hero();
  auto first = Effect("p1408", hero);  // 0.5 s, then its end effect p1402
  world.RunFrames(1 + FramesOf(0.5));
  ASSERT_TRUE(first->isDestroyed());
  auto& list = Effects(hero)->mEffects;
  ASSERT_EQ(list.size(), 1u);
  auto end = std::dynamic_pointer_cast<PlayEffectAction>(list[0]);
  ASSERT_TRUE(end);
  EXPECT_EQ(end->performId, "p1402");
  EXPECT_EQ(end->action_unit, hero);

  // p1403 and p1404 name each other: the stop must still end.
  auto cyclic = Effect("p1403", hero);
  auto timed = Effect("p1408", hero);
  world.RunFrames(2);
  ASSERT_EQ(list.size(), 3u);
  hero->UnitStop();
  EXPECT_TRUE(list.empty());
  for (auto& a : {end, cyclic, timed}) EXPECT_TRUE(a->isDestroyed());
  EXPECT_EQ(LiveActions::Count(), 0u) << "no end effect outlived the pass";
  world.RunFrames(1);
  EXPECT_EQ(Objects("Effect_"), 0);
  EXPECT_EQ(Objects("fx_p14"), 0);
}

// An effect of a record without a loadable template still makes its node,
// shows it and ends after its effect time (at the next frame for 0).
TEST_F(PlayEffectTest, AnEffectWithoutATemplateEndsAfterItsEffectTime) {
  auto hero = Hero();
  auto e = Effect("p1412", hero);  // no effect id, no effect time
  ASSERT_TRUE(e->gameObject());
  EXPECT_FALSE(e->effectTrans.raw());
  world.RunFrames(1);
  EXPECT_TRUE(e->isPlayed);
  EXPECT_FALSE(e->isDestroyed());
  world.RunFrames(1);
  EXPECT_TRUE(e->isDestroyed());
  // Without a unit at all the effect ends the same way and nobody needs to hold it.
  std::weak_ptr<PlayEffectAction> loose = Effect("p1412", nullptr);
  world.RunFrames(2);
  EXPECT_TRUE(loose.expired()) << "ended and let go";
  EXPECT_EQ(LiveActions::Count(), 0u);
  EXPECT_EQ(Objects("Effect_p1412"), 0);
}

// A skinned body under the unit's model, bound as the model's renderer to the
// unit's look (its CharacterEffect), as a unit template carries them.
engine::Ref<engine::GameObject> GiveBody(const engine::Ref<Entity>& hero) {
  auto body = engine::GameObject::Create("Body");
  body->transform()->SetParent(hero->mModel().raw(), false);
  auto skin = body->AddComponent<engine::SkinnedMeshRenderer>();
  skin->set_sharedMaterial(engine::Ref<engine::Material>(std::make_shared<engine::Material>("Hero/Battle")));
  hero->mrender = skin;
  hero->mrenders = {engine::Ref<engine::Renderer>(skin)};
  hero->mcharacterEffect = hero->gameObject()->AddComponent<CharacterEffect>();
  hero->mcharacterEffect->InitRenderer(hero);
  return body;
}

// p1409 hides the body when it shows and, at its end, removes a unit that
// died meanwhile (its current animation run to its end first).
TEST_F(PlayEffectTest, TheBodyIsHiddenWhenTheEffectShowsAndADeadUnitRemovedAtItsEnd) {
  struct Case {
    const char* name;
    bool dies;
  } cases[] = {{"alive", false}, {"dead at the end", true}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto hero = Hero();
    auto body = GiveBody(hero);
    auto e = Effect("p1409", hero);
    EXPECT_TRUE(body->activeSelf());
    world.RunFrames(1);
    EXPECT_FALSE(body->activeSelf()) << "the model's renderers are hidden";
    if (c.dies) hero->set_isLive(false);
    world.RunFrames(FramesOf(0.5));
    EXPECT_TRUE(e->isDestroyed());
    EXPECT_EQ(hero->isRemoved, c.dies);
  }
  // p1414 dissolves the body for its effect time (0.5 s): a unit dead by then
  // is hidden and removed; a living one stays.
  for (bool dies : {false, true}) {
    SCOPED_TRACE(dies ? "dissolve, dead" : "dissolve, alive");
    auto hero = Hero();
    auto body = GiveBody(hero);
    Effect("p1414", hero);
    world.RunFrames(1);
    if (dies) hero->set_isLive(false);
    world.RunFrames(FramesOf(0.5) + 1);
    EXPECT_EQ(body->activeSelf(), !dies);
    EXPECT_EQ(hero->isRemoved, dies);
  }
}

// p1413 uses its own collider: once shown, the template's hit detector
// reports what enters and leaves to the attached damage action's volume.
TEST_F(PlayEffectTest, AnEffectsOwnHitDetectorFeedsTheAttachedDamageVolume) {
  sample.Lua("ConfigTables.SysSkillMainVo['1401'] = { skill_type = 2, target_type = '2|2', hit_trigger_type = 2, "
             "hit_time = '-1', damage_id = '2' }");
  ::SkillDataPool::Instance()->InsertData("1401", 0);
  auto hero = Hero();
  auto monster = Monster(1, engine::Vector3(1, 0, 0));
  auto damage = std::dynamic_pointer_cast<DamageAction>(
      ActionManager::AddDamage(SkillDataKey("1401"), "p1413", hero, std::make_shared<EntityList>()));
  ASSERT_TRUE(damage) << world.log().Dump();
  ASSERT_TRUE(damage->colliderChecker());
  auto e = Effect("p1413", hero);
  e->AttachDamageAction(damage);  // as the perform does, before the effect's first step
  EXPECT_FALSE(e->hitDetector.raw());
  world.RunFrames(1);
  ASSERT_TRUE(e->hitDetector);
  EXPECT_EQ(e->hitDetector->gameObject()->name(), "Volume");
  e->hitDetector->triggerInFunc(monster->gameObjectRef());
  EXPECT_EQ(damage->colliderChecker()->hitColliders,
            (std::vector<engine::Ref<engine::GameObject>>{monster->gameObjectRef()}));
  e->hitDetector->triggerOutFunc(monster->gameObjectRef());
  EXPECT_TRUE(damage->colliderChecker()->hitColliders.empty());
  damage->Destroy();
}

}  // namespace
}  // namespace OmbrelClient::Character::test
