#include "units/CrickTime.h"

#include <algorithm>

#include "battle/GameManager.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/WaitInstruction.h"

namespace OmbrelClient::Skills {

void CrickTime::OnInit() {
  Clear();
  StartCounting();
}

void CrickTime::OnStart() { StartCounting(); }

void CrickTime::StartCounting() {
  if (running_) return;  // one task per component
  running_ = true;
  mCoroutineManager->StartCoroutine(UpdateTask(weak_from_this(), this), true);
}

engine::Routine CrickTime::UpdateTask(std::weak_ptr<Character::UnitComponent> alive, CrickTime* timers) {
  for (;;) {
    co_yield engine::WaitForNextFrame{};
    // Tested without taking a reference: the tick below calls nothing that
    // could end the component.
    if (alive.expired()) co_return;
    // Most frames of most units have no timer running: a tick would change
    // nothing, so neither the game state nor the frame time is read.
    if (!timers->Counting()) continue;
    if (Battle::GameManager::GetGameState() != Battle::GameState::Game_Pausing) timers->Tick(engine::Time::deltaTime());
  }
}

bool CrickTime::Counting() const {
  if (actionCool > 0 || skillCool > 0 || attackCool > 0 || waitCool > 0 || aiCool > 0) return true;
  for (const SkillTimers& s : skillTimers_)
    if (s.cd > 0 || s.publicCd > 0 || s.cacheCd > 0) return true;
  return std::any_of(buffTimes_.begin(), buffTimes_.end(), [](float t) { return t > 0; });
}

void CrickTime::Tick(float delta) {
  for (float* t : {&actionCool, &skillCool, &attackCool, &waitCool, &aiCool})
    if (*t > 0) *t -= delta;
  for (SkillTimers& s : skillTimers_)
    for (float* t : {&s.cd, &s.publicCd, &s.cacheCd})
      if (*t > 0) *t = std::max(0.0f, *t - delta);
  for (float& t : buffTimes_)
    if (t > 0) t = std::max(0.0f, t - delta);
}

void CrickTime::Clear() {
  actionCool = skillCool = attackCool = waitCool = aiCool = 0;
  skillIDs_.clear();
  skillTimers_.clear();
  buffIDs_.clear();
  buffTimes_.clear();
  if (running_) mCoroutineManager->StopAllCoroutine();
  running_ = false;
}

CrickTime::SkillTimers& CrickTime::Note(const std::string& skill_id) {
  const auto at = std::find(skillIDs_.begin(), skillIDs_.end(), skill_id);
  if (at != skillIDs_.end()) return skillTimers_[static_cast<size_t>(at - skillIDs_.begin())];
  skillIDs_.push_back(skill_id);
  return skillTimers_.emplace_back();
}

const CrickTime::SkillTimers* CrickTime::Find(const std::string& skill_id) const {
  const auto at = std::find(skillIDs_.begin(), skillIDs_.end(), skill_id);
  return at == skillIDs_.end() ? nullptr : &skillTimers_[static_cast<size_t>(at - skillIDs_.begin())];
}

void CrickTime::SetSkillCDTime(const std::string& skill_id, float time) { Note(skill_id).cd = time; }
void CrickTime::SetPublicCD(const std::string& skill_id, float time) { Note(skill_id).publicCd = time; }
void CrickTime::SetSkillCacheCD(const std::string& skill_id, float time) { Note(skill_id).cacheCd = time; }
float CrickTime::GetSkillCDtime(const std::string& skill_id) const {
  const SkillTimers* s = Find(skill_id);
  return s ? s->cd : 0.0f;
}
float CrickTime::GetPublicCD(const std::string& skill_id) const {
  const SkillTimers* s = Find(skill_id);
  return s ? s->publicCd : 0.0f;
}
float CrickTime::GetSkillCacheCD(const std::string& skill_id) const {
  const SkillTimers* s = Find(skill_id);
  return s ? s->cacheCd : 0.0f;
}

void CrickTime::ResertSkillCool(const std::string& skill_id) {
  const auto at = std::find(skillIDs_.begin(), skillIDs_.end(), skill_id);
  if (at != skillIDs_.end()) skillTimers_[static_cast<size_t>(at - skillIDs_.begin())].cd = 0;
}

void CrickTime::ResertAllSkillCool() {
  for (SkillTimers& s : skillTimers_) s.cd = 0;
}

void CrickTime::SetBuffTime(const std::string& buff_id, float time) {
  const auto at = std::find(buffIDs_.begin(), buffIDs_.end(), buff_id);
  if (at != buffIDs_.end()) {
    buffTimes_[static_cast<size_t>(at - buffIDs_.begin())] = time;
    return;
  }
  buffIDs_.push_back(buff_id);
  buffTimes_.push_back(time);
}

float CrickTime::GetBuffTime(const std::string& buff_id) const {
  const auto at = std::find(buffIDs_.begin(), buffIDs_.end(), buff_id);
  return at == buffIDs_.end() ? 0.0f : buffTimes_[static_cast<size_t>(at - buffIDs_.begin())];
}

}  // namespace OmbrelClient::Skills
