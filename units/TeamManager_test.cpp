/*
 * Checks the team and tag rules through tables of cases, most of them run in a loop that names the
 * failing case. Team tests build a TeamsWorld, which fills the team table for the length of one
 * test, so edits to relations do not reach the next. Relation tests use units told apart by team
 * type, while the name and camp tests use bare objects told apart by name. The tag tests need no
 * teams and make only a ClientWorld.
 */
#include "units/TeamManager.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "testsupport/ClientWorld.h"
#include "units/Entity.h"
#include "units/TagManager.h"

namespace OmbrelClient::Character {
namespace {

// The member world is built before the constructor body and destroyed after the destructor body,
// so both singleton calls run while it exists.
struct TeamsWorld {
  test::ClientWorld world;
  TeamsWorld() { TeamManager::Instance()->SingletonCreate(); }
  ~TeamsWorld() { TeamManager::Instance()->SingletonDestroy(); }
  // The object name "unit" holds no team name, so only teamType places the unit. The default tag
  // keeps CanAttack from refusing it as an item.
  engine::Ref<Entity> Unit(int team, const char* tag = "Hero") {
    auto go = engine::GameObject::Create("unit");
    go->set_tag(tag);
    auto u = go->AddComponent<Entity>();
    u->set_teamType(team);
    return u;
  }
};

// Covers seven of the nine ordered pairs, with Neutral tried from both sides: it permits neither
// attack nor assist nor follow.
TEST(TeamManagerTest, RelationMatrixAndTheThreeUnitTests) {
  TeamsWorld w;
  struct Case {
    int a, b;
    Relation relation;
    bool attack, assist, follow;
  } cases[] = {
      {0, 0, Relation::Companion, false, true, true}, {0, 1, Relation::Hostility, true, false, false},
      {1, 0, Relation::Hostility, true, false, false}, {1, 1, Relation::Companion, false, true, true},
      {2, 0, Relation::Neutral, false, false, false}, {0, 2, Relation::Neutral, false, false, false},
      {2, 2, Relation::Companion, false, true, true},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.a) + " -> " + std::to_string(c.b));
    auto a = w.Unit(c.a), b = w.Unit(c.b);
    EXPECT_EQ(TeamManager::GetRelation(a, b), c.relation);
    EXPECT_EQ(TeamManager::CanAttack(a, b), c.attack);
    EXPECT_EQ(TeamManager::CanAssist(a, b), c.assist);
    EXPECT_EQ(TeamManager::CanFollow(a, b), c.follow);
    // Goes through Team::getRelation, whereas the unit tests above go through RelationTo, so the
    // two lookups are checked against each other.
    EXPECT_TRUE(TeamManager::CheckRelation(c.a, c.b, c.relation));
  }
  auto lm = w.Unit(0);
  // A missing target is Neutral rather than Hostility, which is why the attack in the next check
  // is refused.
  EXPECT_EQ(TeamManager::GetRelation(lm, nullptr), Relation::Neutral);
  EXPECT_FALSE(TeamManager::CanAttack(lm, nullptr));
  // The same hostile team 1 is used in all three checks, so the tag alone makes the difference:
  // pickups are refused, a building is accepted.
  EXPECT_FALSE(TeamManager::CanAttack(lm, w.Unit(1, "Item")));
  EXPECT_FALSE(TeamManager::CanAttack(lm, w.Unit(1, "BuffItem")));
  EXPECT_TRUE(TeamManager::CanAttack(lm, w.Unit(1, "Building")));
}

