/*
 * Reads one pointer per frame and passes it through Press, Hold and Release. Press finds the
 * button by a ray, checks its skill and locks the hero; Hold counts time on the button or moves
 * the aiming effect over the ground; Release gives the lock back and casts, cancels or drops the
 * skill. The three share the selected button, the ground point and the cancel state as fields.
 * Reset supplies the layer masks and the aiming effect, so it has to run before the first press.
 */
#include "ui/SkillControl.h"

#include "battle/BattleInfo.h"
#include "battle/BattleManager.h"
#include "battle/MapManager.h"
#include "config_data/HeroDataTool.h"
#include "core/bus/BattleMessageManager.h"
#include "core/bus/BattleMessageType.h"
#include "core/bus/EntityMessageManager.h"
#include "core/bus/EntityMessageType.h"
#include "core/bus/MobaMessage.h"
#include "core/settings/GameSetting.h"
#include "core/settings/GlobalSettings.h"
#include "engine/input/Input.h"
#include "engine/math/Ray.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TagManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UICamera.h"
#include "scene_control/CameraRoot.h"
#include "scene_control/CameraType.h"
#include "scene_control/SetParticleColors.h"
#include "skills/Skill.h"
#include "ui/UISkillUpdateItem.h"
#include "units/Entity.h"

namespace OmbrelClient::Framework {

namespace {

constexpr float kRayLength = 9999;

// The mask of a named layer; 0 for a layer the project does not name.
int32_t MaskOf(const char* name) {
  const int32_t layer = engine::LayerMask::NameToLayer(name);
  // The range check keeps the shift defined, and the unsigned 1 lets layer 31 fit; layer 8 gives
  // 256.
  return layer >= 0 && layer < 32 ? static_cast<int32_t>(1u << layer) : 0;
}

float GroundHeight() {
  auto settings = GlobalSettings::Instance();
  return settings ? settings->GameSetting.sceneGroundHeight : GameSetting().sceneGroundHeight;
}

bool OnlyAuto() {
  const auto& battle = Battle::BattleManager::Instance();
  return battle && battle->battleInfo && battle->battleInfo->isOnlyAuto;
}

}  // namespace

bool SkillControl::IsMouseOverUI() {
  const auto p = engine::Input::mousePosition();
  return static_cast<bool>(engine::UICamera::Raycast(engine::Vector2(p.x, p.y)));
}

void SkillControl::Awake() {
  if (Battle::CameraRoot::Instance()) {
    battleCamera = Battle::CameraRoot::GetCamera(Battle::CameraType::BATTLE);
    uiCamera = Battle::CameraRoot::GetCamera(Battle::CameraType::UI);
  }
  // The listener is bound to this object's address, so OnDestroy has to remove it with the same
  // type and method before the object goes.
  Message::BattleMessageManager::AddListener(Message::BattleMessageType::Battle_Finish_Level_Start,
                                             Message::MobaMessageFunc::bind<&SkillControl::OnFinishLevelStart>(this));
}

void SkillControl::OnDestroy() {
  Message::BattleMessageManager::RemoveListener(Message::BattleMessageType::Battle_Finish_Level_Start,
                                                Message::MobaMessageFunc::bind<&SkillControl::OnFinishLevelStart>(this));
  mOwner = {};
  selectedItem = {};
}

void SkillControl::Start() {
  if (auto map = Battle::MapManager::Instance()) mOwner = map->GetPlayer();
}

void SkillControl::OnFinishLevelStart(const std::shared_ptr<Message::MobaMessage>&) { SetAimingActive(false); }

void SkillControl::Reset() {
  groundLayer = MaskOf("Ground");
  tesselLayer = MaskOf("Tessel");
  auto map = Battle::MapManager::Instance();
  mOwner = map ? map->GetPlayer() : engine::Ref<Character::Entity>();
  auto mainSkills = Core::Model::HeroDataTool::UpdataMainSkill(mOwner, 0);
  if (!mainSkills) return;
  // Four buttons: the flags of a longer list's further skills have no slot.
  for (size_t i = 0; i < mainSkills->size() && i < skillType.size(); ++i)
    skillType[i] = Core::Model::HeroDataTool::GetEffect_pos_type((*mainSkills)[i]) == 2;
  // Made once, and hidden until a drag finds ground; a later Reset keeps it.
  if (!skilleffmove && map) {
    skilleffmove = map->SpawnEffect("skillpointer");
    if (skilleffmove) skilleffmove->gameObject()->SetActive(false);
  }
  selectedItem = {};
  isTouchDown = false;
}

SkillControl::Pointer SkillControl::ReadPointer() {
  Pointer p;
  // Touches go before the mouse. A touch that begins is down and held at once, so its first frame
  // can run both Press and Hold.
  if (engine::Input::touchCount() > 0) {
    const auto touch = engine::Input::GetTouch(0);
    p.position = engine::Vector3(touch.position.x, touch.position.y, 0);
    p.down = touch.phase == engine::TouchPhase::Began;
    p.up = touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled;
    p.held = !p.up;
  } else {
    p.position = engine::Input::mousePosition();
    p.down = engine::Input::GetMouseButtonDown(0);
    p.held = engine::Input::GetMouseButton(0);
    p.up = engine::Input::GetMouseButtonUp(0);
  }
  return p;
}

bool SkillControl::IsGroundSkill(int32_t slot) const {
  return slot >= 0 && static_cast<size_t>(slot) < skillType.size() && skillType[slot];
}

bool SkillControl::CanStart(const std::string& skillId) const {
  if (!mOwner) return false;
  auto skill = mOwner->getSkillById(skillId);
  return skill && skill->CheckCondition();
}

std::string SkillControl::UiHit(const engine::Vector3& pointer, engine::Ref<UISkillUpdateItem>* item) const {
  if (!uiCamera) return {};
  const engine::Ray ray = uiCamera->ScreenPointToRay(pointer);
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(ray.origin(), ray.direction(), hit, kRayLength, tesselLayer) || !hit.collider) return {};
  auto* go = hit.collider->gameObject();
  if (!go) return {};
  // An object without the component gives a null item but still its name; Press turns that away,
  // while the later calls compare names alone.
  if (item) *item = go->GetComponent<UISkillUpdateItem>();
  return go->name();
}

