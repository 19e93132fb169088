#pragma once
// HurtPointUpdate: one floating combat number. The Lua battle view makes it
// from the floating-number template when a unit shows a number, and calls
// SetHero, SetText and FadeOut. After every frame's updates it stands over
// the unit's head (the battle camera's screen point of the unit's top,
// scaled while the grey-screen effect greys, brought back through the UI
// camera, raised by the battle setting offsetToHeroHeadBlood); its moving
// part (`moveItem`) is switched on at the first placement so that the
// template's motion starts there. FadeOut waits waitBeforeFadeOut seconds,
// fades the labels and destroys the object when the fade ends. A number
// whose unit is gone stays where it was last placed and still fades.
// Main thread only; nothing is reported.
#include "engine/base/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Behaviour.h"

#include <string>

namespace engine {
class Camera;
class GameObject;
}  // namespace engine
namespace OmbrelClient::Character {
class Entity;
}

namespace OmbrelClient::Framework {

class UIBattleFont;

class HurtPointUpdate : public engine::Behaviour {
 public:
  bool pooled = false;  // visible to Lua; not read here
  engine::Ref<engine::Camera> mbattleCamera;
  engine::Ref<engine::Camera> muiCamera;
  engine::Ref<engine::GameObject> moveItem;  // template: the moving part
  bool destroy = false;                      // not used
  engine::Ref<UIBattleFont> fontConfig;      // the font behaviour on the same object (fading)
  engine::Ref<Character::Entity> hero;
  engine::Ref<UIBattleFont> label;           // template: the font behaviour of the text
  engine::Vector3 v3, pos, pos2;             // not used

  void SetHero(const engine::Ref<Character::Entity>& h) { hero = h; }
  void SetText(int32_t type, const std::string& wenzi, const std::string& shuzi);
  void FadeOut();

  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  engine::Routine FadeOutRoutine(float wait);
};

}  // namespace OmbrelClient::Framework