// The unit tests answer from the teams' relation lists as they stand, also
// when a list is edited after the battle made it: by the first listed team of
// the target's ID (a stand-in of that ID listed before the team itself wins,
// a listed team that is gone is passed over), Hostility for a target team not
// listed or without a relation.
TEST(TeamManagerTest, RelationsFollowEditedListsAsTheTeamAnswers) {
  TeamsWorld w;
  const auto& teams = *TeamManager::teams();
  auto lm = teams[0], bl = teams[1], ne = teams[2];
  // Shares ID 1 with BL but is another object, so a match on it has to come from the ID comparison
  // and not from shared ownership.
  auto standIn = std::make_shared<Team>(1, "STAND_IN");
  std::weak_ptr<Team> gone;
  {
    // The block ends the only owner, leaving gone expired. Its ID was 2, the same as NE, so
    // wrongly matching it would give Hostility instead of Companion.
    auto dead = std::make_shared<Team>(2, "GONE");
    gone = dead;
  }
  using R = Relation;
  struct Case {
    const char* name;
    std::vector<std::weak_ptr<Team>> listed;
    std::vector<Relation> relations;
    int target;
    Relation expected;
  } cases[] = {
      {"a stand-in of the target's ID listed first", {standIn, lm, bl, ne}, {R::Neutral, R::Companion, R::Hostility, R::Neutral}, 1, R::Neutral},
      {"the team itself listed before a stand-in", {bl, standIn}, {R::Companion, R::Hostility}, 1, R::Companion},
      {"a team that is gone is passed over", {gone, ne}, {R::Hostility, R::Companion}, 2, R::Companion},
      {"the target's team not listed", {lm}, {R::Companion}, 1, R::Hostility},
      {"fewer relations than listed teams", {lm, bl}, {R::Companion}, 1, R::Hostility},
      {"the target's relation changed", {lm, bl, ne}, {R::Companion, R::Friendly, R::Neutral}, 1, R::Friendly},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Only LM's lists are replaced, because the asking unit is on team 0 and a relation is read
    // from the asker's side. The lists hold weak pointers; the table and standIn keep the teams
    // alive.
    lm->setRelation(c.listed, c.relations);
    auto a = w.Unit(0), b = w.Unit(c.target);
    const auto* held = TeamManager::TeamOf(c.target);
    // Asks the team directly first, so a failure shows whether Team::getRelation or the unit
    // lookup departs from the expected relation.
    EXPECT_EQ(lm->getRelation(held ? held->get() : nullptr), c.expected) << "the team's own answer";
    EXPECT_EQ(TeamManager::GetRelation(a, b), c.expected);
    EXPECT_EQ(TeamManager::CanAttack(a, b), c.expected == R::Hostility);
    EXPECT_EQ(TeamManager::CanAssist(a, b), c.expected == R::Companion || c.expected == R::Friendly);
    EXPECT_EQ(TeamManager::CanFollow(a, b), c.expected == R::Companion);
  }
}

