/*
 * Steers a dropped ball through rest, flight and pick-up: Update finds the hero afresh each frame,
 * while IsMove and movespeed carry the flight from one frame to the next.
 */
#include "effects/HpMpBoll.h"

#include "actions/ActionManager.h"
#include "battle/MapManager.h"
#include "core/bus/BattleMessageManager.h"
#include "core/bus/BattleMessageType.h"
#include "core/text/CommonUtils.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "units/Entity.h"

namespace OmbrelClient::Character {

void HpMpBoll::Start() {
  IsMove = false;
  movespeed = 1;
}

void HpMpBoll::Update() {
  hero = Battle::MapManager::Instance()->GetPlayer();
  engine::Transform* ball = transform();
  if (!hero || !ball) return;
  engine::Vector3 aim = hero->transform()->position();
  aim.y += hero->GetHeight() * 0.5f;
  const float d = engine::Vector3::Distance(ball->position(), aim);
  // IsMove latches here, so the message goes out once per flight and the ball keeps chasing a hero
  // who moves back out of range.
  if (d < kAttractDistance && !IsMove) {
    IsMove = true;
    Message::BattleMessageManager::SendMsg(Message::BattleMessageType::Battle_Action_AttractHpMp,
                                           engine::Variant(engine::Ref<engine::GameObject>(gameObject())));
  }
  if (!IsMove) return;
  const float dt = engine::Time::deltaTime();
  // Speed rises before it is used: at 1/30 s a frame the first step covers (1 + 5/30)/30, about
  // 0.039 units.
  movespeed += dt * kAcceleration;
  if (d < kPickDistance) {
    const char* buff = HpMp == 1 ? "buff_HpBall_Reply" : "buff_SpBall_Reply";
    // The loop walks a copy, so a change to the registry's list while buffs are added can't
    // disturb it.
    if (auto heroes = Battle::MapManager::Instance()->GetPlayers())
      for (const auto& h : EntityList(*heroes)) ActionManager::AddBuff(buff, 1, h, h, true);
    IsMove = false;
    Utils::CommonUtils::DestroyObject(engine::Ref<engine::Object>(gameObject()));
    return;
  }
  ball->set_position(engine::Vector3::MoveTowards(ball->position(), aim, dt * movespeed));
}

}  // namespace OmbrelClient::Character
