/*
 * Runs the battle's unit registry inside a simulated client world and checks what it answers after
 * units are spawned, despawned, parked, woken, revived and cleared. The fixture sets up the
 * managers, then its spawn helper takes a unit from its side's pool, registers it and starts it,
 * so a test begins with units in the state a battle gives them. Time moves only when a test runs
 * frames of 1/30 s, which lets delays be checked to the exact frame. A despawned unit takes one of
 * two paths: back to its pool, or, if marked for reuse, parked under its id until it is respawned.
 * Log lines count as results too, so several tests check which errors were written and how often.
 */
#include <algorithm>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "battle/HitObj.h"
#include "battle/MapManager.h"
#include "core/tasks/TaskManager.h"
#include "engine/base/Log.h"
#include "engine/pool/SpawnPool.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Transform.h"
#include "resources/PoolRoot.h"
#include "scene_control/PlayerControlMgr.h"
#include "testsupport/ClientWorld.h"
#include "units/Entity.h"
#include "units/TeamManager.h"

namespace OmbrelClient::Battle {
namespace {

using Character::Entity;
using Character::TargetTag;
using Character::TeamType;
using Unit = MapManager::Unit;
using Node = MapManager::Node;
using Template = MapManager::Template;

// The registry set up as a battle's start routine does, with units taken
// from the side pools as spawning does.
class MapManagerTest : public ::testing::Test {
 protected:
  // The fixture's members are constructed before this runs, so the world already exists when the
  // first game object is made. The managers come up before the template, and a unit can be spawned
  // only once the registry's create has provided the pools.
  void SetUp() override {
    engine::GameObject::Create("TaskManager")->AddComponent<Tasks::TaskManager>();
    Character::TeamManager::Instance()->SingletonCreate();
    map().SingletonCreate();
    prefab = engine::GameObject::CreateTemplate("Unit");
    prefab->AddComponent<Entity>();
  }
  // This also runs after a test that has destroyed the team manager itself, so the destroy has to
  // bear being called twice.
  void TearDown() override { Character::TeamManager::Instance()->SingletonDestroy(); }

  static MapManager& map() { return *MapManager::Instance(); }
  // Goes through the registry's pool root without testing it, so it may be used only between the
  // registry's create and its destroy.
  engine::Ref<engine::pool::SpawnPool> Pool(TeamType team) { return map().poolRoot()->GetPool(team); }

  // An id of 0 asks for the side's next one; any other value is registered as given, which lets
  // tests force duplicates and extreme ids. The reuse flag decides whether a later despawn parks
  // the unit or pools it.
  Unit Spawn(TeamType team, const std::string& tag, bool reuse = false, int32_t id = 0) {
    auto unit = Pool(team)->Spawn(prefab)->gameObject()->GetComponent<Entity>();
    // Id, tag, side and reuse flag are written before the unit is registered, because the registry
    // files a unit under them. The object may come from the pool still carrying the values of the
    // unit it served before.
    unit->unique_id = id ? id : MapManager::assign_id(team);
    unit->set_tag(tag);
    unit->set_teamType(static_cast<int32_t>(team));
    unit->NeedRecycle = reuse;
    map().AddToMapEntity(unit);
    unit->UnitInit();
    unit->UnitStart();
    return unit;
  }
  // A missing list counts as not listed. A false result therefore covers both a side that has no
  // list and a list without the unit; tests that care about the difference check the list itself.
  static bool Listed(const Character::EntityListRef& list, const Unit& u) {
    return list && std::find(list->begin(), list->end(), u) != list->end();
  }
  // Looks on the side the unit names at the time of the call, so the side must not have changed
  // since it was registered. With the last argument false, units that are not live are found too,
  // as the revival test relies on.
  bool InSide(const Unit& u) {
    return Listed(map().GetMapEntity(static_cast<TeamType>(u->teamType()), TargetTag::All, false), u);
  }
  size_t Errors(std::string_view text) { return world.log().Count(text, static_cast<int>(engine::LogType::Error)); }
  // Means only that the pool does not count the object among its spawned ones. A parked unit is
  // inactive as well, yet gives false, which is how tests tell parking from pooling.
  bool Pooled(const Unit& u) { return !Pool(static_cast<TeamType>(u->teamType()))->IsSpawned(u->transform()); }

  // Declared before the template so that it is destroyed after it: members go in reverse order,
  // and the template's reference is released while the world still stands.
  test::ClientWorld world;
  engine::Ref<engine::GameObject> prefab;
};

// The sides start at 3, 4 and 5 and step by three, so ids of different sides cannot meet: 3, 6, 9
// against 4, 7 and 5. The cases are interleaved to show that a call for one side does not advance
// another, and a call without a side yields 0.
TEST_F(MapManagerTest, IdsStepByThreePerSide) {
  struct Case {
    TeamType team;
    int32_t id;
  } cases[] = {{TeamType::LM, 3}, {TeamType::LM, 6}, {TeamType::BL, 4}, {TeamType::LM, 9},
               {TeamType::Neutral, 5}, {TeamType::None, 0}, {TeamType::BL, 7}};
  for (auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.team));
    EXPECT_EQ(MapManager::assign_id(c.team), c.id);
  }
}

