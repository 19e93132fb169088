/*
 * Keeps a unit's attributes in separate pools (basic, added, multiplied, current, cached,
 * temporary) and applies changes to them. A change enters through ChangeProperty, is looked up by
 * attribute key in a handler table and ends in the current pool, which is what the game reads.
 * Most attributes are recomputed from the basic, added and multiplied pools, while hit points and
 * mana are moved directly and kept between 0 and their maximum. The handlers must be registered
 * and the basic values loaded first: a key without a handler is ignored, and one without a basic
 * value computes to 0.
 */
#include "units/DataManager.h"

#include <algorithm>

#include "config_data/DataInfo.h"
#include "core/bus/BattleMessageManager.h"
#include "core/bus/BattleMessageType.h"
#include "core/log/ClientLogger.h"
#include "engine/base/Exceptions.h"
#include "engine/lua/LuaTable.h"
#include "engine/scene/GameObject.h"
#include "lua_host/Util.h"
#include "units/Entity.h"

namespace OmbrelClient::Character {

namespace {
constexpr int32_t kHp = static_cast<int32_t>(AttrType::Hp), kMp = static_cast<int32_t>(AttrType::Mp);
constexpr int32_t kHpMax = static_cast<int32_t>(AttrType::HpMax), kMpMax = static_cast<int32_t>(AttrType::MpMax);

// Mathf.Clamp: below the lowest gives the lowest, else above the highest the highest.
float Clamp(float v, float lo, float hi) {
  if (v < lo) return lo;
  if (v > hi) return hi;
  return v;
}
}  // namespace

// One zeroed slot for each attribute number below End. The size stays fixed from here on, and the
// range checks in GetProperty and SetProperty rely on it.
DataManager::DataManager()
    : _properties_array(std::make_shared<std::vector<float>>(static_cast<size_t>(AttrType::End), 0.0f)) {}

// Gives null for a value outside the listed pools, which the callers check. Writing to the current
// pool through this pointer would bypass its flat copy, so writes go through SetProperty and
// clears through ClearDataPool.
std::map<int32_t, float>* DataManager::Pool(DataPoolType pool) {
  switch (pool) {
    case DataPoolType::BasicData: return &_base_properties;
    case DataPoolType::AddData: return &_add_properties;
    case DataPoolType::MulData: return &_mul_properties;
    case DataPoolType::CurrentData: return &_properties;
    case DataPoolType::CachedData: return &_cached_properties;
    case DataPoolType::TempAddData: return &_temp_add_properties;
  }
  return nullptr;
}

// The cast only reuses the switch above; the caller still gets a read-only pool.
const std::map<int32_t, float>* DataManager::GetDataPool(DataPoolType pool) const {
  return const_cast<DataManager*>(this)->Pool(pool);
}

float DataManager::GetProperty(DataPoolType pool, int32_t type) const {
  // The current pool's attributes are read from its flat copy, which every
  // write and clear of the pool keeps equal to it (0 for an absent entry).
  if (pool == DataPoolType::CurrentData && type >= 0 && type < static_cast<int32_t>(_properties_array->size()))
    return (*_properties_array)[static_cast<size_t>(type)];
  const auto* p = GetDataPool(pool);
  if (!p) return 0;
  // A lookup that inserts nothing: an entry created by reading would make
  // GetFinalValueByBasicValue believe the attribute has a basic value.
  auto it = p->find(type);
  return it == p->end() ? 0.0f : it->second;
}

void DataManager::SetProperty(DataPoolType pool, int32_t attrType, float value) {
  auto* p = Pool(pool);
  if (!p) return;
  (*p)[attrType] = value;
  // Keys outside the flat array live in the map alone, where GetProperty finds them by its slower
  // path.
  if (pool == DataPoolType::CurrentData && attrType >= 0 && attrType < static_cast<int32_t>(_properties_array->size()))
    (*_properties_array)[attrType] = value;
}

void DataManager::AddProperty(DataPoolType pool, int32_t type, float value) {
  SetProperty(pool, type, GetProperty(pool, type) + value);
}

// Writes the current pool alone. For an attribute computed from the pools, the next change
// recomputes it and replaces this value.
void DataManager::SetProperty(int32_t type, const engine::Variant& value) {
  SetProperty(DataPoolType::CurrentData, type, value.as<float>());
}

// The flat array is filled with zeros, not emptied, so its size and the range checks stay valid.
void DataManager::ClearDataPool(DataPoolType pool) {
  if (auto* p = Pool(pool)) p->clear();
  // The flat array is the current pool's copy: cleared with it.
  if (pool == DataPoolType::CurrentData) std::fill(_properties_array->begin(), _properties_array->end(), 0.0f);
}

// Leaves out the current pool: after a death the last current values can still be read.
void DataManager::ClearDataPool() {
  for (auto pool : {DataPoolType::AddData, DataPoolType::MulData, DataPoolType::BasicData, DataPoolType::CachedData,
                    DataPoolType::TempAddData})
    ClearDataPool(pool);
}

// Current and basic start out equal, which matches the formula as long as nothing has been added
// or multiplied. Keys not in `props` keep what they had.
void DataManager::InitDataPool(const std::map<int32_t, float>* props) {
  if (!props) return;
  for (auto [type, value] : *props) {
    SetProperty(DataPoolType::CurrentData, type, value);
    SetProperty(DataPoolType::BasicData, type, value);
  }
}

// Reads the whole table into a local map before touching the pools. A null table therefore leaves
// the current pool empty, while basic entries that the table lacks stay.
void DataManager::FillFromAttrTable(const std::shared_ptr<engine::lua::LuaTable>& attrs) {
  std::map<int32_t, float> current;
  if (attrs) {
    for (const auto& [key, value] : attrs->Entries()) {
      // Caught per entry, so one key or value that is not a number costs that entry and not the
      // rest of the table.
      try {
        current[OmbrelScript::Util::LuaInt(key)] = OmbrelScript::Util::LuaFloat(value);
      } catch (const engine::Exception& e) {
        ::ClientLogger::Error(std::string("attribute table entry skipped: ") + e.what());
      }
    }
  }
  ClearDataPool(DataPoolType::CurrentData);  // the flat copy with it
  for (auto [type, value] : current) SetProperty(DataPoolType::CurrentData, type, value);
  InitDataPool(&current);
}

// (1 + multiplied) x (basic + added): basic 100, added 20 and multiplied 0.5 give 180. The
// presence of a basic entry decides, not its value; without one the added part does not count
// either.
float DataManager::GetFinalValueByBasicValue(int32_t type) const {
  if (!_base_properties.count(type)) return 0;
  return (GetProperty(DataPoolType::MulData, type) + 1) *
         (GetProperty(DataPoolType::BasicData, type) + GetProperty(DataPoolType::AddData, type));
}

// A handler of one's own must be registered before InitPropertyFunctions runs, or it is dropped
// without notice.
void DataManager::AddChangePropertyCallback(int32_t attrType, ProcessPropertyAddFunc func) {
  _processPropertyFunc.emplace(attrType, std::move(func));  // the first registration stays
}

void DataManager::AddSetPropertyCallback(int32_t attrType, ProcessPropertySetFunc func) {
  _processPropertySetFunc.emplace(attrType, std::move(func));
}

// Gives each listed attribute a change and a set handler; a change of any other is ignored unless
// a handler is added separately. The handlers capture `this`, so the tables belong to this object
// and must not be used for another.
void DataManager::InitPropertyFunctions() {
  using A = AttrType;
  for (A a : {A::HpMax, A::MpMax, A::Hp, A::Mp, A::MpRestore, A::Attack, A::DefenseP, A::DefenseM, A::HitProp,
              A::DodgeProp, A::CritProp, A::UnCritProp, A::DamageR, A::DamageB, A::MoveSpeed, A::AttackSpeed,
              A::AttackRange, A::WarningRange, A::CDReduce}) {
    ProcessPropertyAddFunc change;
    switch (a) {
      case A::Hp: change = [this](const std::shared_ptr<DataInfo>& d) { SecondAddHp(d); }; break;
      case A::Mp: change = [this](const std::shared_ptr<DataInfo>& d) { SecondAddMp(d); }; break;
      case A::HpMax: change = [this](const std::shared_ptr<DataInfo>& d) { SecondAddHpMax(d); }; break;
      case A::MpMax: change = [this](const std::shared_ptr<DataInfo>& d) { SecondAddMpMax(d); }; break;
      default: change = [this](const std::shared_ptr<DataInfo>& d) { SecondAddProperty(d); }; break;
    }
    AddChangePropertyCallback(static_cast<int32_t>(a), std::move(change));
    AddSetPropertyCallback(static_cast<int32_t>(a), [this](int32_t t, float v) { SecondSetProperty(t, v); });
  }
}

void DataManager::ChangeProperty(const std::shared_ptr<DataInfo>& data) {
  if (!data || data->key == 0) return;
  // The sign is turned in the shared object itself, so the handler, and the message that
  // SecondAddHp sends, already see the final direction.
  if (data->reverse) data->value = -data->value;
  auto it = _processPropertyFunc.find(data->key);
  if (it != _processPropertyFunc.end()) it->second(data);
}

void DataManager::ChangeFinalProperty(int32_t type, float value) {
  auto it = _processPropertySetFunc.find(type);
  if (it != _processPropertySetFunc.end()) it->second(type, value);
}

void DataManager::OnStart() {
  if (auto owner = self()) SetCachedData(CachedDataType::Level, static_cast<float>(owner->level));
}

void DataManager::OnDeath(const engine::Ref<Entity>&) { ClearDataPool(); }

void DataManager::LogWrongKey(const char* what) const {
  std::string name;
  if (auto owner = self())
    if (engine::GameObject* go = owner->gameObject()) name = go->name();
  ::ClientLogger::Error(name + what);
}

void DataManager::SecondAddProperty(const std::shared_ptr<DataInfo>& info) {
  DataInfo& data = *info;
  AddProperty(data.percent ? DataPoolType::MulData : DataPoolType::AddData, data.key, data.value);
  SetProperty(DataPoolType::CurrentData, data.key, GetFinalValueByBasicValue(data.key));
}

void DataManager::SecondAddHp(const std::shared_ptr<DataInfo>& info) {
  DataInfo& data = *info;
  if (data.key != kHp) {
    LogWrongKey("  SecondAddHp Error : 类型不匹配！");
    return;
  }
  // Sent before the clamp, so it carries the requested amount: with 30 hit points and a change of
  // -50 it says -50, though only 30 are lost.
  Message::BattleMessageManager::SendMsg(Message::BattleMessageType::Battle_AddDamage,
                                         engine::Variant(info));
  const float hp = GetProperty(DataPoolType::CurrentData, kHp), max = GetProperty(DataPoolType::CurrentData, kHpMax);
  // A percent change counts from the maximum, not from what is left: 0.1 of 1000 is 100, even at 5
  // hit points.
  const float change = data.percent ? data.value * max : data.value;
  SetProperty(DataPoolType::CurrentData, kHp, Clamp(hp + change, 0, max));
}

void DataManager::SecondAddMp(const std::shared_ptr<DataInfo>& info) {
  DataInfo& data = *info;
  if (data.key != kMp) {
    LogWrongKey(" SecondAddMp Error : 类型不匹配！");
    return;
  }
  const float mp = GetProperty(DataPoolType::CurrentData, kMp), max = GetProperty(DataPoolType::CurrentData, kMpMax);
  const float change = data.percent ? data.value * max : data.value;
  SetProperty(DataPoolType::CurrentData, kMp, Clamp(mp + change, 0, max));
}

void DataManager::SecondAddHpMax(const std::shared_ptr<DataInfo>& info) {
  DataInfo& data = *info;
  if (data.key != kHpMax) {
    LogWrongKey(" SecondAddHpMax Error : 类型不匹配！");
    return;
  }
  AddProperty(data.percent ? DataPoolType::MulData : DataPoolType::AddData, kHpMax, data.value);
  // Read before the new maximum is written below; the difference decides how the hit points
  // follow.
  const float oldMax = GetProperty(DataPoolType::CurrentData, kHpMax);
  const float newMax = GetFinalValueByBasicValue(kHpMax);
  const float hp = GetProperty(DataPoolType::CurrentData, kHp);
  SetProperty(DataPoolType::CurrentData, kHpMax, newMax);
  // A higher maximum lifts the hit points by the same amount: 500 of 1000 becomes 700 of 1200. A
  // lower one only cuts what exceeds it: at 800 the 500 stay, at 400 they become 400.
  if (oldMax < newMax) SetProperty(DataPoolType::CurrentData, kHp, std::max(1.0f, hp + (newMax - oldMax)));
  else if (newMax < hp) SetProperty(DataPoolType::CurrentData, kHp, newMax);
}

void DataManager::SecondAddMpMax(const std::shared_ptr<DataInfo>& info) {
  DataInfo& data = *info;
  if (data.key != kMpMax) {
    LogWrongKey(" SecondAddMpMax Error : 类型不匹配！");
    return;
  }
  AddProperty(data.percent ? DataPoolType::MulData : DataPoolType::AddData, kMpMax, data.value);
  const float oldMax = GetProperty(DataPoolType::CurrentData, kMpMax);
  const float newMax = GetFinalValueByBasicValue(kMpMax);
  const float mp = GetProperty(DataPoolType::CurrentData, kMp);
  // The mana moves by max(old, new) x (new - old) / new. A zero new maximum
  // would divide by zero: the rule's limit there is the floor of 1 (and no
  // change at all when the maximum stays 0).
  float next;
  // For a rise this is the plain difference: from 100 to 200, mana 50 becomes 150. A fall costs
  // more than the difference: from 200 to 160, mana 150 loses 200 x 40 / 160 = 50 and becomes 100.
  // With positive maxima, mana that was within the old maximum stays within the new one, apart
  // from the floor of 1.
  if (newMax != 0) next = std::max(1.0f, mp + std::max(oldMax, newMax) * ((newMax - oldMax) / newMax));
  else next = oldMax == 0 ? std::max(1.0f, mp) : 1.0f;
  SetProperty(DataPoolType::CurrentData, kMp, next);
  SetProperty(DataPoolType::CurrentData, kMpMax, newMax);
}

}  // namespace OmbrelClient::Character
