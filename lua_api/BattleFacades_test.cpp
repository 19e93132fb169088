// The battle facades as Lua uses them on the sample's battle: Lua hands over
// the start table, starts the game, polls the state, reads the units and the
// controlled hero's skills, selects a target and reads the statistics; and
// what each facade answers with no battle at all.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "actions/ActionManager.h"
#include "battle/GameManager.h"
#include "battle/MapManager.h"
#include "battle/MapPoints.h"
#include "config_data/SkillData.h"
#include "config_data/SkillDataPool.h"
#include "core/bus/BattleMessageManager.h"
#include "core/bus/BattleMessageType.h"
#include "core/bus/MobaMessageManager.h"
#include "core/bus/UIMessageManager.h"
#include "core/bus/UIMessageType.h"
#include "engine/assets/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "lua_api/CGameManager.h"
#include "lua_api/CMapManager.h"
#include "lua_api/CSkill.h"
#include "lua_api/CSkillManager.h"
#include "core/bus/EntityMessageManager.h"
#include "core/bus/EntityMessageType.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "scene_control/PlayerControlMgr.h"
#include "scene_control/ScreenController.h"
#include "skills/Skill.h"
#include "skills/SkillManager.h"
#include "testsupport/ClientWorld.h"
#include "testsupport/SampleBattle.h"
#include "units/Entity.h"

namespace OmbrelScript {
namespace {

using OmbrelClient::Battle::GameManager;
using OmbrelClient::Battle::GameState;
using OmbrelClient::Battle::MapManager;

// Only a ClientWorld is built here, with no GameManager prefab and no sample battle, so each call
// has to take its no-instance path.
TEST(BattleFacadesWithoutABattleTest, EachFacadeAnswersItsDefault) {
  OmbrelClient::test::ClientWorld world;
  EXPECT_EQ(CGameManager::GetGameState(), "0");
  EXPECT_TRUE(CGameManager::isGameNone());
  EXPECT_FALSE(CGameManager::IsInBattle());
  CGameManager::SetGameAuto(true);
  // The setter found no manager and dropped the value, so the getter still answers false.
  EXPECT_FALSE(CGameManager::isGameAuto()) << "no game manager keeps it";
  EXPECT_EQ(CGameManager::GetCurrentWave(), 0);
  // These check that the optional holds no value. That differs from a running battle with nothing
  // logged, where GetDamage gives the text "[]".
  EXPECT_FALSE(CGameManager::GetDamage());
  EXPECT_FALSE(CGameManager::GetSkill());
  // AddHalo and GameExit_Immediately return nothing to compare; the test only needs them to come
  // back without a spawner or manager.
  CGameManager::AddHalo(engine::GameObject::Create("halo"));
  CGameManager::GameExit_Immediately();
  CGameManager::StartGame();  // only logs
  EXPECT_EQ(world.log().Count(" ====>> StartGame Error : no Instance !!"), 1);
  EXPECT_FALSE(CMapManager::GetPlayer());
  EXPECT_FALSE(CMapManager::GetPlayerInitiativeSkills());
  EXPECT_FALSE(CMapManager::GetSkillById("1001"));
  EXPECT_FALSE(CMapManager::GetPlayers()) << "no list is none, not an empty list";
  EXPECT_FALSE(CMapManager::GetMapEntity(1, 3, true));
  EXPECT_EQ(CSkillManager::GetTotalCdTime("1001"), 0);
  EXPECT_EQ(world.log().Count("GetTotalCdTime: no controlled hero for the skill 1001"), 1);
}

// Brings up the client world, the sample battle, the GameManager prefab and the scene for each
// test. SetUp stops short of starting the battle, so a test calls LuaStartsAndPlays first when it
// needs units.
class BattleFacadesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs on a sample that
    // did not load.
    ASSERT_TRUE(sample.ok()) << world.log().Dump();
    // The GlobalObject must exist by now, since the found object is used at once.
    engine::GameObject::Find("GlobalObject")->AddComponent<OmbrelClient::Message::MobaMessageManager>();
    auto manager = engine::Instantiate(engine::Resources::Load<engine::GameObject>("Prefab/System/GameManager"));
    // Marked before LoadScene below, so that the scene change keeps the manager and gm still
    // points to it when the tests poll it.
    engine::DontDestroyOnLoad(manager);
    gm = manager->GetComponent<GameManager>();
    ASSERT_TRUE(gm);
    ASSERT_TRUE(sample.LoadScene()) << world.log().Dump();
  }
  // Lua's road into the battle: the start table through the facade, the
  // game started, the start gate's notices, play.
  void LuaStartsAndPlays() {
    sample.Lua("OmbrelScript.CBattleManager.StartBattle(SampleBattle.StartTable(''))");
    // Handing over the table only fills the battle description, so the state is still "0" until
    // StartGame.
    EXPECT_EQ(sample.Get("OmbrelScript.CGameManager.GetGameState()").ToString(), "0");
    sample.Lua("OmbrelScript.CGameManager.StartGame()");
    // ASSERT_TRUE returns from the function it stands in, which is why this helper returns void
    // and leaves no result to its caller.
    ASSERT_TRUE(world.RunUntil([&] { return gm->startIndex == 2; }, 300)) << world.log().Dump();
    using OmbrelClient::Message::UIMessageManager;
    using OmbrelClient::Message::UIMessageType;
    // The order matters: these two notices go out only after startIndex has reached 2, and the
    // wait for Game_Preparing comes after both.
    UIMessageManager::SendMsg(UIMessageType::UI_BlackPageEnd, {}, 0);
    UIMessageManager::SendMsg(UIMessageType::UI_BlackPageEnd, {}, 0);
    ASSERT_TRUE(world.RunUntil([] { return GameManager::GetGameState() == GameState::Game_Preparing; }, 60));
    EXPECT_TRUE(sample.Get("OmbrelScript.CGameManager.isGameStop()").as<bool>()) << "preparing counts as stopped";
    OmbrelClient::Message::BattleMessageManager::SendMsg(OmbrelClient::Message::BattleMessageType::Battle_Control_GamePlay,
                                                         {});
    // One frame for the play message to take effect; after it the tests expect the playing state.
    world.RunFrames(1);
  }
  // Evaluates a Lua expression as a double, which holds every int32_t exactly, so ids and counts
  // can be compared with EXPECT_EQ. A leading # in the expression gives a list's length.
  double Num(const std::string& expression) { return sample.Get(expression).ToDouble(); }

