/*
 * Runs MapPoints inside a simulated client world, on scenes written as JSON text. The Ref, Refs
 * and Group helpers build that text, and the fixture parses it in SetUp, which wakes the
 * component, so each test starts with finished indexes and no frame run yet. Lookups are compared
 * as "Group/Name" strings, and the world's log is cleared before a step whose messages are
 * counted. Later tests add a second MapPoints to the same world to see the instance move on and
 * bad markers reported. The last test skips the fixture and places map objects from the sample
 * battle's templates.
 */
#include "battle/MapPoints.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/bus/MobaMessageManager.h"
#include "core/bus/UIMessageManager.h"
#include "core/bus/UIMessageType.h"
#include "engine/base/Log.h"
#include "engine/data/ObjectFile.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "testsupport/ClientWorld.h"
#include "testsupport/SampleBattle.h"
#include "ui/MapPointsTool.h"

namespace OmbrelClient::Battle {
namespace {

using Character::TeamType;
using Message::UIMessageManager;
using Message::UIMessageType;

// A marker reference of the scene file below: group "G" child "N" -> "G/N".
std::string Ref(const std::string& path) {
  // The path starts at the object named Points, so every scene that uses this helper must name its
  // root that way.
  return R"({"$ref": "Points/)" + path + R"(", "component": "engine.Transform"})";
}
// An empty name becomes a JSON null, which loads as an empty list entry: names 1, "", 2 give
// reference, null, reference.
std::string Refs(const std::string& group, const std::vector<std::string>& names) {
  std::string out = "[";
  for (size_t i = 0; i < names.size(); ++i) {
    if (i) out += ", ";
    out += names[i].empty() ? "null" : Ref(group + "/" + names[i]);
  }
  return out + "]";
}
// Writes the child objects that the references point at. Its order is free, because the index
// follows the reference list: the BL group is 1, 3 while its list is 3, 1.
std::string Group(const std::string& name, const std::vector<std::string>& children) {
  std::string out = R"({"name": ")" + name + R"(", "children": [)";
  for (size_t i = 0; i < children.size(); ++i)
    out += (i ? ", " : "") + std::string(R"({"name": ")") + children[i] + "\"}";
  return out + "]}";
}

// A battle scene's map points as scene data: every kind but the character
// and level points has a list; the LM list has an empty entry, the neutral
// list is empty, the victory list has an empty entry and names that are not numbers.
class MapPointsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The bus component has to exist before the scene is parsed, because MapPoints adds its
    // listeners as it wakes.
    engine::GameObject::Create("GlobalObject")->AddComponent<Message::MobaMessageManager>();
    Load(
        R"({"objects": [{"name": "Points", "components": [{"type": "OmbrelClient.Battle.MapPoints", "fields": {
      "cameraPointsList": )" +
        Refs("Cam", {"1", "2"}) + R"(,
      "lmSpawnPointsList": )" +
        Refs("LM", {"1", "", "2"}) + R"(,
      "blSpawnPointsList": )" +
        Refs("BL", {"3", "1"}) + R"(,
      "neSpawnPointsList": [],
      "lmGuidePointsList": )" +
        Refs("LMGuide", {"1", "2"}) + R"(,
      "blGuidePointsList": )" +
        Refs("BLGuide", {"5"}) + R"(,
      "JJCPointsList": )" +
        Refs("JJC", {"2", "1"}) + R"(,
      "victoryPointsList": )" +
        Refs("Victory", {"a", "", "b"}) + R"(,
      "_CameraControlInfo": {"xMax": 30, "xMin": -20, "yJJCMin": -1, "CanSpring": false},
      "TXObjects": {"$ref": "Points/TX"}}}],
      "children": [)" +
        Group("Cam", {"1", "2"}) + ", " + Group("LM", {"1", "2"}) + ", " + Group("BL", {"1", "3"}) + ", " +
        Group("LMGuide", {"1", "2"}) + ", " + Group("BLGuide", {"5"}) + ", " + Group("JJC", {"1", "2"}) + ", " +
        Group("Victory", {"a", "b"}) + R"(, {"name": "TX", "active": false}]}]})");
    // Already set without running a frame, so the tests can look at the state between Awake and
    // Start.
    points = MapPoints::Instance();
    ASSERT_TRUE(points) << world.log().Dump();
  }

  void Load(const std::string& json) {
    engine::ObjectFile::ParseScene(json, "map points test", engine::SceneManager::GetActiveScene());
  }
  // "Group/Name" of a point node, or "" for none.
  static std::string Name(const MapPoints::Point& p) {
    // Reads the parent without a check, so it suits only markers that sit inside a group, as all
    // those of these scenes do.
    return p ? p->parent()->gameObject()->name() + "/" + p->gameObject()->name() : std::string();
  }
  size_t Warnings(std::string_view text) { return world.log().Count(text, static_cast<int>(engine::LogType::Warning)); }

  // Declared before points because members are destroyed in reverse order: the reference goes
  // first, the world it refers into last.
  test::ClientWorld world;
  engine::Ref<MapPoints> points;
};

