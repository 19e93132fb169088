/*
 * Runs a BattleCameraMgr frame by frame in a simulated client world and checks where the rig ends
 * up, which phase it is in and how it answers touches and messages. A typical test builds the rig,
 * calls StartBattle, then sends a message, moves the hero or injects a finger, runs at least one
 * frame and reads the manager's fields. The frame length is fixed, so the expected positions can
 * be worked out by hand. Tests of the pose or the bounds write their own values after the set-up
 * calls, so that the set-up can't overwrite them. The placement and halo tests use no fixture:
 * they load the sample battle and create and destroy the team singleton themselves.
 */
#include "scene_control/BattleCameraMgr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/MapPoints.h"
#include "config_data/BattleSceneDataTool.h"
#include "core/bus/BattleMessageManager.h"
#include "core/bus/BattleMessageType.h"
#include "core/bus/EntityMessageManager.h"
#include "core/bus/EntityMessageType.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/TagManager.h"
#include "engine/scene/Transform.h"
#include "scene_control/CameraBattle_test.h"
#include "scene_control/CameraParams.h"
#include "scene_control/CameraRoot.h"
#include "scene_control/PlayerControlMgr.h"
#include "scene_control/SimpleConfiner.h"
#include "core/text/StringUtils.h"
#include "lua_host/Util.h"
#include "testsupport/SampleBattle.h"
#include "units/TeamManager.h"

namespace OmbrelClient::Battle {
namespace {

using Character::TeamType;
using engine::Vector3;
using Message::BattleMessageManager;
using Message::BattleMessageType;
using Message::EntityMessageManager;
using Message::EntityMessageType;
using Offset = BattleCameraMgr::eCameraOffset;

// The battle camera rig: root, zoom node, shake node, camera; the player unit
// at the origin facing +z, followed with the offset (0, 10, -10) and drop
// value 1 (30 frames per second, default settings: doubleDis 1.5, the wait
// speed 6, scales 0.5 to 1.5).
class BattleCameraMgrTest : public test::CameraBattleTest {
 protected:
  // Parents are linked with false, so the nodes keep their local values and the chain root, zoom,
  // shake, camera starts without offsets. The manager's node fields are filled by hand here,
  // before a test can call InitCamera through StartBattle. The player is spawned last, with the
  // tag that makes it the registry's player unit.
  BattleCameraMgrTest() {
    auto rig = engine::GameObject::Create("CameraRig");
    auto zoom = engine::GameObject::Create("Zoom");
    zoom->transform()->SetParent(rig->transform(), false);
    auto shake = engine::GameObject::Create("Shake");
    shake->transform()->SetParent(zoom->transform(), false);
    auto cam = engine::GameObject::Create("BattleCamera");
    cam->transform()->SetParent(shake->transform(), false);
    camera = cam->AddComponent<engine::Camera>();
    mgr = rig->AddComponent<BattleCameraMgr>();
    mgr->mcamera = camera;
    mgr->mcameraRoot = rig->transformRef();
    mgr->mzoomNode = zoom->transformRef();
    mgr->mshakeNode = shake->transformRef();
    player = Spawn(TeamType::LM, "Player");
  }
  // Battle set-up with the rig on the hero, as the battle flow does it.
  void StartBattle() {
    // The fixed offset follows InitCamera because that call derives mvectorHero itself when the
    // scene has the data, as the placement test shows. The root position is written last, so a
    // test starts at z -10 whatever the focus call did to the rig.
    mgr->InitCamera("1");
    mgr->mvectorHero = Vector3(0, 10, -10);
    mgr->dropValue = 1;
    mgr->SetRoleObj(player, true);
    mgr->mcameraRoot->set_localPosition(Vector3(0, 10, -10));
  }
  // The follow is read from the root's local position. The rig has no parent, so with the hero at
  // z 0 the plain offset gives -10 here.
  float RootZ() const { return mgr->mcameraRoot->localPosition().z; }
  void HeroAt(float z) { player->transform()->set_position(Vector3(0, 0, z)); }
  // Entity messages are addressed by the unit's unique_id and carry an empty parameter; the id
  // alone tells the manager whose move it was.
  void SendMove(int32_t code, const MapManager::Unit& unit) {
    EntityMessageManager::SendMsg(code, unit->unique_id, engine::Variant());
  }

