// Two sides left to their AI: sample heroes in the sample's scene fight until
// one side is dead, and the same seed gives the same battle.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ai/AIBattle_test.h"
#include "engine/base/Random.h"

namespace OmbrelClient::AI::ai_tests {
namespace {

struct Duel {
  std::vector<std::string> journal;  // casts and deaths, "label:bus:Name(param)@frame"
  std::string winner;                // "LM", "BL" or "" when time ran out
  double seconds = 0;
  float walked = 0;  // the longest way a unit got from its seat
};

// Two LM heroes against two BL heroes, 8 apart: they walk to each other over
// the scene's navigation mesh and fight.
Duel RunDuel(int32_t seed) {
  Duel out;
  AIField field;
  if (!field.Open()) {
    ADD_FAILURE() << field.world.log().Dump();
    return out;
  }
  engine::Random::InitState(seed);
  struct Seat {
    const char* npc;
    TeamType side;
    engine::Vector3 at;
    const char* label;
  } seats[] = {{"1302", TeamType::LM, {-1, 0, -4}, "lm1"},
               {"1303", TeamType::LM, {1, 0, -4}, "lm2"},
               {"1302", TeamType::BL, {-1, 0, 4}, "bl1"},
               {"1303", TeamType::BL, {1, 0, 4}, "bl2"}};
  std::vector<Unit> lm, bl;
  for (const auto& s : seats) {
    auto u = field.Hero(s.npc, s.side, s.at);
    if (!u) return out;
    field.Watch(u, s.label);
    (s.side == TeamType::LM ? lm : bl).push_back(u);
  }
  auto alive = [](const std::vector<Unit>& side) {
    for (const auto& u : side)
      if (u && u->isLive()) return true;
    return false;
  };
  field.Play();
  std::vector<std::pair<Unit, engine::Vector3>> starts;
  for (const auto& side : {lm, bl})
    for (const auto& u : side) starts.emplace_back(u, u->transform()->position());
  int frames = 0;
  for (; frames < 32 * 180 && alive(lm) && alive(bl); ++frames) {
    field.world.RunFrames(1);
    for (const auto& [u, at] : starts)
      if (u && u->transform())
        out.walked = std::max(out.walked, engine::Vector3::Distance(u->transform()->position(), at));
  }
  field.world.RunFrames(2);  // the last messages
  out.seconds = frames / 32.0;
  out.winner = !alive(bl) ? "LM" : !alive(lm) ? "BL" : "";
  for (const auto& e : field.journal)
    if (e.find("PreStart") != std::string::npos || e.find("Entity_Death") != std::string::npos)
      out.journal.push_back(e);
  return out;
}

TEST(AIBattleTest, TwoAgainstTwoFightUntilOneSideIsDeadAndTheSameSeedGivesTheSameBattle) {
  const Duel first = RunDuel(7);
  ASSERT_FALSE(first.winner.empty()) << "no side died within 180 s: " << testing::PrintToString(first.journal);
  size_t deaths = 0, skills = 0, attacks = 0;
  for (const auto& e : first.journal) {
    deaths += e.find("Entity_Death") != std::string::npos;
    skills += e.find("Entity_Skill_PreStart") != std::string::npos;
    attacks += e.find("Entity_Attack_PreStart") != std::string::npos;
  }
  EXPECT_GE(deaths, 2u) << "one whole side";
  EXPECT_GT(first.walked, 1.5f) << "the sides walked to each other";
  EXPECT_GT(attacks, 0u);
  // (The sample heroes' one initiative skill asks for low health: whether it
  // comes is the battle's course; the journal holds it when it does.)
  (void)skills;
  const Duel second = RunDuel(7);
  EXPECT_EQ(second.winner, first.winner);
  EXPECT_EQ(second.journal, first.journal);
  EXPECT_FLOAT_EQ(second.walked, first.walked);
}

}  // namespace
}  // namespace OmbrelClient::AI::ai_tests
