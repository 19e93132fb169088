/*
 * Checks the battle state machine frame by frame: what it announces, in which order and in which
 * frame. A journal gathers bus messages, calls into Lua and the fight-start message, each stamped
 * with its frame; a typical test sends a control message, runs some frames and compares entries
 * with computed frame numbers. One fixture runs battles from the start-up template with the
 * sample's Lua, the other registers the manager's handlers over hand-made units to test combat
 * notices, warning signs and a monster's standstill. Both lend their own journal to a global
 * pointer, set in SetUp and cleared in TearDown.
 */
#include "battle/GameManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ai/AI.h"
#include "battle/BattleManager.h"
#include "battle/GameSpawner.h"
#include "battle/GuideSpawner.h"
#include "battle/MapManager.h"
#include "battle/TriggerManager.h"
#include "battle/VTimer.h"
#include "config_data/SampleTables_test.h"
#include "core/bus/BattleMessageManager.h"
#include "core/bus/BattleMessageType.h"
#include "core/bus/EntityMessageManager.h"
#include "core/bus/EntityMessageType.h"
#include "core/bus/MessageManager.h"
#include "core/bus/MobaMessageManager.h"
#include "core/bus/StartFightMsg.h"
#include "core/bus/UIMessageManager.h"
#include "core/bus/UIMessageType.h"
#include "core/tasks/TaskManager.h"
#include "effects/ShakeCameraAction.h"
#include "engine/assets/Resources.h"
#include "engine/input/Cursor.h"
#include "engine/input/Input.h"
#include "engine/lua/LuaState.h"
#include "engine/lua/Registry.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/TempFolder.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Transform.h"
#include "lua_host/LuaManager.h"
#include "resources/ResourceWorld_test.h"
#include "scene_control/BattleCameraMgr.h"
#include "units/Entity.h"
#include "units/TeamManager.h"

namespace OmbrelClient::Battle {
namespace {

using Message::BattleMessageManager;
using Message::BattleMessageType;
using Message::MobaMessage;
using Message::MobaMessageFunc;
using Message::UIMessageManager;
using Message::UIMessageType;
using Journal = std::vector<std::string>;

// What the battle did, as "label:Callback@frame" in the order it happened:
// "bus:" a battle message delivered, "lua:" a call the battle made into Lua,
// "fight:" the fight-start message dispatched.
Journal* gJournal = nullptr;
// Stamps the frame in which the thing was noticed. For a bus message that is the frame of
// delivery, one after the frame that sent it. Without a journal the call does nothing, so late
// callbacks are harmless.
void Note(const std::string& what) {
  if (gJournal) gJournal->push_back(what + "@" + std::to_string(engine::Time::frameCount()));
}

// A code missing from the table comes back as its number, so an unexpected message still leaves a
// distinct entry.
std::string BattleName(int32_t code) {
  for (const auto& e : BattleMessageType::entries)
    if (e.value == code) return e.name;
  return std::to_string(code);
}

struct Recorder {
  void OnBattle(const std::shared_ptr<MobaMessage>& m) {
    const auto& p = m->Param();
    // A null parameter adds nothing, any other follows after a space:
    // "bus:Battle_Action_CombatStart 4". Searches have to include that parameter text, as the
    // frame stamp comes right after it.
    Note("bus:" + BattleName(m->ID()) + (p.kind() == engine::Variant::Kind::Null ? "" : " " + p.ToString()));
  }
  // The message dispatches itself when it is constructed, so this is noted in the frame of the
  // play routine's step, without the one-frame delay of the bus messages.
  void OnFight(GameMessage&) { Note("fight:StartFightMsg"); }
};

// Lua's side of the journal.
struct LuaJournal {
  // The full qualification is needed: a plain Note here would find this member first and call
  // itself without end.
  static void Note(const std::string& what) { ::OmbrelClient::Battle::Note("lua:" + what); }
};

// Codes outside this list leave no trace in the journal. Adding one changes the tests that compare
// whole journals, and raises the listener count of that code by one, as happens here with
// Battle_GamePause.
constexpr int32_t kRecorded[] = {
    BattleMessageType::Battle_GameStart,
    BattleMessageType::Battle_GameStartUI,
    BattleMessageType::Battle_GamePrepare,
    BattleMessageType::Battle_GamePause,
    BattleMessageType::Battle_GameResume,
    BattleMessageType::Battle_GamePlay,
    BattleMessageType::Battle_GameStop,
    BattleMessageType::Battle_GameOver,
    BattleMessageType::Battle_GameExit,
    BattleMessageType::Battle_Action_AUTO,
    BattleMessageType::Battle_Action_CombatStart,
    BattleMessageType::Battle_Action_CombatEnd,
    BattleMessageType::Battle_Control_GamePrepare,
};

// The persistent "GameManager" object made from its start-up template, the
// bus, the task runner and a battle camera in a world whose Lua runs the
// sample's scripts; Lua's view, scene and model functions report to the
// journal. Each test starts and ends its battles itself.
class GameManagerTest : public Core::Model::test::SampleTablesTest {
 protected:
  void SetUp() override {
    SampleTablesTest::SetUp();
    engine::ApplicationConfig config;
    // Preferences go to this fixture's temporary folder. The Reload below comes after Configure,
    // so that values are read from there and not carried over from an earlier path.
    config.persistentDataPath = prefs / "persistent";
    engine::Application::Configure(config);
    engine::PlayerPrefs::Reload();
    engine::GameObject::Find("GlobalObject")->AddComponent<Message::MobaMessageManager>();
    engine::GameObject::Create("TaskManager")->AddComponent<Tasks::TaskManager>();
    camera = engine::GameObject::Create("BattleCamera")->AddComponent<BattleCameraMgr>();
    auto tpl = engine::Resources::Load<engine::GameObject>("Prefab/System/GameManager");
    ASSERT_TRUE(tpl);
    manager = engine::Instantiate(tpl);
    gm = manager->GetComponent<GameManager>();
    ASSERT_TRUE(gm);

    gJournal = &journal;
    // The Lua functions below call into this class, so it is registered before any of them can
    // run.
    lua->state()->Register([](engine::lua::Registry& r) {
      r.Class<LuaJournal>("GameManagerTestJournal").StaticMethod("Note", &LuaJournal::Note);
    });
    // Existing tables are kept and only the named functions replaced, so the rest of the sample's
    // scripts still works. The last line needs a roleData that is already there; its id 7001
    // becomes the ending of preference keys such as GameAuto7001.
    Lua(R"(
      local J = GameManagerTestJournal
      ViewHelper = ViewHelper or {}
      function ViewHelper.OpenView(name) J.Note("OpenView " .. name) end
      function ViewHelper.CloseView(name) J.Note("CloseView " .. name) end
      OmbrelSceneManager = OmbrelSceneManager or {}
      function OmbrelSceneManager.BackScene() J.Note("BackScene") end
      function OmbrelSceneManager.ReloadScene() J.Note("ReloadScene") end
      ModelTools = ModelTools or {}
      function ModelTools.ClearFakeHeroData() J.Note("ClearFakeHeroData") end
      ModelTools.roleData.id = 7001
    )");
    for (int32_t code : kRecorded)
      BattleMessageManager::AddListener(code, MobaMessageFunc::bind<&Recorder::OnBattle>(recorder));
    MessageManager::addMsgLs<StartFightMsg>(GameMessageListener::bind<&Recorder::OnFight>(recorder));
    // Set-up has logged lines of its own; clearing them lets the tests count exactly the lines
    // they cause.
    world.log().Clear();
  }
  void TearDown() override {
    // The listener is named by binding the same method to the same recorder again, so this has to
    // match the binding made in SetUp.
    MessageManager::dropLs(GameMessageListener::bind<&Recorder::OnFight>(recorder));
    gJournal = nullptr;
    engine::PlayerPrefs::Reload();  // nothing left to write at shutdown
    SampleTablesTest::TearDown();
  }

