// The render tools of effect templates: the tint switch, the fixed and the
// UI-relative render queues, periodic replay on game time, simulation on the
// unscaled clock and feet snapping; the static-batching mark's routine.
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "scene_control/ModelMarkers.h"
#include "scene_control/RenderQueue.h"
#include "scene_control/RenderQueueModifier.h"
#include "scene_control/ReplayEffect.h"
#include "scene_control/SetParticleColors.h"
#include "scene_control/SimulateParticle.h"
#include "scene_control/Snap2Feet.h"
#include "testsupport/ClientWorld.h"
#include "units/Entity.h"

namespace {

using engine::Color;
using engine::Ref;

// An effect object with a renderer whose material has the tint, under a root.
Ref<engine::Renderer> Part(const Ref<engine::GameObject>& root, const char* name, Color tint) {
  auto go = engine::GameObject::Create(name);
  go->transform()->SetParent(root->transform());
  auto r = go->AddComponent<engine::Renderer>();
  auto m = engine::New<engine::Material>();
  m->SetColor("_TintColor", tint);
  r->set_sharedMaterial(m);
  return r;
}

// Red, then normal again, restores the tint each renderer had when the
// component woke, even over a colour set meanwhile; an inactive part is not
// taken; asking for the current type changes nothing.
TEST(SetParticleColorsTest, RedThenNormalRestoresTheTintsKeptWhenItWoke) {
  OmbrelClient::test::ClientWorld world;
  auto root = engine::GameObject::Create("fx");
  auto a = Part(root, "a", Color(0.2f, 0.4f, 0.6f, 0.5f));
  auto b = Part(root, "b", Color(0, 1, 0, 1));
  auto hidden = Part(root, "hidden", Color(0, 0, 1, 1));
  hidden->gameObject()->SetActive(false);
  auto tint = root->AddComponent<SetParticleColors>();
  ASSERT_EQ(tint->Renderers.size(), 2u);

  a->material()->SetColor("_TintColor", Color(1, 1, 1, 1));
  tint->SetRenderType(SetParticleColors::ColorType::normal);
  EXPECT_EQ(a->material()->GetColor("_TintColor"), Color(1, 1, 1, 1)) << "already normal: nothing happens";

  tint->SetRenderType(SetParticleColors::ColorType::red);
  EXPECT_EQ(a->material()->GetColor("_TintColor"), Color(1, 0, 0, 1));
  EXPECT_EQ(b->material()->GetColor("_TintColor"), Color(1, 0, 0, 1));
  EXPECT_EQ(hidden->material()->GetColor("_TintColor"), Color(0, 0, 1, 1));
  tint->SetRenderType(SetParticleColors::ColorType::normal);
  EXPECT_EQ(a->material()->GetColor("_TintColor"), Color(0.2f, 0.4f, 0.6f, 0.5f));
  EXPECT_EQ(b->material()->GetColor("_TintColor"), Color(0, 1, 0, 1));
  EXPECT_EQ(tint->currentColorType, SetParticleColors::ColorType::normal);
  EXPECT_NE(a->sharedMaterial()->GetColor("_TintColor"), Color(1, 0, 0, 1)) << "own copies, not the shared asset";
}

TEST(RenderQueueTest, ParticleRenderersTakeTheFixedQueueWhenItWakes) {
  OmbrelClient::test::ClientWorld world;
  auto root = engine::GameObject::Create("fx");
  auto withSystem = Part(root, "sys", Color());
  withSystem->gameObject()->AddComponent<engine::ParticleSystem>();
  auto plain = Part(root, "plain", Color());
  auto queue = root->AddComponent<RenderQueue>();
  EXPECT_EQ(queue->particles.size(), 1u);
  EXPECT_EQ(withSystem->material()->renderQueue, 4000);
  EXPECT_EQ(plain->material()->renderQueue, -1) << "no particle system";
}

// BACK on a widget whose draw call is at 3000 gives 2999; the widget moving
// to 3005 is followed at the next fixed step (3004); FRONT gives + 1.
TEST(RenderQueueModifierTest, FollowsTheWidgetsQueueAtTheNextFixedStep) {
  OmbrelClient::test::ClientWorld world;
  auto panelGo = engine::GameObject::Create("Panel");
  auto panel = panelGo->AddComponent<engine::UIPanel>();
  panel->renderQueue = engine::UIPanel::RenderQueue::StartAt;
  panel->startingRenderQueue = 3000;
  auto widgetGo = engine::GameObject::Create("Icon");
  widgetGo->transform()->SetParent(panelGo->transform());
  auto widget = widgetGo->AddComponent<engine::UISprite>();

  auto root = engine::GameObject::Create("fx");
  auto r = Part(root, "a", Color());
  auto modifier = root->AddComponent<RenderQueueModifier>();
  modifier->SetTargetRenderType(widget, RenderQueueModifier::RenderType::BACK);
  world.RunFrames(1);
  EXPECT_EQ(r->material()->renderQueue, 2999);
  panel->startingRenderQueue = 3005;
  world.RunFrames(1);
  EXPECT_EQ(r->material()->renderQueue, 3004);
  modifier->mtype = RenderQueueModifier::RenderType::FRONT;
  world.RunFrames(1);
  EXPECT_EQ(r->material()->renderQueue, 3006);
  modifier->mtarget = {};
  panel->startingRenderQueue = 3100;
  world.RunFrames(1);
  EXPECT_EQ(r->material()->renderQueue, 3006) << "without a widget nothing changes";
}

// About once a second of game time the systems play again; never while the
// game time stands still.
TEST(ReplayEffectTest, ReplaysEverySecondOfGameTimeOnly) {
  OmbrelClient::test::ClientWorld world;
  auto root = engine::GameObject::Create("fx");
  auto ps = root->AddComponent<engine::ParticleSystem>();
  ps->loop = false;
  ps->duration = 0.2f;
  ps->startLifetime = 0.1f;
  auto replay = root->AddComponent<ReplayEffect>();
  ASSERT_EQ(replay->particles.size(), 1u);
  int plays = 0;
  bool wasPlaying = ps->isPlaying();
  auto count = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      world.RunFrames(1);
      const bool now = ps->isPlaying();
      if (now && !wasPlaying) ++plays;
      wasPlaying = now;
    }
  };
  count(95);  // 3.17 s
  EXPECT_EQ(plays, 3);
  engine::Time::set_timeScale(0);
  count(90);
  EXPECT_EQ(plays, 3) << "stopped game time";
  engine::Time::set_timeScale(1);
}

