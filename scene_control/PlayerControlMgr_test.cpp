/*
 * Tests the hero and target control and, at the end, the touch controller that a controlled unit
 * uses. The control tests create real heroes from a sample template, listen on the message buses
 * and compare the recorded messages with the state left on the units. Bus messages arrive in a
 * later pass, so a frame is run before a record is read. The controller test feeds injected
 * touches and mouse events frame by frame and compares the journal of hook calls.
 */
#include <gtest/gtest.h>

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
#include "engine/base/Exceptions.h"
#include "engine/data/ObjectFile.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "scene_control/BattleCameraMgr.h"
#include "scene_control/PlayerControlMgr.h"
#include "scene_control/UnitController.h"
#include "testsupport/ClientWorld.h"
#include "units/Entity.h"
#include "units/Hero.h"
#include "units/TeamManager.h"

namespace OmbrelClient::Character {
namespace {

using Battle::BattleManager;

TEST(PlayerControlMgrTest, TheControlledHeroAndItsDeathQuestion) {
  {
    // The inner scope ends this world before a second one is created below.
    test::ClientWorld world;
    const auto& mgr = PlayerControlMgr::Instance();
    EXPECT_FALSE(mgr->GetPlayer());
    EXPECT_TRUE(mgr->isPlayerDeath()) << "no controlled hero";
    auto go = engine::GameObject::Create("hero");
    auto hero = go->AddComponent<Entity>();
    // ResetPlayer accepts a unit that is not alive, unlike ChangePlayer, so the death question can
    // be asked in both states.
    mgr->ResetPlayer(hero);
    EXPECT_EQ(mgr->GetPlayer(), hero);
    EXPECT_TRUE(mgr->isPlayerDeath()) << "not alive yet";
    hero->set_isLive(true);
    EXPECT_FALSE(mgr->isPlayerDeath());
    mgr->SelectedTarget = hero;
    mgr->CleanSelectTag();
    EXPECT_FALSE(mgr->SelectedTarget);
    engine::Destroy(go);
    // Destroy takes effect with the frame, not at the call.
    world.RunFrames(1);
    EXPECT_FALSE(mgr->GetPlayer()) << "a destroyed hero reads as none";
    EXPECT_TRUE(mgr->isPlayerDeath());
    // Leaves a controlled hero behind on purpose; otherwise the check in the fresh world would
    // pass even if the state carried over.
    mgr->ResetPlayer(engine::GameObject::Create("next")->AddComponent<Entity>());
  }
  test::ClientWorld fresh;
  EXPECT_FALSE(PlayerControlMgr::Instance()->GetPlayer()) << "a new world starts without a controlled hero";
}

// Changing the controlled hero: the previous one becomes a plain hero, the new
// one the player unit followed by the camera; a hero that was not the
// player's takes over locked and on automatic play.
TEST(PlayerControlMgrTest, ChangePlayerHandsTheControlOver) {
  test::ClientWorld world;
  engine::GameObject::Create("GlobalObject")->AddComponent<Message::MobaMessageManager>();
  TeamManager::Instance()->SingletonCreate();
  auto camera = engine::GameObject::Create("BattleCamera")->AddComponent<Battle::BattleCameraMgr>();
  std::vector<std::string> journal;
  // Works for the three buses because the AddListener function itself is passed in. The journal is
  // captured by reference, the name by value, since the callback outlives this call.
  auto listen = [&](auto manager, int32_t code, const char* name) {
    manager(code, Message::MobaMessageFunc([&journal, name](const std::shared_ptr<Message::MobaMessage>& m) {
              // An entry is the name, then the unit id unless it is 0, then a bool parameter if
              // there is one: "HostChanged:6" or "ShowAutoManual(false)".
              journal.push_back(std::string(name) + (m->UnitID() ? ":" + std::to_string(m->UnitID()) : "") +
                                (m->Param().template is<bool>() ? (m->Param().template as<bool>() ? "(true)" : "(false)")
                                                                : ""));
            }));
  };
  listen(&Message::EntityMessageManager::AddListener, Message::EntityMessageType::Entity_Host_Changed, "HostChanged");
  listen(&Message::BattleMessageManager::AddListener, Message::BattleMessageType::Battle_Action_AUTO, "AUTO");
  listen(&Message::BattleMessageManager::AddListener, Message::BattleMessageType::Battle_Action_AUTO_Close,
         "AUTO_Close");
  listen(&Message::UIMessageManager::AddListener, Message::UIMessageType::UI_Guide_ShowAutoManual, "ShowAutoManual");
  // The tag decides whether a unit counts as the player's before the switch, and it must be alive
  // because ChangePlayer refuses dead units.
  auto spawn = [](const char* tag, int id) {
    auto tpl =
        engine::ObjectFile::LoadTemplate(engine::test::World::SourceDir() + "/sample/templates/SampleHero.prefab.json");
    auto h = engine::Instantiate(tpl)->GetComponent<Hero>();
    h->set_tag(tag);
    h->unique_id = id;
    h->UnitInit();
    h->set_isLive(true);
    return engine::Ref<Entity>(h);
  };
  const auto& mgr = PlayerControlMgr::Instance();
  auto first = spawn("Player", 3), second = spawn("Hero", 6), dead = spawn("Hero", 9);
  dead->set_isLive(false);

  // first already carries the "Player" tag, so ChangePlayer returns right after the host message:
  // one journal entry and no lock.
  mgr->ChangePlayer(first, false);
  world.RunFrames(1);
  EXPECT_EQ(mgr->GetPlayer(), first);
  EXPECT_EQ(first->combat_positioning, HeroCombatType::Center);
  EXPECT_EQ(camera->roleObj, first);
  EXPECT_FALSE(first->isLockCharaControl) << "the player's own hero keeps its control";
  EXPECT_EQ(journal, std::vector<std::string>{"HostChanged:3"});

  journal.clear();
  // The three values hit the three early exits of ChangePlayer: null, the current hero and a dead
  // unit.
  for (const auto& ignored : {engine::Ref<Entity>(), first, dead}) mgr->ChangePlayer(ignored, true);
  world.RunFrames(1);
  EXPECT_TRUE(journal.empty()) << "null, the controlled hero and a dead one change nothing";
  EXPECT_EQ(mgr->GetPlayer(), first);

  // ChangePlayer reads the flag directly during the call, so it can be set back once the frame has
  // run.
  BattleManager::Instance()->battleInfo->isOnlyAuto = true;
  mgr->ChangePlayer(second, false);
  world.RunFrames(1);
  BattleManager::Instance()->battleInfo->isOnlyAuto = false;
  EXPECT_EQ(mgr->GetPlayer(), second);
  EXPECT_EQ(first->tag(), "Hero") << "the previous hero is a plain hero again";
  EXPECT_EQ(second->tag(), "Player");
  EXPECT_EQ(camera->roleObj, first) << "an auto-only battle does not move the camera";
  // second carried the "Hero" tag, so it goes through the takeover part that locks control and
  // input.
  EXPECT_TRUE(second->isLockCharaControl);
  EXPECT_TRUE(second->isLockInput);
  // Without a game manager (no role data either) the automatic-play flag
  // cannot be kept: the switch reports it closed.
  EXPECT_EQ(journal, (std::vector<std::string>{"HostChanged:6", "AUTO_Close", "ShowAutoManual(false)"}));
}

// A world with the bus and sample heroes of the player's side registered in
// the unit registry.
class ControlWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::GameObject::Create("GlobalObject")->AddComponent<Message::MobaMessageManager>();
    TeamManager::Instance()->SingletonCreate();
    Message::BattleMessageManager::AddListener(
        Message::BattleMessageType::Battle_Action_SetTarget,
        Message::MobaMessageFunc([this](const std::shared_ptr<Message::MobaMessage>& m) {
          // A null target is sent as an empty parameter; the word "none" keeps it visible in the
          // list.
          announced.push_back(m->Param().isNull() ? "none" : m->Param().ToString());
        }));
  }
  // Builds a living, registered hero by default. Target tests pass false for registered, since
  // SetSelectedTarget works on the reference it is given and does not look in the map.
  engine::Ref<Entity> Hero(int id, bool alive = true, bool registered = true) {
    auto tpl =
        engine::ObjectFile::LoadTemplate(engine::test::World::SourceDir() + "/sample/templates/SampleHero.prefab.json");
    // The fixture's own Hero method hides the class name here, hence the qualified
    // Character::Hero.
    auto h = engine::Instantiate(tpl)->GetComponent<Character::Hero>();
    h->set_tag("Hero");
    // ChangeNextPlayer asks the map for heroes of this team only.
    h->set_teamType(static_cast<int32_t>(TeamType::LM));
    h->unique_id = id;
    h->UnitInit();
    h->set_isLive(alive);
    if (registered) Battle::MapManager::Instance()->AddToMapEntity(h);
    return engine::Ref<Entity>(h);
  }
  // Runs a frame for delivery, then empties the list, so a call returns just what was announced
  // since the one before.
  std::vector<std::string> Announced() {
    world.RunFrames(1);
    return std::exchange(announced, {});
  }

