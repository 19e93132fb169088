#include <gtest/gtest.h>
#include <string>

#include "engine/platform/FileSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/test/World.h"
#include "resources/ResourceWorld_test.h"
#include "units/Hero.h"
#include "units/Motivo.h"

namespace OmbrelClient::Character {
namespace {

// The sample game as packaged: its bundles packed from sample/bundles and its
// resource table, loaded the way spawners load a unit's model by resource id.
class SampleUnitTemplatesTest : public Resource::test::ResourceWorld {
 protected:
  void SetUp() override {
    ResourceWorld::SetUp();
    const std::string sample = engine::test::World::SourceDir() + "/sample";
    engine::packer::PackOptions o;
    o.source = sample + "/bundles";
    o.output = Packaged("");
    engine::packer::BundlePacker::Pack(o);
    Table(engine::FileSystem::ReadAllText(sample + "/StreamingAssets/assetbundles/game_res.txt"));
    Resource::ResourceManager::CreateMainAssetBundle();
    StartManager();
    ASSERT_TRUE(Resource::ResourceManager::Instance());
  }
};

TEST_F(SampleUnitTemplatesTest, TheSampleTemplatesLoadByTheModelIdsOfTheirRows) {
  struct Case {
    const char* modelId;  // "model_id" of the hero row 1208 and the monster row 10002
    bool hero;
  } cases[] = {{"SampleHero", true}, {"SampleMonster", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.modelId);
    auto prefab = Resource::ResourceManager::LoadObject(c.modelId);
    ASSERT_TRUE(prefab) << log().Dump();
    auto unit = engine::Instantiate(prefab)->GetComponent<Entity>();
    ASSERT_TRUE(unit);
    EXPECT_TRUE(unit->isCreate());
    EXPECT_EQ(static_cast<bool>(unit.As<Hero>()), c.hero);
    EXPECT_EQ(static_cast<bool>(unit.As<Monster>()), !c.hero);
    EXPECT_TRUE(unit->mmotivo && unit->mmotivo->animator) << "the animator controller resolves from the bundle too";
  }
}

}  // namespace
}  // namespace OmbrelClient::Character