  engine::Ref<engine::Camera> camera;
  engine::Ref<BattleCameraMgr> mgr;
  MapManager::Unit player;
};

// The follow as a table of frames: in wait the root glides to two doubleDis
// ahead; a walk holds it still inside the dead zone; beyond it the root
// catches up one doubleDis ahead at speed 12.
TEST_F(BattleCameraMgrTest, TheFollowKeepsADeadZoneAndLooksAhead) {
  // The rows form one continuous run: a row starts from the root position and phase the row before
  // it left, so they can't be reordered or dropped singly. The wait target is hero z - 10 + 3.
  // From -10 that is -7, and with 3 to go the 0.2 step is scaled by the upper limit 1.5 to give
  // -9.7. After the stop at 1.2 the target is -5.8, and 1.2 to go scales the step by 1.2 / 1.5 =
  // 0.8. Catching up at hero 3.2 aims at 3.2 - 10 + 1.5 = -5.3, so 0.5 short moves 0.4 x 0.5 = 0.2
  // to -5.6.
  StartBattle();
  EXPECT_EQ(mgr->mcameraOffset, Offset::Wait);
  struct Row {
    const char* what;
    int message;    // a move message sent before the frames, or 0
    float heroZ;    // where the hero stands during the frames (NaN: unchanged)
    int frames;
    float rootZ;    // root local z afterwards
    Offset phase;
  } rows[] = {
      {"wait: 3 away, step 0.2 x 1.5", 0, 0, 1, -9.7f, Offset::Wait},
      {"wait: reaches 2 x 1.5 ahead", 0, 0, 89, -7, Offset::Wait},
      {"walking: phase Move", EntityMessageType::Entity_Move_Start, 0, 1, -7, Offset::Move},
      {"walking 0.4 inside the dead zone: still", 0, 0.4f, 1, -7, Offset::Move},
      {"walking 1.2 inside the dead zone: still", 0, 1.2f, 1, -7, Offset::Move},
      {"stops: wait", EntityMessageType::Entity_Move_End, 1.2f, 1, -7 + 0.2f * 0.8f, Offset::Wait},
      {"glides to 2 x 1.5 ahead of 1.2", 0, 1.2f, 90, -5.8f, Offset::Wait},
      {"walks again", EntityMessageType::Entity_Move_Start, 1.2f, 1, -5.8f, Offset::Move},
      {"1.4 past the start: inside", 0, 2.6f, 1, -5.8f, Offset::Move},
      {"1.6 past the start: leaves the dead zone, no move yet", 0, 2.8f, 1, -5.8f, Offset::None},
      {"catches up: 0.5 short, step 0.4 x 0.5", 0, 3.2f, 1, -5.6f, Offset::None},
      {"then keeps one doubleDis ahead", 0, 3.4f, 10, -5.1f, Offset::None},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // The message goes out before the hero is placed and the frames run, so phase and position
    // change within the same frame.
    if (r.message) SendMove(r.message, player);
    HeroAt(r.heroZ);
    world.RunFrames(r.frames);
    EXPECT_NEAR(RootZ(), r.rootZ, 2e-4);
    EXPECT_EQ(mgr->mcameraOffset, r.phase);
    EXPECT_FLOAT_EQ(mgr->mcameraRoot->localPosition().y, 10);
  }
  // Phases came and went, but the action stays on the hero throughout; offset phase and camera
  // action are separate states.
  EXPECT_EQ(mgr->mcameraAction, BattleCameraMgr::eCameraAction::FocusMainHero);
}

TEST_F(BattleCameraMgrTest, OnlyThePlayerUnitsMovesSwitchThePhaseAndMeetEnemyPhasesStay) {
  StartBattle();
  // A second hero of the same side, but without the "Player" tag, so side alone must not be enough
  // to switch the phase.
  auto other = Spawn(TeamType::LM, "Hero");
  SendMove(EntityMessageType::Entity_Move_Start, other);
  world.RunFrames(1);
  EXPECT_EQ(mgr->mcameraOffset, Offset::Wait) << "another hero";
  for (Offset kept : {Offset::MeetEnemyStart, Offset::MeetEnemyEnd}) {
    SCOPED_TRACE(static_cast<int>(kept));
    // The second pass enters MeetEnemyEnd while MeetEnemyStart still holds, so the loop also
    // covers one of these phases replacing the other.
    mgr->SetCameraOffsetMode(kept);
    mgr->SetCameraOffsetMode(Offset::Show);
    EXPECT_EQ(mgr->mcameraOffset, kept) << "only 6 and 7 replace 6 or 7";
    // Start and end get a frame each, so both messages are handled on their own and neither may
    // take the camera out of the kept phase.
    SendMove(EntityMessageType::Entity_Move_Start, player);
    world.RunFrames(1);
    SendMove(EntityMessageType::Entity_Move_End, player);
    world.RunFrames(1);
    EXPECT_EQ(mgr->mcameraOffset, kept);
  }
  mgr->SetCameraOffsetMode(Offset::Move);
  HeroAt(0);
  world.RunFrames(1);
  // Written to the field directly, past the rule in SetCameraOffsetMode. The hero then jumps 5
  // units, far beyond the 1.5 dead zone that would turn Move into None, which shows that the
  // per-frame follow respects this phase as well.
  mgr->mcameraOffset = Offset::MeetEnemyStart;
  HeroAt(5);
  world.RunFrames(1);
  EXPECT_EQ(mgr->mcameraOffset, Offset::MeetEnemyStart);
}

TEST_F(BattleCameraMgrTest, MoveStepsAreSpeedLimitedAndSnapWhenClose) {
  auto t = engine::GameObject::Create("Node")->transformRef();
  world.RunFrames(1);  // a frame time of 1/30
  // Built from the engine's own frame time rather than a literal, so the first case's distance
  // equals the step Move computes. That is the edge where a node arrives instead of stopping
  // short.
  const float step = engine::Time::deltaTime() * 12;
  struct Case {
    const char* what;
    Vector3 target;
    float speed;
    bool reached;
    Vector3 after;
  } cases[] = {
      {"exactly one step away: snaps", {0, 0, step}, 12, true, {0, 0, step}},
      {"far: 1.5 times faster", {0, 0, 30}, 12, false, {0, 0, 0.6f}},
      {"near: half speed", {0, 0.5f, 0}, 12, false, {0, 0.2f, 0}},
      {"between: scaled by distance over doubleDis", {0, 0, 1}, 6, false, {0, 0, 0.2f / 1.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The node goes back to the origin for each case, as Move changes the transform it is given.
    t->set_localPosition(Vector3());
    EXPECT_EQ(BattleCameraMgr::Move(t, c.target, c.speed, true), c.reached);
    EXPECT_NEAR((t->localPosition() - c.after).magnitude(), 0, 1e-5);
  }
}

TEST_F(BattleCameraMgrTest, StopAndPlayMessagesPauseTheFollow) {
  StartBattle();
  struct Case {
    int32_t code;
    bool stopped;
  } cases[] = {{BattleMessageType::Battle_Control_GameStop, true},      {BattleMessageType::Battle_Control_GamePlay, false},
               {BattleMessageType::Battle_Action_BossCameraStart, true}, {BattleMessageType::Battle_Action_BossCameraEnd, false},
               {BattleMessageType::Battle_Control_GameExit, true},       {BattleMessageType::Battle_Control_GameResume, false},
               {BattleMessageType::Battle_Control_GameOver, true},       {BattleMessageType::Battle_Action_AUTO, true},
               {BattleMessageType::Battle_Control_GameResume, false},    {BattleMessageType::Battle_Finish_Level_Start, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    const float before = RootZ();
    BattleMessageManager::SendMsg(c.code, engine::Variant());
    // The stop has to act before the follow moves in the first of these frames, or the root would
    // no longer equal its old position. The four running rows add up to 8 frames of at most 0.3
    // each, 2.4 of the 3 units to the wait target, so the root is still gliding in the last of
    // them and the greater-than check holds.
    world.RunFrames(2);
    EXPECT_EQ(mgr->stopUpdate, c.stopped);
    if (c.stopped) {
      EXPECT_FLOAT_EQ(RootZ(), before) << "the rig holds still";
    } else {
      EXPECT_GT(RootZ(), before);
    }
  }
  // The stop from the last row is still on. A GamePlay message would lift it, so stopUpdate
  // staying true proves that the disabled component received nothing.
  mgr->set_enabled(false);
  BattleMessageManager::SendMsg(BattleMessageType::Battle_Control_GamePlay, engine::Variant());
  world.RunFrames(1);
  EXPECT_TRUE(mgr->stopUpdate) << "a disabled camera does not listen";
}

// A free scene does not follow; with no touch its root springs back into the
// bounds, x and z each toward the bound -/+ 0.1 at rate frame time x 5.
TEST_F(BattleCameraMgrTest, AFreeSceneSpringsBackIntoTheBoundsUnlessHeld) {
  auto spawn = engine::GameObject::Create("SpawnPoint");
  // The parameters are found through this tagged object during set-up, so it must exist before
  // StartBattle.
  spawn->set_tag("SpawnPoint");
  auto params = spawn->AddComponent<ZozaZador::Navgation::CameraParams>();
  params->isFree = true;
  params->cameraFov = 35;
  StartBattle();
  EXPECT_TRUE(mgr->misCameraFree);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 35);
  // Bounds are set after StartBattle so the set-up can't replace them. The root is then put 6
  // units outside on both axes, and one frame covers 5 / 30, a sixth, of the way to the inner
  // target: x goes from 21 by 6.1 / 6 to about 19.98.
  mgr->mfMaxX = 15;
  mgr->mfMinZ = -25;
  mgr->mcameraRoot->set_localPosition(Vector3(21, 10, -31));
  world.RunFrames(1);
  const float t = 5.0f / 30;
  EXPECT_NEAR(mgr->mcameraRoot->localPosition().x, 21 + (14.9f - 21) * t, 1e-4);
  EXPECT_NEAR(mgr->mcameraRoot->localPosition().z, -31 + (-24.9f + 31) * t, 1e-4);
  EXPECT_FLOAT_EQ(mgr->mcameraRoot->localPosition().y, 10);

  engine::Input::InjectTouch(0, engine::TouchPhase::Began, engine::Vector2(10, 10));
  const Vector3 held = mgr->mcameraRoot->localPosition();
  world.RunFrames(3);
  EXPECT_EQ(mgr->mcameraRoot->localPosition(), held) << "the pointer is held";
  engine::Input::InjectTouch(0, engine::TouchPhase::Ended, engine::Vector2(10, 10));
  // The gap to the inner target shrinks to five sixths each frame. From 6.1 it falls below the 0.1
  // margin after about 23 frames, so 120 leave plenty to spare.
  world.RunFrames(120);
  // The spring stops once inside: between the bound and the bound -/+ 0.1.
  const Vector3 back = mgr->mcameraRoot->localPosition();
  EXPECT_TRUE(back.x <= 15 && back.x > 14.9f) << back.x;
  EXPECT_TRUE(back.z >= -25 && back.z < -24.9f) << back.z;
  // In a following scene this move would leave the dead zone and pull the root along; here it must
  // stay exactly where the spring left it.
  HeroAt(7);
  world.RunFrames(5);
  EXPECT_EQ(mgr->mcameraRoot->localPosition(), back) << "no follow";
}

// Runs the free-camera touch state machine every frame, as a scene that
// wires it would (the battle camera's own update does not).
class TouchDriver : public engine::Behaviour {
 public:
  // Must be set before the first frame that runs this component, because Update uses it without a
  // check.
  engine::Ref<BattleCameraMgr> mgr;
  void Update() override { mgr->ProcessTouch(); }
};

TEST_F(BattleCameraMgrTest, TheTouchStateMachineTellsTapsFromDragsAndStartsTheGlide) {
  StartBattle();
  mgr->SetCanControlCamera(true);
  auto driver = engine::GameObject::Create("Driver")->AddComponent<TouchDriver>();
  driver->mgr = mgr;
  std::vector<std::string> journal;
  // The frame number is recorded along with the point, so the test pins down when the tap is
  // raised and not only that it is raised.
  mgr->OnTouchUp.Add([&](Vector3 p) {
    journal.push_back("TouchUp(" + std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y)) +
                      ")@" + std::to_string(engine::Time::frameCount()));
  });
  using engine::TouchPhase;
  using engine::Vector2;
  using Phase = BattleCameraMgr::eOperatePhase;
  struct Step {
    const char* what;
    // Canceled serves as the table's mark for "inject nothing": the loop skips the injection, and
    // the frame runs with no finger on the screen.
    TouchPhase phase;  // injected for finger 0
    Vector2 at;
    Phase operate;
    bool canSlide;
  } steps[] = {
      {"a tap goes down", TouchPhase::Began, {100, 100}, Phase::None, false},
      {"moves 4 px: still a tap", TouchPhase::Moved, {104, 100}, Phase::None, false},
      {"comes up", TouchPhase::Ended, {104, 100}, Phase::None, false},
      {"no touch: the tap is raised", TouchPhase::Canceled, {0, 0}, Phase::None, false},
      {"a drag goes down", TouchPhase::Began, {200, 50}, Phase::None, false},
      {"moves 6 px: single finger", TouchPhase::Moved, {206, 50}, Phase::SingleFinger, false},
      {"moves on", TouchPhase::Moved, {230, 50}, Phase::SingleFinger, false},
      {"comes up", TouchPhase::Ended, {230, 50}, Phase::SingleFinger, false},
      {"no touch: the drag ends in a glide", TouchPhase::Canceled, {0, 0}, Phase::None, true},
  };
  const int start = engine::Time::frameCount();
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    if (s.phase != TouchPhase::Canceled) engine::Input::InjectTouch(0, s.phase, s.at);
    world.RunFrames(1);
    EXPECT_EQ(mgr->mcurOperatePhase, s.operate);
    EXPECT_EQ(mgr->mbCanSlide, s.canSlide);
  }
  // One entry only, so the drag raised no tap. The tap reports the point where the finger went
  // down, 100 and not 104, and comes in the fourth frame, one after the finger was lifted.
  EXPECT_EQ(journal, (std::vector<std::string>{"TouchUp(100,100)@" + std::to_string(start + 4)}));
  EXPECT_EQ(mgr->mfirstPoint, Vector3(230, 50, 0));
}

// A free-camera drag of 30 pixels on a 200 x 100 screen moves the root by
// the matching 0.15 of the view (3 units of the orthographic camera's 20,
// times the finger scale 2), opposite to the finger.
TEST_F(BattleCameraMgrTest, AFreeCameraDragMovesTheRootByTheScreenFraction) {
  // With a width of 200 the 30 pixel drag is exactly 0.15 of the view, and the 2:1 shape makes an
  // orthographic view 20 units wide when it is 10 high.
  engine::Screen::SetResolution(200, 100, false);
  StartBattle();
  mgr->SetCanControlCamera(true);
  // Turned 90 degrees about x, the view plane lies along world x and z, so a sideways drag may
  // change x alone and z must stay -10.
  mgr->mcameraRoot->set_eulerAngles(Vector3(90, 0, 0));
  camera->orthographic = true;
  auto driver = engine::GameObject::Create("Driver")->AddComponent<TouchDriver>();
  driver->mgr = mgr;
  engine::Input::InjectTouch(0, engine::TouchPhase::Began, engine::Vector2(100, 50));
  world.RunFrames(1);
  // These 10 pixels only turn the touch into a drag. They don't count towards the movement, which
  // is measured from 110 to 140.
  engine::Input::InjectTouch(0, engine::TouchPhase::Moved, engine::Vector2(110, 50));
  world.RunFrames(1);
  engine::Input::InjectTouch(0, engine::TouchPhase::Moved, engine::Vector2(140, 50));
  world.RunFrames(1);
  EXPECT_NEAR(mgr->mcameraRoot->localPosition().x, 0, 1e-4) << "the drag's first point";
  // The first point of a drag has no predecessor and is only stored, so the movement shows one
  // frame later: 0.15 x 20 = 3, times 2 is 6, negative because the finger went right.
  world.RunFrames(1);
  EXPECT_NEAR(mgr->mcameraRoot->localPosition().x, -6, 1e-3);
  EXPECT_NEAR(mgr->mcameraRoot->localPosition().z, -10, 1e-3);
}

// A touch that begins on the UI (a "Tessel" collider before the UI camera)
// stops the drag and locks it until every finger is off.
TEST_F(BattleCameraMgrTest, ATouchBeginningOnTheUiLocksTheDragUntilAllFingersAreOff) {
  StartBattle();
  auto uiGo = engine::GameObject::Create("UICamera");
  // Camera and button sit at height 100, well apart from the rig and the units, with the button 5
  // units in front of the UI camera so that a ray through the screen centre meets it.
  uiGo->transform()->set_position(Vector3(0, 100, 0));
  mgr->muiCamera = uiGo->AddComponent<engine::Camera>();
  auto button = engine::GameObject::Create("Button");
  button->set_layer(engine::LayerMask::NameToLayer("Tessel"));
  button->transform()->set_position(Vector3(0, 100, 5));
  button->AddComponent<engine::BoxCollider>()->size = Vector3(1, 1, 0.1f);
  world.RunFrames(1);
  // A drag in progress is faked here. Without it the phase would already be None and the reset
  // below would prove nothing.
  mgr->mcurOperatePhase = BattleCameraMgr::eOperatePhase::SingleFinger;
  mgr->mbIsFirstTouch = false;
  const Vector3 centre(engine::Screen::width() / 2.0f, engine::Screen::height() / 2.0f, 0);
  engine::Input::InjectTouch(0, engine::TouchPhase::Began, engine::Vector2(centre.x, centre.y));
  engine::Input::InjectTouch(1, engine::TouchPhase::Began, engine::Vector2(5, 5));  // beside the button
  world.RunFrames(1);
  EXPECT_TRUE(mgr->mbTouchLock);
  EXPECT_TRUE(mgr->mbIsFirstTouch);
  EXPECT_EQ(mgr->mcurOperatePhase, BattleCameraMgr::eOperatePhase::None);
  engine::Input::InjectTouch(0, engine::TouchPhase::Ended, engine::Vector2(centre.x, centre.y));
  // Two frames are needed: one in which the finger still reports Ended and one in which it is
  // gone. The finger beside the button has to keep the lock although it never touched the UI
  // itself.
  world.RunFrames(2);
  EXPECT_TRUE(mgr->mbTouchLock) << "a finger is still on";
  engine::Input::InjectTouch(1, engine::TouchPhase::Ended, engine::Vector2(5, 5));
  world.RunFrames(2);
  EXPECT_FALSE(mgr->mbTouchLock);
  // The same spot as before, now without a finger on the button: it did not cause the lock
  // earlier, only prolonged it.
  engine::Input::InjectTouch(1, engine::TouchPhase::Began, engine::Vector2(5, 5));
  world.RunFrames(1);
  EXPECT_FALSE(mgr->mbTouchLock) << "off the UI";
}

TEST_F(BattleCameraMgrTest, WithoutCameraParamsTheViewIsFortyDegreesAndUnconfined) {
  // Starts from a value other than 40, so the check shows that the set-up wrote the field of view.
  camera->fieldOfView = 60;
  StartBattle();
  EXPECT_FLOAT_EQ(camera->fieldOfView, 40);
  EXPECT_FALSE(mgr->mcameraConfiner);
  EXPECT_FALSE(mgr->misCameraFree);
  EXPECT_TRUE(mgr->mhasInited);
  // Offered: without a confiner the bounds clamp the camera.
  mgr->mfMaxX = 15;
  mgr->mfMinX = -18;
  mgr->mfMaxZ = 8;
  mgr->mfMinZ = -25;
  // Outside on both axes: x 40 is cut to 15 and z -40 to -25, while the height 3 has no bound and
  // passes through.
  camera->transform()->set_position(Vector3(40, 3, -40));
  mgr->EnsureCameraInBound();
  EXPECT_EQ(camera->transform()->position(), Vector3(15, 3, -25));
}

TEST_F(BattleCameraMgrTest, TheConfinerComesFromTheSceneParameters) {
  auto spawn = engine::GameObject::Create("SpawnPoint");
  spawn->set_tag("SpawnPoint");
  auto params = spawn->AddComponent<ZozaZador::Navgation::CameraParams>();
  // Only the x range is narrowed, so the confiner takes x from 40 to 1 and leaves y and z alone.
  params->rangeX = engine::Vector2(-1, 1);
  StartBattle();
  ASSERT_TRUE(mgr->mcameraConfiner);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 30) << "the parameters' default";
  camera->transform()->set_position(Vector3(40, 3, -40));
  mgr->EnsureCameraInBound();
  EXPECT_EQ(camera->transform()->position(), Vector3(1, 3, -40));
}

