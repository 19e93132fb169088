/*
 * Moves a battle scene's camera rig from three sources: the per-frame update, messages from the
 * battle and entity buses, and timed routines. InitCamera reads the scene's data and SetRoleObj
 * supplies the unit to follow; until there is such a unit the follow branch of the update does
 * nothing. The update splits on misCameraFree into following a hero or handling drag, slide and
 * spring-back. Message handlers mostly set state such as mcameraOffset and stopUpdate, which the
 * next update acts on. Following, recentring and springing write the root, while shake and zoom
 * write nodes of their own, so a shake can run during a follow.
 */
#include "scene_control/BattleCameraMgr.h"

#include <algorithm>
#include <cmath>

#include "battle/BattleInfo.h"
#include "battle/BattleManager.h"
#include "battle/MapManager.h"
#include "battle/MapPoints.h"
#include "config_data/BattleSceneDataTool.h"
#include "core/bus/BattleMessageManager.h"
#include "core/bus/BattleMessageType.h"
#include "core/bus/EntityMessageManager.h"
#include "core/bus/EntityMessageType.h"
#include "core/bus/MobaMessage.h"
#include "core/context/ClientContext.h"
#include "core/settings/BattleSetting.h"
#include "core/settings/GlobalSettings.h"
#include "core/tasks/Task.h"
#include "core/text/StringUtils.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/WaitInstruction.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/TagManager.h"
#include "engine/scene/Transform.h"
#include "resources/ResourceManager.h"
#include "scene_control/CameraParams.h"
#include "scene_control/CameraRoot.h"
#include "scene_control/CameraType.h"
#include "scene_control/PlayerControlMgr.h"
#include "scene_control/SimpleConfiner.h"
#include "units/Entity.h"
#include "units/UnitTypes.h"