  // Delivers a message in the next frame's bus pass.
  static void Send(int32_t code, engine::Variant param = {}) { BattleMessageManager::SendMsg(code, std::move(param)); }
  static void SendUI(int32_t code, engine::Variant param = {}) { UIMessageManager::SendMsg(code, std::move(param), 0); }
  int Frame() const { return engine::Time::frameCount(); }
  // Runs frames until the journal holds the entry (without its frame) at or
  // after index `from`; the frame it was noted in, or -1.
  int RunUntilNoted(const std::string& entry, size_t from = 0, int frames = 200) {
    // Looks before it runs a frame, so an entry already present costs no time. The look after the
    // loop catches an entry noted in the very last frame.
    for (int i = 0; i < frames; ++i) {
      if (int f = NotedAt(entry, from); f >= 0) return f;
      world.RunFrames(1);
    }
    return NotedAt(entry, from);
  }
  // The frame of the first such entry at or after index `from`, or -1.
  int NotedAt(const std::string& entry, size_t from = 0) const {
    for (size_t i = from; i < journal.size(); ++i)
      if (journal[i].rfind(entry + "@", 0) == 0) return std::stoi(journal[i].substr(entry.size() + 1));
    return -1;
  }
  // The journal's entries with one of the labels, in order.
  Journal Only(std::initializer_list<const char*> labels) const {
    // Labels are compared as prefixes. An entry that matches two of them would be copied twice, so
    // the labels passed should not overlap.
    Journal out;
    for (const auto& e : journal)
      for (const char* l : labels)
        if (e.rfind(l, 0) == 0) out.push_back(e);
    return out;
  }
  static std::string At(const std::string& entry, int frame) { return entry + "@" + std::to_string(frame); }

  // The count includes the journal's own listener for a recorded code, so tests of such codes take
  // a baseline before the battle.
  static int Listeners(int32_t code) { return Message::MobaMessageManager::CallbackCount(code); }
  // Gives the live description and not a copy: what a test writes here is what the next battle
  // reads. It needs a battleInfo to exist.
  static BattleInfo& Info() { return *BattleManager::Instance()->battleInfo; }
  // A control message, delivered (and its routine started) in the next frame.
  void Control(int32_t code) {
    // After this call Frame() is the frame of the new routine's first step, and an announcement
    // made in that step is delivered one frame later. Most expected frames below, such as p + 1,
    // rest on this.
    Send(code);
    world.RunFrames(1);
  }
  // The journal's entries from index `mark` on.
  Journal Since(size_t mark) const {
    // The mark must not exceed the journal's present size, so it has to be taken after any
    // journal.clear(), not before.
    return Journal(journal.begin() + static_cast<std::ptrdiff_t>(mark), journal.end());
  }
  size_t Count(const std::string& entry, size_t from = 0) const {
    return std::count_if(journal.begin() + static_cast<std::ptrdiff_t>(from), journal.end(),
                         [&](const std::string& e) { return e.rfind(entry + "@", 0) == 0; });
  }
  // Ends the running battle at once, its last message delivered.
  void ExitNow() {
    // The state changes at once, but Battle_GameExit is only queued. The extra frame delivers it,
    // so it cannot turn up in the journal of the next battle.
    gm->GameExit_Immediately();
    world.RunFrames(1);
  }

  // A battle started and past its start routine; the frame of Battle_GameStart.
  int StartBattle() {
    // The search begins at the present end of the journal, so the start of an earlier battle in
    // the same test is not taken for this one.
    const size_t from = journal.size();
    GameManager::StartGame();
    return RunUntilNoted("bus:Battle_GameStart", from);
  }
  // The start gate closed: the views open (the spawner's players report),
  // then the two decrements of a battle without black pages.
  void PassTheGate() {
    // Expects the counter at 2, which it reaches two frames after StartBattle. The first frame
    // below delivers both ends, taking 2 to 0 and queuing the prepare message; the second delivers
    // that message and starts the preparing state.
    SendUI(UIMessageType::UI_BlackPageEnd);
    SendUI(UIMessageType::UI_BlackPageEnd);
    world.RunFrames(2);
  }
  // The battle playing from the next frame on.
  void Play() {
    Send(BattleMessageType::Battle_Control_GamePlay);
    world.RunFrames(1);
  }

