/*
 * Counts a unit's cooldowns down in a coroutine that OnInit starts, one tick per frame while the
 * game is not paused. The per-skill maps are walked through skillIDs_, so their setters call Note
 * first; an id missing there would never count down.
 */
#include "skills/CrickTime.h"

#include <algorithm>

#include "battle/GameManager.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/WaitInstruction.h"

namespace OmbrelClient::Skills {

void CrickTime::OnInit() {
  if (running_) return;  // one task per component, also across re-inits
  running_ = true;
  mCoroutineManager->StartCoroutine(UpdateTask(weak_from_this()), true);
}

engine::Routine CrickTime::UpdateTask(std::weak_ptr<Character::UnitComponent> weak) {
  for (;;) {
    co_yield engine::WaitForNextFrame{};
    // The strong reference lasts for one pass, so the task does not keep the component alive and
    // ends once it is gone.
    auto self = std::static_pointer_cast<CrickTime>(weak.lock());
    if (!self) co_return;
    if (Battle::GameManager::GetGameState() != Battle::GameState::Game_Pausing) self->Tick(engine::Time::deltaTime());
  }
}

void CrickTime::Tick(float delta) {
  // These timers may end below 0 (0.01 less 0.03 gives -0.02), while the per-skill ones stop at 0.
  for (float* t : {&actionCool, &skillCool, &attackCool, &waitCool, &aiCool})
    if (*t > 0) *t -= delta;
  for (const auto& id : skillIDs_)
    for (auto* m : {&skillCD_, &publicCD_, &cacheCD_}) {
      auto it = m->find(id);
      if (it != m->end() && it->second > 0) it->second = std::max(0.0f, it->second - delta);
    }
}

// A duplicate id would lose delta twice per tick.
void CrickTime::Note(const std::string& skill_id) {
  if (std::find(skillIDs_.begin(), skillIDs_.end(), skill_id) == skillIDs_.end()) skillIDs_.push_back(skill_id);
}

float CrickTime::Get(const std::map<std::string, float>& m, const std::string& id) {
  auto it = m.find(id);
  return it == m.end() ? 0.0f : it->second;
}

void CrickTime::SetSkillCDTime(const std::string& skill_id, float time) {
  Note(skill_id);
  skillCD_[skill_id] = time;
}
void CrickTime::SetPublicCD(const std::string& skill_id, float time) {
  Note(skill_id);
  publicCD_[skill_id] = time;
}
void CrickTime::SetSkillCacheCD(const std::string& skill_id, float time) {
  Note(skill_id);
  cacheCD_[skill_id] = time;
}
float CrickTime::GetSkillCDtime(const std::string& skill_id) const { return Get(skillCD_, skill_id); }
float CrickTime::GetPublicCD(const std::string& skill_id) const { return Get(publicCD_, skill_id); }
float CrickTime::GetSkillCacheCD(const std::string& skill_id) const { return Get(cacheCD_, skill_id); }

}  // namespace OmbrelClient::Skills