TEST_F(MapManagerTest, APlayerIsCountedAsAHeroAndListedUnderEachOfItsTags) {
  auto monster = Spawn(TeamType::LM, "Monster");
  auto player = Spawn(TeamType::LM, "Player");
  struct Case {
    TargetTag tag;
    bool listed;
  } cases[] = {{TargetTag::Player, true},          {TargetTag::Hero, true}, {TargetTag::HeroAndMonster, true},
               {TargetTag::All, true},             {TargetTag::Monster, false}, {TargetTag::Building, false}};
  for (auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.tag));
    // The expected answer includes the negative cases, so a player filed too widely, say under
    // monsters, fails as surely as one filed too narrowly.
    EXPECT_EQ(Listed(map().GetMapEntity(TeamType::LM, c.tag, true), player), c.listed);
  }
  EXPECT_FALSE(map().GetMapEntity(TeamType::BL, TargetTag::All, true)) << "no list for a side without units";
  EXPECT_EQ(map().GetTargetCount(TeamType::LM, TargetTag::Hero), 1);
  // The monster and the player make two, although the player is filed under more than one tag: a
  // unit adds one to a combined count.
  EXPECT_EQ(map().GetTargetCount(TeamType::LM, TargetTag::HeroAndMonster), 2);
  EXPECT_EQ(map().GetPlayer(), player);
  EXPECT_EQ(map().GetUnit(player->unique_id), player);
  EXPECT_FALSE(map().GetUnit(99));
  // Taking the tag away shows that the answer comes from the cache; a fresh search by tag would
  // find no player now.
  player->set_tag("Hero");
  EXPECT_EQ(map().GetPlayer(), player) << "cached until the registry is cleared";
  map().ClearAllMapEntity();
  EXPECT_FALSE(map().GetPlayer());
  EXPECT_FALSE(map().GetUnit(monster->unique_id));
}

// Despawning undoes only part of the registration. The side's list and count lose the unit at
// once, while the entry by id stays, so code holding an id can still reach a unit that has died.
TEST_F(MapManagerTest, ADespawnedUnitLeavesItsSideAndStaysFoundById) {
  auto unit = Spawn(TeamType::BL, "Monster");
  map().DespawnUnit(unit);
  EXPECT_FALSE(InSide(unit));
  EXPECT_EQ(map().GetTargetCount(TeamType::BL, TargetTag::Monster), 0);
  EXPECT_EQ(map().GetUnit(unit->unique_id), unit);
  // Asked without a side, the query still returns the despawned unit, unlike the same query for
  // its own side. Callers of this form have to reckon with units that have left.
  EXPECT_TRUE(Listed(map().GetMapEntity(TeamType::None, TargetTag::Monster, false), unit));
  EXPECT_FALSE(unit->gameObject()->activeSelf());
  EXPECT_EQ(map().GetAllLivedEnemies(), 0);
}

// The pooled unit leaves its side at once and its object goes back to the
// pool when the delay has passed; the unit spawned for reuse stays on its
// side until then and is parked (stopped, inactive, kept by id).
TEST_F(MapManagerTest, DelayedDespawnsFallOnTheFrameTheDelayEnds) {
  auto pooled = Spawn(TeamType::BL, "Monster");
  auto reused = Spawn(TeamType::BL, "Monster", true);
  world.RunFrames(1);
  const int start = engine::Time::frameCount();
  map().DespawnUnit(pooled, 2.0f);
  map().DespawnUnit(reused, 2.0f);
  EXPECT_FALSE(InSide(pooled));
  EXPECT_TRUE(InSide(reused));
  std::vector<std::string> journal;
  // Seventy frames reach past both expected ends, 60 and 61, so a unit that went late would be
  // recorded with its real frame instead of being missed.
  for (int i = 0; i < 70; ++i) {
    // The state is read before and after the frame, so an entry is written only on the frame where
    // the object turns inactive, and a second deactivation would show up as an extra entry.
    const bool pooledActive = pooled->gameObject()->activeSelf(), reusedActive = reused->gameObject()->activeSelf();
    world.RunFrames(1);
    const std::string at = "@" + std::to_string(engine::Time::frameCount() - start);
    if (pooledActive && !pooled->gameObject()->activeSelf()) journal.push_back("pooled:Despawned" + at);
    if (reusedActive && !reused->gameObject()->activeSelf()) journal.push_back("reused:Parked" + at);
  }
  // Two seconds at 30 frames a second are 60 frames. The parked unit needs one more, the same
  // extra frame that makes a one-second revival take 31.
  EXPECT_EQ(journal, (std::vector<std::string>{"pooled:Despawned@60", "reused:Parked@61"}));
  EXPECT_FALSE(InSide(reused));
  EXPECT_EQ(map().GetRecycledUnit(reused->unique_id), reused);
  EXPECT_FALSE(reused->isCreate()) << "stopped";
}

// Waking goes by the parked units alone. An id that is not parked returns nothing and logs one
// line, while a parked unit comes back active, created and on its side, and gives up its parking
// place.
TEST_F(MapManagerTest, RespawningWakesOnlyParkedUnits) {
  EXPECT_FALSE(map().RespawnUnit(42));
  EXPECT_EQ(world.log().Count("RespawnUnit: Entity not recycled #42"), 1u);
  auto unit = Spawn(TeamType::LM, "Hero", true);
  // Without a delay the parking is finished when the call returns, so no frame has to run before
  // the checks.
  map().DespawnUnit(unit);
  ASSERT_EQ(map().GetRecycledUnit(unit->unique_id), unit);
  EXPECT_EQ(map().RespawnUnit(unit->unique_id), unit);
  EXPECT_TRUE(unit->gameObject()->activeSelf());
  EXPECT_TRUE(unit->isCreate());
  EXPECT_TRUE(InSide(unit));
  EXPECT_FALSE(map().GetRecycledUnit(unit->unique_id));
}

