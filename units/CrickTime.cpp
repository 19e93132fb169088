#include "units/CrickTime.h"

#include <algorithm>

#include "battle/GameManager.h"
#include "core/tasks/TaskManager.h"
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
  // Without a task runner a task never starts: nothing is counted.
  if (const auto& runner = Tasks::TaskManager::singleton())
    runner->StartCoroutine(UpdateTask(weak_from_this(), this, countNumber_));
}

// The task runner's own routine rather than a task of the group (no task
// state, nothing in the group's list): it waits as the task would (its first
// step only waits a frame, then the count's own first wait), and at each
// resumption ends, as the stopped task would, once its count was cleared.
engine::Routine CrickTime::UpdateTask(std::weak_ptr<Character::UnitComponent> alive, CrickTime* timers,
                                      uint64_t count) {
  // Tested without taking a reference: the tick below calls nothing that
  // could end the component.
  auto ended = [&] { return alive.expired() || timers->countNumber_ != count; };
  co_yield engine::WaitForNextFrame{};
  if (ended()) co_return;
  for (;;) {
    co_yield engine::WaitForNextFrame{};
    if (ended()) co_return;
    // Most frames of most units have no timer running: a tick would change
    // nothing, so neither the game state nor the frame time is read.
    if (!timers->Counting()) continue;
    if (Battle::GameManager::GetGameState() != Battle::GameState::Game_Pausing) timers->Tick(engine::Time::deltaTime());
  }
}

void CrickTime::Tick(float delta) {
  for (float* t : {&actionCool, &skillCool, &attackCool, &waitCool, &aiCool})
    if (*t > 0) *t -= delta;
  bool left = false;
  for (SkillTimers& s : skillTimers_)
    for (float* t : {&s.cd, &s.publicCd, &s.cacheCd})
      if (*t > 0) {
        *t = std::max(0.0f, *t - delta);
        left |= *t > 0;
      }
  for (float& t : buffTimes_)
    if (t > 0) {
      t = std::max(0.0f, t - delta);
      left |= t > 0;
    }
  idTimers_ = left;
}

void CrickTime::Clear() {
  actionCool = skillCool = attackCool = waitCool = aiCool = 0;
  skillIDs_.clear();
  skillTimers_.clear();
  buffIDs_.clear();
  buffTimes_.clear();
  idTimers_ = false;
  if (running_) ++countNumber_;  // the update task ends at its next resumption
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

void CrickTime::SetSkillCDTime(const std::string& skill_id, float time) {
  Note(skill_id).cd = time;
  idTimers_ |= time > 0;
}
void CrickTime::SetPublicCD(const std::string& skill_id, float time) {
  Note(skill_id).publicCd = time;
  idTimers_ |= time > 0;
}
void CrickTime::SetSkillCacheCD(const std::string& skill_id, float time) {
  Note(skill_id).cacheCd = time;
  idTimers_ |= time > 0;
}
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
  idTimers_ |= time > 0;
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