TEST_F(MapPointsTest, MarkersAreIndexedByTheIntegerOfTheirNameAndVictoryPointsByPosition) {
  // The LM and victory lists both contain an empty entry, yet neither may log an error: one kind
  // skips gaps quietly, the other keeps them.
  EXPECT_EQ(world.log().ErrorCount(), 0u) << world.log().Dump();
  using T = MapPointType;
  // An empty string stands for several causes: BL 2 is a missing key, victory 1 a key whose entry
  // is empty, character and level kinds without a list, None and 11 values with no index. The
  // enum's highest value is 10, so 11 tests the default branch.
  struct Case {
    T type;
    int32_t key;
    const char* point;  // "" for none
  } cases[] = {
      {T::CameraPoint, 2, "Cam/2"},
      {T::LMSpawnPoint, 1, "LM/1"},
      {T::LMSpawnPoint, 2, "LM/2"},
      {T::BLSpawnPoint, 3, "BL/3"},
      {T::BLSpawnPoint, 2, ""},
      {T::NESpawnPoint, 1, ""},
      {T::LMGuidePoint, 2, "LMGuide/2"},
      {T::BLGuidePoint, 5, "BLGuide/5"},
      {T::JJCPoint, 1, "JJC/1"},
      {T::VictoryPoint, 0, "Victory/a"},
      {T::VictoryPoint, 1, ""},
      {T::VictoryPoint, 2, "Victory/b"},
      {T::CharacterPoint, 1, ""},
      {T::LevelPoint, 1, ""},
      {T::None, 1, ""},
      {static_cast<T>(11), 1, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + " " + std::to_string(c.key));
    // Goes through the integer overload, so the cast back to the enum is tested along with the
    // lookup.
    EXPECT_EQ(Name(points->GetMapPoints(static_cast<int32_t>(c.type), c.key)), c.point);
  }
  EXPECT_EQ(Name(points->GetCameraPos(1)), "Cam/1");

  // Index order is list order; the empty LM entry is left out, the victory one
  // kept under its position.
  auto keys = [](const MapPoints::Index& index) {
    std::vector<int32_t> out;
    for (const auto& [key, point] : *index) out.push_back(key);
    return out;
  };
  EXPECT_EQ(keys(points->GetMapPoints(T::LMSpawnPoint)), (std::vector<int32_t>{1, 2}));
  // Neither sorted nor in the order of the scene's children; the spawn fallback depends on this,
  // since it takes the front entry.
  EXPECT_EQ(keys(points->GetMapPoints(T::BLSpawnPoint)), (std::vector<int32_t>{3, 1}));
  EXPECT_EQ(keys(points->GetMapPoints(T::VictoryPoint)), (std::vector<int32_t>{0, 1, 2}));
  // Has to be an ASSERT, because the next line dereferences the index.
  ASSERT_TRUE(points->GetMapPoints(T::NESpawnPoint)) << "an empty list still has its index";
  EXPECT_TRUE(points->GetMapPoints(T::NESpawnPoint)->empty());
  EXPECT_FALSE(points->GetMapPoints(T::CharacterPoint)) << "no list, no index";
  EXPECT_FALSE(points->GetMapPoints(T::None));

  // The arena list itself, in scene order, not the index.
  ASSERT_TRUE(points->GetSoulMatchPoint());
  ASSERT_EQ(points->GetSoulMatchPoint()->size(), 2u);
  // The list was written as 2, 1, so element 0 is marker 2, while key 1 in the index finds marker
  // 1.
  EXPECT_EQ(Name((*points->GetSoulMatchPoint())[0]), "JJC/2");
}