  // Declared before sample, which is built from a reference to it; members are destroyed in
  // reverse order, so the world also outlives the sample.
  OmbrelClient::test::ClientWorld world;
  OmbrelClient::test::SampleBattle sample{world};
  engine::Ref<GameManager> gm;
};

TEST_F(BattleFacadesTest, LuaStartsTheBattleAndReadsItsStateAndUnits) {
  LuaStartsAndPlays();
  // The facade returns the state's number as text, so the comparison is with the string "3", not
  // the number.
  EXPECT_EQ(sample.Get("OmbrelScript.CGameManager.GetGameState()").ToString(), "3");
  EXPECT_TRUE(sample.Get("OmbrelScript.CGameManager.isPlaying()").as<bool>());
  EXPECT_TRUE(sample.Get("OmbrelScript.CGameManager.IsInBattle()").as<bool>());
  sample.Lua("OmbrelScript.CGameManager.SetGameSpeed(2)");
  EXPECT_EQ(Num("OmbrelScript.CGameManager.GetGameSpeed()"), 2);

  EXPECT_EQ(Num("#OmbrelScript.CMapManager.GetPlayers()"), 5);
  world.RunFrames(30);
  // An ASSERT, because monsters[0] is used further down and an empty list would have no such
  // element.
  ASSERT_GT(Num("#OmbrelScript.CMapManager.GetBLPlayers()"), 0) << "the first wave came";
  auto player = CMapManager::GetPlayer();
  ASSERT_TRUE(player);
  // Lua and C++ hold the hero through different handles, so the two are matched by unique_id.
  EXPECT_EQ(Num("OmbrelScript.CMapManager.GetPlayer().unique_id"), player->unique_id);
  EXPECT_EQ(Num("OmbrelScript.CMapManager.GetUnit(" + std::to_string(player->unique_id) + ").unique_id"),
            player->unique_id);

  // A hero killed: GetPlayers(false) still lists it, GetPlayers(true) does not.
  auto heroes = *CMapManager::GetPlayers();
  auto fallen = heroes.back();
  fallen->set_isLive(false);
  // One of the five heroes has fallen, so this reads 5 == 4 + 1.
  EXPECT_EQ(Num("#OmbrelScript.CMapManager.GetPlayers(false)"), Num("#OmbrelScript.CMapManager.GetPlayers(true)") + 1);

  // The lists are copies: Lua emptying one changes nothing.
  sample.Lua("local l = OmbrelScript.CMapManager.GetPlayers() for i = #l, 1, -1 do table.remove(l, i) end");
  // Still 5 although one hero is down, so the call without an argument counts the fallen too.
  EXPECT_EQ(Num("#OmbrelScript.CMapManager.GetPlayers()"), 5);
  EXPECT_TRUE(sample.Get("OmbrelScript.CMapManager.GetMapEntity(0, 12, true) == nil").as<bool>())
      << "a side without a list of that tag gives none";

  // The nearest living boss or monster of the hero's enemies, whatever the distance.
  auto monsters = *CMapManager::GetBLPlayers();
  // Leaves monsters[0] as the only living one of this list, so the expected nearest target does
  // not depend on where the wave spawned.
  for (size_t i = 1; i < monsters.size(); ++i) monsters[i]->set_isLive(false);
  monsters[0]->transform()->set_position(player->transform()->position() + engine::Vector3(500, 0, 0));
  EXPECT_EQ(Num("OmbrelScript.LuaHelper.findClosestTargetByDefault(OmbrelScript.CMapManager.GetPlayer()).unique_id"),
            monsters[0]->unique_id);
  // Lua lists count from 1, so element [1] here is monsters[0] in C++.
  sample.Lua("OmbrelScript.LuaHelper.SetSelectedTarget(OmbrelScript.CMapManager.GetBLPlayers()[1], true)");
  EXPECT_EQ(OmbrelClient::Character::PlayerControlMgr::Instance()->SelectedTarget, monsters[0]);

  sample.Lua("OmbrelScript.CGameManager.GameExit_Immediately()");
  world.RunFrames(5);
  EXPECT_FALSE(sample.Get("OmbrelScript.CGameManager.IsInBattle()").as<bool>());
}