  engine::TempFolder prefs{"gamemanager"};
  engine::Ref<BattleCameraMgr> camera;
  engine::Ref<engine::GameObject> manager;
  engine::Ref<GameManager> gm;
  std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
  Journal journal;
};

// The order counts, since the journal is compared entry by entry. HurtView is also opened once by
// the spawner, so a full start notes eight openings.
constexpr const char* kViewsOpened[] = {"BattleEffectView", "HeroView", "SkillView",   "SystemButtonView",
                                        "CharacterView",    "HurtView", "JoystickView"};
// Closed in this order by the normal exit only. EnemyHUDView is closed too, although it is not
// among the views opened at the start.
constexpr const char* kViewsClosed[] = {"HeroView",         "SkillView",    "HurtView",     "CharacterView",
                                        "SystemButtonView", "EnemyHUDView", "JoystickView", "BattleEffectView"};

TEST_F(GameManagerTest, ABattleGoesFromStartToExitWithEachStepOnceAndInOrder) {
  EXPECT_TRUE(gm->IsNotInBattle());
  Info().sceneId = "9001";
  const int pauses = Listeners(BattleMessageType::Battle_GamePause);  // the journal's own
  // The values set here are the opposite of what the start routine leaves, so the checks further
  // down cannot pass on a leftover.
  engine::Input::set_multiTouchEnabled(false);
  Character::ShakeCameraAction::isShakeCamera() = true;
  GameManager::StartGame();
  // StartGame changes the state and registers the handlers before it returns; the start routine's
  // work follows in later frames.
  EXPECT_EQ(GameManager::GetGameState(), GameState::Game_Start) << "set at once";
  EXPECT_FALSE(gm->IsNotInBattle());
  EXPECT_EQ(gm->startIndex, 1);
  // The game manager's own handler, beside the battle camera's.
  const int cameraPlays = camera && camera->isActiveAndEnabled() ? 1 : 0;
  EXPECT_EQ(Listeners(BattleMessageType::Battle_Control_GamePlay), 1 + cameraPlays);
  EXPECT_EQ(Listeners(BattleMessageType::Battle_AddDamage), 1) << "the damage statistics run";

  const int start = RunUntilNoted("bus:Battle_GameStart");
  ASSERT_GT(start, 0) << world.log().Dump();
  EXPECT_TRUE(Character::TeamManager::teams());
  EXPECT_TRUE(MapManager::Instance()->IsInitMap());
  EXPECT_EQ(Listeners(BattleMessageType::Battle_GamePause), pauses + 1) << "the frame-rate manager subscribed once";
  ASSERT_TRUE(GameManager::GetSpawner());
  EXPECT_EQ(GameManager::GetSpawner()->gameObject(), manager.raw()) << "on the GameManager's object";
  EXPECT_TRUE(gm->isPreLoad);
  EXPECT_EQ(camera->sceneId, "9001");
  EXPECT_EQ(engine::Screen::sleepTimeout(), engine::SleepTimeout::NeverSleep);
  EXPECT_TRUE(engine::Input::multiTouchEnabled());
  EXPECT_FALSE(Character::ShakeCameraAction::isShakeCamera());
  world.RunFrames(2);  // the spawner's players report opens the views
  EXPECT_EQ(gm->startIndex, 2);

  // Every later frame is counted from g. The gate takes two frames, to g + 2, the play message is
  // delivered at g + 3, and the 60 frames after it end at g + 63.
  const int g = Frame();
  PassTheGate();
  Play();
  EXPECT_TRUE(GameManager::isPlaying());
  EXPECT_TRUE(Message::VTimer::Instance()->isStartTimer) << "the trigger clock runs";
  // Gives the exit something to clear; the check for empty triggers at the end would otherwise
  // hold without any clearing.
  Message::TriggerManager::CreateTrigger(static_cast<int32_t>(Message::TriggerType::TimerTrigger));
  world.RunFrames(60);
  Send(BattleMessageType::Battle_Control_GameExit);
  // The exit message arrives at g + 64 and the tear-down runs at g + 67. The fifth frame, g + 68,
  // delivers Battle_GameExit.
  world.RunFrames(5);

  Journal expected{At("lua:OpenView HurtView", start - 1),  // the spawner starts
                   At("bus:Battle_GameStart", start)};
  // The views open in the frame that delivers Battle_GameStart's successor step, start + 1; the UI
  // notice sent then arrives a frame later.
  for (const char* v : kViewsOpened) expected.push_back(At(std::string("lua:OpenView ") + v, start + 1));
  expected.push_back(At("bus:Battle_GameStartUI", start + 2));
  expected.push_back(At("bus:Battle_Control_GamePrepare", g + 2));  // the gate's second decrement, g + 1
  expected.push_back(At("bus:Battle_GamePrepare", g + 3));
  expected.push_back(At("bus:Battle_GamePlay", g + 4));     // play from g + 3
  expected.push_back(At("fight:StartFightMsg", g + 63));    // 2 s of game time later
  expected.push_back(At("lua:ClearFakeHeroData", g + 67));  // exit from g + 64, torn down 3 frames on
  for (const char* v : kViewsClosed) expected.push_back(At(std::string("lua:CloseView ") + v, g + 67));
  expected.push_back(At("lua:BackScene", g + 67));
  expected.push_back(At("bus:Battle_GameExit", g + 68));
  // Comparing the whole journal also catches a step that happens twice or one that is not expected
  // at all.
  EXPECT_EQ(journal, expected);

  EXPECT_EQ(GameManager::GetGameState(), GameState::Game_None);
  EXPECT_TRUE(gm->IsNotInBattle());
  EXPECT_FALSE(Character::TeamManager::teams());
  EXPECT_FALSE(MapManager::Instance()->IsInitMap());
  EXPECT_EQ(Listeners(BattleMessageType::Battle_GamePause), pauses) << "unsubscribed once";
  EXPECT_EQ(Listeners(BattleMessageType::Battle_Control_GamePlay), cameraPlays);
  EXPECT_EQ(Listeners(UIMessageType::UI_BlackPageEnd), 0);
  EXPECT_EQ(Listeners(BattleMessageType::Battle_AddDamage), 0);
  EXPECT_FALSE(Info().selfHeros) << "the normal exit resets the battle description";
  EXPECT_FALSE(Message::VTimer::Instance()->isStartTimer);
  EXPECT_TRUE(Message::TriggerManager::triggers().empty());

  // A control message after the tear-down changes nothing.
  Control(BattleMessageType::Battle_Control_GamePlay);
  EXPECT_EQ(GameManager::GetGameState(), GameState::Game_None);
}

// The exit routine yields while the frame difference is at most 2. Started at e, it waits in e, e
// + 1 and e + 2 and tears down at e + 3, so the battle's teams still exist for three frames after
// the description was reset.
TEST_F(GameManagerTest, TheExitTearsDownOnTheThirdFrameAfterItStarted) {
  StartBattle();
  world.RunFrames(2);
  PassTheGate();
  Play();
  Control(BattleMessageType::Battle_Control_GameExit);
  const int e = Frame();
  EXPECT_FALSE(Info().selfHeros) << "the description is reset in the routine's first step";
  // Each round checks the present frame before it runs the next, so the frames looked at are e, e
  // + 1 and e + 2, and the loop ends in e + 3.
  for (int frame = e; frame < e + 3; ++frame) {
    SCOPED_TRACE(frame);
    EXPECT_EQ(GameManager::GetGameState(), GameState::Game_Exit);
    EXPECT_TRUE(Character::TeamManager::teams());
    EXPECT_EQ(NotedAt("lua:BackScene"), -1);
    world.RunFrames(1);
  }
  EXPECT_EQ(NotedAt("lua:BackScene"), e + 3);
  EXPECT_FALSE(Character::TeamManager::teams());
  EXPECT_EQ(GameManager::GetGameState(), GameState::Game_None);
}

// Each state is reached by its control messages; then a pause, a restart or
// an exit arrives.
TEST_F(GameManagerTest, APauseARestartAndAnExitDuringEachState) {
  using B = BattleMessageType;
  struct State {
    const char* name;
    // Sent one per frame in this order, so the routine of each state on the way gets to start;
    // sent together, only the last one would.
    std::vector<int32_t> controls;  // after the gate; none for the start state
    // False for Pausing alone: a pause during a pause leaves the state as it is, so no routine
    // starts and nothing is announced.
    bool pausable;                  // a pause starts the pause routine
  } states[] = {
      {"Start", {}, true},
      {"Preparing", {}, true},
      {"Playing", {B::Battle_Control_GamePlay}, true},
      {"Pausing", {B::Battle_Control_GamePlay, B::Battle_Control_GamePause}, false},
      {"Resume", {B::Battle_Control_GamePlay, B::Battle_Control_GamePause, B::Battle_Control_GameResume}, true},
      {"Stop", {B::Battle_Control_GamePlay, B::Battle_Control_GameStop}, true},
      {"Over", {B::Battle_Control_GamePlay, B::Battle_Control_GameOver}, true},
      {"CutScene", {B::Battle_Control_GamePlay, B::Battle_Control_GameCutSceneStart}, true},
  };
  const int pauses = Listeners(B::Battle_GamePause);  // the journal's own
  for (const State& state : states) {
    for (const char* action : {"pause", "restart", "exit"}) {
      SCOPED_TRACE(std::string(state.name) + " then " + action);
      journal.clear();
      // This case stops while the start routine is still waiting. The others go through the start
      // and the gate, and begin from a battle that has been prepared.
      if (std::string(state.name) == "Start") {
        GameManager::StartGame();
        world.RunFrames(1);  // the start routine waits for the spawner's preload
        ASSERT_EQ(NotedAt("bus:Battle_GameStart"), -1);
      } else {
        ASSERT_GT(StartBattle(), 0);
        world.RunFrames(2);
        PassTheGate();
        for (int32_t code : state.controls) Control(code);
        world.RunFrames(1);  // the last routine's announcement delivered
      }
      const std::string a = action;
      // Taken once the state is reached, so the counts below see only what the action caused and
      // not the pause that belongs to the Pausing or Resume set-up.
      const size_t mark = journal.size();
      if (a == "pause") {
        Control(B::Battle_Control_GamePause);
        const int p = Frame();
        world.RunFrames(2);
        EXPECT_TRUE(GameManager::isPausing());
        EXPECT_EQ(Count("bus:Battle_GamePause", mark), state.pausable ? 1u : 0u);
        if (state.pausable) {
          EXPECT_EQ(NotedAt("bus:Battle_GamePause", mark), p + 1);
        }
        // A pause does not end the battle, so it is ended here; the checks after the branches then
        // hold for all three actions.
        ExitNow();
      } else if (a == "restart") {
        Control(B::Battle_Control_GameRestart);
        const int r = Frame();
        world.RunFrames(5);
        // The restart routine has no wait in it, so the tear-down and the scene reload both fall
        // in frame r, and only the queued exit notice comes at r + 1.
        EXPECT_EQ(NotedAt("lua:ReloadScene", mark), r) << "torn down in the routine's first step";
        EXPECT_EQ(NotedAt("bus:Battle_GameExit", mark), r + 1);
        EXPECT_EQ(Count("lua:CloseView HeroView", mark), 0u) << "the views stay open";
        EXPECT_TRUE(Info().selfHeros) << "the description is kept";
        EXPECT_EQ(NotedAt("bus:Battle_GameStart", mark), -1) << "no start routine runs on past the tear-down";
      } else {
        Control(B::Battle_Control_GameExit);
        const int x = Frame();
        world.RunFrames(5);
        EXPECT_EQ(NotedAt("lua:BackScene", mark), x + 3);
        EXPECT_EQ(NotedAt("lua:CloseView HeroView", mark), x + 3);
        EXPECT_EQ(NotedAt("bus:Battle_GameExit", mark), x + 4);
        EXPECT_FALSE(Info().selfHeros);
      }
      EXPECT_FALSE(Character::TeamManager::teams());
      EXPECT_EQ(GameManager::GetGameState(), GameState::Game_None);
      EXPECT_EQ(Listeners(B::Battle_GamePause), pauses) << "the frame-rate manager unsubscribed";
      // This control code is not in the journal's list, so no listener at all may be left, where
      // Battle_GamePause goes back to its baseline.
      EXPECT_EQ(Listeners(B::Battle_Control_GamePause), 0);
    }
  }
}

// The state machine looks at the state after all messages of the frame are handled. Playing,
// Pausing and Playing again shows no change, so neither routine starts; Stop followed by Over
// shows only Over.
TEST_F(GameManagerTest, TwoControlMessagesInOneFrameStartOnlyTheLastStatesRoutine) {
  StartBattle();
  world.RunFrames(2);
  PassTheGate();
  Play();
  world.RunFrames(1);
  const float before = GameManager::TotalPlayingSeconds();
  size_t mark = journal.size();
  Send(BattleMessageType::Battle_Control_GamePause);
  Send(BattleMessageType::Battle_Control_GamePlay);
  world.RunFrames(2);
  EXPECT_EQ(Since(mark), Journal{}) << "set and set back: no routine";
  EXPECT_EQ(GameManager::GetGameState(), GameState::Game_Playing);
  EXPECT_GT(GameManager::TotalPlayingSeconds(), before) << "not reset, still counting";

  mark = journal.size();
  Send(BattleMessageType::Battle_Control_GameStop);
  Send(BattleMessageType::Battle_Control_GameOver);
  world.RunFrames(1);
  const int f = Frame();
  world.RunFrames(1);
  EXPECT_EQ(Since(mark), Journal{At("bus:Battle_GameOver", f + 1)});
  // mPreGameState holds the state whose routine was started last, so the skipped stop leaves no
  // trace here either.
  EXPECT_EQ(GameManager::mPreGameState(), GameState::Game_Over);
}

TEST_F(GameManagerTest, ACutSceneStartsNoRoutineAndItsEndResumes) {
  StartBattle();
  world.RunFrames(2);
  PassTheGate();
  Play();
  // Play ran the frame of entry and these are four more, so five frames of 1/30 s have been
  // counted.
  world.RunFrames(4);
  const float played = GameManager::TotalPlayingSeconds();
  EXPECT_NEAR(played, 5.0f / 30.0f, 1e-5) << "the frame of entry and four more";

  size_t mark = journal.size();
  Control(BattleMessageType::Battle_Control_GameCutSceneStart);
  world.RunFrames(3);
  EXPECT_EQ(GameManager::GetGameState(), GameState::Game_CutScene);
  EXPECT_EQ(GameManager::mPreGameState(), GameState::Game_Playing) << "the cut scene does not move it";
  EXPECT_TRUE(GameManager::isPlaying());
  EXPECT_FLOAT_EQ(GameManager::TotalPlayingSeconds(), played) << "no counting in a cut scene";

  Control(BattleMessageType::Battle_Control_GamePlay);
  world.RunFrames(1);
  // The cut scene left mPreGameState at Game_Playing, so coming back is no new state for the
  // machine: the clock is not reset and the start of the fight is not announced again.
  EXPECT_EQ(Since(mark), Journal{}) << "back to play: the play routine does not run again";
  // Two frames count: the one in which Control delivered the play message and the one run after
  // it.
  EXPECT_NEAR(GameManager::TotalPlayingSeconds(), played + 2.0f / 30.0f, 1e-5) << "not reset";

  // Unlike the direct return to play above, the end message leads to Game_Resume, which is a new
  // state and has a routine that announces itself.
  Control(BattleMessageType::Battle_Control_GameCutSceneStart);
  Control(BattleMessageType::Battle_Control_GameCutSceneEnd);
  const int r = Frame();
  world.RunFrames(1);
  EXPECT_EQ(GameManager::GetGameState(), GameState::Game_Resume);
  EXPECT_EQ(Since(mark), Journal{At("bus:Battle_GameResume", r + 1)});
}

// Two clocks are compared. TotalPlayingSeconds adds up the frames spent in play or resume, so a
// stop holds it; GetPlayingSecond is real time since the play routine less any pause, so it runs
// on through a stop.
TEST_F(GameManagerTest, PlayingSecondsCountInPlayAndResumeOnly) {
  constexpr float dt = 1.0f / 30.0f;
  StartBattle();
  world.RunFrames(2);
  PassTheGate();
  Play();  // the frame of entry counts
  const int p = Frame();
  world.RunFrames(9);
  // Frame p itself counts, which makes ten frames here, while the real-time clock started in p and
  // has seen only nine intervals.
  EXPECT_NEAR(GameManager::TotalPlayingSeconds(), 10 * dt, 1e-5);
  EXPECT_NEAR(GameManager::GetPlayingSecond(), 9 * dt, 1e-4) << "real time since the play routine";

  Control(BattleMessageType::Battle_Control_GameStop);
  world.RunFrames(4);
  EXPECT_NEAR(GameManager::TotalPlayingSeconds(), 10 * dt, 1e-5) << "stopped: no counting";
  // The frame that delivers the resume counts as well: 10 frames before the stop, this one and the
  // next four make 15.
  Control(BattleMessageType::Battle_Control_GameResume);
  world.RunFrames(4);
  EXPECT_NEAR(GameManager::TotalPlayingSeconds(), 15 * dt, 1e-5) << "a resumed battle counts";
  // The mended fault: a resume after a stop, with no pause begun, leaves
  // nothing out (it used to move the start of play by the whole real time).
  EXPECT_NEAR(GameManager::GetPlayingSecond(), (Frame() - p) * dt, 1e-4);

  Control(BattleMessageType::Battle_Control_GamePause);
  const int q = Frame();
  world.RunFrames(6);
  EXPECT_NEAR(GameManager::TotalPlayingSeconds(), 15 * dt, 1e-5);
  // With a pause begun, the clock reads up to the time of the pause and not up to now: the six
  // frames just run are not in it.
  EXPECT_NEAR(GameManager::GetPlayingSecond(), (q - p) * dt, 1e-4) << "held at the pause";
  Control(BattleMessageType::Battle_Control_GameResume);
  const int r = Frame();
  world.RunFrames(3);
  // The resume moves the start of play forward by the length of the pause. Here q is p + 20, r is
  // p + 27 and the present frame p + 30, so 30 less 7 leaves 23 frames.
  EXPECT_NEAR(GameManager::GetPlayingSecond(), ((Frame() - p) - (r - q)) * dt, 1e-4) << "the pause left out";

  Control(BattleMessageType::Battle_Control_GameStop);
  Control(BattleMessageType::Battle_Control_GamePlay);
  // The stop's routine ran in between, so play is a new state and counts from zero again; only the
  // frame of entry has been added so far.
  EXPECT_NEAR(GameManager::TotalPlayingSeconds(), dt, 1e-5) << "entering play from another routine's state resets it";
}

// Black-page starts add 1 to the counter, ends take 1 off, and the prepare message goes out only
// when a decrement lands exactly on 0. A dialog end counts only if its parameter reads as 2,
// whether given as an integer, a text or a floating-point number.
TEST_F(GameManagerTest, TheStartGateCountsItsMessages) {
  StartBattle();
  world.RunFrames(2);
  ASSERT_EQ(gm->startIndex, 2) << "1 at registration, 1 when the views opened";
  using U = UIMessageType;
  struct Msg {
    int32_t code;
    engine::Variant param;
  };
  const Msg start{U::UI_BlackPageStart, {}}, end{U::UI_BlackPageEnd, {}};
  auto dialog = [](engine::Variant v) { return Msg{U::UI_Dialog_End, std::move(v)}; };
  struct Case {
    const char* name;
    // The counter value written before the messages. One started battle serves all the cases,
    // because its handlers stay registered from one to the next.
    int before;
    std::vector<Msg> messages;
    int after;
    // Whether the counter lands on 0 by a decrement. From 2, two starts and two ends go 3, 4, 3, 2
    // and miss it; from 0, two ends go to -1 and -2 and miss it too.
    bool prepares;
  } cases[] = {
      {"two black-page ends from 2", 2, {end, end}, 0, true},
      {"a dialog end with 2", 1, {dialog(engine::Variant(2))}, 0, true},
      {"a dialog end with the text 2", 1, {dialog(engine::Variant(std::string("2")))}, 0, true},
      {"a dialog end with 2.0", 1, {dialog(engine::Variant(2.0))}, 0, true},
      {"a dialog end with 1", 1, {dialog(engine::Variant(1))}, 1, false},
      {"a dialog end with abc", 1, {dialog(engine::Variant(std::string("abc")))}, 1, false},
      {"a dialog end without parameter", 1, {dialog({})}, 1, false},
      {"two black pages come and go from 2", 2, {start, start, end, end}, 2, false},
      {"a black page comes and goes from 0", 0, {start, end}, 0, true},
      {"decrements from 0 go below and send nothing", 0, {end, end}, -2, false},
      {"the enemies' report is not heard outside PVP",
       1,
       {{BattleMessageType::Battle_Spawn_Fight_Enemies_Finished, {}}},
       1,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gm->startIndex = c.before;
    // Earlier cases have left prepare messages in the journal, so each case looks at the
    // difference.
    const size_t before = Count("bus:Battle_Control_GamePrepare");
    for (const Msg& m : c.messages) {
      // This one travels on the battle bus, the others on the UI bus; the code decides which
      // sender is used.
      if (m.code == BattleMessageType::Battle_Spawn_Fight_Enemies_Finished)
        Send(m.code, m.param);
      else
        SendUI(m.code, m.param);
    }
    // The first frame delivers the case's messages, the second the prepare message that they may
    // have caused.
    world.RunFrames(2);
    EXPECT_EQ(gm->startIndex, c.after);
    EXPECT_EQ(Count("bus:Battle_Control_GamePrepare") - before, c.prepares ? 1u : 0u);
  }
  gm->ResetData();
  EXPECT_EQ(gm->startIndex, 0);
}

// Registration in PVP starts the counter at 2 where another battle has 1, and also listens for the
// report that the enemies are there, which then takes 1 off.
TEST_F(GameManagerTest, APVPBattleCountsTheEnemiesReportAtTheGate) {
  Info().isPVP = true;
  GameManager::StartGame();
  EXPECT_EQ(gm->startIndex, 2) << "one more in PVP";
  // Written by hand, so the report alone has to close the gate, without black pages or views.
  gm->startIndex = 1;
  Send(BattleMessageType::Battle_Spawn_Fight_Enemies_Finished);
  world.RunFrames(2);
  EXPECT_EQ(gm->startIndex, 0);
  EXPECT_EQ(Count("bus:Battle_Control_GamePrepare"), 1u);
  ExitNow();
  // An immediate exit keeps the description, so the flag would otherwise still be set for whatever
  // reads it next. The same goes for heroIndex and isGuide in the tests below.
  Info().isPVP = false;
}

// The players' report opens the views, sends the UI notice and adds to the gate counter only while
// heroIndex is 0. For a later hero all three must stay as they were, or the views would open twice
// and the gate would wait for one message too many.
TEST_F(GameManagerTest, TheViewsOpenForTheFirstHeroOnly) {
  StartBattle();
  world.RunFrames(2);
  ASSERT_EQ(Count("lua:OpenView HeroView"), 1u);
  Info().heroIndex = 1;  // a later hero of a one-by-one battle
  Send(BattleMessageType::Battle_Spawn_Players_Finished);
  world.RunFrames(2);
  EXPECT_EQ(Count("lua:OpenView HeroView"), 1u);
  EXPECT_EQ(Count("bus:Battle_GameStartUI"), 1u);
  EXPECT_EQ(gm->startIndex, 2);
  Info().heroIndex = 0;
}

// The mended fault: a routine of a battle that waits (the play routine's
// 2 s before the fight message, the exit's three frames) ends with the
// battle's tear-down; within one battle the routines still run side by side.
TEST_F(GameManagerTest, TheRoutinesOfABattleEndWithItsTearDown) {
  {
    SCOPED_TRACE("a pause during the play routine's wait does not cancel it");
    StartBattle();
    world.RunFrames(2);
    PassTheGate();
    Play();
    // Together with the frame of entry, about half of the play routine's 2 s, or 60 frames, have
    // now passed.
    world.RunFrames(29);
    Control(BattleMessageType::Battle_Control_GamePause);
    // As many frames as the whole wait lasts: if the wait ran on real time, the fight message
    // would have come by now.
    world.RunFrames(60);
    EXPECT_EQ(Count("fight:StartFightMsg"), 0u) << "game time stands still";
    Control(BattleMessageType::Battle_Control_GameResume);
    // About 30 frames of the wait were left when the pause began, so 40 are enough to finish it.
    world.RunFrames(40);
    EXPECT_EQ(Count("fight:StartFightMsg"), 1u);
    ExitNow();
  }
  {
    SCOPED_TRACE("an exit during the play routine's wait");
    journal.clear();
    StartBattle();
    world.RunFrames(2);
    PassTheGate();
    Play();
    world.RunFrames(10);
    Control(BattleMessageType::Battle_Control_GameExit);
    // Twice the length of the wait, so a play routine that had outlived the exit would have been
    // noted.
    world.RunFrames(120);
    EXPECT_EQ(Count("fight:StartFightMsg"), 0u);
    EXPECT_EQ(Count("lua:BackScene"), 1u);
  }
  {
    SCOPED_TRACE("a restart during the play routine's wait, then the next battle");
    journal.clear();
    StartBattle();
    world.RunFrames(2);
    PassTheGate();
    Play();
    world.RunFrames(10);
    Control(BattleMessageType::Battle_Control_GameRestart);
    StartBattle();
    world.RunFrames(2);
    PassTheGate();
    Play();
    const int p = Frame();
    world.RunFrames(80);
    // The first battle's wait began earlier, so had it survived, its message would have come
    // before p + 60 and stood here as a second entry.
    EXPECT_EQ(Only({"fight:"}), Journal{At("fight:StartFightMsg", p + 60)}) << "only the new battle's";
    ExitNow();
  }
  {
    SCOPED_TRACE("an immediate exit while an exit waits");
    journal.clear();
    StartBattle();
    world.RunFrames(2);
    Control(BattleMessageType::Battle_Control_GameExit);
    // The exit routine has taken its first step and still waits for its three frames, so this
    // tear-down comes in between and ends it before it can close the views or go back a scene.
    gm->GameExit_Immediately();
    world.RunFrames(10);
    EXPECT_EQ(Count("bus:Battle_GameExit"), 1u);
    EXPECT_EQ(Count("lua:BackScene"), 0u) << "the pending exit ended with the battle";
    EXPECT_EQ(Count("lua:CloseView HeroView"), 0u);
  }
}

// The direct call does the tear-down alone. Resetting the description, closing the views and going
// back a scene are steps of the exit routine around it, so none of them may appear here.
TEST_F(GameManagerTest, AnImmediateExitKeepsTheDescriptionAndTheViews) {
  StartBattle();
  world.RunFrames(2);
  PassTheGate();
  Play();
  world.RunFrames(1);
  const size_t mark = journal.size();
  gm->GameExit_Immediately();
  EXPECT_EQ(GameManager::GetGameState(), GameState::Game_None);
  EXPECT_FALSE(Character::TeamManager::teams());
  EXPECT_EQ(gm->startIndex, 0);
  world.RunFrames(3);
  // Eight is the spawner's HurtView plus the seven views opened at the start; any closing or scene
  // change would raise the number.
  EXPECT_EQ(Only({"lua:OpenView", "lua:CloseView", "lua:BackScene", "lua:ReloadScene"}).size(), 8u)
      << "the views opened at the start, nothing more";
  EXPECT_TRUE(Info().selfHeros);
  // The Lua call falls in the frame of the tear-down itself, three frames back; the bus notice
  // sent there is delivered in the frame after.
  EXPECT_EQ(Since(mark), (Journal{At("lua:ClearFakeHeroData", Frame() - 3), At("bus:Battle_GameExit", Frame() - 2)}));
}

// The way the battle ends differs in each part: by EndGame, by disabling the component and by
// destroying its object. The existence of the teams decides whether there is a battle left to tear
// down.
TEST_F(GameManagerTest, EndGameTearsDownOncePerBattleAndDisablingOrDestroyingEndsIt) {
  const int pauses = Listeners(BattleMessageType::Battle_GamePause);  // the journal's own
  StartBattle();
  GameManager::EndGame();
  EXPECT_FALSE(Character::TeamManager::teams());
  EXPECT_EQ(Listeners(BattleMessageType::Battle_GamePause), pauses);
  GameManager::EndGame();
  // A second tear-down of the singletons would take a listener off again, and the count would fall
  // below the baseline.
  EXPECT_EQ(Listeners(BattleMessageType::Battle_GamePause), pauses) << "the second end tears nothing down again";
  EXPECT_EQ(Count("lua:ClearFakeHeroData"), 2u) << "but drops Lua's test heroes each time";

  gm->set_enabled(false);
  EXPECT_EQ(Count("lua:ClearFakeHeroData"), 2u) << "disabled without a battle: nothing";
  gm->set_enabled(true);

  StartBattle();
  gm->set_enabled(false);
  EXPECT_FALSE(Character::TeamManager::teams()) << "disabled while the teams exist: the battle ends";
  EXPECT_EQ(GameManager::GetGameState(), GameState::Game_None);
  gm->set_enabled(true);

  StartBattle();
  // Cleared after the start, so that the count below holds only the calls made by the destruction.
  journal.clear();
  // Destroy takes effect later in the frame loop, so a frame is run before the results are
  // checked.
  engine::Destroy(manager);
  world.RunFrames(1);
  EXPECT_FALSE(Character::TeamManager::teams());
  EXPECT_EQ(Count("lua:ClearFakeHeroData"), 2u) << "disable, then destroy";
  EXPECT_FALSE(GameManager::Instance());
  // With no instance left, both static calls only log an error and leave the state at Game_None;
  // neither makes a new manager.
  GameManager::StartGame();
  GameManager::EndGame();
  EXPECT_EQ(world.log().Count(" ====>> StartGame Error : no Instance !!"), 1u);
  EXPECT_EQ(world.log().Count(" ====>> EndGame Error : no Instance !!"), 1u);
  EXPECT_EQ(GameManager::GetGameState(), GameState::Game_None);
  EXPECT_FALSE(GameManager::GetSpawner());
  EXPECT_FALSE(GameManager::GetNavTarget());
  EXPECT_TRUE(GameManager::GetScreenTarget()) << "screen control works without the persistent object";
}

// Visibility and lock state are put back by the manager's own frame step, so whatever else hides
// or locks the cursor loses that setting within a frame. The two are tested apart, each starting
// from the wrong value.
TEST_F(GameManagerTest, EachFrameShowsAndUnlocksTheCursor) {
  engine::Cursor::set_visible(false);
  world.RunFrames(1);
  EXPECT_TRUE(engine::Cursor::visible());
  engine::Cursor::set_lockState(engine::CursorLockMode::Locked);
  world.RunFrames(1);
  EXPECT_EQ(engine::Cursor::lockState(), engine::CursorLockMode::None);
}

TEST_F(GameManagerTest, TheBehaviourRecordsItselfAndMakesItsMarkers) {
  auto second = engine::Instantiate(engine::Resources::Load<engine::GameObject>("Prefab/System/GameManager"));
  auto other = second->GetComponent<GameManager>();
  // The log was cleared after the fixture's own manager woke, so this one line comes from the
  // second.
  EXPECT_EQ(world.log().Count("====>> InitManager : GameManager !!!"), 1u);
  EXPECT_EQ(GameManager::Instance(), other) << "the one that woke last";
  for (auto [node, name] : {std::pair{GameManager::GetNavTarget(), "NavTarget"},
                            std::pair{GameManager::GetScreenTarget(), "ScreenTarget"}}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(node);
    EXPECT_EQ(node->gameObject()->name(), name);
    // The markers hang under the manager that made them, so they go when it is destroyed.
    EXPECT_EQ(node->parent().raw(), second->transform());
    EXPECT_EQ(node->localPosition(), engine::Vector3{});
  }
  EXPECT_EQ(GameManager::GetScreenTarget(), other->mScreenTarget);
  // Removed at once and not at a later frame, so the fixture's tear-down no longer meets a second
  // manager.
  engine::DestroyImmediate(second);
}

TEST_F(GameManagerTest, TheStartRoutineTakesTheSpawnerOfTheBattleKind) {
  Info().isGuide = true;
  StartBattle();
  auto guide = GameManager::GetSpawner();
  EXPECT_TRUE(guide.As<GuideSpawner>());
  // The exit leaves the spawner component in place. It is destroyed by the next start routine,
  // which is why guide turns false only after the second StartBattle.
  ExitNow();
  Info().isGuide = false;
  StartBattle();
  auto battle = GameManager::GetSpawner();
  EXPECT_FALSE(battle.As<GuideSpawner>());
  EXPECT_FALSE(guide) << "the next battle's start replaced it";
  ExitNow();
}

// A mended fault: a battle scene without its battle camera manager no longer
// stops the start routine short of announcing the start.
TEST_F(GameManagerTest, WithoutABattleCameraTheStartRoutineLogsAndGoesOn) {
  // Gone before the battle starts, so the start routine finds no camera manager when it asks for
  // one.
  engine::DestroyImmediate(camera);
  ASSERT_GT(StartBattle(), 0);
  EXPECT_EQ(world.log().Count("the scene has no BattleCameraMgr", static_cast<int>(engine::LogType::Error)), 1u);
  EXPECT_TRUE(Character::TeamManager::teams());
}

// Only the stored value 1 switches it on; 2 stands for any other number. The handler answers
// Battle_GamePlay, delivered at p + 1, with a message of its own, which therefore arrives at p +
// 2.
TEST_F(GameManagerTest, AutoBattleIsSwitchedOnWhenPlayStarts) {
  for (int stored : {1, 2}) {
    SCOPED_TRACE(stored);
    journal.clear();
    engine::PlayerPrefs::SetInt("GameAuto7001", stored);
    StartBattle();
    world.RunFrames(2);
    PassTheGate();
    Play();
    const int p = Frame();
    world.RunFrames(2);
    EXPECT_EQ(NotedAt("bus:Battle_GamePlay"), p + 1);
    EXPECT_EQ(NotedAt("bus:Battle_Action_AUTO"), stored == 1 ? p + 2 : -1);
    ExitNow();
  }
}

// The key is the setting's name followed by the role's id, so role 7001 uses GameAuto7001 and
// GameSpeed7001. Reading follows the id that Lua holds at that moment, so a change of role takes
// effect with the next call.
TEST_F(GameManagerTest, TheSettingsArePerRolePreferences) {
  struct Case {
    const char* name;
    int stored;  // -1: no value
    bool autoOn;
  } cases[] = {{"absent", -1, false}, {"1", 1, true}, {"0", 0, false}, {"2", 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes what the case before stored, so "absent" really has no value, whatever the order of
    // the cases.
    engine::PlayerPrefs::DeleteKey("GameAuto7001");
    if (c.stored >= 0) engine::PlayerPrefs::SetInt("GameAuto7001", c.stored);
    EXPECT_EQ(gm->m_GameAuto(), c.autoOn);
  }
  gm->set_m_GameAuto(true);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("GameAuto7001", -1), 1);
  gm->set_m_GameAuto(false);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("GameAuto7001", -1), 0);
  EXPECT_EQ(GameManager::m_GameSpeed(), 0);
  GameManager::set_m_GameSpeed(3);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("GameSpeed7001", -1), 3);
  EXPECT_EQ(GameManager::m_GameSpeed(), 3);