void SkillControl::SetAimingActive(bool active) {
  if (skilleffmove) skilleffmove->gameObject()->SetActive(active);
}

void SkillControl::Tint(int32_t type) {
  if (!skilleffmove || !skilleffmove->gameObject()->activeSelf()) return;
  if (!skilleff) skilleff = skilleffmove->gameObject()->GetComponent<SetParticleColors>();
  if (skilleff) skilleff->SetRenderType(static_cast<SetParticleColors::ColorType>(type));
}

void SkillControl::Update() {
  if (!isActive) return;
  const Pointer p = ReadPointer();
  // The order lets a press and a release in the same frame count as a tap. A second down during a
  // press is ignored, so it cannot overwrite the saved lock.
  if (p.down && !isTouchDown) Press(p.position);
  if (p.held && !p.up && selectedItem) Hold(p.position);
  if (p.up) Release(p.position);
}

void SkillControl::Press(const engine::Vector3& pointer) {
  // The zero vector stands for no ground point; Release then casts without one.
  skillpoint = engine::Vector3();
  selectedItem = {};
  pressedTime = 0;
  showJieshao = false;
  // A release cancels only when the finger left the button during this press:
  // a tap after an earlier drag-and-cast casts.
  NeedCheck = false;
  engine::Ref<UISkillUpdateItem> item;
  const std::string name = UiHit(pointer, &item);
  if (!item || !CanStart(item->skillName)) return;
  // Saved before locking, so a lock that was already on stays on after the release.
  lockedBackup = mOwner->isLockCharaControl;
  mOwner->SetLockCharaControl(true);
  selectedItem = item;
  isTouchDown = true;
  CancelObjName = name;
}

