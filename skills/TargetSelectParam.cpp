/*
 * Keeps two tables for target choice, a parameter and a stage map of rates for each priority, next
 * to the one instance in a part of the client context. The first Instance() call makes the object
 * and fills both tables; the lookups then only read them. GetParam and GetRateList do not trigger
 * that fill, and a key that is not found comes back as null.
 */
#include "skills/TargetSelectParam.h"

#include "core/context/ClientContext.h"

namespace OmbrelClient::Character {

namespace {

// Held by the client context instead of plain statics, so a fresh context begins with no instance
// and two empty maps.
struct TargetSelectStatics : ClientContext::Part {
  std::shared_ptr<TargetSelectParam> instance;
  std::map<int32_t, engine::Variant> parms;
  std::map<int32_t, TargetSelectParam::StageMap> rates;
};
TargetSelectStatics& Statics() { return ClientContext::Of<TargetSelectStatics>(); }

}  // namespace

const std::shared_ptr<TargetSelectParam>& TargetSelectParam::Instance() {
  auto& s = Statics();
  if (!s.instance) {
    s.instance = std::make_shared<TargetSelectParam>();
    s.instance->InitParm();
    s.instance->InitRate();
  }
  return s.instance;
}

std::map<int32_t, engine::Variant>& TargetSelectParam::_allParms() { return Statics().parms; }
std::map<int32_t, TargetSelectParam::StageMap>& TargetSelectParam::_allRates() { return Statics().rates; }

void TargetSelectParam::InitParm() {
  auto& parms = _allParms();
  parms[static_cast<int32_t>(TargetPriority::First_Monster_Low_Hp)] = 0.05f;
  parms[static_cast<int32_t>(TargetPriority::Second_Hero_Low_Hp)] = 0.2f;
  parms[static_cast<int32_t>(TargetPriority::Third_Hero_Assist_League)] = 0.2f;
  // A stored null still counts as a key. GetParam answers the same null for it as for an absent
  // priority, so only a look into _allParms() tells the two apart.
  parms[static_cast<int32_t>(TargetPriority::Fourth_State_Stuck_Hero)] = engine::Variant();
  // An integer zero, while priorities 1 to 3 hold floats; the kind stored here is the kind a
  // reader finds.
  parms[static_cast<int32_t>(TargetPriority::Fifth_State_Speed_Hero)] = int32_t{0};
  for (int32_t p = 6; p <= 10; ++p) parms[p] = engine::Variant();
}

void TargetSelectParam::InitRate() {
  // Rows prepared per priority (three stages each) that no stage key uses yet,
  // so every priority keeps an empty stage map.
  static constexpr float kRows[7][3][3] = {
      {{90}, {60}, {30}},
      {{20, 2}, {35, 2.3f}, {40, 3}},
      {{25, 1}, {35, 1.3f}, {45, 2}},
      {{30, 1}, {40, 1.3f}, {50, 2}},
      {{30, 1}, {40, 1.3f}, {60, 2}},
      {{10, 1}, {50, 3}, {50, 3.8f}},
      {{10, 0.5f, 1}, {20, 1, 1.8f}, {50, 1, 2.8f}},
  };
  auto& rates = _allRates();
  // Priority p takes row p - 1, and short rows are padded with zeros: p = 2 passes {20, 2, 0},
  // {35, 2.3, 0} and {40, 3, 0}.
  for (int32_t p = 1; p <= 7; ++p) {
    const auto& r = kRows[p - 1];
    rates[p] = GetData({r[0], r[0] + 3}, {r[1], r[1] + 3}, {r[2], r[2] + 3});
  }
}

engine::Variant TargetSelectParam::GetParam(int32_t priority) const {
  const auto& parms = _allParms();
  auto it = parms.find(priority);
  return it == parms.end() ? engine::Variant() : it->second;
}

TargetSelectParam::RateList TargetSelectParam::GetRateList(int32_t priority, int32_t stage) const {
  const auto& rates = _allRates();
  auto it = rates.find(priority);
  // A priority can be present with a null map, since _allRates() hands out the table for writing.
  if (it == rates.end() || !it->second) return nullptr;
  auto st = it->second->find(stage);
  return st == it->second->end() ? nullptr : st->second;
}

int32_t TargetSelectParam::GetPossibility(TargetPriority, TeamType) const { return 100; }

TargetSelectParam::RateList TargetSelectParam::GetList(const std::vector<float>& arr) const {
  return std::make_shared<std::vector<float>>(arr);
}

TargetSelectParam::StageMap TargetSelectParam::GetData(const std::vector<float>&, const std::vector<float>&,
                                                       const std::vector<float>&) const {
  return std::make_shared<std::map<int32_t, RateList>>();
}

}  // namespace OmbrelClient::Character
