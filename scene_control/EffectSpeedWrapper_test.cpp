/*
 * Checks, on an effect built from a JSON template, that one SetSpeed call reaches the five listed
 * parts and that a part changes only the value its speedType selects. Values that should change
 * and neighbours that should not are compared together. A second call, after one part's object is
 * destroyed, shows that a dead entry does not stop the loop.
 */
#include "scene_control/EffectSpeedWrapper.h"

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/data/ObjectFile.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Transform.h"
#include "scene_control/EffectSpeedItem.h"
#include "testsupport/ClientWorld.h"

namespace OmbrelTools {
namespace {

// An effect whose parts each drive one kind of speed; "Idle" has the
// animator kind without an animator, "Both" the playback kind on an object
// that carries an animator as well.
constexpr const char* kEffect = R"({"name": "Fx",
  "components": [{"type": "OmbrelTools.EffectSpeedWrapper", "fields": {"items": [
    {"$ref": "Fx/Play", "component": "OmbrelTools.EffectSpeedItem"},
    {"$ref": "Fx/Emit", "component": "OmbrelTools.EffectSpeedItem"},
    {"$ref": "Fx/Anim", "component": "OmbrelTools.EffectSpeedItem"},
    {"$ref": "Fx/Idle", "component": "OmbrelTools.EffectSpeedItem"},
    {"$ref": "Fx/Both", "component": "OmbrelTools.EffectSpeedItem"}]}}],
  "children": [
    {"name": "Play", "components": [{"type": "engine.ParticleSystem"},
      {"type": "OmbrelTools.EffectSpeedItem", "fields": {"speedType": 0}}]},
    {"name": "Emit", "components": [{"type": "engine.ParticleSystem"},
      {"type": "OmbrelTools.EffectSpeedItem", "fields": {"speedType": 1}}]},
    {"name": "Anim", "components": [{"type": "engine.Animator"},
      {"type": "OmbrelTools.EffectSpeedItem", "fields": {"speedType": 2}}]},
    {"name": "Idle", "components": [{"type": "engine.ParticleSystem"},
      {"type": "OmbrelTools.EffectSpeedItem", "fields": {"speedType": 2}}]},
    {"name": "Both", "components": [{"type": "engine.ParticleSystem"}, {"type": "engine.Animator"},
      {"type": "OmbrelTools.EffectSpeedItem", "fields": {"speedType": 0}}]}]})";

TEST(EffectSpeedWrapperTest, OneCallSetsEachPartsOwnKindOfSpeed) {
  OmbrelClient::test::ClientWorld world;
  auto fx = engine::Instantiate(engine::ObjectFile::ParseTemplate(kEffect, "fx.prefab.json"));
  auto wrapper = fx->GetComponent<EffectSpeedWrapper>();
  ASSERT_TRUE(wrapper);
  // The size shows one entry for each of the five template references; that they point at live
  // parts is shown by the value checks below.
  ASSERT_EQ(wrapper->items.size(), 5u);
  auto part = [&](const char* name) { return fx->transform()->Find(name)->gameObject(); };
  // 1.6 differs from the untouched values expected below, 1.0 and 10.0, so a write to the wrong
  // field shows.
  wrapper->SetSpeed(1.6f);

  auto play = part("Play")->GetComponent<engine::ParticleSystem>();
  EXPECT_FLOAT_EQ(play->playbackSpeed, 1.6f);
  EXPECT_FLOAT_EQ(play->emissionRate, 10.0f);
  auto emit = part("Emit")->GetComponent<engine::ParticleSystem>();
  // speedType 1 replaces the emission rate instead of scaling it: 10 becomes 1.6, not 16.
  EXPECT_FLOAT_EQ(emit->emissionRate, 1.6f);
  EXPECT_FLOAT_EQ(emit->playbackSpeed, 1.0f);
  EXPECT_FLOAT_EQ(part("Anim")->GetComponent<engine::Animator>()->speed, 1.6f);
  auto idle = part("Idle")->GetComponent<engine::ParticleSystem>();
  EXPECT_FLOAT_EQ(idle->playbackSpeed, 1.0f) << "the animator kind leaves a particle system alone";
  EXPECT_FLOAT_EQ(idle->emissionRate, 10.0f);
  // With speedType 0 the particle system takes the speed although an animator sits on the same
  // object.
  EXPECT_FLOAT_EQ(part("Both")->GetComponent<engine::ParticleSystem>()->playbackSpeed, 1.6f);
  EXPECT_FLOAT_EQ(part("Both")->GetComponent<engine::Animator>()->speed, 1.0f)
      << "a particle kind does not take the animator";

  // A part whose object is gone is skipped; the others still follow.
  engine::DestroyImmediate(engine::Ref<engine::GameObject>(part("Play")));
  // Play is the first entry of the list, so the loop has to get past it to reach Emit.
  wrapper->SetSpeed(0.5f);
  EXPECT_FLOAT_EQ(emit->emissionRate, 0.5f);
}

}  // namespace
}  // namespace OmbrelTools