// The area testers see a unit through its hit object: added at its creation,
// listed from its init until it stops, listed again when it is initialised anew.
TEST_F(MapManagerTest, AUnitIsAListedHitObjectFromItsInitUntilItStops) {
  // Returns a count and not a yes or no, so a unit listed twice fails the checks for 1. Empty
  // entries in the list are skipped before their object is read.
  auto listed = [](const Unit& u) {
    auto& objs = HitObj::getObjs();
    return std::count_if(objs.begin(), objs.end(), [&](const auto& h) { return h && h->gameObject() == u->gameObject(); });
  };
  auto unit = Spawn(TeamType::LM, "Hero", true);
  EXPECT_EQ(unit->gameObject()->GetComponents<HitObj>().size(), 1u);
  EXPECT_EQ(listed(unit), 1);
  map().DespawnUnit(unit);
  ASSERT_EQ(map().GetRecycledUnit(unit->unique_id), unit);
  EXPECT_EQ(listed(unit), 0) << "a parked unit is stopped";
  map().RespawnUnit(unit->unique_id);
  EXPECT_EQ(listed(unit), 0) << "created again, not yet initialised";
  // Respawning stops short of the init, which the spawn helper does for new units. Whoever wakes a
  // unit has to initialise it before area tests can see it again.
  unit->UnitInit();
  EXPECT_EQ(listed(unit), 1);
  EXPECT_EQ(unit->gameObject()->GetComponents<HitObj>().size(), 1u) << "a second creation adds none";
}

// Covers a running unit and a parked one, since the two are held in different places and the
// destroy has to reach both.
TEST_F(MapManagerTest, TearDownPoolsEveryUnitAndClearsTheRegistry) {
  auto hero = Spawn(TeamType::LM, "Hero");
  auto parked = Spawn(TeamType::BL, "Monster", true);
  map().DespawnUnit(parked);
  map().SingletonDestroy();
  EXPECT_FALSE(map().IsInitMap());
  EXPECT_FALSE(map().GetUnit(hero->unique_id));
  EXPECT_FALSE(map().GetRecycledUnit(parked->unique_id));
  // Read before a frame runs, because the units are destroyed together with the pool object during
  // that frame and the reference is then no longer valid.
  EXPECT_FALSE(parked->NeedRecycle);
  world.RunFrames(1);
  EXPECT_FALSE(hero) << "the pools went with the pool object, units and all";
}

// One battle gives the same ids whatever ran before it in the client.
TEST_F(MapManagerTest, EachBattleHandsOutItsIdsFromTheStart) {
  // These two take ids 3 and 4, so the next one for the first side is 6. Had the second create
  // reset the counters, it would be 3 again and two units of one battle could share an id.
  Spawn(TeamType::LM, "Hero");
  Spawn(TeamType::BL, "Monster");
  map().SingletonCreate();
  EXPECT_EQ(MapManager::assign_id(TeamType::LM), 6) << "a second create of the same battle changes nothing";
  // The restart needs the destroy first; only a create that follows it starts the numbering anew.
  map().SingletonDestroy();
  map().SingletonCreate();
  struct Case {
    TeamType team;
    int32_t id;
  } cases[] = {{TeamType::LM, 3}, {TeamType::BL, 4}, {TeamType::Neutral, 5}, {TeamType::LM, 6}};
  for (auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.team));
    EXPECT_EQ(MapManager::assign_id(c.team), c.id);
  }
}

// The side's list holds units, while the lookup by id holds one unit per id, so the later
// registration replaces the earlier one there. The list of all units and the counts follow the ids
// and see one unit where the side sees two.
TEST_F(MapManagerTest, TwoUnitsUnderOneIdAreBothOnTheSideButOnlyTheLaterIsFoundById) {
  auto first = Spawn(TeamType::BL, "Monster", false, 40);
  auto second = Spawn(TeamType::BL, "Monster", false, 40);
  EXPECT_EQ(map().GetUnit(40), second);
  EXPECT_TRUE(InSide(first));
  EXPECT_TRUE(InSide(second));
  EXPECT_EQ(map().GetAllMapEntity(), std::vector<Unit>{second});
  EXPECT_EQ(map().GetTargetCount(TeamType::BL, TargetTag::Monster), 1) << "one id, counted once";
}

// A unit is found by its id whatever the id (negative, small, about and far
// beyond the bound of the ids kept in an index), an id never registered finds
// none, nor does an entry whose object answers for another id now, nor any
// once the registry is cleared.
TEST_F(MapManagerTest, UnitsAreFoundByAnyIdUntilTheRegistryIsCleared) {
  // The values sit on either side of 65536 and at both ends of the type, so negative ids and very
  // large ones have to be handled without being used as a position in an index.
  const int32_t ids[] = {-7, 1, 65535, 65536, 70000, std::numeric_limits<int32_t>::max(),
                         std::numeric_limits<int32_t>::min()};
  std::vector<Unit> units;
  for (int32_t id : ids) units.push_back(Spawn(TeamType::BL, "Monster", false, id));
  for (size_t i = 0; i < units.size(); ++i) {
    SCOPED_TRACE(ids[i]);
    EXPECT_EQ(map().GetUnit(ids[i]), units[i]);
  }
  // Direct neighbours of registered ids, which would be found if an id were rounded, wrapped or
  // clamped to one that exists.
  for (int32_t id : {2, 65534, 65537, 70001, -8}) {
    SCOPED_TRACE(id);
    EXPECT_FALSE(map().GetUnit(id));
  }
  // One small and one large id are changed behind the registry's back. Looking up 1 reaches the
  // unit, but it now answers for 2, so nothing is returned; 2 itself was not registered, so it
  // finds nothing either.
  units[1]->unique_id = 2;
  units[4]->unique_id = 70002;
  EXPECT_FALSE(map().GetUnit(1)) << "the entry is stale";
  EXPECT_FALSE(map().GetUnit(2)) << "never registered under 2";
  EXPECT_FALSE(map().GetUnit(70000)) << "the entry is stale";
  map().ClearAllMapEntity();
  for (int32_t id : ids) {
    SCOPED_TRACE(id);
    EXPECT_FALSE(map().GetUnit(id));
  }
  // An id used before the clear can be registered again, and must lead to the new unit and not to
  // what was there before.
  const auto again = Spawn(TeamType::LM, "Hero", false, 65535);
  EXPECT_EQ(map().GetUnit(65535), again);
}

