#pragma once
// BattleCameraMgr: the camera rig of a battle scene, a behaviour on the
// scene's rig (root, zoom node, shake node, camera; scene data). The battle's
// set-up calls InitCamera after spawning started: the rig takes the round's
// camera point, the offset from the first hero's spawn point, the bounds of
// the scene's MapPoints and the scene's CameraParams (field of view, free
// flag, confiner). Every frame it then follows the followed unit (SetRoleObj):
// the root keeps the offset from a look point ahead of the hero; while the
// player unit walks (Entity_Move_Start) the root holds still until the hero
// has left a dead zone of doubleDis, then catches up at speed 12 one doubleDis
// ahead; once it stops (Entity_Move_End) it glides at the setting
// CAmFOLLOW_DOUBLE_SPD two doubleDis ahead. A free scene does not follow: its
// root springs back into the bounds. The stop, exit, over, finish and
// boss-camera messages pause it; play, resume and boss-camera end resume it.
// It also hangs the goal halo on the goal unit and hands the control to the
// next living hero when the player unit dies.
//
// Instance() is the manager that woke last, none outside battle scenes.
// Main thread only. Missing scene pieces are tolerated: without CameraParams
// the field of view is 40 and there is no confiner; without the hero's spawn
// point the offset stays zero; without a followed unit nothing follows; the
// settings read their defaults without GlobalSettings.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/anim/AnimationCurve.h"
#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/Coroutine.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Behaviour.h"
#include "scene_control/CameraMove.h"

namespace engine {
class Camera;
class GameObject;
class Transform;
}  // namespace engine
namespace OmbrelClient::Character {
class Entity;
}
namespace OmbrelClient::Message {
class MobaMessage;
}
namespace OmbrelClient::Tasks {
class Task;
}
namespace ZozaZador::Navgation {
class IConfineCamera;
}

// The battle camera's follow speeds.
struct CameraConfig {
  static constexpr float CAmFOLLOW_SPD_REBORN = 12;
  static constexpr float CAmFOLLOW_CENTER_SPD = 4;
  static constexpr float CAmFOLLOW_DOUBLE_SPD = 6;
  static constexpr float CAmFOLLOW_DOUBLE_SPD_START = 1;
  static constexpr float CAmFOLLOW_MEET_ENEMY_SPD = 20;
  static constexpr float CAmFOLLOW_MEET_ENEMY_END_SPD = 35;
};

enum class eCameraShakeType : int32_t { Random = 0, Transverse = 1, Lengthways = 2 };

namespace OmbrelClient::Battle {

class BattleCameraMgr : public engine::Behaviour {
 public:
  enum class eCameraOffset : int32_t {
    None = 0, Move = 1, Wait = 2, BattleStart = 3, BattleEnd = 4, Show = 5, MeetEnemyStart = 6, MeetEnemyEnd = 7
  };
  enum class eCameraAction : int32_t { None = 0, FocusMidPoint = 1, FocusMainHero = 2, KeepAside = 3 };
  enum class eOperatePhase : int32_t { SingleFinger = 0, MultiTouch = 1, None = 2 };
  enum class eMoveState : int32_t { Left = 0, Right = 1, Wait = 2 };
  // Subscribers take a screen point.
  using CallbackDelegateV3 = engine::Event<void(engine::Vector3)>;

  // ---- fields (scene data where noted)
  bool stopUpdate = false;
  float defaultDropValue = 1.03f;  // scene
  engine::Ref<engine::Camera> muiCamera;
  engine::Ref<engine::Camera> mcamera;          // scene
  engine::Ref<engine::Transform> mcameraRoot;   // scene
  engine::Ref<engine::Transform> mzoomNode;     // scene
  engine::Ref<engine::Transform> mshakeNode;    // scene
  engine::Ref<engine::Transform> mroleObj;      // scene; the followed unit's
  float mfMaxZ = 8, mfMinZ = -25, mfMaxX = 15, mfMinX = -18;  // scene; from the map
  float springRange = 5;      // scene
  float springSpeed = 5;      // scene
  float fingerMoveScale = 2;  // scene
  bool CanSpring = true;      // scene
  float dropValue = 1;
  engine::Ref<engine::Transform> mlistenerTrans;  // scene
  CameraMove mmove;
  eOperatePhase mcurOperatePhase = eOperatePhase::None;
  engine::Ref<engine::Transform> mtargetTrans;
  engine::Ref<Character::Entity> mtargetUnit;
  engine::Ref<engine::Transform> mcameraTrans;
  engine::Ref<engine::Transform> mConfigCameraTrans;
  engine::Vector3 lastRolePoint;
  engine::Vector3 mfirstPoint;
  engine::Vector3 mfirstTouchPoint;
  engine::Vector3 mvectorHero;
  int32_t mnLayerPlayerUI = 0, mnLayerGround = 0;
  int32_t mnLockCount = 0;
  engine::AnimationCurve manimationCurveForShake, manimationCurveForZoom;
  float mfDurationShake = 0, mfDurationZoom = 0;
  eCameraOffset mcameraOffset = eCameraOffset::None;
  eCameraAction mcameraAction = eCameraAction::None;
  std::shared_ptr<Tasks::Task> mtaskKeepCenter;
  bool misFirstFocusRole = true;
  bool mhasInited = false;
  std::shared_ptr<ZozaZador::Navgation::IConfineCamera> mcameraConfiner;
  bool misCameraFree = false;
  bool mbIsFirstTouch = true;
  bool mbIsInitBattle = false;
  bool mbIsZoom = false;
  bool mbCanSlide = false;
  bool mbLock = false;
  bool mbTouchLock = false;
  bool mbBattleEndLock = false;
  engine::Ref<Character::Entity> lastTarget;
  engine::Ref<engine::GameObject> targetHalo;
  float initTransDur = 0, initCenterDur = 1;
  engine::Vector3 gameEndPlayerPosition;  // nothing sets it
  CallbackDelegateV3 OnClickGround, OnTouchUp;
  // The scene id InitCamera was last given (not otherwise read) and the unit
  // SetRoleObj last followed.
  std::string sceneId;
  engine::Ref<Character::Entity> roleObj;