void SkillControl::Hold(const engine::Vector3& pointer) {
  const int32_t i = selectedItem->itemIndex;
  const std::string name = UiHit(pointer, nullptr);
  if (!name.empty() && name == selectedItem->gameObject()->name()) {
    // The time is compared before it grows: with a length of 1 and frames of 0.25 s, it reaches
    // 1.25 in the fifth frame and the message goes out in the sixth, once per press.
    if (pressedTime > pressedTimeLength && !showJieshao) {
      if (mOwner)
        Message::EntityMessageManager::SendMsg(Message::EntityMessageType::Entity_Skill_JieShao, mOwner->unique_id,
                                               engine::Variant(i + 1));
      showJieshao = true;
    } else {
      pressedTime += engine::Time::deltaTime();
    }
    Tint(static_cast<int32_t>(SetParticleColors::ColorType::red));
    return;
  }
  // Off the button: from now on a release back on it cancels, and the time for the description
  // starts over.
  NeedCheck = true;
  pressedTime = 0;
  if (IsGroundSkill(i) && CanStart(selectedItem->skillName)) {
    if (battleCamera) {
      const engine::Ray ray = battleCamera->ScreenPointToRay(pointer);
      engine::RaycastHit hit;
      // A ray that misses the ground keeps the last point, so a release there casts at the place
      // hit before.
      if (engine::Physics::Raycast(ray.origin(), ray.direction(), hit, kRayLength, groundLayer)) {
        skillpoint = hit.point;
        if (skilleffmove) {
          SetAimingActive(true);
          skilleffmove->set_position(engine::Vector3(skillpoint.x, skillpoint.y + GroundHeight(), skillpoint.z));
          skilleffmove->set_rotation(engine::Quaternion::LookRotation(engine::Vector3(0, 0, 1)));
        }
      }
    }
  } else {
    // A skill without ground aim, or one that can no longer start, is dropped for the rest of the
    // press; coming back to the button does not select it again.
    selectedItem = {};
    SetAimingActive(false);
  }
  Tint(static_cast<int32_t>(SetParticleColors::ColorType::normal));
}

void SkillControl::Release(const engine::Vector3& pointer) {
  // Done before the returns below, so a cancelled or refused cast gives the lock back as well.
  if (mOwner) mOwner->SetLockCharaControl(lockedBackup);
  isTouchDown = false;
  pressedTime = 0;
  // NeedCheck stays false for a plain tap, which ends on the same button but has to go on to the
  // cast.
  if (NeedCheck && UiHit(pointer, nullptr) == CancelObjName && !CancelObjName.empty()) {
    CancelObjName.clear();
    NeedCheck = false;
    SetAimingActive(false);
    return;
  }
  if (!selectedItem || !mOwner || !mOwner->getSkillById(selectedItem->skillName)) return;
  // Hidden ahead of the checks, so the effect goes away even when the cast is refused.
  SetAimingActive(false);
  const std::string skillId = selectedItem->skillName;
  if (showJieshao || !CanStart(skillId) || OnlyAuto()) return;
  // The skill that was checked is the one cast: the button's own, not
  // whatever the hero's slot list holds at that index.
  const int32_t i = selectedItem->itemIndex;
  std::optional<engine::Vector3> point;
  // Raised as the aiming effect was: a hit at (3, 0, 5) with a ground height of 0.5 casts at (3,
  // 0.5, 5).
  if (skillpoint != engine::Vector3()) point = engine::Vector3(skillpoint.x, skillpoint.y + GroundHeight(), skillpoint.z);
  mOwner->Conjure(skillId, engine::Ref<Character::Entity>(), point);
  Message::BattleMessageManager::SendMsg(Message::BattleMessageType::Battle_Action_SkillClick, engine::Variant(i));
  selectedItem = {};
}

}  // namespace OmbrelClient::Framework