  Lua("ModelTools.roleData.id = 7002");
  EXPECT_EQ(GameManager::m_GameSpeed(), 0) << "another role";

  Lua("ModelTools.saved = ModelTools.roleData; ModelTools.roleData = nil");
  // Stored under the bare name, without an id: the reads below must not fall back to it, and the
  // writes must not change it.
  engine::PlayerPrefs::SetInt("GameAuto", 1);
  EXPECT_FALSE(gm->m_GameAuto()) << "without role data: off";
  EXPECT_EQ(GameManager::m_GameSpeed(), 0);
  gm->set_m_GameAuto(false);
  GameManager::set_m_GameSpeed(2);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("GameAuto", -1), 1) << "writes are dropped";
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("GameSpeed"));
  Lua("ModelTools.roleData = ModelTools.saved");
}

// The battle's units on the registry, the warning sign's template in a
// bundle that the resource manager loads by the id "exclamation_mark", and
// the GameManager's handlers registered as StartGame registers them.
class GameManagerCombatTest : public Resource::test::ResourceWorld {
 protected:
  void SetUp() override {
    ResourceWorld::SetUp();
    // The source files have to exist before Pack, and the table that maps the id to its bundle
    // before the resource manager opens it. A sign can only be loaded once all of these are in
    // place.
    Source("marks/exclamation_mark.prefab.json", R"({"name": "Mark"})");
    Source("dependencies.json", "{}");
    Pack();
    Table(R"({"exclamation_mark": {"type": 1, "bundle": "marks", "bundle_type": 1, "id": "exclamation_mark",
                                   "parent_dir": "UI"}})");
    Resource::ResourceManager::CreateMainAssetBundle();
    StartManager()->gameObject()->AddComponent<Message::MobaMessageManager>();
    engine::GameObject::Create("TaskManager")->AddComponent<Tasks::TaskManager>();
    Character::TeamManager::Instance()->SingletonCreate();
    gm = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    // Stands in for StartGame, which would also start a whole battle: the handlers answer entity
    // messages although no state routine has run.
    gm->RegisterMsgHandler();
    gJournal = &journal;
    for (int32_t code : {BattleMessageType::Battle_Action_CombatStart, BattleMessageType::Battle_Action_CombatEnd})
      BattleMessageManager::AddListener(code, MobaMessageFunc::bind<&Recorder::OnBattle>(recorder));
    log().Clear();
  }
  void TearDown() override {
    gJournal = nullptr;
    // The handlers go first, so no message can reach the manager while the units and teams are
    // being taken away.
    gm->UnRegisterMsgHandler();
    MapManager::Instance()->ClearAllMapEntity();
    Character::TeamManager::Instance()->SingletonDestroy();
  }

  // The id has to differ for each unit of a test, since entity messages name their unit by it. Tag
  // and team are set before the unit enters the map, whose lists are asked for by side and tag.
  engine::Ref<Character::Entity> Unit(int32_t id, const char* tag, Character::TeamType team,
                                      engine::Vector3 position = {}) {
    auto go = engine::GameObject::Create("unit" + std::to_string(id));
    go->transform()->set_position(position);
    auto unit = go->AddComponent<Character::Entity>();
    unit->unique_id = id;
    unit->set_tag(tag);
    unit->set_teamType(static_cast<int32_t>(team));
    unit->set_isLive(true);
    MapManager::Instance()->AddToMapEntity(unit);
    return unit;
  }
  // A health bar for the unit: the node its warning sign goes under.
  static engine::Ref<engine::Transform> GiveHpBar(const engine::Ref<Character::Entity>& unit) {
    auto bar = engine::GameObject::Create("HpBar");
    // A scale other than 1 lets a test tell whether the sign's own local scale was set to 1 under
    // its parent.
    bar->transform()->set_localScale(engine::Vector3{2, 2, 2});
    unit->mHpBar = engine::Ref<engine::Component>(bar->transform());
    return engine::Ref<engine::Transform>(bar->transform());
  }
  // The hero's AI, with the hero's attack target.
  static void GiveAI(const engine::Ref<Character::Entity>& unit, const engine::Ref<Character::Entity>& target) {
    unit->mAI = unit->gameObject()->AddComponent<AI::AI>();
    unit->set_FakeAttackTarget(target);
  }
  // The handler runs in the frame run here; the notice it sends is only queued, and Notices() runs
  // the frame that delivers it.
  void Entity(int32_t code, int32_t id) {
    Message::EntityMessageManager::SendMsg(code, id, {});
    world.RunFrames(1);
  }
  // What the frame after `Entity` delivered of the notices.
  Journal Notices() {
    world.RunFrames(1);
    // Takes the entries out and leaves the journal empty, so each call reports only what came
    // since the last one. Frame stamps are cut off at the "@", because these tests compare what
    // was said and not when.
    Journal out = std::move(journal);
    journal.clear();
    for (auto& e : out) e = e.substr(0, e.find('@'));
    return out;
  }

  engine::Ref<GameManager> gm;
  std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
  Journal journal;
};

