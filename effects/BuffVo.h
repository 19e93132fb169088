#pragma once
// BuffVo: one buff held by a unit's buff manager (BuffManager.h): its shared
// record, the unit that added it last, its layer count, its period and total
// timers, and the identity its notices to Lua carry. Made by the buff manager
// on the first add of its id; main thread only. Create gives none (logged)
// for an invalid id or an id without a record.
#include <cstdint>
#include <memory>
#include <string>

#include "config_data/BuffData.h"
#include "engine/base/Ref.h"

namespace OmbrelClient::Character {

class Entity;

class BuffVo {
 public:
  // The buff of that id and level added by the caster (may be none: its
  // identity then joins the counter with 0); none when the id is invalid or
  // has no record.
  static std::shared_ptr<BuffVo> Create(const std::string& buff_id, int32_t skill_level,
                                        const engine::Ref<Entity>& casterUnit, int32_t target_type);

  std::string buff_id;
  std::shared_ptr<Core::Model::BuffData> data;
  engine::Ref<Entity> casterUnit;
  int32_t target_type = 1;
  int32_t layer = 0;
  float lastTime = 0;   // engine time at which the current period started
  float curTime = 0;    // seconds since the current period started
  float totalTime = 0;  // seconds since the first add; re-adding never resets it
  int32_t unique_id = 0;

  // The record's period is above 0.
  bool IsEffective() const;
  bool IsTimeUp() const;
  // The duration is not 0 and the total time has passed it.
  bool IsOver();
  // The duration is 0 or below.
  bool IsPermanent();
  void OnUpdate(float deltaTime);
  // Restarts the period.
  void Reset();

  // The duration and the probability, each computed from the record's formula
  // on first read and kept.
  float buff_time();
  float probability();

  // The identity of the n-th buff added by a caster of that id: the decimal
  // text of n followed by that of the caster's id, read back as a 32-bit
  // integer. A joined text that does not fit (a large counter or caster id)
  // gives the 32-bit remainder of the joined number, so adding never fails.
  static int32_t JoinUniqueId(int32_t counter, int32_t casterId);

 private:
  float m_buff_time = -1;
  float m_probability = -1;
};

}  // namespace OmbrelClient::Character
