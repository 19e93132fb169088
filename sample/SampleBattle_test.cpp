// The lobby's sample battle end to end on the simulated clock: Lua hands the
// start table to the battle facade, loads the battle scene and starts the
// game on auto-battle; both sides fight on their AI until the rules decide,
// Lua prints the result and leaves the battle.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ai/AIBattle_test.h"
#include "battle/BattleJournal.h"
#include "battle/GameManager.h"
#include "battle/MapManager.h"
#include "core/bus/BattleMessageType.h"
#include "core/bus/EntityMessageType.h"
#include "core/bus/MobaMessageManager.h"
#include "core/bus/UIMessageType.h"
#include "engine/assets/Resources.h"
#include "engine/base/Random.h"
#include "engine/lua/LuaTable.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "lua_host/LuaTimerManager.h"
#include "testsupport/ClientWorld.h"
#include "testsupport/SampleBattle.h"
#include "ui/UIBloodBar.h"
#include "units/Entity.h"

namespace OmbrelClient {
namespace {

using Battle::GameManager;
using Battle::GameState;

// Handlers by message name of the battle, unit and UI domains (numbers without
// handlers left out).
std::map<std::string, int32_t> BusHandlers() {
  std::map<std::string, int32_t> counts;
  auto add = [&](const auto& entries) {
    for (const auto& e : entries)
      if (const int32_t n = Message::MobaMessageManager::CallbackCount(e.value)) counts[e.name] = n;
  };
  add(Message::BattleMessageType::entries);
  add(Message::EntityMessageType::entries);
  add(Message::UIMessageType::entries);
  return counts;
}

// A client world with the sample's Lua and the managers the lobby finds at
// start-up (the bus, the game manager and Lua's timers, all kept across
// scene loads), and a journal of the battle seeded at its start.
struct Lobby {
  explicit Lobby(int32_t seed) {
    if (!sample.ok()) return;
    auto global = engine::GameObject::Find("GlobalObject");
    global->AddComponent<Message::MobaMessageManager>();
    global->AddComponent<OmbrelScript::LuaTimerManager>();
    auto manager = engine::Instantiate(engine::Resources::Load<engine::GameObject>("Prefab/System/GameManager"));
    engine::DontDestroyOnLoad(manager);
    gm = manager->GetComponent<GameManager>();
    journal = std::make_unique<Battle::BattleJournal>();
    journal->onStart = [seed] { engine::Random::InitState(seed); };
    world.log().Clear();
  }
  bool ok() const { return sample.ok() && gm; }
  // The lobby's battle to its result (true) or 200 s of game time without one.
  ::testing::AssertionResult RunToResult(const std::string& options = "") {
    const auto started = sample.Get("SampleBattle.Run(" + options + ")");
    if (!started.is<bool>() || !started.as<bool>()) return ::testing::AssertionFailure() << "the battle did not start";
    return world.RunUntil([&] { return sample.Get("SampleBattle.run.ended").ToString() == "True"; }, 30 * 200);
  }
  std::vector<std::string> ResultLines() {
    std::vector<std::string> lines;
    auto t = sample.Get("SampleBattle.run.lines");
    if (!t.is<std::shared_ptr<engine::lua::LuaTable>>()) return lines;
    auto list = t.as<std::shared_ptr<engine::lua::LuaTable>>();
    for (int i = 1; i <= list->Length(); ++i) lines.push_back(list->Get(i).ToString());
    return lines;
  }