// Nothing starts the mark's routine; started, it combines the active mesh
// renderers of its object after one second of game time, and a mark
// destroyed meanwhile combines nothing.
TEST(StaticBatchingTest, ItsRoutineCombinesTheObjectOneSecondAfterItIsStarted) {
  OmbrelClient::test::ClientWorld world;
  auto mesh = [](const Ref<engine::GameObject>& root, const char* name) {
    auto go = engine::GameObject::Create(name);
    go->transform()->SetParent(root->transform());
    return go->AddComponent<engine::MeshRenderer>();
  };
  auto root = engine::GameObject::Create("props");
  auto rock = mesh(root, "rock"), hidden = mesh(root, "hidden");
  hidden->gameObject()->SetActive(false);
  auto plain = root->AddComponent<engine::Renderer>();
  auto mark = root->AddComponent<StaticBatching>();
  world.RunFrames(45);
  EXPECT_FALSE(rock->isPartOfStaticBatch) << "never started on its own";

  mark->StartCoroutine(mark->Step());
  world.RunFrames(29);
  EXPECT_FALSE(rock->isPartOfStaticBatch);
  world.RunFrames(2);
  EXPECT_TRUE(rock->isPartOfStaticBatch);
  EXPECT_FALSE(hidden->isPartOfStaticBatch) << "inactive";
  EXPECT_FALSE(plain->isPartOfStaticBatch) << "not a mesh renderer";

  auto other = engine::GameObject::Create("other");
  auto tree = mesh(other, "tree");
  auto gone = other->AddComponent<StaticBatching>();
  gone->StartCoroutine(gone->Step());
  engine::Destroy(gone);
  world.RunFrames(40);
  EXPECT_FALSE(tree->isPartOfStaticBatch);
}

TEST(SimulateParticleTest, KeepsItsSystemRunningWhileTheTimeScaleIsZero) {
  OmbrelClient::test::ClientWorld world;
  auto root = engine::GameObject::Create("fx");
  auto ps = root->AddComponent<engine::ParticleSystem>();
  ps->duration = 10;
  ps->Play();
  auto sim = root->AddComponent<SimulateParticle>();
  sim->SetParticleSystem(ps);
  engine::Time::set_timeScale(0);
  world.RunFrames(30);
  EXPECT_NEAR(ps->time(), 1.0f, 0.05f) << "a second of unscaled time";
  engine::Time::set_timeScale(1);
}

TEST(Snap2FeetTest, StandsAtTheHostsFeetOrStaysWithoutOne) {
  OmbrelClient::test::ClientWorld world;
  auto unit = engine::GameObject::Create("unit")->AddComponent<OmbrelClient::Character::Entity>();
  unit->feetHeight = 0.35f;
  auto marker = engine::GameObject::Create("marker");
  marker->transform()->SetParent(unit->transform());
  marker->transform()->set_localPosition(engine::Vector3(1, 2, 3));
  auto snap = marker->AddComponent<Snap2Feet>();
  world.RunFrames(1);
  EXPECT_EQ(marker->transform()->localPosition(), engine::Vector3(1, 2, 3));
  snap->host = unit;
  world.RunFrames(1);
  EXPECT_EQ(marker->transform()->localPosition(), engine::Vector3(0, 0.35f, 0));
}

}  // namespace