TEST(TeamManagerTest, TeamListsNamesAndEnemies) {
  TeamsWorld w;
  const auto& teams = *TeamManager::teams();
  // LM's hostile team is 1; the flag adds neutral team 2. The next check leaves it off and gets 1
  // alone.
  EXPECT_EQ(TeamManager::GetOtherTeam(teams[0], Relation::Hostility, true), (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(TeamManager::GetOtherTeam(teams[0], Relation::Hostility, false), (std::vector<int32_t>{1}));
  EXPECT_EQ(TeamManager::GetOtherTeam(teams[2], Relation::Companion, false), (std::vector<int32_t>{2}));
  EXPECT_EQ(TeamManager::GetOtherTeam(nullptr, Relation::All, false), (std::vector<int32_t>{0, 1, 2}));
  // A null team has no relations to read, so the result is an empty list and not nullopt, even
  // with neutrals wanted.
  EXPECT_EQ(TeamManager::GetOtherTeam(nullptr, Relation::Hostility, true), (std::vector<int32_t>{}));
  // -1 and 3 lie just outside the table and share the fallback name, which differs from the "NE"
  // of team 2.
  struct Name {
    int team;
    const char* name;
  } names[] = {{0, "LM"}, {1, "BL"}, {2, "NE"}, {-1, "Neutral"}, {3, "Neutral"}};
  for (auto& n : names) EXPECT_EQ(TeamManager::GetTeamName(n.team), n.name);
  EXPECT_EQ(TeamManager::GetEnemyTeam(TeamType::LM), TeamType::BL);
  EXPECT_EQ(TeamManager::GetEnemyTeam(TeamType::BL), TeamType::LM);
  EXPECT_EQ(TeamManager::GetEnemyTeam(TeamType::Neutral), TeamType::None);
  EXPECT_EQ(TeamManager::GetEnemyTeam(TeamType::None), TeamType::None);
  // Ends the battle early to reach the answer without a table. The reference teams dangles from
  // here on and must not be read. The fixture's destructor repeats the call, which then resets an
  // already empty pointer.
  TeamManager::Instance()->SingletonDestroy();
  EXPECT_EQ(TeamManager::GetOtherTeam(nullptr, Relation::All, false), std::nullopt);
}

TEST(TeamManagerTest, ObjectsAreOnTheTeamTheirNameContains) {
  TeamsWorld w;
  auto go = [](const char* name) { return engine::GameObject::Create(name); };
  // One name holds two team names, one holds none, and one has its team name in the middle, since
  // the match is a substring search.
  auto both = go("Hero_BL_TEAM_LM_TEAM"), none = go("Hero_1"), bl = go("Monster_BL_TEAM_7");
  EXPECT_EQ(TeamManager::GetTeam(both.get())->ID, 0);  // tested in team order
  EXPECT_EQ(TeamManager::GetTeam(none.get()), nullptr);
  EXPECT_TRUE(TeamManager::CheckTeam(bl.get(), 1));
  EXPECT_FALSE(TeamManager::CheckTeam(bl.get(), 0));
  // The matching ID comes second, so the search has to go on after team 2 fails.
  const std::vector<int32_t> ids{2, 1};
  EXPECT_TRUE(TeamManager::CheckTeam(bl.get(), &ids));
  EXPECT_TRUE(TeamManager::CheckTeamType(1, &ids));
  EXPECT_FALSE(TeamManager::CheckTeamType(0, &ids));
}

// Camps 2, 6 and 8 share one rule, and the cases reach it with a foe, a neutral, a mate and a self
// without a team.
TEST(TeamManagerTest, SkillCampTest) {
  TeamsWorld w;
  // Self and mate share a team but not a name, which separates the camps that compare names from
  // those that compare teams.
  auto self = engine::GameObject::Create("A_LM_TEAM"), mate = engine::GameObject::Create("B_LM_TEAM");
  auto foe = engine::GameObject::Create("C_BL_TEAM"), ne = engine::GameObject::Create("D_NE_TEAM");
  auto loner = engine::GameObject::Create("E");
  struct Case {
    const char* what;
    engine::GameObject* self;
    engine::GameObject* target;
    int camp;
    bool result;
  } cases[] = {
      {"self: same name", self.get(), self.get(), 1, true},  {"self: other", self.get(), mate.get(), 1, false},
      {"enemy", self.get(), foe.get(), 2, true},             {"enemy: neutral is not", self.get(), ne.get(), 2, false},
      {"attack-you target", self.get(), foe.get(), 6, true}, {"attack target", self.get(), mate.get(), 8, false},
      {"partner", self.get(), mate.get(), 3, true},          {"partner: foe", self.get(), foe.get(), 3, false},
      {"all", self.get(), loner.get(), 4, true},             {"all but self", self.get(), self.get(), 5, false},
      {"all but self: other", self.get(), mate.get(), 5, true},
      {"no own team", loner.get(), foe.get(), 2, false},     {"no own team: partner", loner.get(), mate.get(), 3, false},
      {"unknown camp", self.get(), foe.get(), 7, false},
  };
  // Called with three arguments, so parentUnit is null for each case.
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(TeamManager::CheckTeam(c.self, c.target, c.camp), c.result);
  }
  // Camp 9 compares the target with the parent unit and ignores self; without a parent it is
  // false.
  EXPECT_TRUE(TeamManager::CheckTeam(self.get(), foe.get(), 9, foe.get()));
  EXPECT_FALSE(TeamManager::CheckTeam(self.get(), foe.get(), 9, nullptr));
  // The message comes from the camp 7 case, so this check has to follow the loop.
  EXPECT_TRUE(w.world.log().Contains("目标类型异常"));
}

TEST(TagManagerTest, TheThreeTablesDifferOnPurpose) {
  test::ClientWorld world;
  using T = TargetTag;
  struct Case {
    const char* tag;
    std::vector<T> accepted;  // CheckTagType over every kind
    std::vector<T> kinds;     // GetTagType
  } cases[] = {
      {"Hero", {T::All, T::Hero, T::HeroAndMonster}, {T::Hero, T::HeroAndMonster, T::All}},
      {"Player", {T::All, T::Hero, T::HeroAndMonster, T::Player}, {T::Player, T::Hero, T::HeroAndMonster, T::All}},
      {"Monster", {T::All, T::Monster, T::HeroAndMonster, T::BossAndMonster}, {T::Monster, T::HeroAndMonster, T::All}},
      {"Boss", {T::All, T::BossAndMonster, T::Boss}, {T::Boss, T::All}},
      {"Building", {T::All, T::Tower, T::Building}, {T::Tower, T::Building, T::All}},
      {"Home", {T::All, T::Home, T::Building}, {T::Home, T::Building, T::All}},
      {"Item", {T::All, T::Item}, {T::Item, T::All}},
      {"BuffItem", {T::All, T::BuffItem}, {T::BuffItem, T::All}},
      {"Untagged", {T::All}, {}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.tag);
    std::vector<T> accepted;
    // Runs from None (0) to 13, one past Boss, to show that an undeclared value is refused.
    // Accepted kinds collect in numeric order, so the expected lists must be written that way:
    // "Player" gives All 1, Hero 2, HeroAndMonster 8, Player 10.
    for (int k = 0; k <= 13; ++k)
      if (TagManager::CheckTagType(c.tag, static_cast<T>(k))) accepted.push_back(static_cast<T>(k));
    EXPECT_EQ(accepted, c.accepted);
    // Vector equality also fixes the order of the kinds, which here is narrowest first and not
    // numeric.
    EXPECT_EQ(TagManager::GetTagType(c.tag), c.kinds);
  }

  // The ids add up to 1 + 2 + 3 + 1 + 1 + 2 = 10 for All. HeroAndMonster is 2 + 3 = 5, without the
  // "Player" id, and Building is 1 + 2 = 3.
  const std::map<std::string, std::vector<int>> lists{
      {"Player", {1}}, {"Hero", {2, 3}}, {"Monster", {4, 5, 6}}, {"Boss", {7}}, {"Home", {8}}, {"Building", {9, 10}}};
  struct Count {
    T kind;
    int n;
  } counts[] = {{T::All, 10},          {T::Hero, 2},     {T::Monster, 3}, {T::Tower, 2},
                {T::Home, 1},          {T::Item, 0},     {T::HeroAndMonster, 5}, {T::Building, 3},
                {T::Boss, 1},          {T::Player, 0},   {T::BossAndMonster, 0}, {T::None, 0}};
  for (auto& c : counts) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    EXPECT_EQ(TagManager::GetTagCount(lists, c.kind), c.n);
  }
  // Here "Player" ids are the only ones, so the 0 cannot come from a missing map.
  EXPECT_EQ(TagManager::GetTagCount({{"Player", {1, 2}}}, T::Hero), 0);
}