// The side's counts answer the victory check's questions.
TEST_F(MapManagerTest, SideQuestionsFollowTheCountsAndTheLiveStates) {
  struct Question {
    const char* name;
    bool (MapManager::*ask)() const;
  };
  const Question questions[] = {{"isOurHerosDeath", &MapManager::isOurHerosDeath},
                                {"isEnemyHerosDeath", &MapManager::isEnemyHerosDeath},
                                {"isOurAllDeath", &MapManager::isOurAllDeath},
                                {"isEnemyAllDeath", &MapManager::isEnemyAllDeath},
                                {"isClearAllEnemies", &MapManager::isClearAllEnemies}};
  // Packs the answers into one string, a digit per question in the table's order, so the fourth
  // digit is isEnemyAllDeath. Reordering the table changes the meaning of each expected string
  // below.
  auto answers = [&] {
    std::string out;
    for (auto& q : questions) out += (map().*q.ask)() ? '1' : '0';
    return out;
  };
  EXPECT_EQ(answers(), "11101") << "no enemy list yet: not all enemies are dead";
  auto hero = Spawn(TeamType::LM, "Player");
  auto enemy = Spawn(TeamType::BL, "Hero");
  auto monster = Spawn(TeamType::BL, "Monster");
  EXPECT_EQ(answers(), "00000");
  enemy->set_isLive(false);
  monster->set_isLive(false);
  // Only the fourth question looks at whether the units live. The hero and clear questions go by
  // counts, which drop when a unit is despawned, so a dead enemy keeps the battle open until then.
  EXPECT_EQ(answers(), "00010") << "dead but still registered: the counts keep them";
  map().DespawnUnit(enemy);
  map().DespawnUnit(monster);
  // The list exists but is empty, which counts as all dead, whereas a side that has had no list,
  // as in the first check, does not.
  EXPECT_EQ(answers(), "01011") << "the emptied enemy list still holds no live unit";
  map().DespawnUnit(hero);
  EXPECT_EQ(answers(), "11111");
}

// The home slots hold each side's guard while it is registered, so the guard
// counts as standing until it dies or leaves.
TEST_F(MapManagerTest, TheHomeSlotsHoldTheGuardsWhileTheyStand) {
  EXPECT_FALSE(map().GetHome(TeamType::LM));
  EXPECT_TRUE(map().isOurHomeDestroyed()) << "no guard registered";
  auto ours = Spawn(TeamType::LM, "Home");
  auto spare = Spawn(TeamType::LM, "Home");
  auto theirs = Spawn(TeamType::BL, "Home");
  // Registered without keeping the result, to show that a neutral guard takes no slot and does not
  // disturb the other two.
  Spawn(TeamType::Neutral, "Home");
  EXPECT_EQ(map().GetHome(TeamType::LM), ours) << "the first guard of the side";
  EXPECT_EQ(map().GetHome(TeamType::BL), theirs);
  EXPECT_FALSE(map().GetHome(TeamType::Neutral));
  EXPECT_FALSE(map().isOurHomeDestroyed());
  EXPECT_FALSE(map().isEnemyHomeDestroyed());

  // Death alone is enough: the guard is still registered, yet its home already counts as
  // destroyed.
  theirs->set_isLive(false);
  EXPECT_TRUE(map().isEnemyHomeDestroyed()) << "a dead guard";
  map().DespawnUnit(theirs);
  EXPECT_FALSE(map().GetHome(TeamType::BL));
  map().DespawnUnit(ours);
  EXPECT_EQ(map().GetHome(TeamType::LM), spare) << "the side's next guard takes the slot";
  map().DespawnUnit(spare);
  EXPECT_TRUE(map().isOurHomeDestroyed());
  // The first guard went back to the pool before the spare one and is the first handed out again.
  // A slot still pointing at that object would now take a live monster for a standing guard.
  auto reused = Spawn(TeamType::LM, "Monster");
  EXPECT_EQ(reused, ours) << "the pool hands the guard's object to a monster";
  EXPECT_TRUE(map().isOurHomeDestroyed()) << "which is no guard";
  Spawn(TeamType::BL, "Home");
  map().ClearAllMapEntity();
  EXPECT_FALSE(map().GetHome(TeamType::BL));
}

// Waves are numbered from 0, and the count is the highest filled wave plus one. A wave beyond the
// count has no list, while one that was skipped has an empty list, so callers need to tell the two
// apart.
TEST_F(MapManagerTest, WavesAreFilledInOrderAndAnEmptyWaveStaysEmpty) {
  auto a = Spawn(TeamType::BL, "Monster");
  auto b = Spawn(TeamType::BL, "Monster");
  auto c = Spawn(TeamType::BL, "Monster");
  map().AddToWave(a, 0);
  EXPECT_EQ(map().WaveCount(), 1);
  EXPECT_FALSE(map().GetWaveEntities(1));
  EXPECT_EQ(map().GetWaveIndexForEntity(b), -1);
  // An index outside the range is refused with an error that names it, and neither the count nor
  // the unit's own wave changes.
  for (int32_t bad : {-1, MapManager::kMaxWaves + 1}) {
    map().AddToWave(c, bad);
    EXPECT_EQ(Errors("AddToWave: wave index out of range #" + std::to_string(bad)), 1u);
  }
  EXPECT_EQ(map().WaveCount(), 1) << "nothing changed";
  // Filing into wave 3 while only wave 0 exists creates 1 and 2 on the way, which makes four
  // waves.
  map().AddToWave(c, 3);
  EXPECT_EQ(map().WaveCount(), 4) << "waves 1 and 2 made no unit";
  EXPECT_TRUE(map().GetWaveEntities(2)->empty());
  EXPECT_EQ(*map().GetWaveEntities(3), std::vector<Unit>{c}) << "the later wave's unit is filed";
  map().AddToWave(b, 1);
  // Filing the same unit twice leaves it in the wave once.
  map().AddToWave(b, 1);
  EXPECT_EQ(*map().GetWaveEntities(1), std::vector<Unit>{b});
  EXPECT_EQ(b->waveIndex, 1);
  EXPECT_EQ(map().GetWaveIndexForEntity(b), 1);
  EXPECT_FALSE(map().GetWaveEntities(-1));
  EXPECT_EQ(world.log().Count("Shit", static_cast<int>(engine::LogType::Log)), 1u);

  EXPECT_FALSE(map().CheckWaveFound(0));
  // The check goes by how many entries there are, not by the wave numbers in them. Reports of 0, 0
  // and 5 leave two entries, so 1 counts as found although it was not reported, and 2 does not.
  map().FoundWave(0);
  map().FoundWave(0);
  map().FoundWave(5);
  EXPECT_TRUE(map().CheckWaveFound(1)) << "one entry per report of a new wave";
  EXPECT_FALSE(map().CheckWaveFound(2));
  map().DespawnUnit(a);
  EXPECT_EQ(*map().GetWaveEntities(0), std::vector<Unit>{a}) << "despawning leaves the waves alone";
  map().ClearAllMapEntity();
  EXPECT_EQ(map().WaveCount(), 0);
  EXPECT_FALSE(map().CheckWaveFound(0));
}

