/*
 * Places walls along the z axis between a camera point at the origin and the player unit, runs
 * single frames and reads back the walls' alpha and the tracked obstacle. Tests change the view by
 * moving the player or deactivating walls, then run a frame so that the fader's Update sees the
 * change. State carries over between the steps of a test, so their order matters.
 */
#include "scene_control/CameraTransparent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TagManager.h"
#include "engine/scene/Transform.h"
#include "scene_control/CameraBattle_test.h"

namespace OmbrelClient::Battle {
namespace {

using Character::TeamType;
using engine::Vector3;

// The camera point at the origin looks at the player unit 20 units ahead on z.
class CameraTransparentTest : public test::CameraBattleTest {
 protected:
  CameraTransparentTest() {
    player = Spawn(TeamType::LM, "Player", Vector3(0, 0, 20));
    auto point = engine::GameObject::Create("CameraPoint");
    fader = engine::GameObject::Create("Fader")->AddComponent<CameraTransparent>();
    fader->cameraPoint = point->transformRef();
    fader->isActive = true;
  }

  // An obstacle across the view at distance z along it, with a renderer
  // unless told otherwise, on "TransparentObstacle" unless told otherwise.
  engine::Ref<engine::GameObject> Wall(const std::string& name, float z, bool renderer = true,
                                       const char* layer = "TransparentObstacle") {
    auto go = engine::GameObject::Create(name);
    go->set_layer(engine::LayerMask::NameToLayer(layer));
    go->transform()->set_position(Vector3(0, 0, z));
    // The box reaches 2 units to each side of the axis, and its front face lies 0.25 before the
    // wall's position.
    go->AddComponent<engine::BoxCollider>()->size = Vector3(4, 4, 0.5f);
    if (renderer) {
      // Each wall gets a material of its own with alpha 1, so fading one cannot show up on
      // another.
      auto material = engine::New<engine::Material>();
      material->set_color(engine::Color(0.2f, 0.4f, 0.6f, 1));
      go->AddComponent<engine::Renderer>()->set_sharedMaterial(material);
    }
    return go;
  }
  static float Alpha(const engine::Ref<engine::GameObject>& go) {
    return go->GetComponent<engine::Renderer>()->material()->GetColor("_Color").a;
  }

