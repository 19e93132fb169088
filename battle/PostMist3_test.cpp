#include "battle/PostMist3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "battle/MapManager.h"
#include "battle/MapRuler.h"
#include "battle/MistTex.h"
#include "core/tasks/TaskManager.h"
#include "engine/physics/Collider.h"
#include "engine/pool/SpawnPool.h"
#include "engine/render/AlphaTexture.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/TagManager.h"
#include "engine/scene/Transform.h"
#include "resources/PoolRoot.h"
#include "scene_control/BattleCameraMgr.h"
#include "testsupport/ClientWorld.h"
#include "units/Entity.h"
#include "units/TeamManager.h"

namespace OmbrelClient::Battle {
namespace {

using engine::Ref;
using engine::Vector3;
using Sources = std::vector<MistTex>;

// The visibility rule: the nearest counting source decides, inside its sight
// fully, then falling over 5 texels; a source 12 or more away never counts.
TEST(MistTexTest, TheNearestCountingSourceDecidesTheVisibility) {
  struct Case {
    const char* name;
    int x, y;
    Sources sources;
    float want;
  } cases[] = {
      {"3 texels from a sight of 7", 13, 10, {{10, 10, 7}}, 1},
      {"9.5 texels: half way through the edge", 10, 0, {{0.5f, 0, 7}}, 0.5f},
      {"exactly 12 texels", 12, 0, {{0, 0, 7}}, 0},
      {"no source", 3, 3, {}, 0},
      {"the near source decides, not the one that sees best", 0, 0, {{2, 0, 1}, {0, 4, 7}}, 0.8f},
      {"in either order", 0, 0, {{0, 4, 7}, {2, 0, 1}}, 0.8f},
      {"a source beyond its edge does not count", 0, 0, {{13, 0, 7}, {14, 0, 10}}, 0.2f},
      {"the first of equally near ones", 0, 0, {{3, 0, 7}, {0, 3, 1}}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(MistTex::GetNear(c.x, c.y, c.sources), c.want, 1e-5f);
    EXPECT_NEAR(MistTex::GetMistAmt(c.x, c.y, c.sources), c.want, 1e-5f);
  }
}

// The fog panel on a battle camera 330 x 190 pixels wide (10 pixels a fog
// texel), with LM units registered as spawning registers them.
class FogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Screen::SetResolution(330, 190, false);
    engine::GameObject::Create("TaskManager")->AddComponent<Tasks::TaskManager>();
    Character::TeamManager::Instance()->SingletonCreate();
    MapManager::Instance()->SingletonCreate();
    prefab = engine::GameObject::CreateTemplate("Unit");
    prefab->AddComponent<Character::Entity>();
    camera = MakeCamera("BattleCamera");
    auto mgr = engine::GameObject::Create("BattleCameraMgr")->AddComponent<BattleCameraMgr>();
    mgr->mcamera = camera;
  }
  void TearDown() override {
    MapManager::Instance()->SingletonDestroy();
    Character::TeamManager::Instance()->SingletonDestroy();
  }
  // A camera at (0, 10, -5.5) looking down at the origin.
  static Ref<engine::Camera> MakeCamera(const char* name) {
    auto go = engine::GameObject::Create(name);
    go->transform()->set_position({0, 10, -5.5f});
    go->transform()->LookAt(Vector3{0, 0, 0});
    return go->AddComponent<engine::Camera>();
  }
  Ref<Character::Entity> Spawn(const std::string& tag, Vector3 at) {
    auto pool = MapManager::Instance()->poolRoot()->GetPool(Character::TeamType::LM);
    auto unit = pool->Spawn(prefab)->gameObject()->GetComponent<Character::Entity>();
    unit->unique_id = MapManager::assign_id(Character::TeamType::LM);
    unit->set_tag(tag);
    unit->set_teamType(0);
    unit->transform()->set_position(at);
    MapManager::Instance()->AddToMapEntity(unit);
    return unit;
  }
  Ref<PostMist3> Panel() {
    PostMist3::SetMistPerspect(camera);
    return PostMist3::Instance();
  }
  // The texel the camera sees a world point at.
  std::pair<int, int> TexelOf(Vector3 p) {
    const MistTex t = MistTex::ConvertEntityight(Entityight(p, 7), camera);
    return {static_cast<int>(t.scrX), static_cast<int>(t.scrY)};
  }

