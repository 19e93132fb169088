#pragma once
// CrickTime: a unit's lock and cooldown timers. Five timers (seconds) block
// the unit's capabilities while above 0: actionCool, skillCool, attackCool,
// waitCool, aiCool. The component's own update task, started at its init,
// lowers each by the frame time while it is above 0 (not while the game
// pauses), so they can end slightly below 0. Per-skill tables of remaining
// cooldown, public cooldown and cache cooldown are lowered the same way and
// floored at 0, over the list of skill ids seen. Every init (a new life:
// spawned, taken again from the pool, woken or revived) and the exit start
// from no timer and no skill id, so a recycled unit keeps no cooldown; a
// game stop keeps them. It stands with the unit model, whose capability
// questions read the timers. Main thread only.
#include <string>
#include <vector>

#include "engine/runtime/Routine.h"
#include "units/UnitComponent.h"

namespace OmbrelClient::Skills {

class CrickTime : public Character::UnitComponent {
 public:
  float actionCool = 0, skillCool = 0, attackCool = 0, waitCool = 0, aiCool = 0;

  void OnInit() override;
  void OnExit() override { Clear(); }

  void SetSkillCDTime(const std::string& skill_id, float time);
  void SetPublicCD(const std::string& skill_id, float time);
  void SetSkillCacheCD(const std::string& skill_id, float time);
  // The remaining time; 0 for an id it does not hold.
  float GetSkillCDtime(const std::string& skill_id) const;
  float GetPublicCD(const std::string& skill_id) const;
  float GetSkillCacheCD(const std::string& skill_id) const;
  const std::vector<std::string>& skillID() const { return skillIDs_; }

  // One tick of the timers by `delta` seconds (the update task's step).
  void Tick(float delta);

 private:
  // Takes the component weakly as an argument: a routine's body first runs at
  // its first step, when the component may already be gone. `timers` is the
  // same component, used only in a step that found `alive` not expired.
  static engine::Routine UpdateTask(std::weak_ptr<Character::UnitComponent> alive, CrickTime* timers);
  // One skill's remaining cooldown, public cooldown and cache cooldown; an
  // unset one is 0.
  struct SkillTimers {
    float cd = 0, publicCd = 0, cacheCd = 0;
  };
  // The timers of an id, noted in skillIDs_ (same index) when new.
  SkillTimers& Note(const std::string& skill_id);
  const SkillTimers* Find(const std::string& skill_id) const;
  // Every timer 0 and no skill id held.
  void Clear();
  std::vector<std::string> skillIDs_;
  std::vector<SkillTimers> skillTimers_;
  bool running_ = false;
};

}  // namespace OmbrelClient::Skills