TEST_F(BattleCameraMgrTest, LocksCountAndTheSecondFocusClearsThem) {
  StartBattle();  // the first focus
  mgr->Lock();
  mgr->Lock();
  EXPECT_TRUE(mgr->isLock());
  EXPECT_EQ(mgr->mnLockCount, 2);
  auto other = Spawn(TeamType::LM, "Hero", Vector3(9, 0, 0));
  mgr->SetRoleObj(other, true);
  EXPECT_EQ(mgr->roleObj, player) << "ignored while locked";
  // The root still has 3 units to glide to its wait target, so a follow that ran despite the lock
  // would show in the first frame.
  const float z = RootZ();
  world.RunFrames(3);
  EXPECT_FLOAT_EQ(RootZ(), z) << "no follow while locked";
  // Two Lock calls need two UnLock calls; the first only brings the count from 2 to 1.
  mgr->UnLock();
  EXPECT_TRUE(mgr->isLock());
  mgr->UnLock();
  EXPECT_FALSE(mgr->isLock());
  EXPECT_EQ(mgr->mnLockCount, 0);
  mgr->Lock();
  // Clearing the flag by hand leaves a count of 1 with the lock open. The focus change gets
  // through, and the count it resets is visibly not zero beforehand.
  mgr->mbLock = false;  // the lock count stays
  mgr->SetRoleObj(other, true);
  EXPECT_EQ(mgr->roleObj, other);
  EXPECT_EQ(mgr->mnLockCount, 0) << "a later focus clears the count";
}

