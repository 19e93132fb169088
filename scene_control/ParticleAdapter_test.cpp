/*
 * Checks on a template effect that the adapter switches exactly the renderers in its list. Two of
 * three renderers are listed, and the third serves as the control that must not change. The last
 * part destroys a listed object and calls again.
 */
#include "scene_control/ParticleAdapter.h"

#include <gtest/gtest.h>

#include "engine/data/ObjectFile.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Transform.h"
#include "testsupport/ClientWorld.h"

namespace {

// The adapter lists two of the effect's three renderers.
constexpr const char* kEffect = R"({"name": "Fx",
  "components": [{"type": "ParticleAdapter", "fields": {"rd": [
    {"$ref": "Fx/Body", "component": "engine.Renderer"}, {"$ref": "Fx/Glow", "component": "engine.Renderer"}]}}],
  "children": [
    {"name": "Body", "components": [{"type": "engine.Renderer"}]},
    {"name": "Glow", "components": [{"type": "engine.Renderer", "fields": {"enabled": false}}]},
    {"name": "Trail", "components": [{"type": "engine.Renderer"}]}]})";

TEST(ParticleAdapterTest, ShowRendersSwitchesTheListedRenderersOnly) {
  OmbrelClient::test::ClientWorld world;
  auto fx = engine::Instantiate(engine::ObjectFile::ParseTemplate(kEffect, "fx.prefab.json"));
  auto adapter = fx->GetComponent<ParticleAdapter>();
  ASSERT_TRUE(adapter);
  auto renderer = [&](const char* name) { return fx->transform()->Find(name)->gameObject()->GetComponent<engine::Renderer>(); };
  auto body = renderer("Body"), glow = renderer("Glow"), trail = renderer("Trail");

  // Glow starts disabled in the template, so this call has to change it, while Body only stays on.
  adapter->ShowRenders(true);
  EXPECT_TRUE(body->enabled);
  EXPECT_TRUE(glow->enabled);
  adapter->ShowRenders(false);
  EXPECT_FALSE(body->enabled);
  EXPECT_FALSE(glow->enabled);
  EXPECT_TRUE(trail->enabled) << "not the adapter's";

  // Body is the first entry and Glow was switched off just before, so an enabled Glow below proves
  // that the loop went on past the dead reference.
  engine::DestroyImmediate(engine::Ref<engine::GameObject>(body->gameObject()));
  adapter->ShowRenders(true);  // the gone renderer is skipped
  EXPECT_TRUE(glow->enabled);
}

}  // namespace
