/*
 * Runs target search against a live sample battle and checks who is found, in what order, and how
 * found lists are then picked from, sorted and filtered. The fixture spawns units at fixed places
 * and ties each to a name, so results compare as lists of names. Find searches from the caster,
 * and Of turns the result into names. Expected names follow from the positions in SetUp plus the
 * hp, state or attack target a test sets, so moving one unit there changes the outcome of several
 * cases. The last test needs no battle and calls the geometry functions directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "battle/MapManager.h"
#include "battle/MapPoints.h"
#include "config_data/AttrType.h"
#include "engine/base/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TagManager.h"
#include "engine/scene/Transform.h"
#include "testsupport/ClientWorld.h"
#include "testsupport/SampleBattle.h"
#include "units/DataManager.h"
#include "units/Entity.h"
#include "units/FindTargetHelper.h"
#include "units/StateType.h"
#include "units/TeamManager.h"
#include "units/UnitFeature.h"

namespace OmbrelClient::Utils {
namespace {

using Battle::MapManager;
using Character::AttrKey;
using Character::DataType;
using Character::EntityAttrs;
using Character::EntityList;
using Character::TeamType;
using engine::Vector3;
using Unit = FindTargetHelper::Unit;
using Names = std::vector<std::string>;

constexpr int32_t kAll = 1, kHero = 2, kMonster = 3;  // target tag kinds
// The two parameters of a search change meaning with the shape. The first is the radius of a
// circle, single or sector and the forward reach of a rectangle; the second is the full angle of a
// sector in degrees, or the rectangle's limit on x.
constexpr int32_t kRect = 1, kCircle = 2, kSector = 3, kSingle = 4, kAllMap = 5, kSelfCollider = 6, kLowestHp = 7;

// The sample battle's registry with units of the sample placed by its spawn:
// the caster, an LM monster at the origin facing +z, and around it an ally,
// enemies, a neutral monster and far units, each named for the tests.
class FindTargetsTest : public ::testing::Test {
 protected:
  // A fatal failure in here makes GoogleTest skip the test body, while TearDown still runs.
  void SetUp() override {
    ASSERT_TRUE(sample.ok()) << world.log().Dump();
    sample.LoadScene();
    Character::TeamManager::Instance()->SingletonCreate();
    map().SingletonCreate();
    caster = Place("caster", TeamType::LM, {0, 0, 0});
    // Ground distances from the caster, which the radii in the tests are chosen around: ally and
    // neutral 2, behind about 3.04, side about 3.16, front 4, far and farAlly 20. A radius of 3.2
    // therefore parts side from front, and 4.5 takes in all but the two far units.
    Place("ally", TeamType::LM, {2, 0, 0});
    Place("front", TeamType::BL, {0, 0, 4});
    Place("side", TeamType::BL, {3, 0, 1});
    Place("behind", TeamType::BL, {0.5f, 0, -3});
    Place("neutral", TeamType::Neutral, {-2, 0, 0});
    Place("far", TeamType::BL, {20, 0, 0});
    Place("farAlly", TeamType::LM, {-20, 0, 0});
    ASSERT_FALSE(HasFatalFailure());
    // Tests count log lines, so whatever loading and spawning wrote must be gone before the body
    // starts.
    world.log().Clear();
  }
  void TearDown() override {
    // Torn down in the reverse of the order in SetUp: the map goes while the team manager is still
    // there.
    map().SingletonDestroy();
    Character::TeamManager::Instance()->SingletonDestroy();
  }
  static MapManager& map() { return *MapManager::Instance(); }

  // A sample monster, or a sample hero.
  Unit Place(const std::string& name, TeamType team, Vector3 at, bool hero = false) {
    const EntityAttrs monster = {{AttrKey(DataType::NpcId), "10002"},
                                 {AttrKey(DataType::ModelId), "SampleMonster"},
                                 {AttrKey(DataType::TeamType), static_cast<int32_t>(team)}};
    const EntityAttrs heroAttrs = {{AttrKey(DataType::HeroId), 1208},
                                   {AttrKey(DataType::NpcId), "1208"},
                                   {AttrKey(DataType::ModelId), "SampleHero"},
                                   {AttrKey(DataType::TeamType), static_cast<int32_t>(team)}};
    Unit u = hero ? map().SpawnHero("Hero", heroAttrs, at, engine::Quaternion::identity)
                  : map().SpawnMonster(monster, at, engine::Quaternion::identity);
    EXPECT_TRUE(u) << name << world.log().Dump();
    if (u) {
      // The two maps serve opposite directions: names leads from a found unit back to its name,
      // units from a name to the unit. Names must be unique within a test, since a second unit of
      // the same name would replace the first in units.
      names[u.get()] = name;
      units[name] = u;
    }
    return u;
  }
  void SetHp(const std::string& name, float hp, float max) {
    // A name that was never placed makes at() throw, so a misspelt one fails the test instead of
    // creating an empty unit.
    auto& u = units.at(name);
    u->data->SetProperty(Character::DataPoolType::CurrentData, static_cast<int32_t>(Character::AttrType::HpMax), max);
    u->data->SetProperty(Character::DataPoolType::CurrentData, static_cast<int32_t>(Character::AttrType::Hp), hp);
  }
  // The names of a result, in its order, or sorted for area results (whose
  // order is the physics query's).
  Names Of(const Character::EntityListRef& list, bool sorted = false) {
    Names out;
    // A null list and an empty one both come out as no names, so a comparison through Of cannot
    // tell them apart.
    if (list)
      for (const auto& u : *list) out.push_back(u ? names[u.get()] : "null");
    if (sorted) std::sort(out.begin(), out.end());
    return out;
  }
  Character::EntityListRef List(const Names& of) {
    auto list = std::make_shared<EntityList>();
    // The given order is kept, which the tests on ties and on unchanged lists rely on.
    for (const auto& n : of) list->push_back(units.at(n));
    return list;
  }
  // Puts the arguments that vary most first; note that findTargets itself takes the tag kind
  // before the shape. The defaults mean no second parameter, no count limit, every tag kind and
  // the origin as the search point.
  Character::EntityListRef Find(int32_t camp, int32_t rangeType, float p1, float p2 = 0, int32_t max = -1,
                                int32_t tag = kAll, Vector3 pos = {}) {
    return FindTargetHelper::findTargets(caster, pos, camp, tag, rangeType, p1, p2, max);
  }
  size_t Errors(std::string_view text) { return world.log().Count(text, static_cast<int>(engine::LogType::Error)); }

  // The order of these members matters: sample is built from world, and since members are
  // destroyed in reverse, the unit handles are released first, then sample, then world.
  test::ClientWorld world;
  test::SampleBattle sample{world};
  Unit caster;
  std::map<const Character::Entity*, std::string> names;
  std::map<std::string, Unit> units;
};

// Units are found through their child colliders on the layer "Vehicle",
// whose parent is the unit's own object.
TEST_F(FindTargetsTest, TheSphereOverlapOnTheVehicleLayerFindsThePlacedUnits) {
  // The query takes a bit mask, while layer() below is compared with a layer index, hence GetMask
  // here and NameToLayer there.
  const int32_t vehicle = engine::LayerMask::GetMask({"Vehicle"});
  Names found;
  for (const auto& c : engine::Physics::OverlapSphere({0, 0, 0}, 3.2f, vehicle)) {
    ASSERT_EQ(c->gameObject()->layer(), engine::LayerMask::NameToLayer("Vehicle"));
    auto unit = c->transform()->parent()->gameObject()->GetComponent<Character::Entity>();
    ASSERT_TRUE(unit);
    found.push_back(names[unit.get()]);
  }
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found, (Names{"ally", "behind", "caster", "neutral", "side"}));
}

// The radius of 4.5 reaches every placed unit except far and farAlly, so a difference between the
// rows comes from the relation code alone. Codes that are not handled must give an empty result
// and one error line.
TEST_F(FindTargetsTest, RelationCodesChooseTheTeamsOfACircleSearchAndLogUnhandledCodesOnce) {
  struct Case {
    int32_t camp;
    Names want;
    size_t errors;
  } cases[] = {
      {0, {}, 1},
      {1, {"caster"}, 0},
      {2, {"behind", "front", "side"}, 0},
      {3, {"ally", "caster"}, 0},
      {4, {"ally", "behind", "caster", "front", "neutral", "side"}, 0},
      // "all but self" tells units by object name: the ally, made from the
      // caster's template on its side, carries the caster's name.
      {5, {"behind", "front", "neutral", "side"}, 0},
      {6, {"behind", "front", "side"}, 0},  // nobody attacked the caster: enemies
      {7, {}, 1},
      {8, {"behind", "front", "side"}, 0},  // no attack target: enemies
      {9, {}, 1},
      {10, {}, 1},
      {42, {}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.camp);
    // Cleared for each case, so that the error count belongs to one search and not to those before
    // it.
    world.log().Clear();
    EXPECT_EQ(Of(Find(c.camp, kCircle, 4.5f), true), c.want);
    EXPECT_EQ(Errors("目标类型异常"), c.errors) << "once per search, not once per candidate";
  }
}

// The hp values matter only to the lowest-hp rows: far has 10 of 100 and is the weakest enemy,
// while neutral with 1 of 100 wins as soon as the relation lets neutrals in.
TEST_F(FindTargetsTest, RangeShapes) {
  SetHp("front", 50, 100);
  SetHp("side", 30, 100);
  SetHp("behind", 30, 100);
  SetHp("far", 10, 100);
  SetHp("neutral", 1, 100);
  // For the sectors, the angle off the caster's +z decides, and half the full angle is allowed on
  // each side: front lies at 0 degrees, side at about 72, behind at about 171. So 90 degrees (45
  // each side) keeps front, 180 adds side and 360 adds behind. In the rectangle rows side has x 3
  // and passes a limit of exactly 3, so that limit is inclusive.
  struct Case {
    const char* what;
    int32_t camp, shape;
    float p1, p2;
    Names want;
  } cases[] = {
      {"circle", 2, kCircle, 4.5f, 0, {"behind", "front", "side"}},
      {"circle, small", 2, kCircle, 3.2f, 0, {"behind", "side"}},
      {"single: the sphere alone", 2, kSingle, 4.5f, 0, {"behind", "front", "side"}},
      {"sector of 90 degrees ahead", 2, kSector, 4.5f, 90, {"front"}},
      {"sector of 180 degrees", 2, kSector, 4.5f, 180, {"front", "side"}},
      {"sector of 360 degrees", 2, kSector, 4.5f, 360, {"behind", "front", "side"}},
      {"rectangle: z within 5, x within 1, not behind", 2, kRect, 4.5f, 1, {"front"}},
      {"rectangle: x within 3", 2, kRect, 4.5f, 3, {"front", "side"}},
      {"rectangle: z within 0.5", 2, kRect, 0.5f, 3, {}},
      {"whole map, enemies", 2, kAllMap, 0, 0, {"behind", "far", "front", "side"}},
      {"whole map, companions and neutrals", 3, kAllMap, 0, 0, {"ally", "caster", "farAlly", "neutral"}},
      {"whole map, no attack target: enemies and neutrals", 8, kAllMap, 0, 0,
       {"behind", "far", "front", "neutral", "side"}},
      {"whole map, every team: none", 4, kAllMap, 0, 0, {}},
      {"whole map, all but self: none", 5, kAllMap, 0, 0, {}},
      {"lowest hp of the enemies", 2, kLowestHp, 0, 0, {"far"}},
      {"lowest hp with neutrals", 6, kLowestHp, 0, 0, {"neutral"}},
      {"lowest hp, every team: none", 4, kLowestHp, 0, 0, {}},
      {"self collider: none", 2, kSelfCollider, 4.5f, 0, {}},
      {"no shape: none", 2, 0, 4.5f, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Of(Find(c.camp, c.shape, c.p1, c.p2), true), c.want);
  }
  EXPECT_EQ(Of(Find(1, kSelfCollider, 0)), Names{"caster"}) << "relation 1 whatever the shape";
}

// Hp is compared as a fraction of the maximum. At first side has 30/100 and behind 15/50, both
// 0.3, and side wins because it was placed earlier, although behind has fewer points. With side
// raised to 0.4, behind is the weakest.
TEST_F(FindTargetsTest, TheWeakestOfEqualFractionsIsTheFirstRegistered) {
  SetHp("side", 30, 100);
  SetHp("behind", 15, 50);
  SetHp("front", 60, 100);
  SetHp("far", 90, 100);
  EXPECT_EQ(Of(Find(2, kLowestHp, 0)), Names{"side"});
  SetHp("side", 40, 100);
  EXPECT_EQ(Of(Find(2, kLowestHp, 0)), Names{"behind"});
}

// A search skips the dead and the units skills may not select, and its tag
// kind narrows it.
TEST_F(FindTargetsTest, DeadSleepingAndOtherTagsAreNotFound) {
  // The hero stands about 1.41 from the caster, well inside the circle, so only its tag kind can
  // keep it out of a row.
  auto hero = Place("hero", TeamType::BL, {1, 0, 1}, true);
  ASSERT_TRUE(hero);
  units.at("front")->State(Character::StateType::Sleeping).Add();
  units.at("side")->set_isLive(false);
  struct Case {
    const char* what;
    int32_t shape, tag;
    Names want;
  } cases[] = {
      {"circle, every kind", kCircle, kAll, {"behind", "hero"}},
      {"circle, monsters", kCircle, kMonster, {"behind"}},
      {"circle, heroes", kCircle, kHero, {"hero"}},
      {"whole map, monsters", kAllMap, kMonster, {"behind", "far"}},
      {"whole map, heroes", kAllMap, kHero, {"hero"}},
  };
  // The radius of 4.5 is passed to the whole-map rows too, and far at 20 is still found there:
  // that shape is not bounded by it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Of(Find(2, c.shape, 4.5f, 0, -1, c.tag), true), c.want);
  }
}

// The count limit holds for every relation: max_num 0 finds nothing, also
// for the caster, its attacker or its attack target; -1 never limits.
TEST_F(FindTargetsTest, TheCountLimitHoldsForEveryRelation) {
  struct Case {
    const char* what;
    int32_t camp, shape, max;
    size_t want;
  } cases[] = {
      {"circle, no limit", 2, kCircle, -1, 3}, {"circle, two", 2, kCircle, 2, 2}, {"circle, none", 2, kCircle, 0, 0},
      {"whole map, one", 2, kAllMap, 1, 1},    {"whole map, none", 2, kAllMap, 0, 0},
      {"lowest hp, none", 2, kLowestHp, 0, 0}, {"self, none", 1, kCircle, 0, 0},
      {"self, one", 1, kCircle, 1, 1},         {"self, no limit", 1, kCircle, -1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Only sizes are compared, because which two of three enemies survive a limit depends on the
    // order of the physics query. The call through the pointer also requires a list, not null,
    // when nothing is found.
    EXPECT_EQ(Find(c.camp, c.shape, 4.5f, 0, c.max)->size(), c.want);
  }
  // far stands 20 away, outside the radius of 4.5, so finding it below shows that the attack
  // target is not tested for range.
  caster->set_FakeAttackTarget(units.at("far"));
  EXPECT_EQ(Find(8, kCircle, 4.5f, 0, 0)->size(), 0u) << "the attack target, limited to none";
  EXPECT_EQ(Of(Find(8, kCircle, 4.5f, 0, 1)), Names{"far"});
}

// Relation 8 answers the attack target untested; an area search centres on
// the attack target but keeps the caster's own facing.
TEST_F(FindTargetsTest, AnAttackTargetIsTheAnswerOfRelation8AndTheCentreOfAreas) {
  // Measured from far, nearFar is 1 away along +x and besideFar 2 away along -z, both inside the
  // radius of 2.5 used below and both far outside it when measured from the caster.
  Place("nearFar", TeamType::BL, {21, 0, 0});
  Place("besideFar", TeamType::BL, {20, 0, -2});
  auto far = units.at("far");
  caster->set_FakeAttackTarget(far);
  far->State(Character::StateType::Sleeping).Add();
  EXPECT_EQ(Of(Find(8, kCircle, 1, 0, -1, kHero)), Names{"far"}) << "asleep, of another tag kind";
  EXPECT_EQ(Of(Find(8, 0, 0)), Names{"far"}) << "whatever the shape";
  // The area searches that follow test every candidate, far included, so it must be awake again to
  // be expected in their results.
  far->State(Character::StateType::Sleeping).Remove();
  EXPECT_EQ(Of(Find(2, kCircle, 2.5f, 0, -1, kAll, {0, 0, 0}), true), (Names{"besideFar", "far", "nearFar"}))
      << "around the attack target, not the given point";
  EXPECT_EQ(Of(Find(2, kSector, 2.5f, 90), true), Names{"far"})
      << "the caster faces +z: the unit at -z of the target and the one at +x fall outside";
  // After a turn of 90 degrees about y, nearFar lies straight ahead, while besideFar is 90 degrees
  // off and outside the 45 allowed on each side. far sits at the centre and passes with either
  // facing.
  caster->transform()->set_rotation(engine::Quaternion::Euler(0, 90, 0));
  EXPECT_EQ(Of(Find(2, kSector, 2.5f, 90), true), (Names{"far", "nearFar"})) << "facing +x";
}

TEST_F(FindTargetsTest, ClosestAndDyingPicks) {
  SetHp("front", 40, 100);
  SetHp("side", 20, 100);
  SetHp("behind", 20, 100);
  SetHp("far", 1, 100);
  auto pick = [&](const Unit& u) { return u ? names[u.get()] : std::string("null"); };
  // The given point decides, not the caster's place: front is 1 from (0, 0, 5), although behind
  // and side both stand nearer to the caster.
  EXPECT_EQ(pick(FindTargetHelper::findClosestTarget(caster, {0, 0, 5}, 2, kAll, kCircle, 4.5f, 0)), "front");
  EXPECT_EQ(pick(FindTargetHelper::findClosestTarget(caster, {}, 2, kAll, kCircle, 0.1f, 0)), "null");
  EXPECT_EQ(pick(FindTargetHelper::findClosestTarget(caster, {50, 0, 0}, 1, kAll, kCircle, 1, 0)), "caster")
      << "one unit found: that one";
  // The squared distances are 400 for far, 10 for side and 16 for front, so the bound of 100 rules
  // out far and side wins. With a bound of 5, side fails as well, though its plain distance is
  // about 3.16.
  EXPECT_EQ(pick(FindTargetHelper::findClosestTarget(Vector3{0, 0, 0}, List({"far", "side", "front"}), 100)), "side");
  EXPECT_EQ(pick(FindTargetHelper::findClosestTarget(Vector3{0, 0, 0}, List({"far", "side"}), 5)), "null")
      << "the bound is a squared distance";
  EXPECT_EQ(pick(FindTargetHelper::findClosestTarget(Vector3{}, nullptr, 100)), "null");

  EXPECT_EQ(pick(FindTargetHelper::findDyingTarget(Vector3{0, 0, 0}, List({"front", "side", "behind"}))), "side")
      << "the first of the least hp";
  // far has 1 hp against 40 for front and still loses, so distance limits this pick as well as hp.
  EXPECT_EQ(pick(FindTargetHelper::findDyingTarget(Vector3{0, 0, 0}, List({"front", "far"}))), "front")
      << "the far one lies beyond the starting bound";
  // side and behind are tied at 20 hp; with side dead the pick must pass over it and go to behind,
  // both from a given list and through a search.
  units.at("side")->set_isLive(false);
  EXPECT_EQ(pick(FindTargetHelper::findDyingTarget(Vector3{0, 0, 0}, List({"side", "front", "behind"}))), "behind");
  EXPECT_EQ(pick(FindTargetHelper::findDyingTarget(caster, {}, 2, kAll, kCircle, 4.5f, 0)), "behind");
  EXPECT_EQ(pick(FindTargetHelper::findDyingTarget(Vector3{}, nullptr)), "null");
}

TEST_F(FindTargetsTest, SortingByOneKey) {
  SetHp("front", 40, 100);
  SetHp("side", 20, 100);
  SetHp("behind", 30, 100);
  SetHp("far", 90, 100);
  // far is left with what the sample gave it, which ranks as -1 at the end of this test. front and
  // behind share the highest rank, 3, so distance settles that tie: behind at about 3.04 comes
  // before front at 4.
  units.at("front")->combat_positioning = Character::HeroCombatType::Combat_Strong;
  units.at("side")->combat_positioning = Character::HeroCombatType::Combat_LongDistanceFZ;
  units.at("behind")->combat_positioning = Character::HeroCombatType::Combat_Strong;
  struct Case {
    const char* what;
    SortType sort;
    Names want;
  } cases[] = {
      {"distance, nearest first", SortType::Distance, {"behind", "side", "front", "far"}},
      {"hp, lowest first", SortType::Blood, {"side", "behind", "front", "far"}},
      {"occupation, highest first, then nearest", SortType::Occupation, {"behind", "front", "side", "far"}},
      {"none", SortType::None, {"far", "front", "side", "behind"}},
      {"unknown", static_cast<SortType>(9), {"far", "front", "side", "behind"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Sorting works in place, so each case needs a fresh list; its order matches none of the
    // sorted results, which lets the rows for no key and an unknown key show that nothing moved.
    auto list = List({"far", "front", "side", "behind"});
    FindTargetHelper::SortTargets(caster, c.sort, list);
    EXPECT_EQ(Of(list), c.want);
  }
  auto one = List({"far"});
  FindTargetHelper::SortTargets(caster, SortType::Distance, one);
  EXPECT_EQ(Of(one), Names{"far"});
  auto none = List({});
  FindTargetHelper::SortTargets(caster, SortType::Distance, none);
  EXPECT_TRUE(none->empty());
  // Passing no list must simply return.
  FindTargetHelper::SortTargets(caster, SortType::Distance, nullptr);

  EXPECT_EQ(FindTargetHelper::GetOccupationPriority(units.at("front")), 3);
  EXPECT_EQ(FindTargetHelper::GetOccupationPriority(units.at("side")), 0);
  EXPECT_EQ(FindTargetHelper::GetOccupationPriority(units.at("far")), -1);
}

TEST_F(FindTargetsTest, FilteringKeepsTheOrder) {
  SetHp("front", 50, 100);
  SetHp("side", 51, 100);
  SetHp("behind", 10, 100);
  SetHp("far", 100, 100);
  // The limits are inclusive: front at a distance of exactly 4 and at exactly 0.5 of its hp stays,
  // while side at 0.51 goes. The distance here is plain, not squared as in findClosestTarget. An
  // index of n keeps n + 1 units, so 2 keeps three.
  struct Case {
    const char* what;
    FindType find;
    double param;
    Names want;
  } cases[] = {
      {"first index 0: one unit", FindType::FirstIndex, 0, {"far"}},
      {"first index 2: three units", FindType::FirstIndex, 2, {"far", "front", "side"}},
      {"first index past the end", FindType::FirstIndex, 9, {"far", "front", "side", "behind"}},
      {"within 4", FindType::Distance, 4, {"front", "side", "behind"}},
      {"within 3.2", FindType::Distance, 3.2, {"side", "behind"}},
      {"at or below half of their hp", FindType::Blood, 0.5, {"front", "behind"}},
      {"last index: unchanged", FindType::LastIndex, 1, {"far", "front", "side", "behind"}},
      {"min blood: unchanged", FindType::MinBlood, 1, {"far", "front", "side", "behind"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto list = List({"far", "front", "side", "behind"});
    auto copy = FindTargetHelper::FilterTargets(caster, list, c.find, c.param);
    EXPECT_EQ(Of(copy), c.want);
    EXPECT_EQ(list->size(), 4u) << "the copy is filtered";
    // Runs on the list that FilterTargets has just left whole, so both forms start from the same
    // four units and must agree.
    FindTargetHelper::FilterTargetsRef(caster, list, c.find, c.param);
    EXPECT_EQ(Of(list), c.want);
  }
  EXPECT_FALSE(FindTargetHelper::FilterTargets(caster, nullptr, FindType::FirstIndex, 0));
  auto hero = Place("hero", TeamType::BL, {1, 0, 1}, true);
  // Each unit left out fails one condition: far carries the tag but stands 20 away, and hero is
  // near but has another tag.
  auto byTag = FindTargetHelper::FindTargetsByTag(caster, List({"far", "hero", "front"}), FindType::Distance, 4, "Monster");
  EXPECT_EQ(Of(byTag), Names{"front"});
  auto inPlace = List({"far", "hero", "front"});
  // With no filter type the tag alone decides, so the parameter of 0 has no effect.
  FindTargetHelper::FindTargetsByTagRef(caster, inPlace, FindType::None, 0, "Hero");
  EXPECT_EQ(Of(inPlace), Names{"hero"});
}

TEST_F(FindTargetsTest, NearToFarKeepsEqualDistancesInOrderAndLogsTheCount) {
  // front2 mirrors front, both exactly 4 from the caster. They must come out in list order, so the
  // sort behind this has to be stable.
  Place("front2", TeamType::BL, {0, 0, -4});
  auto list = List({"far", "front", "front2", "side", "behind"});
  EXPECT_EQ(FindTargetHelper::TargetsFromNearToFar(list, caster), list) << "the same list";
  EXPECT_EQ(Of(list), (Names{"behind", "side", "front", "front2", "far"}));
  EXPECT_EQ(world.log().Count("enemys.Length=5"), 1u) << world.log().Dump();
}

TEST(UnitFeatureTest, ShapeTestsAndGroundDistances) {
  const Vector3 o{0, 0, 0};
  // Rotations are Euler angles in degrees; 90 about y turns the forward direction from +z to +x.
  const Vector3 facingZ{0, 0, 0}, facingX{0, 90, 0};
  // The angles are given in radians: 0.698 is about 40 degrees and 0.873 about 50, on either side
  // of the 45 that a 90 degree sector allows. Circle, single and whole map pass a target about
  // 12.7 away with a parameter of 1, so for these shapes TargetInRange measures no distance and
  // the caller has to bound the search itself.
  struct Case {
    const char* what;
    Vector3 target;
    int32_t shape;
    Vector3 rotation;
    float p1, p2;
    bool want;
  } cases[] = {
      {"rectangle, at the centre", o, kRect, facingZ, 0, 0, true},
      {"rectangle, ahead", {0, 0, 3}, kRect, facingZ, 4, 1, true},
      {"rectangle, too far ahead", {0, 0, 5}, kRect, facingZ, 4, 1, false},
      {"rectangle, behind", {0, 0, -1}, kRect, facingZ, 4, 1, false},
      {"rectangle, x past param2", {2, 0, 1}, kRect, facingZ, 4, 1, false},
      {"rectangle, world x is signed", {-3, 0, 1}, kRect, facingZ, 4, 1, true},
      {"sector, at the centre", o, kSector, facingZ, 4, 10, true},
      {"sector, 40 degrees off within 90", {std::sin(0.698f), 0, std::cos(0.698f)}, kSector, facingZ, 4, 90, true},
      {"sector, 50 degrees off outside 90", {std::sin(0.873f), 0, std::cos(0.873f)}, kSector, facingZ, 4, 90, false},
      {"sector, turned", {3, 0, 0}, kSector, facingX, 4, 30, true},
      {"sector of 360, behind", {0.3f, 0, -3}, kSector, facingZ, 4, 360, true},
      {"circle", {9, 0, 9}, kCircle, facingZ, 1, 0, true},
      {"single", {9, 0, 9}, kSingle, facingZ, 1, 0, true},
      {"whole map", {9, 0, 9}, kAllMap, facingZ, 1, 0, true},
      {"none", o, 0, facingZ, 1, 0, false},
      {"self collider", o, kSelfCollider, facingZ, 1, 0, false},
      {"lowest hp", o, kLowestHp, facingZ, 1, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Character::UnitFeature::TargetInRange(c.target, c.shape, o, c.rotation, c.p1, c.p2), c.want);
  }
  // This overload takes a number in place of the rotation, and with -1 the sector's angle is not
  // checked.
  EXPECT_TRUE(Character::UnitFeature::TargetInRange({0, 0, 3}, kSector, o, -1.0f, 4, 30)) << "no direction";
  // On the ground the offsets are 3 and 4, giving 5; the next line gets 25 from the same offsets,
  // squared. Counting the height would raise both.
  EXPECT_FLOAT_EQ(Character::UnitFeature::DistanceToPoint({0, 5, 0}, {3, -2, 4}), 5) << "the height is dropped";
  EXPECT_FLOAT_EQ(Character::UnitFeature::DistanceToPointSqr({1, 0, 1}, {4, 7, 5}), 25);
  // Missing units give 0 and not an error, the same value as two units on one spot.
  EXPECT_FLOAT_EQ(Character::UnitFeature::DistanceToTargetSqr(nullptr, nullptr), 0);
  EXPECT_FLOAT_EQ(Character::UnitFeature::Health(Unit()), 0);
}

}  // namespace
}  // namespace OmbrelClient::Utils