TEST_F(BattleCameraMgrTest, TheSelectedTargetIsRecordedFromItsUnitId) {
  StartBattle();
  auto enemy = Spawn(TeamType::BL, "Monster", Vector3(4, 0, 4));
  // Action and camera position are moved off their resting values first, so the last two checks
  // can see that the message restored them.
  mgr->mcameraAction = BattleCameraMgr::eCameraAction::None;
  camera->transform()->set_localPosition(Vector3(1, 2, 3));
  BattleMessageManager::SendMsg(BattleMessageType::Battle_Action_SetTarget, engine::Variant());
  // Both bad messages, one empty and one with an unknown id, are sent before a single frame, and
  // neither may set a target or move the camera.
  BattleMessageManager::SendMsg(BattleMessageType::Battle_Action_SetTarget, engine::Variant(999));
  mgr->stopUpdate = true;  // only the message's own work
  world.RunFrames(1);
  EXPECT_FALSE(mgr->mtargetUnit) << "no parameter, or no such unit";
  EXPECT_EQ(camera->transform()->localPosition(), Vector3(1, 2, 3));
  BattleMessageManager::SendMsg(BattleMessageType::Battle_Action_SetTarget, engine::Variant(enemy->unique_id));
  world.RunFrames(1);
  EXPECT_EQ(mgr->mtargetUnit, enemy);
  EXPECT_EQ(mgr->mtargetTrans, enemy->gameObject()->transformRef());
  EXPECT_EQ(mgr->mcameraAction, BattleCameraMgr::eCameraAction::FocusMainHero);
  EXPECT_EQ(camera->transform()->localPosition(), Vector3());
}