  test::ClientWorld world;
  test::SampleBattle sample{world};
  engine::Ref<GameManager> gm;
  std::unique_ptr<Battle::BattleJournal> journal;
};

TEST(SampleBattleTest, TheLobbysBattleRunsFromTheStartTableToOneResultAndLeavesNothingBehind) {
  Lobby lobby(1);
  ASSERT_TRUE(lobby.ok()) << lobby.world.log().Dump();
  const auto before = BusHandlers();
  ASSERT_TRUE(lobby.RunToResult()) << lobby.world.log().Dump() << "\njournal's end:\n"
                                   << lobby.journal->text().substr(lobby.journal->text().size() > 3000
                                                                       ? lobby.journal->text().size() - 3000
                                                                       : 0);

  const auto& journal = *lobby.journal;
  EXPECT_TRUE(journal.ended());
  EXPECT_EQ(journal.Count("start"), 1);
  EXPECT_EQ(journal.Count("wave"), 3) << "three waves, the last the boss wave";
  EXPECT_EQ(journal.Count("end"), 1);
  EXPECT_GT(journal.Count("cast"), 0);
  EXPECT_GT(journal.Count("hit"), 0);
  EXPECT_GT(journal.Count("death"), 0);

  // Seed 1: the heroes clear the three waves, the boss included, before the time limit.
  const auto& text = journal.text();
  EXPECT_TRUE(journal.passed()) << text.substr(text.size() > 3000 ? text.size() - 3000 : 0);
  EXPECT_EQ(journal.Count("death"), 30) << "every monster of the three waves dies";

  const auto lines = lobby.ResultLines();
  ASSERT_EQ(lines.size(), 3u);
  const std::string winner = journal.passed() ? "winner=LM" : "winner=BL";
  EXPECT_NE(lines[0].find("[lua] SampleBattle: result " + winner + " stars="), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("[lua] SampleBattle: deaths LM="), std::string::npos) << lines[1];
  EXPECT_NE(lines[2].find("[lua] SampleBattle: top damage "), std::string::npos) << lines[2];
  EXPECT_EQ(lines[2].find("none"), std::string::npos) << "somebody dealt damage";

  // Lua leaves the battle after its result; more battle time hands it nothing more.
  ASSERT_TRUE(lobby.world.RunUntil([] { return GameManager::GetGameState() == GameState::Game_None; }, 60))
      << lobby.world.log().Dump();
  lobby.world.RunFrames(30 * 10);
  EXPECT_EQ(lobby.sample.BattleResults().size(), 1u);
  EXPECT_EQ(lobby.sample.Get("OmbrelSceneManager.backSceneCalls").ToDouble(), 1);
  EXPECT_TRUE(Battle::MapManager::Instance()->GetAllMapEntity().empty()) << "every unit despawned";
  // The scene's own objects (its camera, its points and the health bars
  // spawned into it) listen while the scene is loaded; leaving it destroys them.
  for (const char* name : {"BattleCamera", "MapPoints"}) engine::Destroy(engine::GameObject::Find(name));
  for (auto& bar : engine::FindObjectsOfType<Framework::UIBloodBar>()) engine::Destroy(bar->gameObjectRef());
  lobby.world.RunFrames(1);
  EXPECT_EQ(BusHandlers(), before) << "no battle object's handler is left on a bus";
  EXPECT_EQ(lobby.world.log().ErrorCount(), 0u) << lobby.world.log().Dump();
}

// The lobby's heroes strike every unit its waves spawn: the creep and the
// elite (tag "Monster") and the boss (tag "Boss", first of the boss wave). A
// hero on its AI beside the enemy wounds it within a few seconds; a basic
// attack whose target tag leaves the boss out keeps the heroes on the boss
// without a hit, and the boss wave never ends.
TEST(SampleBattleHeroesTest, EveryLobbyHeroStrikesTheWavesMonstersAndTheirBoss) {
  using AI::ai_tests::AIField;
  using Character::TeamType;
  struct Case {
    const char* hero;
    const char* npc;
    const char* tag;
  } cases[] = {
      {"1303", "10101", "Monster"}, {"1303", "10102", "Monster"}, {"1301", "20101", "Boss"},
      {"1302", "20101", "Boss"},    {"1303", "20101", "Boss"},    {"1304", "20101", "Boss"},
      {"1305", "20101", "Boss"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.hero) + " against " + c.npc + " (" + c.tag + ")");
    AIField field;
    ASSERT_TRUE(field.Open()) << field.world.log().Dump();
    auto hero = field.Hero(c.hero, TeamType::LM, {0, 0, -1.5f});
    auto enemy = field.Monster(c.npc, TeamType::BL, {0, 0, 0}, c.tag);
    ASSERT_TRUE(hero && enemy);
    ASSERT_EQ(enemy->tag(), c.tag);
    const float full = enemy->hp();
    field.Play();
    field.Seconds(3);
    EXPECT_EQ(hero->GetAttackTarget().get(), enemy.get()) << "the hero chose the enemy beside it";
    EXPECT_LT(enemy->hp(), full) << "the hero's attacks wound it";
    EXPECT_EQ(field.world.log().ErrorCount(), 0u) << field.world.log().Dump();
  }
}

// Three battles, each in a world of its own: the same seed repeats the
// journal byte for byte, another seed fights another battle.
TEST(SampleBattleTest, TheSameSeedGivesTheSameJournalAndAnotherSeedAnother) {
  auto journalOf = [](int32_t seed) {
    Lobby lobby(seed);
    EXPECT_TRUE(lobby.ok()) << lobby.world.log().Dump();
    EXPECT_TRUE(lobby.RunToResult()) << lobby.world.log().Dump();
    return lobby.journal->text();
  };
  const std::string first = journalOf(7);
  const std::string again = journalOf(7);
  const std::string other = journalOf(8);
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first, again);
  EXPECT_NE(first, other);
}

// Bad start tables are refused before anything of the battle starts.
TEST(SampleBattleTest, AStartTableWithABadSceneOrUnknownHeroesIsRefusedWithAClearError) {
  struct Case {
    const char* what;
    const char* lua;  // run before the start table is built
    const char* options;
    const char* error;
  } cases[] = {
      {"no such scene", "", "{ sceneId = 'no-such-scene' }", "info.sceneId no-such-scene has no row in"},
      {"unknown heroes", "SampleBattle.selfHeros[2].configid = '99999'", "{ sceneId = '66001' }",
       "selfHeros[2].configid 99999 has no row in SysHeroMainVo"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Lobby lobby(1);
    ASSERT_TRUE(lobby.ok()) << lobby.world.log().Dump();
    lobby.sample.Lua(c.lua);
    EXPECT_EQ(lobby.sample.Get(std::string("SampleBattle.Run(") + c.options + ")").ToString(), "False");
    lobby.world.RunFrames(30);
    EXPECT_EQ(lobby.world.log().Count("InitBattleInfo refused the start table: "), 1u) << lobby.world.log().Dump();
    EXPECT_EQ(lobby.world.log().Count(c.error), 1u) << lobby.world.log().Dump();
    EXPECT_FALSE(lobby.journal->started()) << lobby.journal->text();
  }
}

}  // namespace
}  // namespace OmbrelClient