TEST_F(BattleFacadesTest, TheControlledHerosSkillsAreNewSummariesAndTheirFullCastTime) {
  LuaStartsAndPlays();
  auto player = CMapManager::GetPlayer();
  ASSERT_TRUE(player);
  auto ids = CMapManager::GetPlayerInitiativeSkills();
  ASSERT_TRUE(ids);
  EXPECT_EQ(*ids, player->skillManager()->InitiativeSkills());
  EXPECT_EQ(Num("#OmbrelScript.CSkillManager.GetPlayerInitiativeSkills()"), static_cast<double>(ids->size()));
  const std::string id = player->skillManager()->ShowSkills().at(0);
  // a and b are Lua globals so that they survive into the later Get calls. Only a is written to:
  // if both queries shared one record, b.level would read 99 instead of the hero's skill level.
  sample.Lua("a = OmbrelScript.CMapManager.GetSkillById('" + id + "') b = OmbrelScript.CSkillManager.GetSkillById('" +
             id + "') a.level = 99");
  EXPECT_EQ(sample.Get("a.skillMainId").ToString(), id);
  EXPECT_EQ(Num("b.level"), player->getSkillById(id)->skillLevel) << "two queries are two records";
  EXPECT_EQ(sample.Get("a.skillKey.SkillID").ToString(), "") << "the key is never filled";
  auto data = player->getSkillById(id)->data();
  ASSERT_TRUE(data);
  EXPECT_EQ(sample.Get("a.skillName").ToString(), data->skill_name);
  // Lua finds the field by its exact text, skilll_icon1, while the data's own field is
  // skill_icon1.
  EXPECT_EQ(sample.Get("a.skilll_icon1").ToString(), data->skill_icon1);
  // The result is the sum of the three cast phases: 0.2 before, 0.5 in and 0.3 at the end would
  // give 1.0. The comparison allows for float rounding.
  EXPECT_FLOAT_EQ(static_cast<float>(Num("OmbrelScript.CSkillManager.GetTotalCdTime('" + id + "')")),
                  data->castBefore + data->castIn + data->castEnd);
  EXPECT_TRUE(sample.Get("OmbrelScript.CMapManager.GetSkillById('no-such-skill') == nil").as<bool>());
  EXPECT_EQ(CSkillManager::GetTotalCdTime("no-such-skill"), 0);
}