TEST_F(BattleCameraMgrTest, ShakeBuildsADampedAlternatingCurveAndReturnsToRest) {
  BattleCameraMgr::Shake(1, 4, 1, 0.5f);
  // This refers to the curve inside the manager, so it may be read only until the rig is destroyed
  // further down.
  const auto& keys = mgr->manimationCurveForShake.keys();
  ASSERT_EQ(keys.size(), 4u);
  // Four keys a quarter second apart. The middle values change sign and halve, -0.25 then 0.125,
  // and both end keys are 0, so the shake leaves from rest and comes back to it.
  const float expected[][2] = {{0, 0}, {0.25f, -0.25f}, {0.5f, 0.125f}, {0.75f, 0}};
  for (size_t i = 0; i < keys.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_FLOAT_EQ(keys[i].time, expected[i][0]);
    EXPECT_FLOAT_EQ(keys[i].value, expected[i][1]);
  }
  // 8 frames reach about 0.27 s, just past the lowest key at 0.25, so the node is displaced
  // towards negative z. The next 40 bring the total to 1.6 s, well after the last key.
  world.RunFrames(8);  // t = 0.25 + the first frame's
  EXPECT_LT(mgr->mshakeNode->localPosition().z, 0);
  world.RunFrames(40);
  EXPECT_EQ(mgr->mshakeNode->localPosition(), Vector3()) << "back at rest after the duration";
  // Immediate destruction clears the instance at once, without a frame in between, so the static
  // Shake call below meets the case of no camera.
  engine::DestroyImmediate(engine::Ref<engine::GameObject>(mgr->gameObject()));
  EXPECT_FALSE(BattleCameraMgr::Instance());
  BattleCameraMgr::Shake(1, 4, 1, 0.5f);  // without an instance: nothing
}