// The team is made of the first side's heroes without the player. Until there is such a hero
// nothing is returned and nothing is cached, so asking too early does no harm.
TEST_F(MapManagerTest, QueriesAcrossSidesAndTheCachedTeam) {
  EXPECT_FALSE(map().GetTeam()) << "no hero yet";
  auto player = Spawn(TeamType::LM, "Player");
  EXPECT_FALSE(map().GetTeam()) << "only the player";
  auto mate = Spawn(TeamType::LM, "Hero");
  auto enemy = Spawn(TeamType::BL, "Hero");
  auto tower = Spawn(TeamType::BL, "Building");
  mate->npc_id = "1208";
  enemy->npc_id = "1208";
  enemy->hero_id = 77;
  auto team = map().GetTeam();
  ASSERT_TRUE(team);
  EXPECT_EQ(*team, std::vector<Unit>{mate});
  // A hero who joins after the first successful call is missing from the team, because the same
  // list is handed out again.
  auto late = Spawn(TeamType::LM, "Hero");
  EXPECT_EQ(map().GetTeam(), team) << "built once";
  EXPECT_EQ(team->size(), 1u);

  // Both heroes carry this npc id; the one registered first wins, whatever its side.
  EXPECT_EQ(map().GetUnitData("1208"), mate) << "the first by registration";
  EXPECT_EQ(map().GetUnitDataByHeroId(77), enemy);
  EXPECT_FALSE(map().GetUnitData("none"));
  // The list runs across both sides in the order of registration and leaves the tower out. With
  // true it holds live units only, with false the dead one as well.
  EXPECT_EQ(*map().GetPlayers(true), (std::vector<Unit>{player, mate, enemy, late}));
  mate->set_isLive(false);
  EXPECT_EQ(*map().GetPlayers(true), (std::vector<Unit>{player, enemy, late}));
  EXPECT_EQ(map().GetPlayers(false)->size(), 4u);
  // Contrary to what the name suggests, the building is part of this list.
  EXPECT_EQ(*map().GetBLPlayers(), (std::vector<Unit>{enemy, tower}));
  EXPECT_EQ(*map().GetTower(TeamType::BL), std::vector<Unit>{tower});
  EXPECT_FALSE(map().GetTower(TeamType::LM));
  EXPECT_EQ(map().GetTargetCount(TeamType::None, TargetTag::All), 0);
}

// The player's mark moves between heroes while they are registered; a hero
// that lost it still leaves every list of its side.
TEST_F(MapManagerTest, AHeroWhoseTagChangedWhileRegisteredLeavesEveryList) {
  auto hero = Spawn(TeamType::LM, "Player");
  // Changed after registration, so the unit is filed as a player but now calls itself a hero. A
  // removal guided by the current tag would leave it behind in the player list.
  hero->set_tag("Hero");
  map().DespawnUnit(hero);
  for (TargetTag tag : {TargetTag::Player, TargetTag::Hero, TargetTag::HeroAndMonster, TargetTag::All}) {
    SCOPED_TRACE(static_cast<int>(tag));
    EXPECT_FALSE(Listed(map().GetMapEntity(TeamType::LM, tag, false), hero));
  }
  EXPECT_EQ(map().GetTargetCount(TeamType::LM, TargetTag::Hero), 0);
}

// A pooled object taken again for another unit answers only for its new id.
TEST_F(MapManagerTest, AnIdWhoseObjectServesAnotherUnitFindsNothing) {
  auto first = Spawn(TeamType::BL, "Monster");
  // Copied now, because the unit object is reused below and will then carry the new id.
  const int32_t oldId = first->unique_id;
  map().DespawnUnit(first);
  EXPECT_EQ(map().GetUnit(oldId), first) << "dead and despawned, still found";
  auto second = Spawn(TeamType::BL, "Monster");
  ASSERT_EQ(second, first) << "the same pooled object";
  EXPECT_FALSE(map().GetUnit(oldId));
  EXPECT_EQ(map().GetUnit(second->unique_id), second);
  EXPECT_EQ(map().GetAllMapEntity(), std::vector<Unit>{second}) << "listed once";
  EXPECT_EQ(map().GetMapEntity(TargetTag::Monster, false)->size(), 1u);
}

// A unit whose object is destroyed while registered still leaves its side.
TEST_F(MapManagerTest, AUnitDestroyedWhileRegisteredLeavesItsSideWhenDespawned) {
  auto gone = Spawn(TeamType::BL, "Monster");
  auto other = Spawn(TeamType::BL, "Monster");
  // The object goes at once and the reference tests false from here on, yet the registry still
  // holds it. Both kinds of despawn have to remove it without touching the destroyed object.
  engine::DestroyImmediate(gone->gameObjectRef());
  ASSERT_FALSE(gone);
  map().DespawnUnit(gone);
  map().DespawnUnit(gone, 1.0f);
  EXPECT_EQ(map().GetTargetCount(TeamType::BL, TargetTag::Monster), 1);
  EXPECT_EQ(*map().GetMapEntity(TeamType::BL, TargetTag::All, false), std::vector<Unit>{other});
  EXPECT_EQ(world.log().ErrorCount(), 0u) << world.log().Dump();
  // The destroy walks over whatever is left in the registry and must not stumble over the
  // destroyed unit either.
  map().SingletonDestroy();
  EXPECT_EQ(world.log().ErrorCount(), 0u) << world.log().Dump();
}

