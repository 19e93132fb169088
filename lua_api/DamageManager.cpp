/*
 * Turns a battle's hit-point and cast messages into two JSON logs. The bus calls OnAddDamage and
 * OnAddSkill, which check the parameter's type and pass the record on to AddDamage and AddSkill.
 * These store its values as JSON at once, so the record itself is not kept. The subscribed flag
 * pairs the adding of the two listeners with their removal.
 */
#include "lua_api/DamageManager.h"

#include "config_data/DataInfo.h"
#include "config_data/SkillInfo.h"
#include "core/bus/BattleMessageManager.h"
#include "core/bus/BattleMessageType.h"
#include "core/context/ClientContext.h"

namespace OmbrelClient::Framework {

using Message::BattleMessageManager;
using Message::BattleMessageType;
using Message::MobaMessageFunc;

namespace {
struct DamageManagerStatics : ClientContext::Part {
  engine::Ref<DamageManager> mInstance;
};

// The one DataInfo key that AddDamage lets through.
constexpr int32_t kHp = 1;

// Despite the name this gives no null: an empty string is logged as "". Only ArrayOrNull turns a
// missing value into null.
nlohmann::ordered_json TextOrNull(const std::string& text) { return nlohmann::ordered_json(text); }

nlohmann::ordered_json ArrayOrNull(const std::shared_ptr<std::vector<float>>& values) {
  if (!values) return nullptr;
  return nlohmann::ordered_json(*values);
}
}  // namespace

engine::Ref<DamageManager>& DamageManager::mInstance() { return ClientContext::Of<DamageManagerStatics>().mInstance; }

void DamageManager::Awake() { mInstance() = engine::Ref<DamageManager>(this); }

void DamageManager::StartGame() {
  // The logs are emptied before the subscription test, so a second start also drops what was
  // collected until then.
  ClearDamage();
  ClearSkill();
  if (subscribed) return;
  subscribed = true;
  BattleMessageManager::AddListener(BattleMessageType::Battle_AddDamage,
                                    MobaMessageFunc::bind<&DamageManager::OnAddDamage>(this));
  BattleMessageManager::AddListener(BattleMessageType::Battle_AddSkill,
                                    MobaMessageFunc::bind<&DamageManager::OnAddSkill>(this));
}

void DamageManager::EndGame() {
  if (subscribed) {
    subscribed = false;
    // The binding names the same method and object as in StartGame, which is how the bus can tell
    // which listener to remove.
    BattleMessageManager::RemoveListener(BattleMessageType::Battle_AddDamage,
                                         MobaMessageFunc::bind<&DamageManager::OnAddDamage>(this));
    BattleMessageManager::RemoveListener(BattleMessageType::Battle_AddSkill,
                                         MobaMessageFunc::bind<&DamageManager::OnAddSkill>(this));
  }
  ClearDamage();
  ClearSkill();
}

void DamageManager::AddDamage(const std::shared_ptr<DataInfo>& dataInfo) {
  // The null test must come first, as the others read the record. An id of 0 passes.
  if (!dataInfo || dataInfo->key != kHp || dataInfo->c_uid < 0 || dataInfo->t_uid < 0) return;
  const DataInfo& d = *dataInfo;
  // ordered_json keeps keys in the order they are added, so the order of these assignments is the
  // order in the text Lua gets.
  nlohmann::ordered_json record = nlohmann::ordered_json::object();
  record["id"] = TextOrNull(d.damage_id);
  record["key"] = d.key;
  record["value"] = d.value;
  record["s_id"] = TextOrNull(d.skill_id);
  record["time"] = d.time;
  record["t_uid"] = d.t_uid;
  record["t_nid"] = TextOrNull(d.t_nid);
  record["t_attr"] = ArrayOrNull(d.t_attr);
  record["c_uid"] = d.c_uid;
  record["c_nid"] = TextOrNull(d.c_nid);
  record["c_attr"] = ArrayOrNull(d.c_attr);
  _cachedDamage.push_back(std::move(record));
}

void DamageManager::AddSkill(const std::shared_ptr<SkillInfo>& dataInfo) {
  if (!dataInfo) return;
  const std::string key = dataInfo->skill_id + ":" + std::to_string(dataInfo->uniqueId);
  // A new key starts as null and is made an array before the first push. Casts of skill 1001 by
  // unit 7 at 1.5 and 4.25 give "1001:7":[1.5,4.25].
  auto& times = _cachedSkill[key];
  if (times.is_null()) times = nlohmann::ordered_json::array();
  times.push_back(dataInfo->time);
}

std::string DamageManager::GetDamage() {
  nlohmann::ordered_json log = nlohmann::ordered_json::array();
  // Moving leaves emptied records behind in _cachedDamage, so ClearDamage has to follow.
  for (auto& record : _cachedDamage) log.push_back(std::move(record));
  ClearDamage();
  return log.dump();
}

std::string DamageManager::GetSkill() {
  std::string text = _cachedSkill.dump();
  ClearSkill();
  return text;
}

void DamageManager::OnAddDamage(const std::shared_ptr<Message::MobaMessage>& msg) {
  if (!msg || !msg->Param().is<std::shared_ptr<DataInfo>>()) return;
  AddDamage(msg->Param().as<std::shared_ptr<DataInfo>>());
}

void DamageManager::OnAddSkill(const std::shared_ptr<Message::MobaMessage>& msg) {
  if (!msg || !msg->Param().is<std::shared_ptr<SkillInfo>>()) return;
  AddSkill(msg->Param().as<std::shared_ptr<SkillInfo>>());
}

}  // namespace OmbrelClient::Framework