namespace OmbrelClient::Battle {

using engine::Vector3;
using Message::BattleMessageManager;
using Message::BattleMessageType;
using Message::EntityMessageManager;
using Message::EntityMessageType;

namespace {

// The slot is weak, so it does not keep a destroyed rig alive; Instance() then yields an empty
// reference, which callers have to check.
struct BattleCameraMgrStatics : ClientContext::Part {
  std::weak_ptr<BattleCameraMgr> minstance;
};

// The follow settings, their defaults without GlobalSettings.
struct FollowSettings {
  float doubleDis = 1.5f;
  float CAmFOLLOW_DOUBLE_SPD = CameraConfig::CAmFOLLOW_DOUBLE_SPD;
  float minScale = 0.5f;
  float maxScale = 1.5f;
};
// Read afresh on each call, so a changed setting takes effect on the next frame. The braces fill
// FollowSettings by position and all four members are floats, so reordering the struct without
// this line would swap values silently.
FollowSettings Settings() {
  FollowSettings s;
  if (auto& g = Framework::GlobalSettings::Instance()) {
    const auto& b = g->BattleSetting;
    s = FollowSettings{b.doubleDis, b.CAmFOLLOW_DOUBLE_SPD, b.minScale, b.maxScale};
  }
  return s;
}
// Without GlobalSettings the height comes from a default-constructed GameSetting, so the fallback
// value lives in that type and not here.
float GroundHeight() {
  auto& g = Framework::GlobalSettings::Instance();
  return g ? g->GameSetting.sceneGroundHeight : Framework::GameSetting().sceneGroundHeight;
}

// Height is left out so that slopes and steps do not count as distance walked.
float DistanceIgnoreY(const Vector3& a, const Vector3& b) {
  const float dx = a.x - b.x, dz = a.z - b.z;
  return std::sqrt(dx * dx + dz * dz);
}

// The viewport point of a screen point. While the grey-screen effect greys,
// the battle camera draws into a texture of the screen's size divided by the
// effect's divisor, and screen points divided by it are the texture's pixels:
// either way the viewport point is the screen point over the screen's size.
Vector3 ScreenToViewport(const Vector3& p) {
  // On a 1920 x 1080 screen the point (960, 270) becomes (0.5, 0.25).
  return Vector3(p.x / static_cast<float>(engine::Screen::width()), p.y / static_cast<float>(engine::Screen::height()),
                 0);
}

// Touch 0 is down (not coming up this frame).
bool PrimaryHeld() {
  // The count is tested first because GetTouch(0) needs at least one touch.
  if (engine::Input::touchCount() == 0) return false;
  const auto phase = engine::Input::GetTouch(0).phase;
  return phase != engine::TouchPhase::Ended && phase != engine::TouchPhase::Canceled;
}

// OnEnable and OnDisable both walk this table and the next one, so a code added here is subscribed
// and removed together. It also needs a case in OnGetMsg to have an effect.
constexpr int32_t kMessages[] = {
    BattleMessageType::Battle_Action_TheGoal,        BattleMessageType::Battle_Action_AUTO,
    BattleMessageType::Battle_Action_AUTO_Close,     BattleMessageType::Battle_Action_SetTarget,
    BattleMessageType::Battle_Action_BossCameraStart, BattleMessageType::Battle_Control_GameStop,
    BattleMessageType::Battle_Control_GameExit,      BattleMessageType::Battle_Control_GameOver,
    BattleMessageType::Battle_Finish_Level_Start,    BattleMessageType::Battle_Action_BossCameraEnd,
    BattleMessageType::Battle_Control_GamePlay,      BattleMessageType::Battle_Control_GameResume};
constexpr int32_t kEntityMessages[] = {EntityMessageType::Entity_Move_Start, EntityMessageType::Entity_Move_End,
                                       EntityMessageType::Entity_Death};

}  // namespace

std::weak_ptr<BattleCameraMgr>& BattleCameraMgr::minstance() {
  return ClientContext::Of<BattleCameraMgrStatics>().minstance;
}

engine::Ref<BattleCameraMgr> BattleCameraMgr::Instance() { return engine::Ref<BattleCameraMgr>(minstance().lock()); }

// ---- engine hooks

void BattleCameraMgr::Awake() { minstance() = engine::Ref<BattleCameraMgr>(this).shared(); }

void BattleCameraMgr::OnEnable() {
  const auto handler = Message::MobaMessageFunc::bind<&BattleCameraMgr::OnGetMsg>(this);
  for (int32_t code : kMessages) BattleMessageManager::AddListener(code, handler);
  for (int32_t code : kEntityMessages) EntityMessageManager::AddListener(code, handler);
}

// The handler is built anew here, so removal relies on two bindings of the same method and object
// comparing equal. Lock and touch state is cleared too, so a rig that is enabled again does not
// start out locked or in the middle of a touch.
void BattleCameraMgr::OnDisable() {
  const auto handler = Message::MobaMessageFunc::bind<&BattleCameraMgr::OnGetMsg>(this);
  for (int32_t code : kMessages) BattleMessageManager::RemoveListener(code, handler);
  for (int32_t code : kEntityMessages) EntityMessageManager::RemoveListener(code, handler);
  mnLockCount = 0;
  mbLock = false;
  mbTouchLock = false;
  mbIsFirstTouch = true;
  if (mcameraAction == eCameraAction::FocusMainHero) StopRefocusRole();
  mcameraAction = eCameraAction::None;
}

void BattleCameraMgr::OnDestroy() {
  // Clears the slot only if it still holds this rig. When a newer rig has already woken and taken
  // the slot, destroying the old one must leave it alone.
  if (minstance().lock().get() == this) minstance().reset();
  StopRefocusRole();
}

// ---- set-up

void BattleCameraMgr::ReadMapBounds() {
  // Without MapPoints the present bounds and spring values stay as they are.
  auto points = MapPoints::Instance();
  if (!points) return;
  const auto x = points->GetXRange();
  const auto z = points->GetZRange();
  // Both ranges are read as maximum first, minimum second.
  mfMaxX = x.first;
  mfMinX = x.second;
  mfMaxZ = z.first;
  mfMinZ = z.second;
  springRange = points->GetSpringRange();
  springSpeed = points->GetSpringSpeed();
  fingerMoveScale = points->GetFingerMoveScale();
  CanSpring = points->GetCanSpring();
  // mmove keeps its own boundary, so it has to be told whenever the four limits change; note the
  // order, Z before X and maximum before minimum.
  mmove.SetBoundaryValue(mfMaxZ, mfMinZ, mfMaxX, mfMinX, false);
}

void BattleCameraMgr::InitCamera(const std::string& scene) {
  sceneId = scene;
  stopUpdate = false;
  // Starting in Wait makes the first follow steps use the slow glide to the far look point, as if
  // the hero had just stopped.
  mcameraOffset = eCameraOffset::Wait;
  mcameraTrans = mcamera ? engine::Ref<engine::Transform>(mcamera->transform()) : engine::Ref<engine::Transform>();
  muiCamera = CameraRoot::GetCamera(CameraType::UI);
  // The result is a bit mask for Raycast, not a layer index. A negative index, as for an unknown
  // name, is raised to 0 because shifting by a negative amount is undefined; the mask is then 1,
  // layer 0 alone.
  mnLayerPlayerUI = 1 << std::max(0, engine::LayerMask::NameToLayer("Tessel"));
  mnLayerGround = 1 << std::max(0, engine::LayerMask::NameToLayer("Ground"));

  // The scene's camera parameters (the clip setting's aspect fit changes nothing).
  engine::Ref<ZozaZador::Navgation::CameraParams> params;
  if (auto spawn = engine::GameObject::FindWithTag("SpawnPoint"))
    params = spawn->GetComponent<ZozaZador::Navgation::CameraParams>();
  if (mcamera) mcamera->fieldOfView = params ? params->cameraFov : 40.0f;
  // Without CameraParams the free flag keeps its earlier value, so an earlier SetCanControlCamera
  // call still counts.
  if (params) misCameraFree = params->isFree;
  mcameraConfiner = ZozaZador::Navgation::SimpleConfiner::Create(params);

  ReadMapBounds();

  // The round's camera point and the first hero's spawn point.
  const auto& info = BattleManager::Instance()->battleInfo;
  // The row stays empty when there is no battle info, and the whole placement below is then
  // skipped: the root stays where the scene put it.
  Core::Model::ConfigRow pack;
  if (info) pack = Core::Model::BattleSceneDataTool::GetMonsterPack(info->sceneId, info->roundIndex);
  if (pack) {
    auto points = MapPoints::Instance();
    mConfigCameraTrans = points ? points->GetCameraPos(pack.Int("camera_pos")) : engine::Ref<engine::Transform>();
    // hero_1 is a comma-separated list of numbers; its first entry picks the spawn point that the
    // offset is measured from.
    const auto heroes = Utils::StringUtils::GetStringToInt(pack.Text("hero_1"), ',');
    if (mConfigCameraTrans && !heroes.empty()) {
      // This offset, from spawn point to camera point, fixes the viewing distance and direction
      // for the following. It is a plain difference of world positions, so turning the hero does
      // not turn it.
      if (auto spawn = MapManager::Instance()->GetSpawnPos(Character::TeamType::LM, heroes.front()))
        mvectorHero = mConfigCameraTrans->position() - spawn->position();
    }
    if (mConfigCameraTrans && mcameraRoot) {
      mcameraRoot->set_position(mConfigCameraTrans->position());
      mcameraRoot->set_eulerAngles(mConfigCameraTrans->eulerAngles());
    }
  }

  // Comes after the root has been placed, so that mmove is initialised with the rig at its
  // starting point.
  mmove.Init(mcameraRoot, mcamera);
  manimationCurveForShake = engine::AnimationCurve();
  manimationCurveForZoom = engine::AnimationCurve();
  mbBattleEndLock = false;
  misFirstFocusRole = true;
  mhasInited = true;
  dropValue = defaultDropValue;
}

// ---- rig arithmetic

Vector3 BattleCameraMgr::CalcCameraRootPos(const Vector3& p) const { return p + mvectorHero * dropValue; }

Vector3 BattleCameraMgr::CalcCameraRootPosOutter(const Vector3& p, float d) const { return p + mvectorHero * d; }

// Gives the origin when no unit is followed, so callers that need a real position must check
// mroleObj first.
Vector3 BattleCameraMgr::CalcDoublePos(float scale) const {
  if (!mroleObj) return Vector3();
  return mroleObj->position() + mroleObj->forward() * (Settings().doubleDis * scale);
}

bool BattleCameraMgr::Move(const engine::Ref<engine::Transform>& trans, const Vector3& pos, float speed,
                           bool isLocal) {
  if (!trans) return false;
  const Vector3 current = isLocal ? trans->localPosition() : trans->position();
  const Vector3 delta = pos - current;
  const float s = engine::Time::deltaTime() * speed;
  const float distance = delta.magnitude();
  Vector3 next;
  bool reached = false;
  // Lands exactly on the target when one unscaled step covers the rest. This also keeps a zero
  // distance away from the normalising below.
  if (distance <= s) {
    next = current + delta;
    reached = true;
  } else {
    // The step grows with the distance, so the camera hurries when far behind and eases in when
    // close. With doubleDis 1.5, limits 0.5 and 1.5, speed 12 and a frame of 0.02 s, s is 0.24: at
    // distance 3 the ratio 2 is cut to 1.5 and the step is 0.36; at distance 0.3 the ratio 0.2 is
    // raised to 0.5 and the step is 0.12.
    const FollowSettings settings = Settings();
    // min then max, so that settings with minScale above maxScale still give maxScale
    const float scale = std::min(std::max(distance / settings.doubleDis, settings.minScale), settings.maxScale);
    next = current + Vector3::Normalize(delta) * (s * scale);
  }
  if (isLocal) trans->set_localPosition(next);
  else trans->set_position(next);
  return reached;
}

// ---- per frame

void BattleCameraMgr::Update() {
  // Pauses just this per-frame work; messages are still handled, which is how the flag gets
  // cleared again.
  if (stopUpdate) return;
  // While the map reports this state the bounds are read again each frame, replacing those
  // InitCamera took.
  if (MapManager::Instance()->IsInitMap()) ReadMapBounds();
  // Runs before the branches so that mbTouchLock is up to date when the drag step tests it.
  CheckUiTouch();
  if (!misCameraFree) {
    // mbLock and mbBattleEndLock hold back following only; the free branch below does not test
    // them.
    if (!mroleObj || mbLock || mbBattleEndLock) return;
    mcameraAction = eCameraAction::FocusMainHero;
    // Puts the camera back at its parent's origin, undoing any local shift, so that the root alone
    // decides the view.
    if (mcameraTrans) mcameraTrans->set_localPosition(Vector3());
    FollowStep();
    return;
  }
  if (!mbTouchLock) DragStep();
  if (mbCanSlide && !mmove.CheckSlide()) mbCanSlide = false;
  // Springing waits until no finger is down, no gesture is open and the slide has run out;
  // otherwise it would pull against the player's drag.
  if (!PrimaryHeld() && mcurOperatePhase == eOperatePhase::None && !mbCanSlide && CanSpring) SpringBack();
}

void BattleCameraMgr::CheckUiTouch() {
  // The UI camera and the layer mask used below are set by InitCamera.
  if (!mhasInited) return;
  if (engine::Input::touchCount() == 0) {
    // The lock is released only when all fingers are up, so a second finger beside one that began
    // on the UI cannot drag the camera.
    mbTouchLock = false;
    return;
  }
  if (!muiCamera) return;
  for (const engine::Touch& t : engine::Input::touches()) {
    // Only a touch that begins on the UI layer locks; a drag that starts on the ground and later
    // passes over the UI goes on.
    if (t.phase != engine::TouchPhase::Began) continue;
    engine::RaycastHit hit;
    const engine::Ray ray = muiCamera->ScreenPointToRay(Vector3(t.position.x, t.position.y, 0));
    if (engine::Physics::Raycast(ray.origin(), ray.direction(), hit, 9999, mnLayerPlayerUI)) {
      // Ends the gesture outright: no slide is started, and with mbIsFirstTouch set the release
      // does not count as a tap in ProcessTouch.
      mmove.Stop();
      mmove.StopSlide();
      mcurOperatePhase = eOperatePhase::None;
      mbIsFirstTouch = true;
      mbTouchLock = true;
    }
  }
}

void BattleCameraMgr::FollowStep() {
  const Vector3 h = mroleObj->position();
  if (mcameraOffset == eCameraOffset::Move) {
    // lastRolePoint is frozen during Move and both points carry the same offset, so this measures
    // how far the hero has walked over the ground since then. With doubleDis 1.5, a hero 1.4 away
    // leaves the root still; at 1.6 the state becomes None and the root starts moving on the next
    // frame.
    if (DistanceIgnoreY(lastRolePoint, CalcCameraRootPos(h)) > Settings().doubleDis && !IsMeetEnemyPhase())
      mcameraOffset = eCameraOffset::None;
    return;
  }
  // Refreshed each frame outside Move, so the dead zone is centred on where the hero stood just
  // before walking.
  lastRolePoint = CalcCameraRootPos(h);
  Vector3 target;
  float speed;
  // States other than Wait and Move, the meet-enemy ones included, share the faster branch.
  if (mcameraOffset == eCameraOffset::Wait) {
    target = CalcCameraRootPos(CalcDoublePos(2));
    speed = Settings().CAmFOLLOW_DOUBLE_SPD;
  } else {
    target = CalcCameraRootPos(CalcDoublePos(1));
    speed = CameraConfig::CAmFOLLOW_SPD_REBORN;
  }
  Move(mcameraRoot, target, speed, true);
}

// Casts through the last finger point and passes mmove the distance from camera to ground. If the
// ray misses the ground, the earlier distance stays in force.
void BattleCameraMgr::MeasureClipDistance() {
  if (!mcamera) return;
  const engine::Ray ray = mcamera->ViewportPointToRay(ScreenToViewport(mfirstPoint));
  engine::RaycastHit hit;
  if (engine::Physics::Raycast(ray.origin(), ray.direction(), hit, 999, mnLayerGround))
    mmove.SetClipDistance(engine::Vector3::Distance(mcamera->transform()->position(), hit.point));
}

void BattleCameraMgr::DragStep() {
  if (mcurOperatePhase != eOperatePhase::SingleFinger) return;
  MeasureClipDistance();
  mmove.Operate_Battle(ScreenToViewport(mfirstPoint));
}

void BattleCameraMgr::SpringBack() {
  if (!mcameraRoot) return;
  Vector3 p = mcameraRoot->localPosition();
  const float t = engine::Time::deltaTime() * springSpeed;
  // Aims 0.1 inside the limit because a lerp only creeps towards its target and would hardly ever
  // get past the limit itself. With a limit of 15, x at 17, springSpeed 5 and a frame of 0.02 s, t
  // is 0.1 and x becomes 16.79. Once inside, the axis is left alone.
  if (p.x > mfMaxX) p.x = engine::Mathf::Lerp(p.x, mfMaxX - 0.1f, t);
  else if (p.x < mfMinX) p.x = engine::Mathf::Lerp(p.x, mfMinX + 0.1f, t);
  if (p.z > mfMaxZ) p.z = engine::Mathf::Lerp(p.z, mfMaxZ - 0.1f, t);
  else if (p.z < mfMinZ) p.z = engine::Mathf::Lerp(p.z, mfMinZ + 0.1f, t);
  mcameraRoot->set_localPosition(p);
}

void BattleCameraMgr::ProcessTouch() {
  const int32_t count = engine::Input::touchCount();
  if (count == 1) {
    const engine::Touch t = engine::Input::GetTouch(0);
    const Vector3 pos(t.position.x, t.position.y, 0);
    if (mbIsFirstTouch) {
      mfirstTouchPoint = pos;
      mbIsFirstTouch = false;
      mbCanSlide = false;
      mmove.StopSlide();
    }
    if (mcurOperatePhase != eOperatePhase::SingleFinger) {
      // A finger must travel more than 5 screen units from where it went down before it counts as
      // a drag, so a slightly shaky tap remains a tap.
      if (Vector3::Distance(pos, mfirstTouchPoint) > 5) {
        mcurOperatePhase = eOperatePhase::SingleFinger;
        mfirstPoint = pos;
      }
    } else {
      if (mcameraAction == eCameraAction::FocusMainHero) StopRefocusRole();
      mcameraAction = eCameraAction::None;
      mfirstPoint = pos;
    }
  } else if (count >= 2) {
    // Makes a finger that remains after a multi-touch record a new starting point, so the view
    // does not jump to it.
    mbIsFirstTouch = true;
    if (mcurOperatePhase == eOperatePhase::MultiTouch) {
      const engine::Touch t = engine::Input::GetTouch(0);
      mfirstPoint = Vector3(t.position.x, t.position.y, 0);
      if (mcameraAction == eCameraAction::FocusMainHero) StopRefocusRole();
      mcameraAction = eCameraAction::None;
    } else {
      mmove.Stop();
      mmove.StopSlide();
      mcurOperatePhase = eOperatePhase::MultiTouch;
    }
  } else {
    if (!mbIsFirstTouch) {
      // The phase is still None only if the touch never became a drag or a multi-touch, so this is
      // a tap. It reports where the finger went down, not where it was lifted.
      if (mcurOperatePhase == eOperatePhase::None) OnTouchUp.Invoke(mfirstTouchPoint);
      mbIsFirstTouch = true;
    }
    if (mcurOperatePhase == eOperatePhase::SingleFinger) {
      mmove.Stop();
      // A released drag hands over to the slide, which Update runs until CheckSlide returns false.
      mbCanSlide = true;
    }
    mcurOperatePhase = eOperatePhase::None;
  }
}

// ---- focus

void BattleCameraMgr::SetRoleObj(const engine::Ref<Character::Entity>& role, bool moveCameraImmediately) {
  // While locked the call is dropped, not queued: the old unit stays followed and the caller has
  // to repeat it after UnLock.
  if (mbLock) return;
  roleObj = role;
  mroleObj = role ? engine::Ref<engine::Transform>(role->transform()) : engine::Ref<engine::Transform>();
  mmove.SetBoundaryValue(mfMaxZ, mfMinZ, mfMaxX, mfMinX, false);
  MeasureClipDistance();
  if (!misFirstFocusRole) {
    if (mtargetUnit) MakeMainRoleCenter(initTransDur, initCenterDur);
    else MakeMainRoleCenter(moveCameraImmediately ? 0.0f : 2.0f, 1);
  }
  mbBattleEndLock = false;
  if (!mbIsInitBattle) {
    mbIsInitBattle = true;
  } else {
    mnLockCount = 0;
    mbLock = false;
  }
}

void BattleCameraMgr::SetTarget(const engine::Ref<Character::Entity>& unit) {
  // A null unit keeps the earlier target rather than clearing it.
  if (!unit) return;
  mtargetUnit = unit;
  mtargetTrans = engine::Ref<engine::Transform>(unit->transform());
  CheckCameraAction();
  if (mcameraTrans) mcameraTrans->set_localPosition(Vector3());
}

void BattleCameraMgr::CheckCameraAction() {
  mcameraAction = misCameraFree ? eCameraAction::None : eCameraAction::FocusMainHero;
}

void BattleCameraMgr::SetCameraOffsetMode(eCameraOffset eo) {
  // Once in a meet-enemy state, only another meet-enemy state gets through here, so ordinary
  // changes cannot cut it short. ResetCameraOffsetMode and Lock write the field directly and do
  // end it.
  if (eo == eCameraOffset::MeetEnemyStart || eo == eCameraOffset::MeetEnemyEnd || !IsMeetEnemyPhase())
    mcameraOffset = eo;
}

void BattleCameraMgr::SetCameraPosition(const Vector3& targetPosition) {
  if (mcameraRoot) mcameraRoot->set_localPosition(CalcCameraRootPos(targetPosition));
}

void BattleCameraMgr::ResetCamera() {
  mnLockCount = 0;
  mbIsFirstTouch = true;
  mbLock = false;
  mbTouchLock = false;
}

void BattleCameraMgr::EnsureCameraInBound() {
  // A confiner from the scene's CameraParams takes precedence over the rectangular bounds.
  if (mcameraConfiner) {
    mcameraConfiner->ConfineCamera(mcameraTrans);
    return;
  }
  if (!mcameraTrans) return;
  Vector3 p = mcameraTrans->position();
  // std::clamp is undefined when the lower limit exceeds the upper one, so the lower is capped
  // first: limits of 4 and 2 act as 2 and 2.
  p.x = std::clamp(p.x, std::min(mfMinX, mfMaxX), mfMaxX);
  p.z = std::clamp(p.z, std::min(mfMinZ, mfMaxZ), mfMaxZ);
  mcameraTrans->set_position(p);
}

// ---- lock and recentre

void BattleCameraMgr::Lock() {
  // Locks are counted so that several holders can overlap, but only the first one stops the
  // motion. After two Lock calls the first UnLock leaves the count at 1 and the camera locked; the
  // second releases it.
  mnLockCount += 1;
  if (mbLock) return;
  mbLock = true;
  mmove.Stop();
  if (mcameraAction == eCameraAction::FocusMainHero) StopRefocusRole();
  mcameraAction = eCameraAction::None;
  mcameraOffset = eCameraOffset::None;
}

void BattleCameraMgr::UnLock() {
  const int32_t before = mnLockCount;
  mnLockCount -= 1;
  if (before <= 1 && mbLock) {
    mbLock = false;
    if (mcameraAction == eCameraAction::FocusMainHero) StopRefocusRole();
    mcameraAction = eCameraAction::None;
    mnLockCount = 0;
  }
}

void BattleCameraMgr::StopRefocusRole() {
  if (mtaskKeepCenter) mtaskKeepCenter->Stop();
  mtaskKeepCenter = nullptr;
}

void BattleCameraMgr::MakeMainRoleCenter(float transTime, float keepTime) {
  if (misCameraFree) return;
  // Only one recentring may run at a time, since two would both write the root; the newer call
  // wins.
  StopRefocusRole();
  mtaskKeepCenter = std::make_shared<Tasks::Task>(KeepCenterRoutine(transTime, keepTime));
}

engine::Routine BattleCameraMgr::KeepCenterRoutine(float transTime, float keepTime) {
  mcameraAction = eCameraAction::FocusMainHero;
  // A duration of zero or less snaps into place. The loop below is then skipped, so the division
  // by transTime is never reached.
  if (transTime <= 0) {
    if (mcameraRoot && mroleObj) mcameraRoot->set_localPosition(CalcCameraRootPos(mroleObj->localPosition()));
    if (mcameraTrans) mcameraTrans->set_localPosition(Vector3());
  }
  float elapsed = 0;
  while (elapsed < transTime && mroleObj) {
    const float f = elapsed / transTime;
    if (mcameraRoot) {
      // Each frame blends from the current position, not from the starting one, so the steps
      // compound: with transTime 2, the frame at 1 second alone covers half of what is left. The
      // target is recomputed each time and so follows a walking hero.
      mcameraRoot->set_localPosition(
          Vector3::Lerp(mcameraRoot->localPosition(), CalcCameraRootPos(mroleObj->localPosition()), f));
      const Vector3 look = mroleObj->position() - mcameraRoot->position();
      if (look.magnitude() > 0)
        mcameraRoot->set_rotation(
            engine::Quaternion::Slerp(mcameraRoot->rotation(), engine::Quaternion::LookRotation(look), f));
      mcameraRoot->LookAt(gameEndPlayerPosition);
    }
    if (mcameraTrans) mcameraTrans->set_localPosition(Vector3::Lerp(mcameraTrans->localPosition(), Vector3(), f));
    co_yield nullptr;
    elapsed += engine::Time::deltaTime();
  }
  // The focus action is held for keepTime after arrival, and also when the loop ended because the
  // unit went away.
  co_yield engine::WaitForSeconds(keepTime);
  mcameraAction = eCameraAction::None;
}

// ---- shake and zoom

void BattleCameraMgr::Shake(float shakeStrength, int32_t shakeCount, float duration, float dampingValue) {
  auto self = Instance();
  if (!self) return;
  std::vector<engine::Keyframe> keys;
  float s = shakeStrength;
  for (int32_t i = 0; i < shakeCount; ++i) {
    // Damping applies from the first key on, even though that key is written as zero, so the first
    // visible swing is already damped twice.
    s *= dampingValue;
    const float time = static_cast<float>(i) * duration / static_cast<float>(shakeCount);
    if (i == 0 || i == shakeCount - 1) {
      keys.emplace_back(time, 0.0f);
    } else {
      s = -s;
      keys.emplace_back(time, s);
    }
  }
  self->manimationCurveForShake = engine::AnimationCurve(std::move(keys));
  self->mfDurationShake = duration;
  // Both routines would write the same node and read the same curve, so the old one is stopped
  // first.
  if (self->shakeRoutine_.running()) self->StopCoroutine(self->shakeRoutine_);
  self->shakeRoutine_ = self->StartCoroutine(self->ShakeRoutine());
}

engine::Routine BattleCameraMgr::ShakeRoutine() {
  float t = 0;
  while (t <= mfDurationShake) {
    t += engine::Time::deltaTime();
    if (mshakeNode) mshakeNode->set_localPosition(Vector3(0, 0, manimationCurveForShake.Evaluate(t)));
    co_yield nullptr;
  }
  // The last frame can overshoot the duration, so the node is put back at zero explicitly and no
  // offset is left behind.
  if (mshakeNode) mshakeNode->set_localPosition(Vector3());
}

void BattleCameraMgr::CreateCurve_Zoom(float finalDistance, float duration, bool easeInOut) {
  // Starts from the node's present depth, so a zoom begun halfway through another continues
  // without a jump.
  const float from = mzoomNode ? mzoomNode->localPosition().z : 0.0f;
  manimationCurveForZoom = easeInOut ? engine::AnimationCurve::EaseInOut(0, from, duration, finalDistance)
                                     : engine::AnimationCurve::Linear(0, from, duration, finalDistance);
}

engine::Routine BattleCameraMgr::ZoomRoutine() {
  float t = 0;
  while (t <= mfDurationZoom) {
    t += engine::Time::deltaTime();
    if (mzoomNode) mzoomNode->set_localPosition(Vector3(0, 0, manimationCurveForZoom.Evaluate(t)));
    co_yield nullptr;
  }
  if (mzoomNode) {
    // The loop ends a little past the duration, so the end value is written once more at the exact
    // time. mbIsZoom is cleared only when the node is back at depth 0, that is, after zooming out
    // again.
    mzoomNode->set_localPosition(Vector3(0, 0, manimationCurveForZoom.Evaluate(mfDurationZoom)));
    if (mzoomNode->localPosition().z == 0) mbIsZoom = false;
  }
}

// ---- messages

void BattleCameraMgr::OnGetMsg(const std::shared_ptr<Message::MobaMessage>& msg) {
  if (!msg) return;
  // Codes of both buses meet in this one switch, so they must differ; two equal ones would be
  // duplicate case labels and not compile.
  switch (msg->ID()) {
    case BattleMessageType::Battle_Action_TheGoal: OnGoal(msg->Param()); break;
    case BattleMessageType::Battle_Action_SetTarget:
      // Scripts or native code may send the unit id as any of these number types; a parameter of
      // another type is ignored.
      if (msg->Param().is<int32_t>() || msg->Param().is<double>() || msg->Param().is<int64_t>())
        SetTarget(MapManager::Instance()->GetUnit(static_cast<int32_t>(msg->Param().ToDouble())));
      break;
    case EntityMessageType::Entity_Move_Start:
    case EntityMessageType::Entity_Move_End: {
      auto player = MapManager::Instance()->GetPlayer();
      // Other units' moves are ignored, and during a meet-enemy state even the player's moves
      // leave the offset alone.
      if (!player || player->unique_id != msg->UnitID() || IsMeetEnemyPhase()) break;
      mcameraOffset = msg->ID() == EntityMessageType::Entity_Move_Start ? eCameraOffset::Move : eCameraOffset::Wait;
      break;
    }
    case BattleMessageType::Battle_Action_BossCameraStart:
    case BattleMessageType::Battle_Control_GameStop:
    case BattleMessageType::Battle_Control_GameExit:
    case BattleMessageType::Battle_Control_GameOver:
    case BattleMessageType::Battle_Finish_Level_Start: stopUpdate = true; break;
    case BattleMessageType::Battle_Action_BossCameraEnd:
    case BattleMessageType::Battle_Control_GamePlay:
    case BattleMessageType::Battle_Control_GameResume: stopUpdate = false; break;
    case EntityMessageType::Entity_Death: OnDeath(msg->UnitID()); break;
    default: break;  // Battle_Action_AUTO and Battle_Action_AUTO_Close: nothing
  }
}

void BattleCameraMgr::OnGoal(const engine::Variant& param) {
  if (!param.is<engine::Ref<engine::Object>>()) return;
  auto unit = param.as<engine::Ref<engine::Object>>().As<Character::Entity>();
  // A repeated message for the present goal changes nothing.
  if (!unit || unit == lastTarget) return;
  // One halo is created on first need and then moved from goal to goal. If loading fails,
  // lastTarget is not yet changed, so the next message for this unit tries again.
  if (!targetHalo) {
    auto prefab = Resource::ResourceManager::LoadObject("boss_halo");
    if (!prefab) return;
    targetHalo = engine::Instantiate(prefab);
  }
  targetHalo->SetActive(true);
  // With false the halo keeps its local values instead of its world position, so it goes along
  // with the unit; the height set next is relative to the unit.
  targetHalo->transform()->SetParent(unit->transform(), false);
  targetHalo->transform()->set_localPosition(Vector3(0, GroundHeight(), 0));
  lastTarget = unit;
}

void BattleCameraMgr::OnDeath(int32_t unitId) {
  auto& map = *MapManager::Instance();
  auto u = map.GetUnit(unitId);
  if (!u) return;
  if (u == lastTarget && targetHalo) targetHalo->SetActive(false);
  auto player = map.GetPlayer();
  const bool switchFocus =
      u == player || (u->isLM() && u->combat_positioning == Character::HeroCombatType::Center &&
                      (!player || !player->isLive()));
  if (!switchFocus) return;
  auto heroes = map.GetPlayers();
  if (!heroes) return;
  // Highest QueueIndex first; the stable sort keeps ties in their existing order, and empty
  // entries count as 0. With a dead hero at 3 and living ones at 2 and 1, the one at 2 takes over.
  // If none lives, nothing changes.
  std::stable_sort(heroes->begin(), heroes->end(), [](const auto& a, const auto& b) {
    return (a ? a->QueueIndex : 0) > (b ? b->QueueIndex : 0);
  });
  for (const auto& hero : *heroes) {
    if (hero && hero->isLive()) {
      Character::PlayerControlMgr::Instance()->ChangePlayer(hero, false);
      return;
    }
  }
}

}  // namespace OmbrelClient::Battle
