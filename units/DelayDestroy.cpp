/*
 * Measures a delay from a restartable start time and ends the object when it is over.
 */
#include "units/DelayDestroy.h"

#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"

namespace OmbrelClient::Character {

void DelayDestroy::SetCurrentTime() { CurrentTime = engine::Time::time(); }

void DelayDestroy::Update() {
  if (engine::Time::time() - CurrentTime < delayTime) return;
  engine::GameObject* go = gameObject();
  if (!go) return;
  if (isNeedDestroy) engine::Destroy(gameObjectRef());
  else go->SetActive(false);
}

void DelayDestroy::OnDestroy() {
  if (!callBack) return;
  // The member is emptied before the call, so a repeated OnDestroy finds no callback.
  auto call = std::move(callBack);
  callBack = nullptr;
  call();
}

}  // namespace OmbrelClient::Character