  test::ClientWorld world;
  std::vector<std::string> announced;
};

TEST_F(ControlWorld, ASelectedTargetIsAnnouncedEachTimeAndMarkedOnce) {
  const auto& mgr = PlayerControlMgr::Instance();
  auto a = Hero(3, true, false), b = Hero(6, true, false), dead = Hero(9, false, false);
  mgr->SetSelectedTarget(a, false);
  mgr->SetSelectedTarget(a, false);
  // The second call changes no selection but is still announced, hence two entries.
  EXPECT_EQ(Announced(), (std::vector<std::string>{"3", "3"}));
  EXPECT_EQ(mgr->SelectedTarget, a);
  EXPECT_TRUE(a->markedAsTarget);

  // Taking the mark away by hand makes it visible whether the next call sets it again.
  a->MarkAsTarget(false);  // the second automatic selection left the mark alone...
  mgr->SetSelectedTarget(a, false);
  EXPECT_FALSE(a->markedAsTarget);
  mgr->SetSelectedTarget(a, true);  // ...a manual one marks again
  EXPECT_TRUE(a->markedAsTarget);

  mgr->SetSelectedTarget(b, false);
  EXPECT_FALSE(a->markedAsTarget) << "the mark moves";
  EXPECT_TRUE(b->markedAsTarget);
  mgr->SetSelectedTarget(nullptr, true);
  mgr->SetSelectedTarget(dead, true);
  // The two 3s come from the automatic and the manual call on a; 6, none and 9 follow from b, null
  // and the dead hero.
  EXPECT_EQ(Announced(), (std::vector<std::string>{"3", "3", "6", "none", "9"}));
  EXPECT_EQ(mgr->SelectedTarget, b) << "null and dead targets are only announced";
  EXPECT_TRUE(b->markedAsTarget);
  EXPECT_FALSE(dead->markedAsTarget);
}