TEST_F(MapPointsTest, SpawnQueriesFallBackToTheFirstPointOfTheSide) {
  // The two miss rows show what the fallback picks: BL 7 gets marker 3, the front of its list,
  // although marker 1 has the lower key.
  struct Case {
    TeamType team;
    int32_t key;
    const char* point;
    const char* warning;  // "" for none
  } cases[] = {
      {TeamType::LM, 2, "LM/2", ""},
      {TeamType::BL, 1, "BL/1", ""},
      {TeamType::BL, 7, "BL/3", "GetSpawnPos failed for BL 7"},
      {TeamType::LM, 9, "LM/1", "GetSpawnPos failed for LM 9"},
      {TeamType::None, 2, "LM/2", ""},     // any other team: the LM points
      {TeamType::Neutral, 1, "LM/1", ""},  // no neutral points: the first LM point, whatever the key
      {TeamType::Neutral, 42, "LM/1", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.team)) + " " + std::to_string(c.key));
    // Cleared for each row, so the counts below belong to this one call.
    world.log().Clear();
    EXPECT_EQ(Name(points->GetSpawnPos(c.team, c.key)), c.point);
    // Counts entries of every level, so a row without a warning must leave the log completely
    // empty.
    EXPECT_EQ(world.log().entries().size(), *c.warning ? 1u : 0u) << world.log().Dump();
    if (*c.warning) {
      EXPECT_EQ(Warnings(c.warning), 1u) << world.log().Dump();
    }
  }

  // An empty BL index answers null after the same warning; a side without an
  // index answers null quietly.
  points->GetMapPoints(MapPointType::BLSpawnPoint)->Clear();
  world.log().Clear();
  // The index still exists but holds nothing, so the lookup gets as far as the warning and First
  // then has no point to give.
  EXPECT_FALSE(points->GetSpawnPos(TeamType::BL, 7));
  EXPECT_EQ(Warnings("GetSpawnPos failed for BL 7"), 1u);
  // Takes away the Neutral fallback too: the neutral index is empty, so that query turns to the LM
  // index and finds none.
  points->_lmSpawnPoints = nullptr;
  world.log().Clear();
  EXPECT_FALSE(points->GetSpawnPos(TeamType::LM, 1));
  EXPECT_FALSE(points->GetSpawnPos(TeamType::Neutral, 1));
  EXPECT_EQ(world.log().entries().size(), 0u);
}

TEST_F(MapPointsTest, GuidePointsOfTheNeutralSideDifferBetweenTheTwoQueries) {
  // Compares shared pointers, so it proves that the very same index is handed out and not an equal
  // copy.
  EXPECT_EQ(points->GetGuidePoints(TeamType::LM), points->_lmGuidePoints);
  EXPECT_EQ(points->GetGuidePoints(TeamType::Neutral), points->_blGuidePoints);
  EXPECT_EQ(points->GetGuidePoints(TeamType::BL), points->_blGuidePoints);
  // Key 2 exists only among the LM guide points, so this hit shows which side a Neutral query
  // searches.
  EXPECT_EQ(Name(points->GetGuidePoint(TeamType::Neutral, 2)), "LMGuide/2");
  EXPECT_EQ(Name(points->GetGuidePoint(TeamType::BL, 5)), "BLGuide/5");
  // Key 1 exists on the LM side; a BL miss must not cross over to it or fall back to the first BL
  // point.
  EXPECT_FALSE(points->GetGuidePoint(TeamType::BL, 1));
  world.log().Clear();
  EXPECT_FALSE(points->GetGuidePoint(TeamType::LM, 3));
  EXPECT_FALSE(points->GetCameraPos(3));
  EXPECT_EQ(world.log().entries().size(), 0u) << "guide and camera misses are quiet";
}