TEST_F(GameManagerCombatTest, TheFirstCombatStartOfThePlayersSideIsAnnouncedAndEveryFighterGetsItsSign) {
  using E = Message::EntityMessageType;
  using Character::TeamType;
  auto enemy = Unit(4, "Monster", TeamType::BL);
  GiveHpBar(enemy);
  auto hero = Unit(3, "Hero", TeamType::LM);
  auto bar = GiveHpBar(hero);
  // The announcement carries this target's id, which is why the expected notice ends in 4.
  hero->set_FakeAttackTarget(enemy);

  Entity(E::Entity_CombatStart, 4);
  EXPECT_EQ(Notices(), Journal{}) << "an enemy's combat is not the side's";
  EXPECT_FALSE(enemy->MarkWarning);
  Entity(E::Entity_CombatStart, 99);
  EXPECT_EQ(Notices(), Journal{}) << "an unknown unit is ignored";
  EXPECT_FALSE(gm->isInCombat);

  Entity(E::Entity_CombatStart, 3);
  EXPECT_EQ(Notices(), Journal{"bus:Battle_Action_CombatStart 4"}) << "with the attack target's id";
  EXPECT_TRUE(gm->isInCombat);
  ASSERT_TRUE(hero->MarkWarning);
  auto* mark = hero->MarkWarning->transform();
  EXPECT_EQ(mark->parent().raw(), bar.raw());
  EXPECT_EQ(mark->localPosition(), (engine::Vector3{0, 27, 0}));
  EXPECT_EQ(mark->localScale(), (engine::Vector3{1, 1, 1}));
  // Kept to compare identity later: a repeated combat start must leave this same sign and not put
  // a new one in its place.
  const auto first = hero->MarkWarning;

  auto second = Unit(6, "Hero", TeamType::LM);
  GiveHpBar(second);
  auto bare = Unit(9, "Hero", TeamType::LM);
  // The side is already in combat, so three more starts announce nothing. The sign is handled
  // apart from the notice: unit 6 gets its first, unit 3 keeps its own, and unit 9 has no bar to
  // hang one on.
  Entity(E::Entity_CombatStart, 6);
  Entity(E::Entity_CombatStart, 3);
  Entity(E::Entity_CombatStart, 9);
  EXPECT_EQ(Notices(), Journal{}) << "already in combat";
  EXPECT_TRUE(second->MarkWarning) << "a fighter without a sign still gets one";
  EXPECT_EQ(hero->MarkWarning, first) << "a sign stays";
  EXPECT_FALSE(bare->MarkWarning) << "no health bar, no sign";
}

