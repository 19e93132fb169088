// The screen control of the controlled hero from injected touches: the
// joystick region, taps on the ground, on enemies, on a boss and on the sky,
// the control states, the long-press rally and its end, the HUD joystick
// with the path test, the tutorial clicks and the auto-only battle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "battle/BattleManager.h"
#include "battle/GameManager.h"
#include "battle/MapManager.h"
#include "core/bus/BattleMessageManager.h"
#include "core/bus/BattleMessageType.h"
#include "core/bus/EntityMessageManager.h"
#include "core/bus/EntityMessageType.h"
#include "core/bus/MobaMessageManager.h"
#include "core/bus/UIMessageManager.h"
#include "core/bus/UIMessageType.h"
#include "engine/data/ObjectFile.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/TagManager.h"
#include "engine/scene/Transform.h"
#include "lua_host/Util.h"
#include "scene_control/BattleCameraMgr.h"
#include "scene_control/PlayerControlMgr.h"
#include "scene_control/ScreenController.h"
#include "testsupport/ClientWorld.h"
#include "testsupport/SampleBattle.h"
#include "units/EntityFacadeForUnitComponentManager.h"
#include "units/CrickTime.h"
#include "units/Hero.h"
#include "units/TeamManager.h"
#include "units/UnitComponentManager.h"

namespace OmbrelClient::Character {
namespace {

using engine::Vector2;
using engine::Vector3;
using Message::BattleMessageType;
using Message::EntityMessageType;
using Message::UIMessageType;

// Drives the hero's control from injected touches and hand-sent messages, and checks the messages
// that come out rather than the controller's inner steps. SetUp builds a flat ground under a
// camera looking straight down, so a world point and its screen pixel convert into each other, and
// hangs a labelled listener on each message of interest. A test places units, taps or sends, runs
// frames so that posted messages are delivered, then counts journal entries. Tests that loop over
// cases share one world, so each case destroys its hero and clears the map before the next.
class ScreenTouchTest : public ::testing::Test {
 protected:
  // The Lua tables have to exist before a hero takes control, because a tap asks PrefsSettings for
  // the control state with the role's id. State 0 with a role table is the full tap mode, so a
  // test changes these only to switch something off.
  void SetUp() override {
    ASSERT_TRUE(sample.ok()) << world.log().Dump();
    TeamManager::Instance()->SingletonCreate();
    Battle::GameManager::SetGameState(Battle::GameState::Game_Playing);  // units tick their components
    Battle::MapManager::Instance()->CreateSpawnPool();                     // where markers are despawned
    Lua(R"(
      PrefsSettings = { state = 0, asked = {} }
      function PrefsSettings.GetControlState(roleId)
        table.insert(PrefsSettings.asked, roleId)
        return PrefsSettings.state
      end
      ModelTools.roleData = { id = 42 }
    )");
    // The box is 0.2 high and centred at -0.1, so its top face lies at y = 0, where the units
    // stand. It reaches from -500 to 500 in x and z; the joystick test depends on that edge.
    auto ground = engine::GameObject::Create("Ground");
    ground->set_layer(engine::LayerMask::NameToLayer("Ground"));
    auto box = ground->AddComponent<engine::BoxCollider>();
    box->size = Vector3(1000, 0.2f, 1000);
    box->center = Vector3(0, -0.1f, 0);
    auto cam = engine::GameObject::Create("MainCamera");
    cam->set_tag("MainCamera");
    camera = cam->AddComponent<engine::Camera>();
    cam->transform()->set_position(Vector3(0, 30, 0));
    cam->transform()->set_eulerAngles(Vector3(90, 0, 0));  // straight down, screen up is +z
    for (auto code : {UIMessageType::UI_JoystickView_TouchDown, UIMessageType::UI_JoystickView_TouchMove,
                      UIMessageType::UI_JoystickView_TouchUp})
      Message::UIMessageManager::AddListener(static_cast<int32_t>(code), Journal(code == UIMessageType::UI_JoystickView_TouchDown ? "stick-down"
                                                                                  : code == UIMessageType::UI_JoystickView_TouchMove ? "stick-move"
                                                                                                                                     : "stick-up"));
    Message::BattleMessageManager::AddListener(BattleMessageType::Battle_Action_MoveTarget, Journal("rally"));
    Message::BattleMessageManager::AddListener(BattleMessageType::Battle_Action_MoveTarget_Cancel,
                                               Journal("rally-end"));
    Message::EntityMessageManager::AddListener(EntityMessageType::Entity_Control_Move_Start, Journal("move"));
    Message::EntityMessageManager::AddListener(EntityMessageType::Entity_Control_Follow_Start, Journal("follow"));
    Message::EntityMessageManager::AddListener(EntityMessageType::Entity_Control_Follow_End, Journal("unfollow"));
    Message::BattleMessageManager::AddListener(BattleMessageType::Battle_Action_SetTarget, Journal("target"));
  }