TEST_F(MapPointsTest, CameraLimitsComeFromTheSceneOverTheDefaults) {
  using Range = MapPoints::Range;
  EXPECT_EQ(points->GetXRange(), (Range{30, -20})) << "the maximum first";
  // The scene sets no z limits, so these are the defaults.
  EXPECT_EQ(points->GetZRange(), (Range{100, -100}));
  EXPECT_EQ(points->GetJJCXRange(), (Range{150, 150}));
  // Only the minimum is in the scene data: fields are overridden one at a time, and the maximum
  // beside it keeps its default.
  EXPECT_EQ(points->GetJJCYRange(), (Range{3.6f, -1}));
  EXPECT_FALSE(points->GetCanSpring());
  // The scene turns off only CanSpring; the JJC flag is a separate field and stays on.
  EXPECT_TRUE(points->GetJJCCanSpring());
  EXPECT_FLOAT_EQ(points->GetSpringRange(), 5);
  EXPECT_FLOAT_EQ(points->GetJJCFingerMoveScale(), 2);
}

// Wake: the instance, the bus handlers, the indexes and the night points.
// First frame: the camera markers hide. Destruction: indexes cleared, handlers gone.
TEST_F(MapPointsTest, ALifeOnTheSimulatedClock) {
  EXPECT_EQ(Framework::MapPointsTool::vecDic().size(), 8u);
  // Fetched before the frame runs, so the same marker can be checked on both sides of Start.
  auto camera = points->GetCameraPos(1);
  EXPECT_TRUE(camera->gameObject()->activeSelf()) << "markers hide only before the first frame";
  world.RunFrames(1);
  EXPECT_FALSE(camera->gameObject()->activeSelf());
  EXPECT_FALSE(points->GetCameraPos(2)->gameObject()->activeSelf());
  // Start touches only the camera list, so spawn markers stay active.
  EXPECT_TRUE(points->GetSpawnPos(TeamType::LM, 1)->gameObject()->activeSelf());

  auto tx = points->TXObjects;
  UIMessageManager::SendMsg(UIMessageType::Open_TX, engine::Variant(), 0.0f);
  // Sending only queues the message; the handler has not run yet.
  EXPECT_FALSE(tx->activeSelf());
  world.RunFrames(1);
  EXPECT_TRUE(tx->activeSelf()) << "shown in the bus's next pass";
  UIMessageManager::SendMsg(UIMessageType::UI_Victory, engine::Variant(), 0.0f);
  world.RunFrames(1);
  EXPECT_TRUE(tx->activeSelf()) << "other messages change nothing";
  UIMessageManager::SendMsg(UIMessageType::Close_TX, engine::Variant(), 0.0f);
  world.RunFrames(1);
  EXPECT_FALSE(tx->activeSelf());
  // Must return before the message id is read; a crash here is the failure being tested for.
  points->OnGetMsg(nullptr);

  // A second map points wakes and becomes the instance; the first keeps its indexes.
  auto second = engine::GameObject::Create("Second")->AddComponent<MapPoints>();
  EXPECT_EQ(MapPoints::Instance(), second);
  EXPECT_FALSE(second->GetMapPoints(MapPointType::LMSpawnPoint)) << "no lists, no indexes";
  // A second owner of the index, which keeps it alive after the component drops its own pointer,
  // so its emptied state can be checked.
  auto lm = points->GetMapPoints(MapPointType::LMSpawnPoint);
  engine::Destroy(engine::Ref<engine::GameObject>(points->gameObject()));
  world.RunFrames(1);
  EXPECT_TRUE(lm->empty()) << "the index is emptied, also for those who hold it";
  // OnDestroy leaves the stored instance alone, so removing the older object does not unseat the
  // newer one.
  EXPECT_EQ(MapPoints::Instance(), second);

  // The destroyed points no longer listen; the second's own handlers still run.
  engine::Destroy(engine::Ref<engine::GameObject>(second->gameObject()));
  world.RunFrames(1);
  EXPECT_FALSE(MapPoints::Instance()) << "a destroyed instance reads as null";
  world.log().Clear();
  UIMessageManager::SendMsg(UIMessageType::Open_TX, engine::Variant(), 0.0f);
  world.RunFrames(1);
  EXPECT_EQ(world.log().ErrorCount(), 0u) << world.log().Dump();
}