TEST_F(GameManagerCombatTest, TheCombatEndsWhenNoHeroOfTheSideStillReachesItsTarget) {
  using E = Message::EntityMessageType;
  using Character::TeamType;
  // With the positions given here the fighter at 0.5 stands half a unit from near, while far lies
  // 40 units from the walker. The first is within reach and the second is not.
  auto near = Unit(4, "Monster", TeamType::BL, {1, 0, 0});
  auto far = Unit(7, "Monster", TeamType::BL, {0, 0, 40});
  auto player = Unit(3, "Player", TeamType::LM);
  GiveAI(player, near);  // the player's own hero: no AI control, so not asked
  auto walker = Unit(6, "Hero", TeamType::LM);
  GiveAI(walker, far);
  auto fighter = Unit(9, "Hero", TeamType::LM, {0.5f, 0, 0});
  auto lost = Unit(12, "Hero", TeamType::LM);  // no AI: not asked
  lost->set_FakeAttackTarget(near);

  // An end without a start before it has nothing to finish, so isInCombat guards against a notice
  // without its partner.
  Entity(E::Entity_CombatEnd, 6);
  EXPECT_EQ(Notices(), Journal{}) << "not in combat";

  Entity(E::Entity_CombatStart, 6);
  EXPECT_EQ(Notices(), Journal{"bus:Battle_Action_CombatStart 7"});
  GiveAI(fighter, near);
  // The message names unit 6, but the whole side is asked: the fighter, unit 9, still reaches
  // near, so the combat goes on although the sender is out of reach of its own target.
  Entity(E::Entity_CombatEnd, 6);
  EXPECT_EQ(Notices(), Journal{}) << "a hero still reaches its target";
  EXPECT_TRUE(gm->isInCombat);

  // Now no hero that is asked reaches its target. The player's unit still stands beside near, and
  // the unit without an AI still has it as target, yet neither of them holds the combat open.
  fighter->set_FakeAttackTarget(far);
  Entity(E::Entity_CombatEnd, 6);
  EXPECT_EQ(Notices(), Journal{"bus:Battle_Action_CombatEnd"});
  EXPECT_FALSE(gm->isInCombat);

  // A combat start without a target sends a null parameter, so the journal entry ends after the
  // message's name.
  fighter->set_FakeAttackTarget({});
  Entity(E::Entity_CombatStart, 9);
  EXPECT_EQ(Notices(), Journal{"bus:Battle_Action_CombatStart"}) << "no attack target: no target id";
}

