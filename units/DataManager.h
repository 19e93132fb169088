#pragma once
// DataManager: a unit's attribute pools (base, additive, multiplicative,
// current, cached, temporary), the flat array of current values that change
// records hold, and one change handler and one set handler per attribute id.
// A change record (DataInfo) goes to its attribute's change handler: a flat or
// percent change recomputes the final value (Mul + 1) x (Base + Add); hit
// points and mana move within their maximum; a change of a maximum rescales
// the current value. Handlers are registered once (InitPropertyFunctions);
// attribute ids without one are neither changed nor set. Main thread only;
// wrong keys for the four special handlers are logged, nothing throws.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "config_data/AttrType.h"
#include "engine/base/Variant.h"
#include "units/UnitComponent.h"

class DataInfo;

namespace engine::lua {
class LuaTable;
}

namespace OmbrelClient::Character {

enum class DataPoolType : int32_t { BasicData = 0, AddData = 1, MulData = 2, CurrentData = 3, CachedData = 4, TempAddData = 5 };

enum class CachedDataType : int32_t {
  None = 0,
  Level = 1,
  SkillLevel = 2,
  AttackDamage = 3,    // the last damage this unit dealt
  HitDamage = 4,       // the last damage it took
  ShengMingHuDun = 5,  // remaining life shield
  End = 99,
};

class DataManager : public UnitComponent {
 public:
  using ProcessPropertyAddFunc = std::function<void(const std::shared_ptr<DataInfo>&)>;
  using ProcessPropertySetFunc = std::function<void(int32_t type, float value)>;

  DataManager();

  float GetProperty(AttrType prop) const { return GetProperty(DataPoolType::CurrentData, static_cast<int32_t>(prop)); }
  // The flat current array itself (index = attribute id 0-19), not a copy.
  const std::shared_ptr<std::vector<float>>& GetAllProperty() const { return _properties_array; }
  float GetCachedData(CachedDataType type) const {
    return GetProperty(DataPoolType::CachedData, static_cast<int32_t>(type));
  }
  void SetCachedData(CachedDataType type, float value) {
    SetProperty(DataPoolType::CachedData, static_cast<int32_t>(type), value);
  }
  // Applies a change record; a reversed record has its value negated in place.
  void ChangeProperty(const std::shared_ptr<DataInfo>& data);
  // Sets the current value unchanged (no clamp) when the attribute has a set handler.
  void ChangeFinalProperty(int32_t type, float value);
  // Sets the current value from a general value (a number).
  void SetProperty(int32_t type, const engine::Variant& value);
  // Every entry becomes both the base and the current value.
  void InitDataPool(const std::map<int32_t, float>* props);
  void ClearTempData() { ClearDataPool(DataPoolType::TempAddData); }
  void CalcFinalSecondAttr() {}

  void OnStart() override;
  void OnDeath(const engine::Ref<Entity>& attacker) override;

  // Pools by type (an unknown pool reads 0 and writes nothing).
  float GetProperty(DataPoolType pool, int32_t type) const;
  void SetProperty(DataPoolType pool, int32_t attrType, float value);
  void AddProperty(DataPoolType pool, int32_t type, float value);
  const std::map<int32_t, float>* GetDataPool(DataPoolType pool) const;
  void ClearDataPool(DataPoolType pool);
  // Clears the add, mul, base, cached and temporary pools; the current stays.
  void ClearDataPool();
  float GetFinalValueByBasicValue(int32_t type) const;
  void InitPropertyFunctions();
  void AddChangePropertyCallback(int32_t attrType, ProcessPropertyAddFunc func);
  void AddSetPropertyCallback(int32_t attrType, ProcessPropertySetFunc func);

 protected:
  void SecondAddProperty(const std::shared_ptr<DataInfo>& info);
  void SecondAddHp(const std::shared_ptr<DataInfo>& info);
  void SecondAddMp(const std::shared_ptr<DataInfo>& info);
  void SecondAddHpMax(const std::shared_ptr<DataInfo>& info);
  void SecondAddMpMax(const std::shared_ptr<DataInfo>& info);
  void SecondSetProperty(int32_t type, float value) { SetProperty(DataPoolType::CurrentData, type, value); }
  // Clears the current pool and fills it from a script-side attribute table
  // (key read as an int, value as a float; an entry that does not convert is
  // logged and skipped; a null table fills nothing), then InitDataPool.
  void FillFromAttrTable(const std::shared_ptr<engine::lua::LuaTable>& attrs);

 private:
  std::map<int32_t, float>* Pool(DataPoolType pool);
  void LogWrongKey(const char* what) const;

  std::map<int32_t, float> _properties, _base_properties, _add_properties, _mul_properties, _cached_properties,
      _temp_add_properties;
  std::shared_ptr<std::vector<float>> _properties_array;
  std::map<int32_t, ProcessPropertyAddFunc> _processPropertyFunc;
  std::map<int32_t, ProcessPropertySetFunc> _processPropertySetFunc;
};

}  // namespace OmbrelClient::Character
