#include "lua_api/DamageManager.h"

#include "core/bus/BattleMessageManager.h"
#include "core/bus/BattleMessageType.h"

namespace OmbrelClient::Framework {

using Message::BattleMessageManager;
using Message::BattleMessageType;
using Message::MobaMessageFunc;

void DamageManager::StartGame() {
  damageLog.clear();
  skillLog.clear();
  BattleMessageManager::AddListener(BattleMessageType::Battle_AddDamage,
                                    MobaMessageFunc::bind<&DamageManager::OnAddDamage>(Instance()));
  BattleMessageManager::AddListener(BattleMessageType::Battle_AddSkill,
                                    MobaMessageFunc::bind<&DamageManager::OnAddSkill>(Instance()));
}

void DamageManager::EndGame() {
  BattleMessageManager::RemoveListener(BattleMessageType::Battle_AddDamage,
                                       MobaMessageFunc::bind<&DamageManager::OnAddDamage>(Instance()));
  BattleMessageManager::RemoveListener(BattleMessageType::Battle_AddSkill,
                                       MobaMessageFunc::bind<&DamageManager::OnAddSkill>(Instance()));
  damageLog.clear();
  skillLog.clear();
}

void DamageManager::OnAddDamage(const std::shared_ptr<Message::MobaMessage>& msg) {
  if (msg) damageLog.push_back(msg->Param());
}

void DamageManager::OnAddSkill(const std::shared_ptr<Message::MobaMessage>& msg) {
  if (msg) skillLog.push_back(msg->Param());
}

}  // namespace OmbrelClient::Framework