TEST_F(BattleFacadesTest, LuaReadsTheDamageAndSkillLogsOnceEach) {
  LuaStartsAndPlays();
  EXPECT_EQ(sample.Get("OmbrelScript.CGameManager.GetDamage()").ToString(), "[]");
  auto heroes = *CMapManager::GetPlayers();
  // The first argument is the one wounded, the second the one who wounds, and a negative amount
  // takes health away. The skill id "1001" is what must show up in the log as s_id.
  OmbrelClient::Character::ActionManager::Wound(heroes[1], heroes[0], -5, nullptr, "1001", true);
  world.RunFrames(2);
  // Kept in a Lua global because reading empties the log; a second GetDamage for the next check
  // would see "[]".
  sample.Lua("damage = OmbrelScript.CGameManager.GetDamage()");
  EXPECT_NE(sample.Get("damage").ToString(), "[]");
  EXPECT_NE(sample.Get("damage").ToString().find("\"s_id\":\"1001\""), std::string::npos);
  EXPECT_EQ(sample.Get("OmbrelScript.CGameManager.GetDamage()").ToString(), "[]") << "the read emptied it";
  // Only the type is checked: a string shows that the statistics exist, whatever they contain.
  EXPECT_EQ(sample.Get("type(OmbrelScript.CGameManager.GetSkill())").ToString(), "string");
}