TEST(TagManagerTest, ObjectKindTestsAndCompareTag) {
  test::ClientWorld world;
  // Each flag includes the one before it: a character can be attacked, and what can be attacked is
  // also a collider target.
  struct Case {
    const char* tag;
    bool character, attack, collider;
  } cases[] = {{"Hero", true, true, true},      {"Player", true, true, true},    {"Boss", true, true, true},
               {"Building", false, true, true}, {"Home", false, true, true},      {"Item", false, false, true},
               {"BuffItem", false, false, true}, {"Untagged", false, false, false}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.tag);
    auto go = engine::GameObject::Create("o");
    go->set_tag(c.tag);
    EXPECT_EQ(TagManager::IsCharacterTarget(go.get()), c.character);
    EXPECT_EQ(TagManager::IsAttackTarget(go.get()), c.attack);
    EXPECT_EQ(TagManager::IsTargetObject(go.get()), c.attack);
    EXPECT_EQ(TagManager::IsColliderTarget(go.get()), c.collider);
  }
  EXPECT_FALSE(TagManager::IsAttackTarget(nullptr));
  auto unit = [](const char* tag) {
    auto go = engine::GameObject::Create("u");
    go->set_tag(tag);
    return go->AddComponent<Entity>();
  };
  // "Player" reads as "Hero" when tags are compared, but "Boss" does not read as "Monster".
  EXPECT_TRUE(TagManager::CompareTag(unit("Player"), unit("Hero")));
  EXPECT_FALSE(TagManager::CompareTag(unit("Boss"), unit("Monster")));
  EXPECT_TRUE(TagManager::CheckTag(unit("Player"), TargetTag::Hero));
  // All accepts any tag, so the false here can come only from the empty reference.
  EXPECT_FALSE(TagManager::CheckTag(engine::Ref<Entity>(), TargetTag::All));
}

}  // namespace
}  // namespace OmbrelClient::Character
