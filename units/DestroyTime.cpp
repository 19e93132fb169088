/*
 * Counts a lifetime down: with 0.1 s left, a 0.2 s frame leaves -0.1 and the next frame destroys.
 */
#include "units/DestroyTime.h"

#include "core/text/CommonUtils.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"

namespace OmbrelClient::Character {

void DestroyTime::Update() {
  if (DesTime > 0) {
    DesTime -= engine::Time::deltaTime();
    return;
  }
  if (gameObject()) Utils::CommonUtils::DestroyObject(gameObjectRef());
}

}  // namespace OmbrelClient::Character
