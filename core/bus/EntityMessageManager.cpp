/*
 * Forwards unit-message calls unchanged to MobaMessageManager, so registration, queue and callback
 * counts live there, and builds the parameter records that such messages can carry.
 */
#include "core/bus/EntityMessageManager.h"

#include "core/bus/MobaMessageManager.h"

namespace OmbrelClient::Message {

void EntityMessageManager::AddListener(int32_t code, MobaMessageFunc func) {
  MobaMessageManager::RegistMessage(code, std::move(func));
}

void EntityMessageManager::RemoveListener(int32_t code, const MobaMessageFunc& func) {
  MobaMessageManager::UnRegistMessage(code, func);
}

void EntityMessageManager::SendMsg(int32_t code, int32_t unique_id, engine::Variant param) {
  // GetMessage takes the parameter before the unit id, the reverse of SendMsg's own order.
  MobaMessageManager::DispatchMsg(MobaMessageManager::GetMessage(code, std::move(param), unique_id));
}

int32_t EntityMessageManager::CallbackCount(int32_t msgType) { return MobaMessageManager::CallbackCount(msgType); }

std::shared_ptr<DamageParam> EntityMessageManager::GetDamageParam(engine::Ref<Character::Entity> attacker,
                                                                  float damage) {
  // A new record per call, so messages in the queue do not share one.
  auto p = std::make_shared<DamageParam>();
  p->attacker = std::move(attacker);
  p->damage = damage;
  return p;
}

std::shared_ptr<FontParam> EntityMessageManager::GetFontParam(int32_t type, float damage) {
  auto p = std::make_shared<FontParam>();
  p->type = type;
  p->damage = damage;
  return p;
}

}  // namespace OmbrelClient::Message
