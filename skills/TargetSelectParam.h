#pragma once
// TargetSelectParam: the parameter and rate tables of target choice, keyed by
// target priority (TargetPriority). The single instance is made on the first
// Instance(); making it fills the parameters (priorities 1 to 10) and gives
// priorities 1 to 7 an empty stage map of rates. The two tables themselves
// are class-wide and exist empty before that. No battle code reads them yet.
// Main thread; nothing throws, absent keys answer null.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/base/Variant.h"
#include "units/TeamType.h"

namespace OmbrelClient::Character {

enum class TargetPriority : int32_t {
  First_Monster_Low_Hp = 1,
  Second_Hero_Low_Hp = 2,
  Third_Hero_Assist_League = 3,
  Fourth_State_Stuck_Hero = 4,
  Fifth_State_Speed_Hero = 5,
  Sixth_Attack_Self_Hero = 6,
  Seventh_Attack_League_hero = 7,
  Eighth_Attack_League_Monster = 8,
  Ninth_First_Insight = 9,
  Last_Outsight = 10,
};

class TargetSelectParam {
 public:
  using RateList = std::shared_ptr<std::vector<float>>;
  using StageMap = std::shared_ptr<std::map<int32_t, RateList>>;

  // The single instance, made (and the tables filled) on first use.
  static const std::shared_ptr<TargetSelectParam>& Instance();
  // The class-wide tables: priority -> parameter (null entries kept as keys),
  // priority -> stage -> rates.
  static std::map<int32_t, engine::Variant>& _allParms();
  static std::map<int32_t, StageMap>& _allRates();

  // The parameter of the priority; null when the key is absent.
  engine::Variant GetParam(int32_t priority) const;
  // The rates of the priority and stage; null when either key is absent.
  RateList GetRateList(int32_t priority, int32_t stage) const;
  int32_t GetPossibility(TargetPriority priority, TeamType team) const;
  RateList GetList(const std::vector<float>& arr) const;
  StageMap GetData(const std::vector<float>& arr1, const std::vector<float>& arr2,
                   const std::vector<float>& arr3) const;

 private:
  void InitParm();
  void InitRate();
};

}  // namespace OmbrelClient::Character