TEST_F(BattleCameraMgrTest, TheDeathOfThePlayerUnitHandsTheFocusToTheNextHero) {
  StartBattle();
  auto low = Spawn(TeamType::LM, "Hero", Vector3(3, 0, 0));
  low->QueueIndex = 1;
  auto high = Spawn(TeamType::LM, "Hero", Vector3(6, 0, 0));
  high->QueueIndex = 2;
  auto center = Spawn(TeamType::LM, "Hero", Vector3(9, 0, 0));
  center->combat_positioning = Character::HeroCombatType::Center;
  EntityMessageManager::SendMsg(EntityMessageType::Entity_Death, center->unique_id, engine::Variant());
  world.RunFrames(1);
  EXPECT_EQ(mgr->roleObj, player) << "a Center hero dies while the player unit lives: no switch";

  // The unit is marked dead before its message goes out, because the answer to a death depends on
  // whether the player unit still lives. Of the waiting heroes, index 2 has to win over index 1,
  // although the lower one was spawned first.
  player->set_isLive(false);
  EntityMessageManager::SendMsg(EntityMessageType::Entity_Death, player->unique_id, engine::Variant());
  world.RunFrames(1);
  EXPECT_EQ(Character::PlayerControlMgr::Instance()->GetPlayer(), high) << "the highest queue index first";
  EXPECT_EQ(mgr->roleObj, high);
}

}  // namespace
}  // namespace OmbrelClient::Battle