// Parking a unit early, or waking it, drops the waits begun for its earlier
// life: a stale wait never parks the unit again.
TEST_F(MapManagerTest, AWaitingRecycleNeverParksALaterLife) {
  auto unit = Spawn(TeamType::BL, "Monster", true);
  // Two waits are started and then overtaken by a despawn at once. The 90 frames run after the
  // respawn are three seconds, long enough for both waits to have ended.
  map().DespawnUnit(unit, 1.0f);
  map().DespawnUnit(unit, 2.0f);
  map().DespawnUnit(unit);
  ASSERT_EQ(map().GetRecycledUnit(unit->unique_id), unit);
  ASSERT_EQ(map().RespawnUnit(unit->unique_id), unit);
  world.RunFrames(90);
  EXPECT_TRUE(unit->gameObject()->activeSelf());
  EXPECT_TRUE(InSide(unit));
  EXPECT_FALSE(map().GetRecycledUnit(unit->unique_id));

  map().DespawnUnit(unit, 1.0f);
  map().DespawnUnit(unit, 0.5f);
  // One and a half seconds outlast both waits. The half-second one parks the unit, and the
  // one-second one then finds it already parked and must leave it alone without logging an error.
  world.RunFrames(45);
  EXPECT_EQ(map().GetRecycledUnit(unit->unique_id), unit) << "the earlier end parks it";
  EXPECT_EQ(Errors("RecycleUnit"), 0u) << "and the later one does nothing: " << world.log().Dump();
}

// Despawning a pooled unit twice in one frame, at once and delayed in either
// order, pools it once; its object taken again for a new unit stays there.
TEST_F(MapManagerTest, DespawningTwiceInAFramePoolsOnceAndSparesTheNextLife) {
  for (bool delayedFirst : {true, false}) {
    SCOPED_TRACE(delayedFirst ? "delayed first" : "at once first");
    auto unit = Spawn(TeamType::BL, "Monster");
    if (delayedFirst) map().DespawnUnit(unit, 1.0f);
    map().DespawnUnit(unit);
    if (!delayedFirst) map().DespawnUnit(unit, 1.0f);
    // Pooled inside the call in either order, so the object can be taken again in the same frame,
    // while the delayed despawn of its former life may still be waiting.
    EXPECT_TRUE(Pooled(unit));
    auto next = Spawn(TeamType::BL, "Monster");
    ASSERT_EQ(next, unit) << "the same object";
    // Forty frames are more than the one-second delay, so a leftover wait would have hit the new
    // unit by the time of the checks.
    world.RunFrames(40);
    EXPECT_TRUE(next->gameObject()->activeSelf());
    EXPECT_TRUE(InSide(next));
    EXPECT_EQ(world.log().ErrorCount(), 0u) << world.log().Dump();
    // Puts the object back so that the second order starts with no unit left on the side.
    map().DespawnUnit(next);
  }
}

// A second unit parked under an id already parked is refused; it must not
// stay in the scene as a ghost, and the parked one is kept.
TEST_F(MapManagerTest, AUnitRefusedItsParkingPlaceGoesBackToThePool) {
  // Both units carry id 50, so only one can be parked under it. The second is the later
  // registration and is the one found by that id until the first is woken, which makes 50 lead to
  // the first again.
  auto parked = Spawn(TeamType::BL, "Monster", true, 50);
  auto twin = Spawn(TeamType::BL, "Monster", true, 50);
  map().DespawnUnit(parked);
  map().DespawnUnit(twin);
  EXPECT_EQ(Errors("RecycleUnit: id already exists #50"), 1u);
  EXPECT_FALSE(twin->gameObject()->activeSelf());
  EXPECT_TRUE(Pooled(twin));
  EXPECT_FALSE(twin->NeedRecycle);
  EXPECT_FALSE(InSide(twin));
  EXPECT_EQ(map().GetRecycledUnit(50), parked);
  EXPECT_FALSE(Pooled(parked)) << "parked units stay with their pool's spawned ones";
  EXPECT_EQ(map().RespawnUnit(50), parked);
  EXPECT_EQ(map().GetUnit(50), parked);
  EXPECT_TRUE(InSide(parked));
}