// The whole road: Lua starts the sample battle through the facade; the
// controlled hero is steered by a tap on the ground, by the HUD joystick and
// by a tap on a monster (the attack order); it casts a skill; Lua reads the
// units, the skills and the damage statistics as JSON, and receives the end
// once.
TEST_F(BattleFacadesTest, LuaStartsTheBattleTheHeroIsSteeredAndCastsAndLuaHearsTheEnd) {
  using engine::Vector3;
  using OmbrelClient::Character::PlayerControlMgr;
  using OmbrelClient::Character::ScreenController;
  LuaStartsAndPlays();
  auto player = CMapManager::GetPlayer();
  ASSERT_TRUE(player);
  ASSERT_TRUE(dynamic_cast<ScreenController*>(player->unitController().get())) << "the battle set its controlled hero";
  EXPECT_EQ(Num("OmbrelScript.CMapManager.GetPlayer().unique_id"), player->unique_id);

  // A camera over the hero, looking down: what the player's finger sees.
  auto eye = engine::GameObject::Create("MainCamera");
  eye->set_tag("MainCamera");
  auto camera = eye->AddComponent<engine::Camera>();
  // Puts the camera 30 units above the point and pitches it 90 degrees, straight down, so the
  // point lies in the middle of the view. Call it before tap, which projects through this camera.
  auto lookAt = [&](Vector3 p) {
    eye->transform()->set_position(p + Vector3(0, 30, 0));
    eye->transform()->set_eulerAngles(Vector3(90, 0, 0));
  };
  // Touches down and lifts at the same screen point, with a frame between so that both phases are
  // seen. The parameter hides the fixture's world, hence this->world.
  auto tap = [&](Vector3 world) {
    const Vector3 s = camera->WorldToScreenPoint(world);
    engine::Input::InjectTouch(0, engine::TouchPhase::Began, engine::Vector2(s.x, s.y));
    this->world.RunFrames(1);
    engine::Input::InjectTouch(0, engine::TouchPhase::Ended, engine::Vector2(s.x, s.y));
    this->world.RunFrames(2);  // the tap, then its messages
  };
  // Collects the unit id of each Entity_Control_Move_Start, so its size counts the walks begun by
  // hand.
  std::vector<int32_t> manualMoves;
  OmbrelClient::Message::MobaMessageFunc journal([&](const std::shared_ptr<OmbrelClient::Message::MobaMessage>& m) {
    manualMoves.push_back(m->UnitID());
  });
  // The listener is kept in a variable because RemoveListener at the end takes the same one.
  OmbrelClient::Message::EntityMessageManager::AddListener(
      OmbrelClient::Message::EntityMessageType::Entity_Control_Move_Start, journal);

  // A tap on the ground two units ahead: the hero walks there.
  const Vector3 start = player->transform()->position();
  const Vector3 goal = start + Vector3(0, 0, 2);
  lookAt(start);
  tap(goal);
  EXPECT_EQ(manualMoves, std::vector<int32_t>{player->unique_id});
  EXPECT_TRUE(world.RunUntil(
      [&] {
        const Vector3 p = player->transform()->position();
        // Height is ignored. The goal is 2 units away, so coming within 0.5 means the hero really
        // walked about 1.5.
        return std::hypot(p.x - goal.x, p.z - goal.z) < 0.5f;
      },
      150))
      << "the hero walked to the tapped point";

  // The HUD joystick pushed sideways: the hero moves that way.
  const Vector3 before = player->transform()->position();
  OmbrelClient::Message::BattleMessageManager::SendMsg(
      OmbrelClient::Message::BattleMessageType::Battle_Action_Joystick_TouchMove, engine::Variant(Vector3(1, 0, 0)));
  world.RunFrames(20);
  OmbrelClient::Message::BattleMessageManager::SendMsg(
      OmbrelClient::Message::BattleMessageType::Battle_Action_Joystick_TouchUp, {});
  world.RunFrames(2);
  // The tap made one entry and the joystick push the second; the 20 frames of holding the stick
  // added no more.
  EXPECT_EQ(manualMoves.size(), 2u);
  EXPECT_GT(player->transform()->position().x - before.x, 0.3f) << "along the stick";

  // A tap on a monster of the first wave: it becomes the selected target.
  ASSERT_TRUE(world.RunUntil([] { auto bl = CMapManager::GetBLPlayers(); return bl && !bl->empty(); }, 300));
  auto monster = CMapManager::GetBLPlayers()->front();
  // Moved before lookAt and tap, since both read the monster's position.
  monster->transform()->set_position(player->transform()->position() + Vector3(2, 0, 0));  // within reach
  lookAt(monster->transform()->position());
  tap(monster->transform()->position());
  EXPECT_EQ(PlayerControlMgr::Instance()->SelectedTarget, monster);

  // A cast of the hero's slash at it, as a skill button does; Lua reads the
  // hits as JSON.
  sample.Lua("OmbrelScript.CGameManager.GetDamage()");  // the statistics so far
  const float hp = monster->hp();
  player->Conjure("1001", monster, std::nullopt);
  world.RunFrames(60);
  EXPECT_LT(monster->hp(), hp) << "the slash hit";
  sample.Lua("damage = OmbrelScript.CGameManager.GetDamage()");
  const std::string damage = sample.Get("damage").ToString();
  EXPECT_EQ(damage.front(), '[') << damage;
  // An empty log "[]" would pass the check for the bracket, but not this one.
  EXPECT_NE(damage.find("\"s_id\""), std::string::npos) << damage;

  // The side falls: Lua hears the defeat once.
  const auto side = *CMapManager::GetPlayers();
  for (auto& hero : side)
    OmbrelClient::Character::ActionManager::Wound(hero, monster, -1e7f, nullptr, "1001", true);
  ASSERT_TRUE(world.RunUntil([&] { return Num("#BattleManager.endBattleCalls") > 0; }, 600)) << world.log().Dump();
  // Gives a second report time to arrive; without these frames the count of 1 would only show that
  // the first one came.
  world.RunFrames(30);
  EXPECT_EQ(Num("#BattleManager.endBattleCalls"), 1);
  EXPECT_FALSE(sample.Get("BattleManager.endBattleCalls[1].isPass").as<bool>());
  // The listener writes to manualMoves, a local of this test, so it must be gone before the test
  // returns.
  OmbrelClient::Message::EntityMessageManager::RemoveListener(
      OmbrelClient::Message::EntityMessageType::Entity_Control_Move_Start, journal);
}

}  // namespace
}  // namespace OmbrelScript