  // An entry is the label alone, or label:id when the message carries a unit id other than 0, as
  // in "move:7". The listeners stay on for the whole test, so journal.clear() is how a case starts
  // counting from zero.
  Message::MobaMessageFunc Journal(std::string label) {
    return Message::MobaMessageFunc([this, label](const std::shared_ptr<Message::MobaMessage>& m) {
      journal.push_back(label + (m->UnitID() ? ":" + std::to_string(m->UnitID()) : std::string()));
      // Only a move order that carries a point updates ordered; any other leaves the previous
      // point standing. A test that loops over cases must therefore not take an old point for a
      // new one.
      if (label == "move" && m->Param().is<Vector3>()) ordered = m->Param().as<Vector3>();
    });
  }
  // A match must begin the entry and be followed by its end or by ':'. So "rally" does not count
  // "rally-end", "follow" does not count "unfollow:8", and "move" counts "move:7" whatever the
  // unit. The && gives 0 or 1, which is added to n.
  size_t Count(const std::string& label) const {
    size_t n = 0;
    for (auto& j : journal) n += j.rfind(label, 0) == 0 && (j.size() == label.size() || j[label.size()] == ':');
    return n;
  }

  // A sample unit of the team at the point, registered with the battle.
  engine::Ref<Entity> Unit(const char* tag, int id, TeamType team, Vector3 at) {
    // The team alone picks the template and npc_id: LM gives the sample hero, any other team the
    // sample monster. The tag is independent of it, which is how a monster becomes a boss.
    const bool hero = team == TeamType::LM;
    auto tpl = engine::ObjectFile::LoadTemplate(engine::test::World::SourceDir() +
                                                (hero ? "/sample/templates/SampleHero.prefab.json"
                                                      : "/sample/bundles/actor_sample.assetbundle/SampleMonster.prefab.json"));
    auto go = engine::Instantiate(tpl);
    go->transform()->set_position(at);
    auto h = go->GetComponent<Entity>();
    h->npc_id = hero ? "1301" : "10101";
    h->set_tag(tag);
    h->unique_id = id;
    h->set_teamType(static_cast<int32_t>(team));
    // Id, tag and team are filled in before the unit is initialised and registered, so that
    // neither step meets a half-described unit.
    h->UnitInit();
    Battle::MapManager::Instance()->AddToMapEntity(h);
    return h;
  }
  // The controlled hero has id 7 throughout, hence the "move:7" entries. ResetPlayer is what makes
  // it the controlled one; a plain Unit of team LM is just another hero of the side.
  engine::Ref<Entity> Player(Vector3 at = Vector3(0, 0, 0)) {
    auto p = Unit("Player", 7, TeamType::LM, at);
    PlayerControlMgr::Instance()->ResetPlayer(p);
    return p;
  }
  // Depends on where the camera points at the time of the call, so a test that turns the camera
  // has to do so first. The depth in s.z is dropped, as touches are flat.
  Vector2 ScreenOf(Vector3 world) const {
    const Vector3 s = camera->WorldToScreenPoint(world);
    return Vector2(s.x, s.y);
  }
  // A finger down at the point, held for the frames, then lifted there.
  void Tap(Vector2 at, int heldFrames = 0) {
    // Each phase needs a frame of its own, since the controller sees touches only when the
    // registry ticks. With heldFrames at 0 the finger lifts on the next frame, far below the 0.8 s
    // of a long press.
    engine::Input::InjectTouch(0, engine::TouchPhase::Began, at);
    world.RunFrames(1);
    for (int i = 0; i < heldFrames; ++i) {
      engine::Input::InjectTouch(0, engine::TouchPhase::Stationary, at);
      world.RunFrames(1);
    }
    engine::Input::InjectTouch(0, engine::TouchPhase::Ended, at);
    // The second frame delivers what the lift's tick posted, so that callers can look at the
    // journal straight away.
    world.RunFrames(2);
  }
  engine::Ref<Entity> Selected() { return PlayerControlMgr::Instance()->SelectedTarget; }
  // Joins the names of the scene's objects that start with the prefix, each closed by ';'. An
  // empty result means there is none, and the number of ';' is the number of objects.
  std::string Names(const char* prefix) {
    std::string out;
    for (auto& go : engine::FindObjectsOfType<engine::Transform>())
      if (go->gameObject()->name().rfind(prefix, 0) == 0) out += go->gameObject()->name() + ";";
    return out;
  }

