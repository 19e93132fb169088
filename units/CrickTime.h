#pragma once
// CrickTime: a unit's lock and cooldown timers. Five unit timers (seconds)
// lock acting, casting, attacking, moving and turning, and the AI while above
// 0: actionCool, skillCool, attackCool, waitCool, aiCool. The unit writes them
// (raising or resetting, Entity::SetSkillCool and the like); this component
// answers the can* questions. Per skill id it keeps the remaining cooldown,
// public cooldown and cached button cooldown, per buff id the remaining buff
// time. The component's own update task (first step one frame after the
// start; a routine of the task runner, run as a task of its group would be)
// lowers each timer by the frame time while it is above 0, once a frame, and
// changes nothing while the game pauses: the five unit timers may
// end below 0, the per-skill and per-buff times stop at 0. Every init (a new
// life: spawned, taken again from the pool, woken or revived) and the exit
// start from no timer and no id, so a recycled unit keeps no cooldown; a
// game stop keeps them. Main thread only; ids never set read as 0.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/runtime/Routine.h"
#include "units/UnitComponent.h"

namespace OmbrelClient::Skills {

class CrickTime : public Character::UnitComponent {
 public:
  float actionCool = 0, skillCool = 0, attackCool = 0, waitCool = 0, aiCool = 0;

  // A new life: every timer 0, then counting (one task per component).
  void OnInit() override;
  // Counting, keeping the timers set since the init.
  void OnStart() override;
  // The exit clears and stops counting. The unit's stop (also a game stop)
  // keeps the timers and their count-down.
  void OnExit() override { Clear(); }

  bool canAction() const { return actionCool <= 0; }
  bool canMove() const { return waitCool <= 0; }
  bool canRotate() const { return waitCool <= 0; }
  bool canAI() const { return aiCool <= 0; }
  bool canSkill() const { return skillCool <= 0; }
  bool canAttack() const { return attackCool <= 0; }
  bool canClickSkillUI(const std::string& skillID) const { return GetSkillCacheCD(skillID) <= 0; }

  void SetSkillCDTime(const std::string& skill_id, float time);
  void SetPublicCD(const std::string& skill_id, float time);
  void SetSkillCacheCD(const std::string& skill_id, float time);
  void SetBuffTime(const std::string& buff_id, float time);
  // The remaining time; 0 for an id it does not hold.
  float GetSkillCDtime(const std::string& skill_id) const;
  float GetPublicCD(const std::string& skill_id) const;
  float GetSkillCacheCD(const std::string& skill_id) const;
  float GetBuffTime(const std::string& buff_id) const;
  // The ids in order of first registration (the order they are ticked in).
  const std::vector<std::string>& skillID() const { return skillIDs_; }
  const std::vector<std::string>& buffID() const { return buffIDs_; }

  // The skill's remaining cooldown 0 (an id it does not hold stays absent);
  // every skill's remaining cooldown 0.
  void ResertSkillCool(const std::string& skill_id);
  void ResertAllSkillCool();
  void ResetActionCool() { actionCool = 0; }
  void ResetWaitCool() { waitCool = 0; }
  void ResetAICool() { aiCool = 0; }

  // One tick of the timers by `delta` seconds (the update task's step).
  void Tick(float delta);

 private:
  // Takes the component weakly as an argument: a routine's body first runs at
  // its first step, when the component may already be gone. `timers` is the
  // same component, used only in a step that found `alive` not expired.
  // `count` is the count it runs for (countNumber_ when started).
  static engine::Routine UpdateTask(std::weak_ptr<Character::UnitComponent> alive, CrickTime* timers,
                                    uint64_t count);
  void StartCounting();
  // Whether a tick could change a timer: a unit timer is above 0, or a
  // per-skill or per-buff time may be (idTimers_).
  bool Counting() const {
    return actionCool > 0 || skillCool > 0 || attackCool > 0 || waitCool > 0 || aiCool > 0 || idTimers_;
  }
  // One skill's remaining cooldown, public cooldown and cache cooldown; an
  // unset one is 0.
  struct SkillTimers {
    float cd = 0, publicCd = 0, cacheCd = 0;
  };
  // The timers of an id, noted in skillIDs_ (same index) when new.
  SkillTimers& Note(const std::string& skill_id);
  const SkillTimers* Find(const std::string& skill_id) const;
  // Every timer 0, no id held, the update task stopped.
  void Clear();
  std::vector<std::string> skillIDs_;
  std::vector<SkillTimers> skillTimers_;
  std::vector<std::string> buffIDs_;
  std::vector<float> buffTimes_;
  // False only while no per-skill or per-buff time is above 0: set by a
  // setter that gives one a time above 0, recomputed by every tick, cleared
  // with the ids (the resets only lower times, so it stays set until a tick).
  bool idTimers_ = false;
  bool running_ = false;
  // Raised by each Clear: the update task of an earlier count ends at its
  // next resumption, as a stopped task does.
  uint64_t countNumber_ = 0;
};

}  // namespace OmbrelClient::Skills
