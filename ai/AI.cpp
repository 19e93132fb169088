#include "ai/AI.h"

#include <algorithm>
#include <charconv>

#include "core/text/MathUtils.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "skills/Skill.h"
#include "skills/SkillManager.h"
#include "units/Entity.h"

namespace OmbrelClient::AI {

engine::Ref<Character::Entity> AI::ai_character() const {
  if (auto u = engine::Ref<Character::Entity>(character_.lock())) return u;
  engine::GameObject* go = const_cast<AI*>(this)->gameObject();
  return go ? go->GetComponent<Character::Entity>() : engine::Ref<Character::Entity>();
}

void AI::set_ai_character(const engine::Ref<Character::Entity>& unit) { character_ = unit.shared(); }

bool AI::CheckActive() const {
  auto u = ai_character();
  return u && u->isLive() && u->CanAIControl();
}

bool AI::CheckAttackTargetExisted() {
  auto u = ai_character();
  auto target = u ? u->GetAttackTarget() : engine::Ref<Character::Entity>();
  return target && target->isLive();
}

bool AI::CheckAttackTargetReached() {
  auto u = ai_character();
  auto target = u ? u->GetAttackTarget() : engine::Ref<Character::Entity>();
  if (!target || !target->isLive()) return true;
  const float distance = MathUtils::DistanceIgnoreY(u->transform()->position(), target->transform()->position());
  return distance <= u->GetAttackRange(target) + 0.2f;
}

namespace {
// "a|b" as two integers; false when the text does not read.
bool ReadPriority(const std::string& text, int& a, int& b) {
  const auto bar = text.find('|');
  if (bar == std::string::npos) return false;
  const char* s = text.data();
  auto r1 = std::from_chars(s, s + bar, a);
  auto r2 = std::from_chars(s + bar + 1, s + text.size(), b);
  return r1.ec == std::errc() && r1.ptr == s + bar && r2.ec == std::errc() && r2.ptr == s + text.size();
}
}  // namespace

bool AI::HigherPriority(const std::string& x, const std::string& y) {
  int xa, xb, ya, yb;
  if (!ReadPriority(x, xa, xb) || !ReadPriority(y, ya, yb)) return false;
  return xa != ya ? xa > ya : xb > yb;
}

void AI::SortSkills() {
  auto u = ai_character();
  if (!u || !u->CompareTag("Player")) return;
  orderedSkills_.clear();
  if (auto m = u->skillManager())
    for (const auto& id : m->ActiveInitiativeSkills())
      if (auto s = m->getSkillById(id)) orderedSkills_.push_back(s);
  std::stable_sort(orderedSkills_.begin(), orderedSkills_.end(),
                   [](const auto& a, const auto& b) { return HigherPriority(a->priority, b->priority); });
}

}  // namespace OmbrelClient::AI