namespace OmbrelClient::Battle {
namespace {

// The sample battle's scene and round: the rig takes the round's camera point
// and keeps the offset from the first hero's spawn point; the bounds come from
// the scene's MapPoints and the UI camera from the Lua camera registry.
TEST(BattleCameraPlacementTest, TheRigTakesTheRoundsCameraPointAndTheFirstHerosOffset) {
  OmbrelClient::test::ClientWorld world;
  OmbrelClient::test::SampleBattle sample(world);
  ASSERT_TRUE(sample.ok()) << world.log().Dump();
  // Scene, battle info, the two singletons and the UI camera are all set up before InitCamera,
  // which places the rig from them in that one call.
  auto points = sample.LoadScene();
  ASSERT_TRUE(points);
  ASSERT_TRUE(sample.InitBattleInfo());
  Character::TeamManager::Instance()->SingletonCreate();
  MapManager::Instance()->SingletonCreate();
  auto ui = engine::GameObject::Create("UICamera")->AddComponent<engine::Camera>();
  // The stub answers only for kind 3 and returns nothing otherwise, so finding the UI camera also
  // shows which kind the manager asks for. The table has to exist before its ui field is set.
  sample.Lua("CameraRoot = CameraRoot or {} function CameraRoot.GetCamera(kind) if kind == 3 then return CameraRoot.ui end end");
  OmbrelScript::Util::SetVariable("CameraRoot", "ui", engine::Variant(ui));

  auto rig = engine::GameObject::Create("CameraRig");
  auto cam = engine::GameObject::Create("BattleCamera");
  cam->transform()->SetParent(rig->transform(), false);
  auto mgr = rig->AddComponent<BattleCameraMgr>();
  mgr->mcamera = cam->AddComponent<engine::Camera>();
  mgr->mcameraRoot = rig->transformRef();
  mgr->InitCamera("not read");

  // The expected pose is worked out again from the same data: the round's pack names the camera
  // point, and the first id in its hero_1 list names the spawn point.
  auto pack = Core::Model::BattleSceneDataTool::GetMonsterPack(OmbrelClient::test::SampleBattle::kSceneId, 0);
  ASSERT_TRUE(pack);
  auto cameraPoint = points->GetCameraPos(pack.Int("camera_pos"));
  ASSERT_TRUE(cameraPoint);
  const auto heroes = Utils::StringUtils::GetStringToInt(pack.Text("hero_1"), ',');
  ASSERT_FALSE(heroes.empty());
  auto spawn = points->GetSpawnPos(TeamType::LM, heroes.front());
  ASSERT_TRUE(spawn);
  EXPECT_EQ(rig->transform()->position(), cameraPoint->position());
  EXPECT_EQ(rig->transform()->rotation(), cameraPoint->rotation());
  EXPECT_EQ(mgr->mvectorHero, cameraPoint->position() - spawn->position());
  EXPECT_EQ(mgr->mConfigCameraTrans, cameraPoint);
  EXPECT_GT(mgr->mvectorHero.magnitude(), 1) << "the sample's camera point stands off the spawn point";
  EXPECT_FLOAT_EQ(mgr->dropValue, 1.03f);
  // The drop value stretches the offset, not the hero's position. With the offset (0, 10, -10) and
  // a hero at the origin the root would stand at (0, 10.3, -10.3).
  EXPECT_EQ(mgr->CalcCameraRootPos(spawn->position()), spawn->position() + mgr->mvectorHero * 1.03f);
  EXPECT_EQ(mgr->mcameraOffset, Offset::Wait);
  EXPECT_FLOAT_EQ(mgr->mcamera->fieldOfView, 40) << "the sample scene has no camera parameters";
  EXPECT_EQ(mgr->muiCamera, ui);
  struct Bound {
    const char* name;
    // The manager and its mover keep separate copies of the bounds, so both are compared with the
    // scene's values.
    float camera, move, expected;
  } bounds[] = {{"max x", mgr->mfMaxX, mgr->mmove.mfMaxX, 30},
                {"min x", mgr->mfMinX, mgr->mmove.mfMinX, -30},
                {"max z", mgr->mfMaxZ, mgr->mmove.mfMaxZ, 40},
                {"min z", mgr->mfMinZ, mgr->mmove.mfMinZ, -40}};
  for (const Bound& b : bounds) {
    SCOPED_TRACE(b.name);
    EXPECT_FLOAT_EQ(b.camera, b.expected);
    EXPECT_FLOAT_EQ(b.move, b.expected);
  }
  EXPECT_EQ(mgr->mmove.mcameraRoot, mgr->mcameraRoot);
  Character::TeamManager::Instance()->SingletonDestroy();
}

}  // namespace
}  // namespace OmbrelClient::Battle

