/*
 * Supplies a monster's states, with Pursue as the opening one, and narrows the base's skill choice
 * to living units.
 */
#include "ai/AI_Monster.h"

#include "ai/Fighting.h"
#include "ai/Follow.h"
#include "ai/Pursue.h"
#include "ai/Wait.h"
#include "ai/Warning.h"
#include "units/Entity.h"

namespace OmbrelClient::AI {

void AI_Monster::initFSM() {
  AI::initFSM();
  std::vector<std::unique_ptr<State>> states;
  states.push_back(std::make_unique<Wait>(*this));
  states.push_back(std::make_unique<Pursue>(*this));
  states.push_back(std::make_unique<Fighting>(*this));
  states.push_back(std::make_unique<Follow>(*this));
  states.push_back(std::make_unique<Warning>(*this));
  fsm = std::make_unique<FSM>(*this, std::move(states), AIStateType::Pursue);
}

std::optional<SkillContainer> AI_Monster::GetRandomSkill() {
  auto c = AI::GetRandomSkill();
  auto u = ai_character();
  // Tested after the base has chosen: a dead or absent unit discards the choice, but the base's
  // work has been done.
  if (!u || !u->isLive()) return std::nullopt;
  return c;
}

}  // namespace OmbrelClient::AI
