#pragma once
// SkillDataPool: the skill records of the client, built once per skill and
// kept, keyed by skill id, level, skin and advancement level. The skill
// factory fills it (InsertData) before it creates a unit's skill; the skill
// code reads it through GetData, which falls back to lower advancement levels.
// Every change of the pool (an insert, a put, an emptying) moves its
// generation on, so that a reader that keeps an answer knows when to ask
// again. Main thread. A row text that cannot be read raises ConfigException
// out of InsertData / DoInsert and stores nothing for that record.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "config_data/SkillData.h"
#include "config_data/SkillDataKey.h"
#include "core/context/Singleton.h"

class SkillDataPool : public Singleton<SkillDataPool> {
 public:
  using SkillData = OmbrelClient::Core::Model::SkillData;

  // Both empty the pool.
  void SingletonCreate() override { Empty(); }
  void SingletonDestroy() override { Empty(); }

  // Stores the base record of the skill and, when the skill has a
  // "SysSkillLevelupVo" row, one record per advancement variant. A missing
  // base row is logged ("InsertData Error : " + id) and stores nothing.
  void InsertData(const std::string& skillID, int32_t skin);
  // Stores the record built from the row of final_skillId under the key
  // (skillID, level, skin, jinjie_level), unless the key is already stored; a
  // missing row stores nothing.
  void DoInsert(const std::string& skillID, const std::string& final_skillId, int32_t jinjie_level, int32_t level,
                int32_t skin);

  // The record stored under exactly that key, or null.
  std::shared_ptr<SkillData> GetSkillData(const SkillDataKey& key) const;
  std::shared_ptr<SkillData> GetSkillData(const std::string& skillID, int32_t jinjie_level, int32_t level,
                                          int32_t skin) const;
  // The record of the key, else of the same key one advancement level lower,
  // down to advancement 0; null when none.
  std::shared_ptr<SkillData> GetData(const SkillDataKey& key) const;
  std::shared_ptr<SkillData> GetData(const std::string& skillID, int32_t jinjie_level, int32_t level,
                                     int32_t skin) const;

  // Stores the record under the key, in place of any stored there.
  void Put(const SkillDataKey& key, std::shared_ptr<SkillData> data);

  size_t size() const { return mDataPool.size(); }
  // Moves on at every change of the pool; equal generations of one pool
  // give equal answers to every lookup.
  uint64_t generation() const { return generation_; }

 private:
  void Empty() {
    mDataPool.clear();
    ++generation_;
  }

  std::unordered_map<SkillDataKey, std::shared_ptr<SkillData>> mDataPool;
  uint64_t generation_ = 0;
};