TEST_F(ControlWorld, TheNextPlayerIsTheFirstLivingHeroAfterTheControlledOne) {
  struct Case {
    const char* name;
    std::vector<bool> alive;  // the registered heroes in order; the first is controlled
    int expected;             // index of the controlled hero afterwards
  } cases[] = {
      {"the next living one", {true, false, true}, 2},
      {"wraps past the end", {true, true}, 1},
      {"none other alive: the walk ends on the controlled one", {true, false}, 0},
  };
  // In the first case the search starts at 1, finds it dead and takes 2. In the last it starts at
  // 1, also dead, and wraps round to 0, which ChangePlayer ignores as the current hero.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Heroes of the case before would otherwise stay candidates, and their ids 3, 6 and 9 are used
    // again.
    Battle::MapManager::Instance()->ClearMap();
    std::vector<engine::Ref<Entity>> heroes;
    // All are created alive, and the case's flags are applied only after the first one has taken
    // control, because ChangePlayer accepts living units only.
    for (size_t i = 0; i < c.alive.size(); ++i) heroes.push_back(Hero(static_cast<int>(3 + 3 * i), true));
    PlayerControlMgr::Instance()->ChangePlayer(heroes[0], false);
    for (size_t i = 0; i < c.alive.size(); ++i) heroes[i]->set_isLive(c.alive[i]);
    PlayerControlMgr::Instance()->ChangeNextPlayer();
    EXPECT_EQ(PlayerControlMgr::Instance()->GetPlayer(), heroes[static_cast<size_t>(c.expected)]);
    EXPECT_TRUE(PlayerControlMgr::Instance()->GetPlayer()->markedAsMainPlayer);
  }
  Battle::MapManager::Instance()->ClearMap();
  PlayerControlMgr::Instance()->ChangeNextPlayer();  // no heroes: logged, nothing changes
  auto lone = Hero(30);
  // The id is looked up in the map, so this works only because the hero was registered when
  // created.
  PlayerControlMgr::Instance()->ChangePlayer(30);
  EXPECT_EQ(PlayerControlMgr::Instance()->GetPlayer(), lone) << "by unique id";
  PlayerControlMgr::Instance()->ChangePlayer(99);
  EXPECT_EQ(PlayerControlMgr::Instance()->GetPlayer(), lone) << "an unknown id changes nothing";
}

