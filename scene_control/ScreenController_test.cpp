/*
 * Spawns real heroes in a test world and checks when their screen controller appears, when it is
 * dropped and what it does to the hero's AI flag. Three things are observed: the controller found
 * through the component registry, the number of callbacks on the two move messages, and
 * isCanAIControl after a message. A message is followed by a run frame before the flag is read.
 * The fixture, the listener count and the lookup below are shared by the cases.
 */
#include <gtest/gtest.h>
#include <string>

#include "battle/BattleManager.h"
#include "battle/GameManager.h"
#include "battle/MapManager.h"
#include "core/bus/EntityMessageManager.h"
#include "core/bus/EntityMessageType.h"
#include "core/bus/MobaMessageManager.h"
#include "engine/data/ObjectFile.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Transform.h"
#include "scene_control/ScreenController.h"
#include "testsupport/ClientWorld.h"
#include "units/EntityFacadeForUnitComponentManager.h"
#include "units/Hero.h"
#include "units/TeamManager.h"
#include "units/UnitComponentManager.h"

namespace OmbrelClient::Character {
namespace {

using Message::EntityMessageType;

struct ControlWorld {
  test::ClientWorld world;
  // The world member is constructed before this body runs, so both the message manager and the
  // team singleton are set up inside it, ahead of the first Spawn.
  ControlWorld() {
    engine::GameObject::Create("GlobalObject")->AddComponent<Message::MobaMessageManager>();
    TeamManager::Instance()->SingletonCreate();
  }
  // Tag and id must be set before UnitInit, which decides by the tag whether a controller is made:
  // "Player" gets one, "Hero" none. A case that spawns a second unit passes another id, since
  // messages are addressed by unique_id.
  engine::Ref<Hero> Spawn(const char* tag, int id = 7) {
    auto tpl = engine::ObjectFile::LoadTemplate(engine::test::World::SourceDir() + "/sample/templates/SampleHero.prefab.json");
    auto h = engine::Instantiate(tpl)->GetComponent<Hero>();
    h->set_tag(tag);
    h->unique_id = id;
    h->UnitInit();
    return h;
  }
  // The hero's own move order, then whether its AI control is still on.
  bool AIAfterMoveOrder(Hero& h) {
    Message::EntityMessageManager::SendMsg(EntityMessageType::Entity_Control_Move_Start, h.unique_id, engine::Variant());
    world.RunFrames(1);
    // Read before the move end goes out, because that message switches the AI on again and would
    // hide the effect.
    const bool on = h.isCanAIControl;
    Message::EntityMessageManager::SendMsg(EntityMessageType::Entity_Move_End, h.unique_id, engine::Variant());
    world.RunFrames(1);
    return on;
  }
};

// Sums the callbacks of both move messages. Enabled control accounts for two of them, one per
// type, hence the "- 2" in the cases below.
int Listeners() {
  return Message::EntityMessageManager::CallbackCount(EntityMessageType::Entity_Control_Move_Start) +
         Message::EntityMessageManager::CallbackCount(EntityMessageType::Entity_Move_End);
}

// Looks the component up by its base type and then casts, so a hero with no controller, or with
// another kind, gives null. The returned pointer shares ownership, so a caller can still inspect a
// controller the hero has dropped.
std::shared_ptr<ScreenController> Screen(Hero& h) {
  auto* co = h.FacadeUnitComponentManager()->GetUnitComponent<UnitController>();
  return co ? std::dynamic_pointer_cast<ScreenController>(co->shared_from_this()) : nullptr;
}

TEST(ScreenControllerTest, ThePlayersHeroGetsScreenControlAfterItsOtherComponents) {
  ControlWorld w;
  auto player = w.Spawn("Player"), other = w.Spawn("Hero", 8);
  auto screen = Screen(*player);
  ASSERT_TRUE(screen);
  // The registry files it under the base name, and as the last key, after the components the hero
  // already had.
  EXPECT_EQ(player->mUnitComponentManager->keys().back(), "UnitController");
  EXPECT_EQ(player->unitController(), screen);
  EXPECT_EQ(player->controllerType(), 1);
  EXPECT_TRUE(screen->isActive);
  EXPECT_TRUE(screen->mScreenTarget);
  EXPECT_EQ(screen->mScreenTarget, Battle::GameManager::GetScreenTarget()) << "one shared move-target node";
  EXPECT_FALSE(other->unitController());
  EXPECT_EQ(other->controllerType(), 0);
  player->UnitInit();  // a second init keeps the one controller
  EXPECT_EQ(Screen(*player), screen);
}

// Each row sets one type and then another on a fresh hero. The row with 0 twice shows that setting
// the current value again still removes a controller, while 1 twice must keep the same object.
TEST(ScreenControllerTest, ControllerTypeChanges) {
  ControlWorld w;
  struct Case {
    const char* name;
    int first, second;
    bool sameController, hasController;
  } cases[] = {
      {"1 then 1 keeps the one controller", 1, 1, true, true},
      {"1 then 0 removes it", 1, 0, false, false},
      {"0 then 0 removes any", 0, 0, false, false},
      {"1 then 2 leaves none", 1, 2, false, false},
  };
  int id = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto h = w.Spawn("Hero", id++);
    h->set_controllerType(c.first);
    // Type 0 makes no controller, so one is put in by hand to give the row something to remove.
    if (c.first == 0) h->set_unitController(std::make_shared<ScreenController>());  // a controller from elsewhere
    // Holding this pointer keeps a removed controller alive for the isActive check further down.
    auto before = h->unitController();
    h->set_controllerType(c.second);
    auto after = h->unitController();
    EXPECT_EQ(after != nullptr, c.hasController);
    // True only when there was a controller and it is still the same object: in "1 then 2" before
    // is set and after is null, which gives false.
    EXPECT_EQ(c.sameController, before && after == before);
    if (before && !c.sameController) {
      EXPECT_FALSE(before->isActive) << "the removed controller got its exit hook";
    }
    EXPECT_EQ(h->controllerType(), c.second);
  }
}

TEST(ScreenControllerTest, ControlFollowsStartAndStopAndASecondStopDoesNothing) {
  ControlWorld w;
  auto h = w.Spawn("Player");
  auto screen = Screen(*h);
  EXPECT_FALSE(w.AIAfterMoveOrder(*h)) << "enabled at init: a manual move switches the AI off";
  EXPECT_TRUE(h->isCanAIControl) << "and its end switches it on";
  // The hero's AI listens to the same messages: the control's own are the difference.
  const int withControl = Listeners();
  screen->OnStart();  // enabling again adds nothing
  EXPECT_EQ(Listeners(), withControl);
  screen->OnStop();
  screen->OnStop();
  EXPECT_FALSE(screen->isActive);
  // Exactly two fewer after two stops, so the second one removed nothing more.
  EXPECT_EQ(Listeners(), withControl - 2);
  EXPECT_TRUE(w.AIAfterMoveOrder(*h)) << "stopped: no listening";
  screen->OnStart();
  EXPECT_TRUE(screen->isActive);
  EXPECT_FALSE(w.AIAfterMoveOrder(*h));
  // A BL unit's move end leaves the AI off; the hero's own turns it on.
  auto enemy = w.Spawn("Hero", 40);
  enemy->set_teamType(1);
  Battle::MapManager::Instance()->AddToMapEntity(enemy);
  // Both messages go out before the one frame, so the AI is switched off for the hero's move and
  // unit 40's end must not switch it back on.
  Message::EntityMessageManager::SendMsg(EntityMessageType::Entity_Control_Move_Start, h->unique_id, engine::Variant());
  Message::EntityMessageManager::SendMsg(EntityMessageType::Entity_Move_End, 40, engine::Variant());
  w.world.RunFrames(1);
  EXPECT_FALSE(h->isCanAIControl);
  Message::EntityMessageManager::SendMsg(EntityMessageType::Entity_Move_End, h->unique_id, engine::Variant());
  w.world.RunFrames(1);
  EXPECT_TRUE(h->isCanAIControl);
  // Another unit's move order is not this hero's.
  Message::EntityMessageManager::SendMsg(EntityMessageType::Entity_Control_Move_Start, 99, engine::Variant());
  w.world.RunFrames(1);
  EXPECT_TRUE(h->isCanAIControl);
}

TEST(ScreenControllerTest, AnAutoOnlyBattleGetsNoControl) {
  ControlWorld w;
  // Set before Spawn, because the hero's init is where control is first enabled.
  Battle::BattleManager::Instance()->battleInfo->isOnlyAuto = true;
  auto h = w.Spawn("Player");
  auto screen = Screen(*h);
  ASSERT_TRUE(screen);
  const int before = Listeners();
  screen->OnStart();
  EXPECT_EQ(Listeners(), before) << "enabling registers nothing";
  EXPECT_TRUE(w.AIAfterMoveOrder(*h));
}

TEST(ScreenControllerTest, ExitAndDestructionLeaveNoListener) {
  ControlWorld w;
  auto h = w.Spawn("Player");
  auto screen = Screen(*h);
  w.AIAfterMoveOrder(*h);
  // Leaves the hero in the middle of a move with its AI off, so the exit hook itself has to
  // restore the flag; no move end is sent.
  Message::EntityMessageManager::SendMsg(EntityMessageType::Entity_Control_Move_Start, h->unique_id, engine::Variant());
  w.world.RunFrames(1);
  ASSERT_FALSE(h->isCanAIControl);
  const int withControl = Listeners();
  h->SetPlayer(false);  // the exit hook ends control: AI back on, no more listening
  EXPECT_EQ(h->tag(), "Hero");
  EXPECT_FALSE(h->unitController());
  EXPECT_TRUE(h->isCanAIControl);
  EXPECT_EQ(Listeners(), withControl - 2);
  EXPECT_TRUE(w.AIAfterMoveOrder(*h));
  h->SetPlayer(true);
  EXPECT_EQ(h->gameObject()->tag(), "Player");
  // This is a new lookup whose temporary pointer ends with the statement. The screen variable
  // still holds the earlier controller, so the test does not keep the current one alive past the
  // destruction.
  ASSERT_TRUE(Screen(*h));
  engine::Destroy(h->gameObjectRef());  // gone without any hook
  w.world.RunFrames(1);
  h = nullptr;
  screen.reset();
  // The id is written out because h is already null; 7 is Spawn's default.
  Message::EntityMessageManager::SendMsg(EntityMessageType::Entity_Control_Move_Start, 7, engine::Variant());
  Message::EntityMessageManager::SendMsg(EntityMessageType::Entity_Move_End, 7, engine::Variant());
  w.world.RunFrames(2);  // the handlers find no controller (a freed one would be a sanitizer report)
}

}  // namespace
}  // namespace OmbrelClient::Character