  test::ClientWorld world;
  Ref<engine::GameObject> prefab;
  Ref<engine::Camera> camera;
};

// The panel fills the camera's view just beyond its near plane, with the
// companion camera seeing the map and the ground into its texture.
TEST_F(FogTest, SetMistPerspectMakesOnePanelAndItsCompanionCamera) {
  EXPECT_FALSE(PostMist3::Instance()) << "no fog before the call";
  camera->nearClipPlane = 0.3f;
  camera->fieldOfView = 60;
  auto panel = Panel();
  ASSERT_TRUE(panel);
  engine::Transform* quad = panel->transform();
  EXPECT_EQ(quad->parentRaw(), camera->transform());
  EXPECT_EQ(panel->gameObject()->layer(), engine::LayerMask::NameToLayer("Unit"));
  EXPECT_FALSE(panel->gameObject()->GetComponent<engine::Collider>());
  EXPECT_NEAR(quad->localPosition().z, 0.31f, 1e-5f);
  const float h = std::tan(30 * 0.017453292f) * 0.31f;
  EXPECT_NEAR(quad->localScale().y, 2 * h, 1e-5f);
  EXPECT_NEAR(quad->localScale().x, 2 * h * 330.0f / 190.0f, 1e-4f);
  auto renderer = panel->gameObject()->GetComponent<engine::Renderer>();
  ASSERT_TRUE(renderer && panel->mat);
  EXPECT_EQ(panel->mat, renderer->sharedMaterial());
  EXPECT_EQ(panel->mat->shader(), "MyShader/PostEffects/MistPanelBg");
  EXPECT_FALSE(renderer->castShadows || renderer->receiveShadows);

  ASSERT_TRUE(panel->bgCam);
  EXPECT_EQ(panel->bgCam->name(), "CompanyCamera");
  auto company = panel->bgCam->GetComponent<engine::Camera>();
  ASSERT_TRUE(company);
  EXPECT_EQ(company->targetTexture, panel->bg);
  EXPECT_EQ(panel->bg->width(), 480);
  EXPECT_EQ(panel->bg->height(), 270);
  EXPECT_EQ(panel->bg->depth(), 16);
  EXPECT_EQ(company->cullingMask, engine::LayerMask::GetMask({"Map", "Ground"}));
  EXPECT_NEAR(company->nearClipPlane, 0.8f, 1e-6f);
  EXPECT_EQ(company->depth, 12);
  EXPECT_EQ(company->clearFlags, engine::CameraClearFlags::SolidColor);

  world.RunFrames(1);
  ASSERT_TRUE(panel->tex && panel->mask);
  EXPECT_EQ(panel->tex->width(), 33);
  EXPECT_EQ(panel->tex->height(), 19);
  EXPECT_EQ(panel->mat->GetTexture("_MistTex"), panel->tex);
  EXPECT_EQ(panel->mat->GetTexture("Mask"), panel->mask);
  EXPECT_EQ(panel->mat->GetTexture("Bg"), panel->bg);

  PostMist3::SetMistPerspect(MakeCamera("Other"));
  EXPECT_EQ(PostMist3::Instance(), panel) << "a second call changes nothing";
}

// A screen point maps to its texel by whole-number division; visibility
// below 0.5 is fog.
TEST_F(FogTest, MaskByAnswersWhetherAScreenPointLiesInFog) {
  auto panel = Panel();
  world.RunFrames(1);
  panel->texs = {MistTex(0.5f, 0, 7)};
  struct Case {
    int sx, sy;
    bool fog;
  } cases[] = {{100, 0, false}, {109, 9, false}, {119, 0, true}, {0, 180, true}, {40, 50, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.sx) + "," + std::to_string(c.sy));
    EXPECT_EQ(panel->MaskBy(c.sx, c.sy), c.fog);
  }
}

