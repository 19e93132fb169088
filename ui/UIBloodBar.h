#pragma once
// UIBloodBar: a battle unit's health bar on the HUD. The Lua battle view
// makes it on the unit's request ("CharacterViewCtrl"."CreateHudBar") and
// binds it with SetTargetUnit. After every frame's updates it stands over its
// unit (the battle camera's screen point, scaled while the grey-screen effect
// greys, brought back through the UI camera); its front bar is the unit's
// health fraction of the full width, and a trailing bar slides down to it
// after damage, one step per fixed step. The unit's hit points are read every
// 0.5 s and on wound and rebirth. `node` is shown only while the game plays.
//
// Main thread only: engine callbacks, bus handlers and unit callbacks. No
// operation reports errors; without a battle or UI camera the bar stays
// where it is. A unit whose maximum hit points are 0 (or not a number) shows
// an empty bar.
#include <cstdint>
#include <memory>

#include "engine/base/Ref.h"
#include "engine/math/Color.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Camera;
class GameObject;
class Transform;
class UISprite;
}  // namespace engine
namespace OmbrelClient::Character {
class Entity;
}
namespace OmbrelClient::Message {
class MobaMessage;
}
namespace OmbrelClient::Tasks {
class CoroutineManager;
class Task;
}  // namespace OmbrelClient::Tasks

namespace OmbrelClient::Framework {

class UIBloodBar : public engine::Behaviour {
 public:
  using Unit = engine::Ref<Character::Entity>;

  bool inCombat = false;                       // template: the hero-bar re-show message applies
  engine::Ref<engine::GameObject> node;        // template: the visual root
  engine::Ref<engine::UISprite> mfrontBloodSprite;
  engine::Ref<engine::UISprite> mslideBloodSprite;
  Unit mtargetUnit;
  float high = 3, angle = 0, maxlife = 0, Dunlife = 0, camerasize = 0, scale = 0;  // not used
  float mheight = 0;
  engine::Ref<engine::Transform> mtargetUnitTrans;
  engine::Ref<engine::Transform> mhealthBarTrans;
  engine::Ref<engine::Camera> mbattleCamera;
  engine::Ref<engine::Camera> muiCamera;
  bool mbIsRegister = false;
  bool mbIsSlidingHealthBar = false;
  float mcurHP = 0, mmaxHP = 0;
  float mcurMagic = 0, mmaxMagic = 0;
  float mtimeInterval = 0;
  float moriginWidth = 128;
  int32_t mnFalloffSpeed = 40;
  std::shared_ptr<Tasks::CoroutineManager> mCoroutineManager;
  std::shared_ptr<Tasks::Task> UpdateSlideHealthBarTask;
  int32_t k = 0;

  UIBloodBar();
  ~UIBloodBar() override;

  // ---- bound to Lua
  engine::Ref<engine::UISprite> GetBloodSprite() const { return mfrontBloodSprite; }
  virtual void InitView() {}
  void UpdateHpValue(float, bool) {}
  void UpdateMpValue(float, bool) {}
  // Alive: UpdateHudBarType; otherwise the bar's object is deactivated.
  virtual void UpdateView();
  // Follows the unit: full front bar, unit callbacks registered (once per bar).
  void SetTargetUnit(const Unit& targetUnit);
  void SetHealthBarHeight(float height) { mheight = height; }
  virtual void UpdateHudBarType(const Unit&) {}
  virtual void UpdateHeroLevel(int32_t) {}
  void SetBarAlpha(float alpha);
  void UnRegisterUnitEvent();
  // Wound, rebirth or Lua: re-reads the hit points and restarts the tracked slide.
  void CallWhenInjured(const Unit& owner);

  // ---- offered, not called by the system
  void SetDimensionsType(const Unit& unit);
  void SetHealthBarColor(engine::Color front, engine::Color slide);
  void SetSlideBarColor(engine::Color c);
  void SetHPType(int32_t) {}
  void UpdateFrontMagicBar();

  void CallWhenDeath(const Unit& owner);
  // Clamps the current hit points and sets the front width from them.
  void UpdateFrontBloodBar();

  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void RegisterUnitEvent();
  void CheckState();
  void SubscribeMessages(bool add);
  void OnGameStart(const std::shared_ptr<Message::MobaMessage>& msg);
  void OnGameOver(const std::shared_ptr<Message::MobaMessage>& msg);
  void OnStateChange(const std::shared_ptr<Message::MobaMessage>& msg);
  void OnStopViewShowHP(const std::shared_ptr<Message::MobaMessage>& msg);
  void ShowNodeWhenPreferred();
  // The width of `hp` of `max` on the full bar, truncated; 0 for a maximum
  // that is not above 0 (nothing to show a fraction of).
  int32_t WidthOf(double hp) const;
  engine::Routine UpdateSlideHealthBar();
};

}  // namespace OmbrelClient::Framework
