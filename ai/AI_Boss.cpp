/*
 * Gives a boss its five states and a skill choice with two paths: a plain random draw while the
 * Lua guide reports its first chapter, and the base's choice at other times. The guide is asked
 * again on each call for a living boss, so the path can change between two choices.
 */
#include "ai/AI_Boss.h"

#include "ai/Fighting.h"
#include "ai/Follow.h"
#include "ai/Pursue.h"
#include "ai/Wait.h"
#include "ai/Warning.h"
#include "engine/base/Random.h"
#include "lua_host/Util.h"
#include "skills/SkillManager.h"
#include "units/Entity.h"

namespace OmbrelClient::AI {

void AI_Boss::initFSM() {
  AI::initFSM();
  std::vector<std::unique_ptr<State>> states;
  states.push_back(std::make_unique<Wait>(*this));
  states.push_back(std::make_unique<Follow>(*this));
  states.push_back(std::make_unique<Pursue>(*this));
  states.push_back(std::make_unique<Fighting>(*this));
  states.push_back(std::make_unique<Warning>(*this));
  fsm = std::make_unique<FSM>(*this, std::move(states), AIStateType::Wait);
}

std::optional<SkillContainer> AI_Boss::GetRandomSkill() {
  auto u = ai_character();
  if (!u || !u->isLive()) return std::nullopt;
  auto guiding = OmbrelScript::Util::TryCallMethod("GuideManager", "isGuidingInFubenFirstChapter");
  // No answer, an empty result or a false first value all mean no guide, and the base's choice
  // applies.
  if (guiding && !guiding->empty() && OmbrelScript::Util::LuaBool((*guiding)[0])) {
    auto* manager = u->skillManager().get();
    if (!manager) return std::nullopt;
    const auto ids = manager->ActiveInitiativeSkills();
    if (ids.empty()) return std::nullopt;
    // Every active skill may be drawn, the last one included.
    const auto index = engine::Random::Range(0, static_cast<int32_t>(ids.size()));
    return SkillContainer{ids[static_cast<size_t>(index)], Unit()};
  }
  return AI::GetRandomSkill();
}

}  // namespace OmbrelClient::AI