  void Lua(const std::string& code) { sample.Lua(code); }
  size_t Errors() { return world.log().ErrorCount(); }

  // The sample battle is built on this world, so the world must be declared first: members are
  // constructed in this order and destroyed in reverse.
  test::ClientWorld world;
  test::SampleBattle sample{world};
  engine::Ref<engine::Camera> camera;
  std::vector<std::string> journal;
  Vector3 ordered;  // the point of the last move order
};

TEST_F(ScreenTouchTest, TheJoystickRegionAndOneDispatchPerTick) {
  auto hero = Player();
  // The cases are fractions of the screen's actual size, so they hold for any resolution. The
  // limits 0.3 and 0.4 are inclusive: the exact corner opens the joystick, while 0.31 of the width
  // or 0.41 of the height does not.
  const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  struct Case {
    const char* name;
    Vector2 at;
    size_t opens;
  } cases[] = {
      {"just right of the region", {0.31f * w, 0.1f * h}, 0},
      {"on its upper right corner", {0.3f * w, 0.4f * h}, 1},
      {"above it", {0.1f * w, 0.41f * h}, 0},
      {"at the screen's origin", {0, 0}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    journal.clear();
    engine::Input::InjectTouch(0, engine::TouchPhase::Began, c.at);
    world.RunFrames(2);
    // The controller is registered once: one tick, one message.
    EXPECT_EQ(Count("stick-down"), c.opens);
    // The touch is cancelled rather than lifted, so the case ends without a tap and the next Began
    // starts a new touch.
    engine::Input::InjectTouch(0, engine::TouchPhase::Canceled, c.at);
    world.RunFrames(1);
  }
  // The key under which the registry holds the controller. A second registration under another key
  // would tick it twice and double the "stick-down" count above.
  EXPECT_EQ(hero->mUnitComponentManager->keys().back(), "UnitController");
}

TEST_F(ScreenTouchTest, TapsOnTheGroundOnEnemiesOnABossAndOnTheSky) {
  // Distances are taken from the tapped ground point. For a tap at (5, 0, 5), an enemy at (6, 0,
  // 6) is about 1.41 away and is attacked; of those at (7, 0, 5) and (5, 0, 6), 2 and 1 away, the
  // second wins, which is id 101. At 8.01 in x the distance is 3.01, so the tap falls through to a
  // move order.
  struct Case {
    const char* name;
    std::vector<Vector3> enemies;  // ids 100, 101, ...
    int bossIndex;                 // the enemy that is a boss, -1 for none
    Vector3 tap;
    bool sky;
    int selected;  // id, 0 for none
    bool moves;
  } cases[] = {
      {"bare ground moves the hero", {}, -1, {5, 0, 5}, false, 0, true},
      {"an enemy within 3 is attacked", {{6, 0, 6}}, -1, {5, 0, 5}, false, 100, false},
      {"the nearer of two enemies", {{7, 0, 5}, {5, 0, 6}}, -1, {5, 0, 5}, false, 101, false},
      {"an enemy 3.01 away is not", {{8.01f, 0, 5}}, -1, {5, 0, 5}, false, 0, true},
      {"a boss under the finger beats a nearer enemy", {{5.5f, 0, 5}, {10, 0, 10}}, 1, {10, 0, 10}, false, 101,
       false},
      {"the sky selects nobody near the origin", {{0.5f, 0, 0.5f}}, -1, {0, 0, 0}, true, 0, false},
  };
  int next = 100;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto hero = Player(Vector3(-20, 0, -20));
    std::vector<engine::Ref<Entity>> enemies;
    for (size_t i = 0; i < c.enemies.size(); ++i)
      enemies.push_back(Unit(static_cast<int>(i) == c.bossIndex ? "Boss" : "Monster", next + static_cast<int>(i),
                             TeamType::BL, c.enemies[i]));
    // The enemy of this case stands about 0.71 from the origin. If a ray without a hit were
    // treated as hitting (0, 0, 0), that enemy would be selected, so the case shows that a miss is
    // kept apart from a real point.
    if (c.sky) {
      camera->transform()->set_eulerAngles(Vector3(-90, 0, 0));  // looking up: the ray meets no ground
    }
    journal.clear();
    Tap(ScreenOf(c.sky ? Vector3(0, 60, 0) : c.tap));
    // The table numbers enemies from 100, but the real ids move up by 10 with each case. In the
    // third case next is 120, so the table's 101 stands for id 121.
    const int want = c.selected ? next + (c.selected - 100) : 0;
    auto selected = Selected();
    EXPECT_EQ(selected ? selected->unique_id : 0, want);
    EXPECT_EQ(Count("move:7"), c.moves ? 1u : 0u);
    // Marker and move order go together here: a click marker exists exactly when the hero was sent
    // to the ground.
    EXPECT_EQ(Names("mouseclick").empty(), !c.moves) << Names("mouseclick");
    if (c.moves) {
      EXPECT_LT(Vector3::Distance(ordered, c.tap), 0.05f) << "ordered to the tapped ground point";
      EXPECT_LT(Vector3::Distance(Battle::GameManager::GetScreenTarget()->position(), c.tap), 0.05f)
          << "the move-target node follows";
      EXPECT_FALSE(hero->isCanAIControl) << "manual move";
    }
    // Tear the case down: units, markers, selection, camera.
    for (auto& e : enemies) engine::DestroyImmediate(e->gameObjectRef());
    engine::DestroyImmediate(hero->gameObjectRef());
    for (auto& t : engine::FindObjectsOfType<engine::Transform>())
      if (t->gameObject()->name().rfind("mouseclick", 0) == 0) engine::DestroyImmediate(t->gameObjectRef());
    // The map's list and the selection outlive the destroyed objects, so both are emptied too;
    // otherwise the next case could start with a target already selected.
    Battle::MapManager::Instance()->ClearMap();
    PlayerControlMgr::Instance()->CleanSelectTag();
    camera->transform()->set_eulerAngles(Vector3(90, 0, 0));
    next += 10;
    world.RunFrames(1);
  }
}

TEST_F(ScreenTouchTest, TheSearchRadiusIsStrict) {
  auto hero = Player(Vector3(-20, 0, -20));
  auto enemy = Unit("Monster", 100, TeamType::BL, Vector3(7, 0, 5));
  auto* screen = dynamic_cast<ScreenController*>(hero->unitController().get());
  ASSERT_TRUE(screen);
  const Vector2 at = ScreenOf(Vector3(5, 0, 5));
  // Only colliders on the Ground layer may supply the ground point, so the ray cannot take a
  // unit's own collider for the floor.
  const int32_t ground = engine::LayerMask::GetMask({"Ground"});
  std::optional<Vector3> hit;
  ASSERT_EQ(screen->SearchByRadius(camera, Vector3(at.x, at.y, 0), ground, 3, TeamType::BL, hit), enemy->gameObjectRef());
  ASSERT_TRUE(hit);
  // The distance is measured to the point actually hit rather than taken as 2, because projecting
  // to the screen and back may shift the point slightly. With the measured value as radius the
  // unit is refused; with the next larger float it is found.
  const float d = Vector3::Distance(enemy->transform()->position(), *hit);
  EXPECT_FALSE(screen->SearchByRadius(camera, Vector3(at.x, at.y, 0), ground, d, TeamType::BL, hit))
      << "a unit exactly at the radius is not taken";
  EXPECT_TRUE(screen->SearchByRadius(camera, Vector3(at.x, at.y, 0), ground, std::nextafter(d, 10.0f), TeamType::BL, hit));
  // hit still holds the point of the previous call, so the empty result also proves that the
  // search resets it before it gives up.
  EXPECT_FALSE(screen->SearchByRadius(nullptr, Vector3(at.x, at.y, 0), ground, 3, TeamType::BL, hit));
  EXPECT_FALSE(hit) << "no camera, no ground point";
}

// A tap on the ground and a tap on a unit are tested separately because the control state governs
// only the first. State 1 stops move and marker, state 2 stops just the marker, and a missing role
// table acts on the ground like state 1.
TEST_F(ScreenTouchTest, ControlStatesAndAMissingRoleTable) {
  struct Case {
    const char* name;
    const char* lua;
    bool groundMoves, marker;
  } cases[] = {
      {"tap mode", "PrefsSettings.state = 0", true, true},
      {"taps on the ground off", "PrefsSettings.state = 1", false, false},
      {"markers off", "PrefsSettings.state = 2", true, false},
      {"no role table", "ModelTools.roleData = nil", false, false},
  };
  int enemyId = 200;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both settings are restored before the case changes one, so a case does not inherit the state
    // or the missing table of the one before.
    Lua("PrefsSettings.state = 0 ModelTools.roleData = { id = 42 }");
    Lua(c.lua);
    auto hero = Player(Vector3(-20, 0, -20));
    auto enemy = Unit("Monster", enemyId++, TeamType::BL, Vector3(10, 0, 10));
    journal.clear();
    // The enemy at (10, 0, 10) is about 7.07 from this point, well outside the radius of 3, so
    // this is a tap on bare ground.
    Tap(ScreenOf(Vector3(5, 0, 5)));
    EXPECT_EQ(Count("move:7"), c.groundMoves ? 1u : 0u);
    EXPECT_EQ(Names("mouseclick").empty(), !c.marker);
    Tap(ScreenOf(Vector3(10, 0, 10)));
    ASSERT_TRUE(Selected()) << "a tap on an enemy selects it whatever the state";
    EXPECT_EQ(Selected(), enemy);
    engine::DestroyImmediate(enemy->gameObjectRef());
    engine::DestroyImmediate(hero->gameObjectRef());
    for (auto& t : engine::FindObjectsOfType<engine::Transform>())
      if (t->gameObject()->name().rfind("mouseclick", 0) == 0) engine::DestroyImmediate(t->gameObjectRef());
    Battle::MapManager::Instance()->ClearMap();
    PlayerControlMgr::Instance()->CleanSelectTag();
    world.RunFrames(1);
  }
  // A missing role table is an ordinary case: it must not leave an error in the log either.
  EXPECT_EQ(Errors(), 0u) << world.log().Dump();
}

// Follows one rally from the hold to its end. The controlled hero 7 leads, 8 and 9 get follow
// orders, and the rally ends once all three have reported a move end. The enemy is there to show
// that other teams do not count.
TEST_F(ScreenTouchTest, ALongPressRalliesTheSideUntilEveryHeroHasArrived) {
  auto hero = Player(Vector3(0, 0, 0));
  auto second = Unit("Hero", 8, TeamType::LM, Vector3(-3, 0, 0));
  auto third = Unit("Hero", 9, TeamType::LM, Vector3(3, 0, 0));
  auto enemy = Unit("Monster", 50, TeamType::BL, Vector3(40, 0, 40));
  auto* screen = dynamic_cast<ScreenController*>(hero->unitController().get());
  ASSERT_TRUE(screen);
  const Vector2 at = ScreenOf(Vector3(-10, 0, 10));
  // Held still: the move hook runs every frame; once the moving time reaches
  // 0.8 s the rally starts, inside that frame's tick, and follows the finger
  // on every later frame.
  int expected = 0;
  // Adds up the frame time in float just as the controller does. 0.8 * 30 is 24 on paper, but
  // rounding in the sum may call for one frame more, so the count is computed rather than written
  // down.
  for (float moved = 0; moved < 0.8f; moved += 1.0f / 30) ++expected;
  engine::Input::InjectTouch(0, engine::TouchPhase::Began, at);
  world.RunFrames(1);
  int framesToRally = 0;
  // canCancelJijie turning true is the sign that the rally has begun. The limit of 60 frames, 2 s,
  // makes a rally that never starts fail the check below instead of looping forever.
  while (!screen->canCancelJijie && framesToRally < 60) {
    engine::Input::InjectTouch(0, engine::TouchPhase::Stationary, at);
    world.RunFrames(1);
    ++framesToRally;
  }
  EXPECT_EQ(framesToRally, expected) << "the down frame adds no moving time";
  engine::Input::InjectTouch(0, engine::TouchPhase::Stationary, at);  // still held: the rally again
  world.RunFrames(1);
  engine::Input::InjectTouch(0, engine::TouchPhase::Ended, at);  // the lift is a tap inside the rally
  world.RunFrames(4);  // the rally messages, then the follow orders they cause
  // One rally comes from the frame that reached 0.8 s and one from the extra held frame; the lift
  // adds none. Each rally orders both followers, hence two entries for 8 and two for 9.
  EXPECT_EQ(Count("rally"), 2u) << "once per frame held";
  EXPECT_EQ(Count("follow:8"), 2u);
  EXPECT_EQ(Count("follow:9"), 2u);
  EXPECT_EQ(Count("follow:7"), 0u) << "the controlled hero leads";
  const std::string markers = Names("jijie_effect2");
  // The second rally must reuse the marker of the first; a new one per held frame would leave a
  // trail of them.
  EXPECT_EQ(std::count(markers.begin(), markers.end(), ';'), 1) << "one marker: " << markers;
  EXPECT_TRUE(Names("mouseclick").empty()) << "no click marker during a rally";
  EXPECT_LT(Vector3::Distance(ordered, Vector3(-10, 0, 10)), 0.05f) << "the hero leads to the finger";

  EXPECT_TRUE(screen->canCancelJijie);
  // A BL unit's move end is not counted; the side's three are.
  for (int id : {50, 7, 8}) Message::EntityMessageManager::SendMsg(EntityMessageType::Entity_Move_End, id, {});
  world.RunFrames(1);
  EXPECT_EQ(Count("rally-end"), 0u);
  EXPECT_TRUE(screen->canCancelJijie);
  Message::EntityMessageManager::SendMsg(EntityMessageType::Entity_Move_End, 9, {});
  world.RunFrames(4);  // the move end, the rally's end, the stop-following orders
  EXPECT_EQ(Count("rally-end"), 1u);
  EXPECT_EQ(Count("unfollow:8"), 1u);
  EXPECT_EQ(Count("unfollow:9"), 1u);
  EXPECT_FALSE(screen->canCancelJijie);
  EXPECT_TRUE(screen->heroMoveEndDic.empty());
  EXPECT_TRUE(Names("jijie_effect2").empty());
  EXPECT_TRUE(hero->isCanAIControl) << "the rally's end gives the AI back";
}

// The target is ten units along the normalised stick, with stick y as world z: (3, 4) becomes
// (0.6, 0.8) and then (6, 0, 8). The ground ends at 500. From 493 the target 503 lies 3 past the
// edge, within the sampling range of 5, and is kept. From 498 the target 508 is 8 past it, so the
// order shrinks to one unit, 499.
TEST_F(ScreenTouchTest, TheJoystickMovesAlongItsDirectionOrOneStepIntoTheUnreachable) {
  struct Case {
    const char* name;
    Vector3 from;
    Vector3 stick;
    Vector3 ordered;
  } cases[] = {
      {"open ground: ten ahead", {0, 0, 0}, {1, 0, 0}, {10, 0, 0}},
      {"diagonal, normalised", {0, 0, 0}, {3, 4, 0}, {6, 0, 8}},
      {"near the edge: sampled within 5", {493, 0, 0}, {1, 0, 0}, {503, 0, 0}},
      {"far beyond the edge: one step", {498, 0, 0}, {1, 0, 0}, {499, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto hero = Player(c.from);
    // A point no case expects, so a case that gives no order fails instead of passing on the
    // previous point.
    ordered = Vector3(-1, -1, -1);
    Message::BattleMessageManager::SendMsg(BattleMessageType::Battle_Action_Joystick_TouchMove,
                                           engine::Variant(c.stick));
    world.RunFrames(2);
    EXPECT_LT(Vector3::Distance(ordered, c.ordered), 1e-3f) << ordered.x << "," << ordered.z;
    EXPECT_TRUE(Names("mouseclick").empty()) << "no marker for the joystick";
    Message::BattleMessageManager::SendMsg(BattleMessageType::Battle_Action_Joystick_TouchUp, {});
    world.RunFrames(1);
    engine::DestroyImmediate(hero->gameObjectRef());
    Battle::MapManager::Instance()->ClearMap();
    world.RunFrames(1);
  }
}

TEST_F(ScreenTouchTest, TheJoystickIsRelativeToTheBattleCamera) {
  auto battle = engine::GameObject::Create("BattleCamera")->AddComponent<engine::Camera>();
  battle->transform()->set_eulerAngles(Vector3(0, 90, 0));  // looking along +x
  // GetCamera answers only for kind 2, so a request for another kind gets nil. The camera itself
  // is put in by SetVariable, since script text cannot name an engine object.
  Lua("CameraRoot = { GetCamera = function(kind) if kind == 2 then return CameraRoot.battle end end }");
  OmbrelScript::Util::SetVariable("CameraRoot", "battle", engine::Variant(battle));
  auto hero = Player(Vector3(0, 0, 0));
  Message::BattleMessageManager::SendMsg(BattleMessageType::Battle_Action_Joystick_TouchMove,
                                         engine::Variant(Vector3(0, 1, 0)));  // stick pushed up
  world.RunFrames(2);
  // The camera's forward is +x, so pushing the stick up leads there. Without the camera's turn the
  // same push would give (0, 0, 10).
  EXPECT_LT(Vector3::Distance(ordered, Vector3(10, 0, 0)), 1e-3f) << ordered.x << "," << ordered.z;
}

TEST_F(ScreenTouchTest, TutorialClicksAndMessagesOfTheWrongKind) {
  auto hero = Player(Vector3(0, 0, 0));
  auto second = Unit("Hero", 8, TeamType::LM, Vector3(-3, 0, 0));
  // One bad parameter per handler: a string where a point belongs, nothing at all, and a vector
  // that has the right type but holds NaN.
  Message::UIMessageManager::SendMsg(UIMessageType::UI_Guide_Click_Move, engine::Variant(std::string("x")), 0);
  Message::UIMessageManager::SendMsg(UIMessageType::UI_Guide_Click_Jijie, {}, 0);
  Message::BattleMessageManager::SendMsg(BattleMessageType::Battle_Action_Joystick_TouchMove,
                                         engine::Variant(Vector3(NAN, 0, 0)));
  // The journal listens to this message as well and does not look at its parameter, so it counts
  // as one "rally" although no hero follows.
  Message::BattleMessageManager::SendMsg(BattleMessageType::Battle_Action_MoveTarget, {});
  world.RunFrames(2);
  EXPECT_EQ(Count("move"), 0u) << "ignored";
  EXPECT_EQ(Count("follow"), 0u);

  Message::UIMessageManager::SendMsg(UIMessageType::UI_Guide_Click_Move,
                                     engine::Variant(Vector3(4, 9, 4)), 0);
  world.RunFrames(2);
  EXPECT_EQ(Count("move:7"), 1u);
  EXPECT_FALSE(Names("mouseclick").empty()) << "the tutorial's move shows its marker";
  // Unlike the tutorial's move, which carries a world point, its rally carries a screen point,
  // hence the conversion.
  Message::UIMessageManager::SendMsg(UIMessageType::UI_Guide_Click_Jijie,
                                     engine::Variant(Vector3(ScreenOf(Vector3(-6, 0, 6)).x, ScreenOf(Vector3(-6, 0, 6)).y, 0)), 0);
  world.RunFrames(4);
  EXPECT_EQ(Count("rally"), 2u) << "the malformed one above, then the tutorial's";
  EXPECT_EQ(Count("follow:8"), 1u);
  EXPECT_FALSE(Names("jijie_effect2").empty());
}

TEST_F(ScreenTouchTest, AnAutoOnlyBattleRunsTheHooksButGivesNoOrder) {
  // Set before the hero takes control, because the flag decides whether control gets enabled at
  // all.
  Battle::BattleManager::Instance()->battleInfo->isOnlyAuto = true;
  auto hero = Player(Vector3(0, 0, 0));
  auto enemy = Unit("Monster", 60, TeamType::BL, Vector3(10, 0, 10));
  hero->SetWaitCool(5, true);
  // Pixel (100, 100) lies in the joystick region, and its lift is also a tap on the ground. It
  // shows low and left, at negative x and z, far from the enemy at (10, 0, 10). One tap thus
  // covers both paths.
  Tap(Vector2(100, 100));
  EXPECT_EQ(Count("stick-down"), 1u) << "the lower-left region";
  EXPECT_EQ(Count("stick-up"), 1u);
  EXPECT_EQ(Count("target"), 1u) << "the ground tap still clears the selection";
  EXPECT_EQ(hero->crickTime->waitCool, 0) << "and resets the wait";
  EXPECT_EQ(Count("move"), 0u) << "but orders no move";
  Tap(ScreenOf(Vector3(10, 0, 10)));
  // The count stays at the one entry of the first tap, so tapping right on the enemy sent nothing.
  EXPECT_EQ(Count("target"), 1u) << "no attack order";
  EXPECT_FALSE(Selected());
  EXPECT_TRUE(hero->isCanAIControl);
}

TEST_F(ScreenTouchTest, TheBattleCamerasTouchUpIsATapWhileControlIsOn) {
  auto rig = engine::GameObject::Create("CameraRig")->AddComponent<Battle::BattleCameraMgr>();
  world.RunFrames(1);
  ASSERT_EQ(Battle::BattleCameraMgr::Instance(), rig);
  auto hero = Player(Vector3(-20, 0, -20));
  auto* screen = dynamic_cast<ScreenController*>(hero->unitController().get());
  ASSERT_TRUE(screen);
  // Calls the rig directly, with no injected touch, so the move can only have come through the
  // controller's subscription to the camera's event.
  rig->OnTouchUp(Vector3(ScreenOf(Vector3(5, 0, 5)).x, ScreenOf(Vector3(5, 0, 5)).y, 0));
  world.RunFrames(2);
  EXPECT_EQ(Count("move:7"), 1u) << "the camera's touch-up is the tap handling";
  screen->OnStop();
  rig->OnTouchUp(Vector3(ScreenOf(Vector3(5, 0, 5)).x, ScreenOf(Vector3(5, 0, 5)).y, 0));
  world.RunFrames(2);
  // The journal is not cleared in between: a total still at 1 means the second touch-up added
  // nothing.
  EXPECT_EQ(Count("move:7"), 1u) << "unsubscribed when control stops";
}

TEST_F(ScreenTouchTest, ALockedHeroTakesNoTouch) {
  auto hero = Player(Vector3(0, 0, 0));
  for (int lock = 0; lock < 2; ++lock) {
    // Each pass sets one lock and releases the other, so either one has to be enough by itself.
    SCOPED_TRACE(lock ? "input locked" : "control locked");
    hero->SetLockCharaControl(lock == 0);
    hero->SetLockInputState(lock == 1);
    journal.clear();
    // The point is inside the joystick region and 30 held frames last 1 s, past the 0.8 s of a
    // long press. Touch down, hold and lift all get their chance, and none may send a message.
    Tap(Vector2(1, 1), 30);
    EXPECT_TRUE(journal.empty());
  }
}

}  // namespace
}  // namespace OmbrelClient::Character