// Every 15th frame the LM units become sight sources; the fog texture is
// uploaded on the 10th late frame of every ten and the mask on the 6th.
TEST_F(FogTest, TheFogFollowsTheLMUnitsEveryFifteenthFrame) {
  Spawn("Hero", {0, 0, 0});
  Spawn("Building", {3, 0, 0});
  auto panel = Panel();
  const auto [ux, uy] = TexelOf({0, 0, 0});
  world.RunFrames(14);
  EXPECT_TRUE(panel->texs.empty());
  EXPECT_EQ(panel->tex->uploads(), 1) << "frame 10";
  EXPECT_EQ(panel->mask->uploads(), 1) << "frame 6";
  world.RunFrames(1);
  ASSERT_EQ(panel->texs.size(), 2u) << "heroes and monsters, then buildings";
  EXPECT_NEAR(panel->texs[0].sight, 7, 0);
  EXPECT_NEAR(panel->tex->GetPixelAlpha(ux, uy), 0, 1e-6f) << "seen";
  EXPECT_NEAR(panel->tex->GetPixelAlpha(0, 0), 1, 1e-6f) << "far from both: fog";
  EXPECT_NEAR(panel->tex->GetUploadedAlpha(0, 0), 0, 1e-6f) << "not uploaded yet";
  EXPECT_FALSE(panel->MaskBy(ux * 10 + 5, uy * 10 + 5));
  EXPECT_TRUE(panel->MaskBy(0, 0));
  world.RunFrames(5);
  EXPECT_EQ(panel->tex->uploads(), 2);
  EXPECT_NEAR(panel->tex->GetUploadedAlpha(0, 0), 1, 1e-6f);
  EXPECT_NEAR(panel->mask->GetPixelAlpha(0, 0), 0, 1e-6f) << "without a ruler the mask is never written";
}

// A rebuild without LM units keeps the last sources and texels.
TEST_F(FogTest, WithoutLMUnitsTheFogKeepsItsLastState) {
  auto panel = Panel();
  world.RunFrames(15);
  EXPECT_TRUE(panel->texs.empty());
  EXPECT_NEAR(panel->tex->GetPixelAlpha(0, 0), 0, 1e-6f) << "never written";
  panel->PassEntityight({Entityight({0, 0, 0}, 7)});
  ASSERT_EQ(panel->texs.size(), 1u);
  const float before = panel->tex->GetPixelAlpha(0, 0);
  EXPECT_NEAR(before, 1, 1e-6f);
  panel->PassEntityight({});
  EXPECT_EQ(panel->texs.size(), 1u) << "an empty hand-over changes nothing";
  world.RunFrames(15);
  EXPECT_EQ(panel->texs.size(), 1u);
  EXPECT_NEAR(panel->tex->GetPixelAlpha(0, 0), before, 1e-6f);
}

