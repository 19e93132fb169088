#pragma once
// SkillDataKey: the key of the skill-data pool, a value: skill id, level,
// skin and advancement level. Equal when all four are equal.
#include <cstdint>
#include <functional>
#include <string>

class SkillDataKey {
 public:
  // Level 1, skin 0, advancement 0.
  explicit SkillDataKey(std::string skillID) : mSkillID(std::move(skillID)) {}
  // Note the order: advancement level before level and skin.
  SkillDataKey(std::string skillID, int32_t jinjie_level, int32_t level, int32_t skin)
      : mSkillID(std::move(skillID)), mLevel(level), mSkin(skin), mJinjieLevel(jinjie_level) {}

  const std::string& SkillID() const { return mSkillID; }
  int32_t Level() const { return mLevel; }
  int32_t Skin() const { return mSkin; }
  int32_t JinjieLevel() const { return mJinjieLevel; }

  bool operator==(const SkillDataKey&) const = default;

  std::string mSkillID;
  int32_t mLevel = 1;
  int32_t mSkin = 0;
  int32_t mJinjieLevel = 0;
};

template <>
struct std::hash<SkillDataKey> {
  size_t operator()(const SkillDataKey& k) const noexcept {
    size_t h = std::hash<std::string>()(k.mSkillID);
    for (int32_t v : {k.mLevel, k.mSkin, k.mJinjieLevel}) h = h * 1000003u ^ std::hash<int32_t>()(v);
    return h;
  }
};