  // ---- static and read-only
  static engine::Ref<BattleCameraMgr> Instance();
  engine::Ref<engine::Camera> BattleCamera() const { return mcamera; }
  engine::Ref<engine::Transform> ListenerTrans() const { return mlistenerTrans; }
  bool isLock() const { return mbLock; }

  // ---- called by other code
  // Battle set-up; sceneId is not read (the round is the current battle's).
  void InitCamera(const std::string& sceneId);
  void SetRoleObj(const engine::Ref<Character::Entity>& role, bool moveCameraImmediately);
  // The hero's position plus its forward times doubleDis times scale.
  engine::Vector3 CalcDoublePos(float scale) const;
  engine::Vector3 CalcCameraRootPos(const engine::Vector3& targetPos) const;
  engine::Vector3 CalcCameraRootPosOutter(const engine::Vector3& targetPos, float dropValueOutter) const;
  // One step of at most frame time x speed (scaled by the distance, see the
  // settings minScale and maxScale) toward pos; true when pos was reached.
  static bool Move(const engine::Ref<engine::Transform>& trans, const engine::Vector3& pos, float speed, bool isLocal);

  // ---- offered
  static void Shake(float shakeStrength, int32_t shakeCount, float duration, float dampingValue);
  void CreateCurve_Zoom(float finalDistance, float duration, bool easeInOut);
  void Lock();
  void UnLock();
  void SetCanControlCamera(bool free) { misCameraFree = free; }
  void EnsureCameraInBound();
  // The free-camera touch state machine (the per-frame update does not run it).
  void ProcessTouch();
  void MakeMainRoleCenter(float transTime, float keepTime);
  void StopRefocusRole();
  void StopKeepRoleCenter() { StopRefocusRole(); }
  void ResetCamera();
  void SetCameraPosition(const engine::Vector3& targetPosition);
  void SetCameraOffsetMode(eCameraOffset eo);
  void ResetCameraOffsetMode() { mcameraOffset = eCameraOffset::Wait; }
  void SetMoveState(eMoveState moveState) { mmoveState = moveState; }
  void CheckCameraAction();
  void SetTarget(const engine::Ref<Character::Entity>& unit);
  void ShowSkillPointerCamera() {}
  void HideSkillPointerCamera() {}
  void Update_KeepRoleAside() {}
  // The zoom routine over mfDurationZoom (nothing starts it).
  engine::Routine ZoomRoutine();

  // ---- engine hooks
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

  // The bus handler of every message the camera listens to.
  void OnGetMsg(const std::shared_ptr<Message::MobaMessage>& msg);

 private:
  static std::weak_ptr<BattleCameraMgr>& minstance();
  void ReadMapBounds();
  void CheckUiTouch();
  void FollowStep();
  void DragStep();
  void SpringBack();
  void MeasureClipDistance();
  void OnGoal(const engine::Variant& param);
  void OnDeath(int32_t unitId);
  bool IsMeetEnemyPhase() const {
    return mcameraOffset == eCameraOffset::MeetEnemyStart || mcameraOffset == eCameraOffset::MeetEnemyEnd;
  }
  engine::Routine ShakeRoutine();
  engine::Routine KeepCenterRoutine(float transTime, float keepTime);

  eMoveState mmoveState = eMoveState::Wait;
  engine::Coroutine shakeRoutine_;
};

}  // namespace OmbrelClient::Battle
