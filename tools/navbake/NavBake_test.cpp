/*
 * Checks the navigation bake from collected triangles to a path found on the stored mesh, then the
 * refusal messages, and last that the sample scene in the source tree holds an up-to-date mesh.
 * The first test bakes a small scene, rebuilds the engine's mesh from the JSON fields and then
 * moves a wall to see the stored mesh become stale.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/nav/NavMesh.h"
#include "tools/navbake/NavBake.h"

namespace ombrel::tools {
namespace {

using Json = NavBake::Json;

// The ground's top lies at y = 0: centre -0.5 plus half of height 1. The wall's centre is (0, 1,
// -2) + (0, 0, 2) = (0, 1, 0), and the quarter turn lays its length of 12 along x from -6 to 6.
// Zone would enclose both if triggers counted.
Json Scene() {
  return Json::parse(R"({"objects": [
    {"name": "Ground", "layer": "Ground", "transform": {"position": [0, -0.5, 0]},
     "components": [{"type": "engine.BoxCollider", "fields": {"size": [20, 1, 20]}}]},
    {"name": "Obstacles", "transform": {"position": [0, 0, 2]}, "children": [
      {"name": "Wall", "transform": {"position": [0, 1, -2], "euler": [0, 90, 0]},
       "components": [{"type": "engine.BoxCollider", "fields": {"size": [1, 2, 12]}}]}]},
    {"name": "Zone", "components": [{"type": "engine.BoxCollider", "fields": {"isTrigger": true, "size": [30, 30, 30]}}]}
  ]})");
}

TEST(NavBakeTest, BakesGroundAndPlacedObstaclesIntoTheScene) {
  Json scene = Scene();
  engine::NavMeshBuildInput input;
  std::string error;
  ASSERT_TRUE(NavBake::Collect(scene, input, error)) << error;
  // Two boxes of 12 triangles with 3 indices each make 72.
  EXPECT_EQ(input.triangles.size(), 2u * 12 * 3) << "two boxes; the trigger is no geometry";
  ASSERT_TRUE(NavBake::Bake(scene, error)) << error;
  ASSERT_EQ(scene["objects"].back()["name"], "NavMesh");
  // A copy, so the second bake below does not touch it.
  const Json fields = scene["objects"].back()["components"][0]["fields"];
  EXPECT_EQ(scene["objects"].back()["components"][0]["type"], "engine.NavMeshSurface");
  bool current = false;
  ASSERT_TRUE(NavBake::Current(scene, current, error));
  EXPECT_TRUE(current);
  ASSERT_TRUE(NavBake::Bake(scene, error));
  // Three objects of the scene and one NavMesh.
  EXPECT_EQ(scene["objects"].size(), 4u) << "baking again replaces the mesh";

  // The wall, turned to lie along x at z = 0, makes the path bend.
  engine::BakedNavMesh baked;
  baked.bmin = {fields["bmin"][0], fields["bmin"][1], fields["bmin"][2]};
  baked.bmax = {fields["bmax"][0], fields["bmax"][1], fields["bmax"][2]};
  baked.cellSize = fields["cellSize"];
  baked.cellHeight = fields["cellHeight"];
  baked.maxVertsPerPoly = fields["maxVertsPerPoly"];
  baked.vertices = fields["vertices"].get<std::vector<int32_t>>();
  baked.polygons = fields["polygons"].get<std::vector<int32_t>>();
  baked.areas = fields["areas"].get<std::vector<int32_t>>();
  auto data = engine::NavMeshData::FromBaked(baked);
  engine::NavMeshPath path;
  ASSERT_TRUE(engine::NavMesh::CalculatePath(*data, {0, 0, -5}, {0, 0, 5}, engine::NavMesh::AllAreas, path));
  EXPECT_EQ(path.status(), engine::NavMeshPathStatus::PathComplete);
  EXPECT_GT(path.corners().size(), 2u);
  // The straight line is 10 long. Going round a wall end at x = 6 takes at least 2 * sqrt(36 +
  // 25), about 15.6, so 14 tells the two apart.
  EXPECT_GT(path.Length(), 14.0f);

  // Moves the wall from z = 0 to z = 3 + 2 = 5. Current must still return true, since a stale mesh
  // is a result and not an error.
  scene["objects"][1]["children"][0]["transform"]["position"] = {0, 1, 3};
  ASSERT_TRUE(NavBake::Current(scene, current, error));
  EXPECT_FALSE(current) << "moved geometry makes the stored mesh stale";
}

TEST(NavBakeTest, RefusesScenesItCannotBake) {
  struct Case {
    const char* name;
    const char* scene;
    const char* error;
  };
  // Each error is a part of the expected message. The first three come from Collect; the last
  // scene has a box, with default centre and size, but no Ground layer, so the engine's bake
  // refuses it.
  const Case cases[] = {
      {"no objects", R"({"items": []})", "\"objects\""},
      {"no boxes", R"({"objects": [{"name": "a"}]})", "no box colliders"},
      {"bad size", R"({"objects": [{"name": "a", "components": [{"type": "engine.BoxCollider", "fields": {"size": [1, 2]}}]}]})",
       "a: \"size\" must be three numbers"},
      {"no ground", R"({"objects": [{"name": "a", "components": [{"type": "engine.BoxCollider"}]}]})",
       "no walkable triangle"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Json scene = Json::parse(c.scene);
    std::string error;
    EXPECT_FALSE(NavBake::Bake(scene, error));
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

TEST(NavBakeTest, TheSampleBattleSceneIsBakedFromItsCurrentGeometry) {
  // The environment variable takes precedence over the path set at build time.
  const char* env = std::getenv("OMBREL_SOURCE_DIR");
  const std::string root = env ? env : OMBREL_SOURCE_DIR_DEFAULT;
  const std::string file = root + "/sample/bundles/scene_battle_sample.assetbundle/battle_sample.scene.json";
  std::ifstream in(file);
  ASSERT_TRUE(in) << file;
  std::stringstream ss;
  ss << in.rdbuf();
  bool current = false;
  std::string error;
  ASSERT_TRUE(NavBake::Current(Json::parse(ss.str()), current, error)) << error;
  // Fails after a change to the sample's boxes, and also when a change to the bake or to ToJson
  // gives a different result; baking the sample again updates it.
  EXPECT_TRUE(current) << "run ombrel-navbake on " << file;
}

}  // namespace
}  // namespace ombrel::tools