namespace OmbrelClient::Battle {
namespace {

// The goal halo, made once from the sample's "boss_halo" resource, hangs on
// the goal unit at the scene's ground height and hides when that unit dies.
TEST(BattleCameraGoalHaloTest, TheHaloFollowsTheGoalMessageAndHidesOnDeath) {
  OmbrelClient::test::ClientWorld world;
  OmbrelClient::test::SampleBattle sample(world);
  ASSERT_TRUE(sample.ok()) << world.log().Dump();
  Character::TeamManager::Instance()->SingletonCreate();
  MapManager::Instance()->SingletonCreate();
  auto prefab = engine::GameObject::CreateTemplate("Unit");
  prefab->AddComponent<Character::Entity>();
  // Takes units from the pool as the fixture's Spawn does, with id, tag and side set before the
  // unit is registered, but without running its init and start steps.
  auto spawn = [&](const char* name) {
    auto unit = MapManager::Instance()->poolRoot()->GetPool(TeamType::BL)->Spawn(prefab)->gameObject()
                    ->GetComponent<Character::Entity>();
    unit->gameObject()->set_name(name);
    unit->unique_id = MapManager::assign_id(TeamType::BL);
    unit->set_tag("Boss");
    unit->set_teamType(static_cast<int32_t>(TeamType::BL));
    MapManager::Instance()->AddToMapEntity(unit);
    unit->set_isLive(true);
    return unit;
  };
  auto first = spawn("BossA");
  auto second = spawn("BossB");
  auto mgr = engine::GameObject::Create("CameraRig")->AddComponent<BattleCameraMgr>();
  auto goal = [&](const engine::Variant& param) {
    BattleMessageManager::SendMsg(BattleMessageType::Battle_Action_TheGoal, param);
    world.RunFrames(1);
  };
  // The unit travels as an object reference, not as its id; a plain number such as the 7 below is
  // therefore no goal.
  auto unitParam = [](const MapManager::Unit& u) { return engine::Variant(engine::Ref<engine::Object>(u)); };

  goal(engine::Variant(7));
  EXPECT_FALSE(mgr->targetHalo) << "not a unit";
  goal(unitParam(first));
  ASSERT_TRUE(mgr->targetHalo);
  const auto halo = mgr->targetHalo;
  EXPECT_TRUE(halo->activeSelf());
  EXPECT_EQ(halo->transform()->parent(), first->gameObject()->transformRef());
  EXPECT_EQ(halo->transform()->localPosition(), Vector3(0, 0.1f, 0));
  EXPECT_EQ(mgr->lastTarget, first);

  goal(unitParam(second));
  EXPECT_EQ(mgr->targetHalo, halo) << "made once and reused";
  EXPECT_EQ(halo->transform()->parent(), second->gameObject()->transformRef());

  // This unit wore the halo earlier but has since lost it to the second one, so its death must not
  // hide it.
  EntityMessageManager::SendMsg(EntityMessageType::Entity_Death, first->unique_id, engine::Variant());
  world.RunFrames(1);
  EXPECT_TRUE(halo->activeSelf()) << "another unit died";
  EntityMessageManager::SendMsg(EntityMessageType::Entity_Death, second->unique_id, engine::Variant());
  world.RunFrames(1);
  EXPECT_FALSE(halo->activeSelf());
  // Hiding on death leaves the second unit recorded as the last wearer. Naming it again counts as
  // no change and keeps the halo hidden, while a different unit brings it back.
  goal(unitParam(second));
  EXPECT_FALSE(halo->activeSelf()) << "the unit that wore the halo last: nothing changes";
  goal(unitParam(first));
  EXPECT_TRUE(halo->activeSelf());
  EXPECT_EQ(world.log().ErrorCount(), 0u) << world.log().Dump();
  Character::TeamManager::Instance()->SingletonDestroy();
}

}  // namespace
}  // namespace OmbrelClient::Battle