// A delay that is negative, infinite or not a number is treated as no wait at all. Infinity in
// particular must not leave the unit on the field for good.
TEST_F(MapManagerTest, NonFiniteOrNegativeDelaysDespawnOnTheNextUpdate) {
  for (float delay : {-1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    SCOPED_TRACE(delay);
    auto pooled = Spawn(TeamType::BL, "Monster");
    auto reused = Spawn(TeamType::BL, "Monster", true);
    map().DespawnUnit(pooled, delay);
    map().DespawnUnit(reused, delay);
    // Two frames and not one, because parking ends a frame later than pooling.
    world.RunFrames(2);
    EXPECT_FALSE(pooled->gameObject()->activeSelf());
    EXPECT_EQ(map().GetRecycledUnit(reused->unique_id), reused);
  }
}

// Unlike clearing the registry alone, this also sends the objects back to their pools. The unit
// marked for reuse is pooled and loses its mark instead of being parked, and the player's control
// lets go of both units it refers to.
TEST_F(MapManagerTest, ClearingTheMapPoolsEveryUnitAndResetsThePlayersControl) {
  auto player = Spawn(TeamType::LM, "Player");
  auto monster = Spawn(TeamType::BL, "Monster");
  auto reused = Spawn(TeamType::BL, "Monster", true);
  auto& control = *Character::PlayerControlMgr::Instance();
  control.ResetPlayer(player);
  control.SelectedTarget = monster;
  map().ClearMap();
  for (const Unit& u : {player, monster, reused}) {
    EXPECT_TRUE(Pooled(u));
    EXPECT_FALSE(map().GetUnit(u->unique_id));
  }
  EXPECT_FALSE(reused->NeedRecycle);
  EXPECT_FALSE(control.GetPlayer());
  EXPECT_FALSE(control.SelectedTarget);
}

// Each pass spawns three kinds on three sides, nine units, and clears one kind. Two of them leave,
// the neutral one of that kind stays, and so do the six of the other kinds.
TEST_F(MapManagerTest, ClearingAKindDespawnsItOnBothSides) {
  struct Case {
    void (MapManager::*clear)();
    const char* cleared;
  } cases[] = {{&MapManager::ClearHeros, "Hero"}, {&MapManager::ClearMonsters, "Monster"},
               {&MapManager::ClearTowers, "Building"}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.cleared);
    std::vector<Unit> units;
    for (TeamType side : {TeamType::LM, TeamType::BL, TeamType::Neutral})
      for (const char* tag : {"Hero", "Monster", "Building"}) units.push_back(Spawn(side, tag));
    (map().*c.clear)();
    for (const Unit& u : units) {
      SCOPED_TRACE(u->tag() + " of side " + std::to_string(u->teamType()));
      const bool gone = u->tag() == c.cleared && u->teamType() != static_cast<int32_t>(TeamType::Neutral);
      EXPECT_EQ(InSide(u), !gone);
    }
    // Empties the sides so that the next case begins with its own nine units only.
    map().ClearMap();
  }
}

// The revived monster stays on its side, not live, for one second of game
// time; then it lives again under its new configuration.
TEST_F(MapManagerTest, ARevivedNeutralMonsterLivesAgainASecondLater) {
  // A missing monster is refused with false and no revival is started.
  EXPECT_FALSE(map().ReliveNeutralMonster(Unit(), "x", 1));
  auto monster = Spawn(TeamType::Neutral, "Monster");
  monster->npc_id = "10002";
  // Half health is set so that the full value checked at the end can only come from the revival.
  monster->set_hp_init_p(0.5f);
  const int start = engine::Time::frameCount();
  ASSERT_TRUE(map().ReliveNeutralMonster(monster, "10003", static_cast<int32_t>(TeamType::LM)));
  EXPECT_FALSE(monster->isLive());
  EXPECT_FALSE(monster->isCreate()) << "stopped";
  EXPECT_TRUE(InSide(monster));
  EXPECT_EQ(monster->teamType(), static_cast<int32_t>(TeamType::Neutral));
  int livedAt = -1;
  // Stops at the first frame on which the monster lives. The limit of 40 lies beyond the expected
  // 31, and if it is reached the result stays -1 and the check fails.
  for (int i = 0; i < 40 && livedAt < 0; ++i) {
    world.RunFrames(1);
    if (monster->isLive()) livedAt = engine::Time::frameCount() - start;
  }
  EXPECT_EQ(livedAt, 31) << "the task's first step a frame after the start, then 1 s";
  EXPECT_EQ(monster->npc_id, "10003");
  EXPECT_EQ(monster->hp_init_p(), 1.0f);
  EXPECT_TRUE(InSide(monster));
}

// The revival waits across frames, so it can outlast the registry that started it. Its later steps
// must then change neither the configuration nor the live state of the monster.
TEST_F(MapManagerTest, ARevivalPendingWhenTheBattleEndsDoesNothing) {
  auto monster = Spawn(TeamType::Neutral, "Monster");
  monster->npc_id = "10002";
  ASSERT_TRUE(map().ReliveNeutralMonster(monster, "10003", 1));
  map().SingletonDestroy();
  world.RunFrames(40);
  // The monster's object has gone with the pools, so the reference no longer counts as valid; the
  // raw pointer still reaches the fields to show they were left as they were.
  EXPECT_EQ(monster.raw()->npc_id, "10002");
  EXPECT_FALSE(monster.raw()->isLive());
}

// A repeated preload adds to the entry's count, 2 and then 3 making 5, but keeps the culling
// options of the first call. Counts are held per side, so the same template stays at 0 for the
// other one.
TEST_F(MapManagerTest, PreloadingRaisesTheTemplatesEntryOfTheSide) {
  EXPECT_EQ(map().GetPrefabPoolPreloadCount(TeamType::BL, prefab), 0);
  map().doPreloadPool(TeamType::BL, prefab, 2, 4, 10, 1);
  auto entry = Pool(TeamType::BL)->GetPrefabPool(prefab);
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->despawnedCount(), 2);
  EXPECT_TRUE(entry->cullDespawned);
  EXPECT_EQ(entry->cullAbove, 4);
  EXPECT_EQ(entry->cullDelay, 10.0f);
  EXPECT_EQ(entry->cullMaxPerPass, 1);
  map().doPreloadPool(TeamType::BL, prefab, 3, 9, 9, 9);
  EXPECT_EQ(map().GetPrefabPoolPreloadCount(TeamType::BL, prefab), 5);
  EXPECT_EQ(entry->despawnedCount(), 5) << "raised, and preloaded again";
  EXPECT_EQ(entry->cullAbove, 4) << "the first options stay";
  EXPECT_EQ(map().GetPrefabPoolPreloadCount(TeamType::LM, prefab), 0);
  EXPECT_EQ(world.log().ErrorCount(), 0u) << world.log().Dump();
  map().SingletonDestroy();
  EXPECT_EQ(map().GetPrefabPoolPreloadCount(TeamType::BL, prefab), 0) << "no pool root";
}