// A controller that journals its touch hooks.
class JournalController : public UnitController {
 public:
  // Not owned; it must be set before the first hook runs, since Add uses it unchecked.
  std::vector<std::string>* journal = nullptr;
  void OnTouchDown(const engine::Vector3& p, int32_t i) override { Add("down", p, i); }
  void OnTouchMove(const engine::Vector3& p, int32_t i, float) override { Add("move", p, i); }
  void OnTouchUp(const engine::Vector3& p, int32_t i) override { Add("up", p, i); }

 private:
  // Coordinates are cut to whole numbers to keep the text short: (15, 25, 0) with index 0 reads
  // "move(15,25,0)#0".
  void Add(const char* what, const engine::Vector3& p, int32_t i) {
    journal->push_back(std::string(what) + "(" + std::to_string(static_cast<int>(p.x)) + "," +
                       std::to_string(static_cast<int>(p.y)) + "," + std::to_string(static_cast<int>(p.z)) + ")#" +
                       std::to_string(i));
  }
};

TEST(UnitControllerTest, TheFirstTouchDrivesTheHooksByItsPhaseWhileActiveAndNotStopped) {
  test::ClientWorld world;
  std::vector<std::string> journal;
  JournalController c;
  c.journal = &journal;
  auto step = [&] {
    world.RunFrames(1);  // the input phase makes the injected events current
    c.OnUpdate(1.0f / 30);
  };
  using engine::Input;
  using engine::TouchPhase;
  // This touch begins while the controller is inactive, so its down is lost for good; activating
  // it later reports only moves and the up.
  Input::InjectTouch(0, TouchPhase::Began, {10, 20});
  step();
  EXPECT_TRUE(journal.empty()) << "not active before its init";
  c.OnInit();
  Input::InjectTouch(0, TouchPhase::Moved, {15, 25});
  Input::InjectTouch(1, TouchPhase::Began, {300, 300});  // a second finger is ignored
  step();
  // No event is injected, yet a resting finger still gives a move at the old position, the second
  // entry of the journal.
  step();  // stationary
  c.OnStop();
  // Stopped, so the finger that is still down gives no entry for this frame.
  step();
  c.OnStart();
  // After OnStart the same finger is followed again, and its end is reported as up(16,26,0).
  Input::InjectTouch(0, TouchPhase::Ended, {16, 26});
  step();
  // The hook gets index 0 although this is finger 1, because the index is the place among the
  // current touches.
  Input::InjectTouch(1, TouchPhase::Ended, {300, 300});
  step();  // finger 1 is now the first touch: its up is reported
  Input::InjectTouch(2, TouchPhase::Began, {1, 1});
  step();
  Input::InjectTouch(2, TouchPhase::Canceled, {1, 1});
  step();
  // Eight steps give five entries: the inactive, the stopped and the canceled one add nothing.
  EXPECT_EQ(journal, (std::vector<std::string>{"move(15,25,0)#0", "move(15,25,0)#0", "up(16,26,0)#0",
                                               "up(300,300,0)#0", "down(1,1,0)#0"}))
      << "a canceled touch gives no up";

  // The mouse form, frame-exact: down, held, up.
  journal.clear();
  // Calls the mouse path directly instead of going through OnUpdate.
  auto mouse = [&] {
    world.RunFrames(1);
    c.UpdateMouseControl(1.0f / 30);
  };
  Input::InjectMouse(0, true, {5, 6});
  mouse();
  // Nothing is injected for this frame; the button is still held, which counts as a move.
  mouse();
  Input::InjectMouse(0, false, {7, 8});
  mouse();
  // The frame after the release gives no entry, so four frames leave three.
  mouse();
  EXPECT_EQ(journal, (std::vector<std::string>{"down(5,6,0)#0", "move(5,6,0)#0", "up(7,8,0)#0"}));
  // Injecting an unknown button throws, while merely asking for one below answers false.
  EXPECT_THROW(Input::InjectMouse(3, true, {0, 0}), engine::ArgumentOutOfRangeException);
  EXPECT_FALSE(Input::GetMouseButton(7));
}

}  // namespace
}  // namespace OmbrelClient::Character