TEST_F(MapPointsTest, MarkersThatBreakTheSceneRulesAreLeftOutWithAnError) {
  // Drops what SetUp logged, so the error count below covers only the scene loaded here.
  world.log().Clear();
  // The LM list names marker 1 twice but the group has one such child, so both entries refer to
  // the same node; even then the repeat is reported.
  Load(
      R"({"objects": [{"name": "Points", "components": [{"type": "OmbrelClient.Battle.MapPoints", "fields": {
    "lmSpawnPointsList": )" +
      Refs("LM", {"1", "x", "1", "2"}) + R"(,
    "lmGuidePointsList": )" +
      Refs("LMGuide", {"1", ""}) + R"(}}],
    "children": [)" +
      Group("LM", {"1", "x", "2"}) + ", " + Group("LMGuide", {"1"}) + "]}]}");
  auto bad = MapPoints::Instance();
  // The new scene's object has taken over as instance; without this check the lines below could be
  // reading the fixture's first one.
  ASSERT_NE(bad, points);
  // One error for the name x, one for the second 1, and one for the guide list's gap, which that
  // kind does not allow.
  EXPECT_EQ(world.log().ErrorCount(), 3u) << world.log().Dump();
  EXPECT_EQ(world.log().Count("\"x\" of lmSpawnPointsList is not named by a decimal integer"), 1u);
  EXPECT_EQ(world.log().Count("\"1\" of lmSpawnPointsList repeats its key"), 1u);
  // The position in the message counts from zero, so the second entry is reported as 1.
  EXPECT_EQ(world.log().Count("lmGuidePointsList has an empty entry at 1"), 1u);
  EXPECT_EQ(bad->GetMapPoints(MapPointType::LMSpawnPoint)->Count(), 2u);
  EXPECT_EQ(Name(bad->GetSpawnPos(TeamType::LM, 2)), "LM/2");
}

// Map objects come from templates by resource id (the sample's unit templates here).
TEST(MapPointsObjects, MapObjectsArePlacedFromTheirTemplates) {
  test::ClientWorld world;
  test::SampleBattle sample(world);
  ASSERT_TRUE(sample.ok()) << world.log().Dump();
  auto go = engine::GameObject::Create("Points");
  // Wakes with no scene data at all, so every list, index and map-object pointer starts null.
  auto points = go->AddComponent<MapPoints>();
  points->InitMapObject();
  EXPECT_FALSE(points->mapObjs) << "nothing without map infos";

  MapInfo zeroScale{"SampleMonster", {1, 2, 3}, {0, 90, 0}, {0, 0, 0}};
  MapInfo scaled{"SampleHero", {-4, 0, 0}, {0, 0, 0}, {2, 2, 2}};
  MapInfo invalid{"null", {}, {}, {}};
  MapInfo empty{"", {}, {}, {}};
  // The two unusable names sit between the good ones, so the results must close up: four infos
  // give two objects, and the hero is at position 1.
  points->mapInfos = std::make_shared<std::vector<MapInfo>>(std::vector<MapInfo>{zeroScale, invalid, empty, scaled});
  world.log().Clear();
  points->InitMapObject();
  // Unusable names are passed over without an error line, unlike bad markers.
  EXPECT_EQ(world.log().ErrorCount(), 0u) << world.log().Dump();
  ASSERT_TRUE(points->mapObjs);
  ASSERT_EQ(points->mapObjs->size(), 2u);
  auto first = (*points->mapObjs)[0]->transform();
  EXPECT_EQ(first->position(), engine::Vector3(1, 2, 3));
  EXPECT_EQ(first->localScale(), engine::Vector3(1, 1, 1)) << "a zero scale places at scale 1";
  EXPECT_EQ(first->rotation() * engine::Vector3(0, 0, 1), engine::Vector3(1, 0, 0)) << "90 degrees about y";
  EXPECT_EQ((*points->mapObjs)[1]->transform()->localScale(), engine::Vector3(2, 2, 2));

  // Copies the references out first, because the list belongs to the component that is about to be
  // destroyed.
  auto placed = *points->mapObjs;
  engine::Destroy(go);
  world.RunFrames(1);
  for (const auto& obj : placed) EXPECT_FALSE(obj) << "destroyed with the map points";
}

}  // namespace
}  // namespace OmbrelClient::Battle