// The name is cut at its first plus sign and the side's suffix is added, so a pooled object that
// is named again does not collect suffixes. A side number outside the known ones, such as 7, gets
// the suffix of side 0.
TEST_F(MapManagerTest, PooledNamesCarryOneSideSuffix) {
  struct Case {
    const char* name;
    int32_t team;
    const char* named;
  } cases[] = {{"Grunt", 0, "Grunt+LM_TEAM"},          {"Grunt+BL_TEAM", 0, "Grunt+LM_TEAM"},
               {"Grunt(Clone)+NE_TEAM+x", 1, "Grunt(Clone)+BL_TEAM"}, {"Grunt", 2, "Grunt+NE_TEAM"},
               {"Grunt", 7, "Grunt+LM_TEAM"},           {"", 1, "+BL_TEAM"}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(MapManager::GetName(c.name, c.team), c.named);
  }
  Character::TeamManager::Instance()->SingletonDestroy();
  EXPECT_EQ(MapManager::GetName("Grunt+LM_TEAM", 0), "Grunt") << "without teams only the first part";
}

// Everything after the last underscore has to be a number: a_b_7 gives 7, while point_1x gives -1,
// as does a name without an underscore.
TEST_F(MapManagerTest, SerialNumbersFollowTheLastUnderscore) {
  struct Case {
    const char* name;
    int32_t serial;
  } cases[] = {{"point_12", 12}, {"a_b_7", 7}, {"point", -1}, {"", -1}, {"point_", -1}, {"point_1x", -1}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(MapManager::GetSerialNo(c.name), c.serial);
  }
}

TEST_F(MapManagerTest, ObjectsAreInstantiatedAndDestroyedDirectly) {
  EXPECT_FALSE(map().SpawnObject(nullptr));
  EXPECT_EQ(Errors("error prefab : null"), 1u);
  auto node = map().SpawnObject(prefab, engine::Vector3(1, 2, 3), engine::Quaternion::Euler(0, 90, 0));
  ASSERT_TRUE(node);
  EXPECT_EQ(node->position(), engine::Vector3(1, 2, 3));
  EXPECT_FALSE(Pool(TeamType::LM)->IsSpawned(node.raw())) << "not pooled";

  auto parent = engine::GameObject::Create("Panel")->transformRef();
  // The parent is moved and scaled so that the reset shows. An instance that kept its place at the
  // world's origin would have a local position of -2.5 on the first axis and a local scale of 0.5.
  parent->set_position(engine::Vector3(5, 0, 0));
  parent->set_localScale(engine::Vector3(2, 2, 2));
  auto ui = map().SpawnUI(prefab, parent);
  ASSERT_TRUE(ui);
  EXPECT_EQ(ui->parent(), parent);
  EXPECT_EQ(ui->localPosition(), engine::Vector3());
  EXPECT_EQ(ui->localScale(), engine::Vector3(1, 1, 1));
  EXPECT_FALSE(map().SpawnUI(Template(), parent));

  struct Case {
    const char* call;
    const char* logged;  // nullptr: no line
  } loads[] = {{"SpawnEffect", "error resId : nope"}, {"SpawnEffect placed", "Error resID=nope"},
               {"SpawnUI", "Error resID=nope"}};
  for (auto& c : loads) {
    SCOPED_TRACE(c.call);
    // Two of the cases expect the same text, so without clearing the log the last one would count
    // two lines.
    world.log().Clear();
    const std::string call = c.call;
    Node made = call == "SpawnEffect"          ? map().SpawnEffect("nope")
                : call == "SpawnEffect placed" ? map().SpawnEffect("nope", engine::Vector3(), engine::Quaternion::identity)
                                               : map().SpawnUI("nope", parent);
    EXPECT_FALSE(made);
    EXPECT_EQ(Errors(c.logged), 1u) << world.log().Dump();
  }
  world.log().Clear();
  // The word null is logged as an error by this form, while the two calls after it fail silently,
  // which leaves the total at one.
  EXPECT_FALSE(map().SpawnEffect("null"));
  EXPECT_EQ(Errors("error resId : null"), 1u);
  EXPECT_FALSE(map().SpawnEffect("", engine::Vector3(), engine::Quaternion::identity));
  EXPECT_FALSE(map().SpawnUI("[]", parent));
  EXPECT_EQ(world.log().ErrorCount(), 1u) << "invalid ids of the other forms are not logged";
}

TEST_F(MapManagerTest, EffectsAreDestroyedAtOnceOrAfterTheirDelay) {
  auto now = map().SpawnObject(prefab);
  auto later = map().SpawnObject(prefab);
  auto object = map().SpawnObject(prefab);
  // A delay of 0 still waits for the frame's destruction phase, whereas DespawnObject destroys
  // inside the call. Code that goes on using the reference in the same frame depends on which of
  // the two it called.
  map().DespawnEffect(now, 0);
  map().DespawnUI(later, 0.5f);
  map().DespawnObject(object);
  EXPECT_FALSE(object) << "inside the call";
  EXPECT_TRUE(now) << "until the frame's destruction phase";
  world.RunFrames(1);
  EXPECT_FALSE(now);
  // Starts at 1 because one frame has already run since the despawn. Half a second at 30 frames a
  // second is 15, and the limit of 30 ends the loop if the object is not destroyed.
  int goneAt = 1;
  while (later && goneAt < 30) {
    world.RunFrames(1);
    ++goneAt;
  }
  EXPECT_EQ(goneAt, 15) << "half a second of frames of 1/30 s";

  // The object was instantiated directly and belongs to no pool, so the registry's destroy does
  // not take it along, and its survival says something about the despawn call alone.
  auto kept = map().SpawnObject(prefab);
  map().SingletonDestroy();
  map().DespawnEffect(kept, 0);
  world.RunFrames(1);
  EXPECT_TRUE(kept) << "without a pool root nothing is destroyed";
}

}  // namespace
}  // namespace OmbrelClient::Battle