// The ruler remembers the lowest density flushed into each cell.
TEST_F(FogTest, TheRulerKeepsTheLowestDensityFlushedIntoACell) {
  auto ruler = engine::GameObject::Create("MapRuler")->AddComponent<MapRuler>();
  world.RunFrames(1);
  ASSERT_EQ(MapRuler::map(), ruler);
  EXPECT_EQ(ruler->mask.size(), 144u * 20u);
  EXPECT_FLOAT_EQ(ruler->ReadMask(5, 5), 1) << "never seen";
  int x = 0, y = 0;
  ruler->GetCamXY({0, 10, -5.5f}, x, y);
  EXPECT_EQ(x, 72);
  EXPECT_EQ(y, 10);
  ruler->GetCamXY({-30, 0, -9}, x, y);
  EXPECT_EQ(x, -21) << "truncated toward zero, not clamped";
  EXPECT_EQ(y, -4);
  ruler->SetPoint(5, 5, 0.2f);
  ruler->SetPoint(5, 5, 0.9f);
  EXPECT_FLOAT_EQ(ruler->ReadMask(5, 5), 0.2f);
  ruler->SetPoint(500, -3, 0);  // outside the grid: ignored
  EXPECT_FLOAT_EQ(ruler->ReadMask(500, -3), 1);

  engine::AlphaTexture scr(33, 19);
  scr.SetPixel(16, 9, engine::Color(1, 1, 1, 0.2f));
  for (int i = 0; i < 33; ++i) scr.SetPixel(i, 0, engine::Color(1, 1, 1, 1));
  ruler->FlushPixel({0, 10, -5.5f}, scr);
  EXPECT_NEAR(ruler->ReadMask(72, 10), 0.2f, 1.0f / 255) << "texel (16, 9) lands on the camera's cell";
  EXPECT_NEAR(ruler->ReadMask(56, 1), 1, 1e-6f) << "texel (0, 0): fog";
  EXPECT_NEAR(ruler->ReadMask(56, 2), 0, 1e-6f) << "texel (0, 1) was unwritten: alpha 0";
  scr.SetPixel(16, 9, engine::Color(1, 1, 1, 0.9f));
  ruler->FlushPixel({0, 10, -5.5f}, scr);
  EXPECT_NEAR(ruler->ReadMask(72, 10), 0.2f, 1.0f / 255) << "explored ground stays explored";
  // Far off the ground the cells clamp to the grid's edge.
  ruler->FlushPixel({1000, 0, -1000}, scr);
  EXPECT_NEAR(ruler->ReadMask(143, 0), 0, 1e-6f);
}

// With a ruler the mask follows the explored memory around the companion
// camera's cell: the fog seen at frame 15 is flushed at frame 17 and read
// back into the mask at the next rebuild.
TEST_F(FogTest, TheMaskShowsTheExploredGroundAroundTheCamera) {
  engine::GameObject::Create("MapRuler")->AddComponent<MapRuler>();
  Spawn("Monster", {0, 0, 0});
  auto panel = Panel();
  const auto [ux, uy] = TexelOf({0, 0, 0});
  world.RunFrames(15);
  EXPECT_NEAR(panel->mask->GetPixelAlpha(ux, uy), 1, 1e-6f) << "nothing explored yet";
  world.RunFrames(2);
  auto& ruler = MapRuler::map();
  int cx = 0, cy = 0;
  ruler->GetCamXY(panel->bgCam->transform()->position(), cx, cy);
  EXPECT_NEAR(ruler->ReadMask(cx + ux - 16, cy + uy - 9), 0, 1e-6f) << "flushed at frame 17";
  world.RunFrames(13);
  EXPECT_NEAR(panel->mask->GetPixelAlpha(ux, uy), 0, 1e-6f);
  EXPECT_NEAR(panel->mask->GetPixelAlpha(0, 0), 1, 1e-6f);
}

// The panel and the ruler go with their scene objects: the next battle's
// call makes a new panel, and its fog reads no grid of the ruler before.
TEST_F(FogTest, ANewBattleGetsANewPanelAndNoOldRuler) {
  auto ruler = engine::GameObject::Create("MapRuler")->AddComponent<MapRuler>();
  auto first = Panel();
  world.RunFrames(1);
  ruler->SetPoint(72, 10, 0);
  engine::Destroy(camera->gameObjectRef());
  engine::Destroy(ruler->gameObjectRef());
  world.RunFrames(1);
  EXPECT_FALSE(PostMist3::Instance());
  EXPECT_FALSE(MapRuler::map());

  camera = MakeCamera("NextBattleCamera");
  auto second = Panel();
  ASSERT_TRUE(second);
  EXPECT_NE(second, first);
  EXPECT_EQ(second->transform()->parentRaw(), camera->transform());
  world.RunFrames(1);
  second->PassEntityight({Entityight({0, 0, 0}, 7)});
  for (int i = 0; i < 33; ++i) EXPECT_NEAR(second->mask->GetPixelAlpha(i, 9), 0, 1e-6f) << "no ruler: unwritten";
}

}  // namespace
}  // namespace OmbrelClient::Battle