TEST_F(GameManagerCombatTest, AMonsterStandsStillAfterItStepsBack) {
  using E = Message::EntityMessageType;
  auto monster = Unit(4, "Monster", Character::TeamType::BL);
  monster->UnitCreate();
  // At 30 frames a second 0.5 s is 15 frames. The message is delivered at f and the task takes its
  // first step at f + 1, so the monster stands still from there through f + 15 and is free again
  // at f + 16.
  gm->monsterStopWaitTime = 0.5f;
  Message::EntityMessageManager::SendMsg(E::Entity_Combat_StepBackStart, 4, {});
  world.RunFrames(1);
  const int f = engine::Time::frameCount();
  EXPECT_TRUE(monster->isCanMove) << "the task's first step comes a frame later";
  world.RunFrames(1);
  EXPECT_FALSE(monster->isCanMove);
  EXPECT_FALSE(monster->isCanAttack);
  // Checks each frame of the standstill, so a release even one frame early fails with its frame
  // number.
  while (engine::Time::frameCount() < f + 15) {
    world.RunFrames(1);
    EXPECT_FALSE(monster->isCanMove) << engine::Time::frameCount();
  }
  world.RunFrames(1);
  EXPECT_TRUE(monster->isCanMove) << "0.5 s of game time later";
  EXPECT_TRUE(monster->isCanAttack);

  // No unit has this id: the message must pass without an error in the log, also in the frames
  // when a task would have taken its steps.
  Message::EntityMessageManager::SendMsg(E::Entity_Combat_StepBackStart, 99, {});
  world.RunFrames(3);
  EXPECT_EQ(log().ErrorCount(), 0u) << log().Dump();
}

}  // namespace
}  // namespace OmbrelClient::Battle
