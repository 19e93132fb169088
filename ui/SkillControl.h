#pragma once
// SkillControl: turns presses on the battle's skill buttons into actions of
// the player's hero. Every frame it watches the primary touch (or the left
// mouse button): a tap on a button whose skill can start casts it; holding
// longer than one second asks for the skill's description instead
// (Entity_Skill_JieShao, slot + 1) and the release then casts nothing; for a
// skill that aims at the ground, dragging off the button moves the aiming
// effect ("skillpointer") over the ground and the release casts the skill at
// that point; dragging back onto the button and releasing there cancels.
// A release on the button cancels only when the finger left it during that
// same press. Every cast is announced with Battle_Action_SkillClick (slot). The hero's
// control lock is held from press to release. Lua fills the buttons and
// calls Reset once the player's hero exists.
//
// Main thread only (per-frame pass and bus handler). Nothing is reported: a
// press on a skill that cannot start is ignored; a release casts only the
// pressed button's own skill, and only when it can still start and the
// battle is not auto-only. A button slot outside the four ground flags
// counts as not aiming at the ground; a main-skill list longer than four
// fills only the four flags.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

class SetParticleColors;

namespace engine {
class Camera;
class Transform;
}  // namespace engine
namespace OmbrelClient::Character {
class Entity;
}
namespace OmbrelClient::Message {
class MobaMessage;
}

namespace OmbrelClient::Framework {

class UISkillUpdateItem;

class SkillControl : public engine::Behaviour {
 public:
  bool lockedBackup = false;
  engine::Ref<UISkillUpdateItem> selectedItem;
  engine::Ref<engine::Camera> battleCamera;
  engine::Ref<engine::Camera> uiCamera;
  int32_t groundLayer = 0;
  int32_t tesselLayer = 0;
  bool showJieshao = false;
  float pressedTime = 0;
  float pressedTimeLength = 1;
  engine::Vector3 skillpoint;
  engine::Ref<engine::Transform> skilleffmove;
  engine::Ref<SetParticleColors> skilleff;
  std::array<bool, 4> skillType{true, true, false, false};
  bool isTouchDown = false;
  engine::Ref<Character::Entity> mOwner;
  bool isActive = true;
  std::string CancelObjName;
  bool NeedCheck = false;

  // Whether the UI toolkit's pointer ray hits a UI object.
  static bool IsMouseOverUI();

  // Layers, hero, ground flags of the main skills and the aiming effect.
  void Reset();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  struct Pointer {
    bool down = false, held = false, up = false;
    engine::Vector3 position;
  };
  static Pointer ReadPointer();
  bool IsGroundSkill(int32_t slot) const;
  bool CanStart(const std::string& skillId) const;
  // The name of the object a UI ray through the pointer hits; empty for none.
  std::string UiHit(const engine::Vector3& pointer, engine::Ref<UISkillUpdateItem>* item) const;
  void SetAimingActive(bool active);
  void Tint(int32_t type);
  void OnFinishLevelStart(const std::shared_ptr<Message::MobaMessage>& msg);
  void Press(const engine::Vector3& pointer);
  void Hold(const engine::Vector3& pointer);
  void Release(const engine::Vector3& pointer);
};

}  // namespace OmbrelClient::Framework