  MapManager::Unit player;
  engine::Ref<CameraTransparent> fader;
};

TEST_F(CameraTransparentTest, AWallBetweenCameraAndPlayerFadesAndComesBack) {
  auto wall = Wall("Wall", 10);
  world.RunFrames(1);
  EXPECT_EQ(fader->player, player);
  EXPECT_EQ(fader->last_obj, wall);
  EXPECT_FLOAT_EQ(Alpha(wall), 0.5f);
  const engine::Color c = wall->GetComponent<engine::Renderer>()->material()->GetColor("_Color");
  EXPECT_FLOAT_EQ(c.r, 0.2f) << "the colour stays";
  EXPECT_FLOAT_EQ(c.b, 0.6f);

  // The ray now heads for x 30 at z 20, so it passes z 10 at x 15, far outside the wall's half
  // width of 2.
  player->transform()->set_position(Vector3(30, 0, 20));  // the wall no longer blocks the view
  world.RunFrames(1);
  EXPECT_FLOAT_EQ(Alpha(wall), 1);
  EXPECT_FALSE(fader->last_obj);

  player->transform()->set_position(Vector3(0, 0, 20));
  world.RunFrames(1);
  EXPECT_FLOAT_EQ(Alpha(wall), 0.5f) << "blocked again";
  EXPECT_FALSE(world.log().Count(" ====> CameraTransparent"));
}

// Per frame: which walls stand where, and the alphas that follow.
TEST_F(CameraTransparentTest, OnlyTheFirstNearObstacleIsFaded) {
  auto near = Wall("Near", 5);
  auto other = Wall("Other", 12);
  auto behind = Wall("Behind", 40);  // behind the player: the ray is not cut there
  // This wall is the nearest of all at z 3, so only the layer mask keeps it from being the hit.
  auto ordinary = Wall("Ordinary", 3, true, "Default");
  world.RunFrames(1);
  EXPECT_EQ(fader->last_obj, near) << "the first hit on the obstacle layer";
  EXPECT_FLOAT_EQ(Alpha(near), 0.5f);
  EXPECT_FLOAT_EQ(Alpha(other), 1);
  EXPECT_FLOAT_EQ(Alpha(ordinary), 1);

  // Deactivating the wall takes it out of the ray's way, but the object still exists and its
  // material can be restored.
  near->SetActive(false);
  world.RunFrames(1);
  EXPECT_EQ(fader->last_obj, other) << "switching straight to the next obstacle";
  EXPECT_FLOAT_EQ(Alpha(near), 1) << "restored first";
  EXPECT_FLOAT_EQ(Alpha(other), 0.5f);

  other->SetActive(false);
  world.RunFrames(1);
  // The wall at 40 stands behind the player at 20, yet within the fade distance of 100.
  EXPECT_EQ(fader->last_obj, behind);
  EXPECT_FLOAT_EQ(Alpha(behind), 0.5f);
}

TEST_F(CameraTransparentTest, ObstaclesMoreThanAHundredUnitsAwayAreNotFaded) {
  // With the player this far off, the ray climbs to the unit's middle over 300 units. At z 100.5
  // it has risen by only about a third of that, which keeps it low against the walls.
  player->transform()->set_position(Vector3(0, 0, 300));
  auto nearWall = Wall("Near", 50);
  world.RunFrames(1);
  EXPECT_FLOAT_EQ(Alpha(nearWall), 0.5f);
  // The obstacle's own position counts, not the hit point: its face is at
  // 100.25, its position 100.5.
  nearWall->SetActive(false);
  auto far = Wall("Far", 100.5f);
  world.RunFrames(1);
  // The far wall is hit, becomes last_obj, is set to alpha 1 and is dropped again within the same
  // frame.
  EXPECT_FLOAT_EQ(Alpha(far), 1);
  EXPECT_FALSE(fader->last_obj);
  EXPECT_FLOAT_EQ(Alpha(nearWall), 0.5f) << "the faded one is forgotten without being restored";

  far->SetActive(false);
  world.RunFrames(1);
  EXPECT_FALSE(fader->last_obj) << "nothing blocks the view";
  EXPECT_FLOAT_EQ(Alpha(nearWall), 0.5f) << "no longer tracked, still faded";
}

TEST_F(CameraTransparentTest, InactiveOrWithoutPlayerNothingChanges) {
  auto wall = Wall("Wall", 10);
  auto bare = Wall("Bare", 15, false);
  world.RunFrames(1);
  ASSERT_FLOAT_EQ(Alpha(wall), 0.5f);
  fader->isActive = false;
  // An active fader would restore the wall after this move, so the unchanged alpha shows that
  // Update returned early.
  player->transform()->set_position(Vector3(30, 0, 20));
  world.RunFrames(2);
  EXPECT_FLOAT_EQ(Alpha(wall), 0.5f) << "switched off, the faded wall stays faded";
  fader->isActive = true;
  // With the first wall gone, the ray reaches the bare one at 15, still in front of the player. It
  // becomes last_obj, and SetAlpha then returns for lack of a renderer.
  wall->SetActive(false);
  player->transform()->set_position(Vector3(0, 0, 20));
  world.RunFrames(1);
  EXPECT_EQ(fader->last_obj, bare) << "tracked without a renderer, never faded";
  EXPECT_FALSE(bare->GetComponent<engine::Renderer>());
  ASSERT_TRUE(fader->playerPoint());
  // Only the height is raised to the unit's middle; z stays that of its position.
  EXPECT_FLOAT_EQ(fader->playerPoint()->z, 20);

  map().ClearAllMapEntity();
  world.RunFrames(1);
  EXPECT_FALSE(fader->player);
  EXPECT_FALSE(fader->playerPoint());
  EXPECT_EQ(fader->last_obj, bare) << "without a player unit the frame stops early";
}

TEST_F(CameraTransparentTest, DebugLogsTheHitsAndTheAlphas) {
  fader->isDebug = true;
  Wall("Wall", 10);
  world.RunFrames(1);
  // The distance is measured to the wall's position at 10, not to its face at 9.75.
  EXPECT_EQ(world.log().Count(" ====> CameraTransparent : last_obj = Wall distance = 10"), 1u);
  // The logged alpha is the one read before the fade, hence 1 and not 0.5. The call that would
  // restore an earlier obstacle logs nothing, because none is tracked yet.
  EXPECT_EQ(world.log().Count(" ====> CameraTransparent : name = Wall alpha = 1"), 1u);
}

}  // namespace
}  // namespace OmbrelClient::Battle
