/*
 * Fills the pool from the skill tables and answers lookups by key. InsertData decides which rows a
 * skill needs, and DoInsert turns one row into a shared record. GetData walks down the advancement
 * levels on top of the exact GetSkillData. An insert that finds its key taken changes neither the
 * map nor generation_.
 */
#include "config_data/SkillDataPool.h"

#include "config_data/ConfigRow.h"
#include "core/log/ClientLogger.h"
#include "core/text/StringUtils.h"

using OmbrelClient::Core::Model::ConfigRow;
namespace T = OmbrelClient::Core::Model::ConfigText;

void SkillDataPool::InsertData(const std::string& skillID, int32_t skin) {
  if (!ConfigRow::Find("SysSkillMainVo", skillID)) {
    ClientLogger::Error("InsertData Error : " + skillID);
    return;
  }
  ConfigRow levelup = ConfigRow::Find("SysSkillLevelupVo", skillID);
  if (!levelup) {
    // Without variants the base record does not depend on the skin.
    DoInsert(skillID, skillID, 0, 1, 0);
    return;
  }
  // The base goes in before the variant text is read, so it stays stored even when that text
  // raises.
  DoInsert(skillID, skillID, 0, 1, skin);
  if (!levelup.Valid("skill_level")) return;
  // Items "advancement level|skill row id", read whole before any is stored.
  auto variants = levelup.Read("skill_level", [](const std::string& text) {
    std::vector<std::pair<int32_t, std::string>> out;
    for (const auto& item : OmbrelClient::Utils::StringUtils::GetStringValue(text, ',')) {
      auto v = T::Cut(item, '|');
      // "2|4041_gone" becomes {2, "4041_gone"}; an item with no second part raises instead of
      // giving an empty id.
      out.emplace_back(T::Int(T::At(v, 0)), T::At(v, 1));
    }
    return out;
  });
  for (const auto& [jinjie, id] : variants) DoInsert(skillID, id, jinjie, 1, skin);
}

void SkillDataPool::DoInsert(const std::string& skillID, const std::string& final_skillId, int32_t jinjie_level,
                             int32_t level, int32_t skin) {
  SkillDataKey key(skillID, jinjie_level, level, skin);
  if (mDataPool.contains(key)) return;
  ConfigRow row = ConfigRow::Find("SysSkillMainVo", final_skillId);
  if (!row) return;
  // Takes skillID, not final_skillId, so a variant still reports the base id. A throw here leaves
  // the map and generation_ untouched.
  auto data = std::make_shared<SkillData>(skillID, row);
  data->SetJinjieLevel(jinjie_level);
  mDataPool.emplace(std::move(key), std::move(data));
  ++generation_;
}

void SkillDataPool::Put(const SkillDataKey& key, std::shared_ptr<SkillData> data) {
  mDataPool[key] = std::move(data);
  ++generation_;
}

std::shared_ptr<SkillDataPool::SkillData> SkillDataPool::GetSkillData(const SkillDataKey& key) const {
  auto it = mDataPool.find(key);
  return it == mDataPool.end() ? nullptr : it->second;
}

std::shared_ptr<SkillDataPool::SkillData> SkillDataPool::GetSkillData(const std::string& skillID, int32_t jinjie_level,
                                                                      int32_t level, int32_t skin) const {
  return GetSkillData(SkillDataKey(skillID, jinjie_level, level, skin));
}

std::shared_ptr<SkillDataPool::SkillData> SkillDataPool::GetData(const SkillDataKey& key) const {
  SkillDataKey probe = key;
  do {
    if (auto data = GetSkillData(probe)) return data;
    // With variants 1 and 3 stored, a request for 2 probes 2, then 1, and stops there; -1 is
    // probed once.
    --probe.mJinjieLevel;
  } while (probe.mJinjieLevel >= 0);
  return nullptr;
}

std::shared_ptr<SkillDataPool::SkillData> SkillDataPool::GetData(const std::string& skillID, int32_t jinjie_level,
                                                                 int32_t level, int32_t skin) const {
  return GetData(SkillDataKey(skillID, jinjie_level, level, skin));
}
