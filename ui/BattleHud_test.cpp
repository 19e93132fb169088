// The sample battle's HUD: every unit that starts gets its health bar from
// the sample's Lua view, bound to it and following its hit points, and the
// battle's hits show floating numbers in the font of their kind.
#include <gtest/gtest.h>

#include <string>

#include "battle/GameManager.h"
#include "battle/MapManager.h"
#include "battle/MapPoints.h"
#include "config_data/AttrType.h"
#include "units/DataManager.h"
#include "core/bus/BattleMessageManager.h"
#include "core/bus/BattleMessageType.h"
#include "core/bus/MobaMessageManager.h"
#include "core/bus/UIMessageManager.h"
#include "core/bus/UIMessageType.h"
#include "engine/assets/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/ui/UIFont.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "lua_api/CMapManager.h"
#include "testsupport/ClientWorld.h"
#include "testsupport/SampleBattle.h"
#include "ui/HurtPointUpdate.h"
#include "ui/UIBattleFont.h"
#include "ui/UIBloodBar.h"
#include "units/Entity.h"

namespace OmbrelClient::Framework {
namespace {

using Battle::GameManager;
using Battle::GameState;

// The sample is built on a reference to the world, so the world has to be declared first; it is
// then also destroyed last.
class BattleHudTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(sample.ok()) << world.log().Dump();
    engine::GameObject::Find("GlobalObject")->AddComponent<Message::MobaMessageManager>();
    auto manager = engine::Instantiate(engine::Resources::Load<engine::GameObject>("Prefab/System/GameManager"));
    // The scene is loaded a few lines below, and the manager has to outlive that load, as gm is
    // used throughout the test.
    engine::DontDestroyOnLoad(manager);
    gm = manager->GetComponent<GameManager>();
    ASSERT_TRUE(gm);
    ASSERT_TRUE(sample.LoadScene()) << world.log().Dump();
  }
  // Takes the battle from its start table to play: start it, wait until startIndex reaches 2,
  // report the end of the black page, wait for Game_Preparing, then send the message that begins
  // play. Each wait has a limit, so a start that gets stuck fails with an assertion instead of
  // hanging.
  void StartAndPlay() {
    sample.Lua("OmbrelScript.CBattleManager.StartBattle(SampleBattle.StartTable(''))");
    sample.Lua("OmbrelScript.CGameManager.StartGame()");
    ASSERT_TRUE(world.RunUntil([&] { return gm->startIndex == 2; }, 300)) << world.log().Dump();
    Message::UIMessageManager::SendMsg(Message::UIMessageType::UI_BlackPageEnd, {}, 0);
    Message::UIMessageManager::SendMsg(Message::UIMessageType::UI_BlackPageEnd, {}, 0);
    ASSERT_TRUE(world.RunUntil([] { return GameManager::GetGameState() == GameState::Game_Preparing; }, 60));
    Message::BattleMessageManager::SendMsg(Message::BattleMessageType::Battle_Control_GamePlay, {});
    world.RunFrames(1);
  }
  // Gives an empty reference for a missing unit or one without a bar, so callers can assert on the
  // result.
  static engine::Ref<UIBloodBar> BarOf(const engine::Ref<Character::Entity>& unit) {
    return unit && unit->mHpBar ? unit->mHpBar.As<UIBloodBar>() : engine::Ref<UIBloodBar>();
  }

  // Counts 30 frames to a second; adding 0.5 rounds to the nearest frame, so 1.5 seconds are 45
  // frames.
  void RunSeconds(double seconds) { world.RunFrames(static_cast<int>(seconds * 30 + 0.5)); }

  test::ClientWorld world;
  test::SampleBattle sample{world};
  engine::Ref<GameManager> gm;
};

TEST_F(BattleHudTest, UnitsShowTheirBarsAndTheBattlesHitsShowNumbers) {
  StartAndPlay();
  world.RunFrames(30);
  auto heroes = OmbrelScript::CMapManager::GetPlayers();
  ASSERT_TRUE(heroes && heroes->size() == 5u);
  for (const auto& hero : *heroes) {
    SCOPED_TRACE(hero->unique_id);
    auto bar = BarOf(hero);
    ASSERT_TRUE(bar) << "made by CharacterViewCtrl.CreateHudBar";
    EXPECT_EQ(bar->mtargetUnit, hero);
    EXPECT_TRUE(bar->mbIsRegister);
    EXPECT_FLOAT_EQ(bar->mheight, 2.5f);
    EXPECT_TRUE(bar->node->activeSelf()) << "the game plays";
  }
  // The Lua view keeps its own table of bars by unit id, which must agree with the bar found on
  // the unit.
  EXPECT_EQ(sample.Get("CharacterViewCtrl.bars[" + std::to_string(heroes->front()->unique_id) + "] ~= nil").as<bool>(),
            true);

  // Hits on a monster through the unit model: its bar follows the wound and
  // each floating number takes the font of its kind (loss, immune, heal).
  auto monsters = OmbrelScript::CMapManager::GetBLPlayers();
  ASSERT_TRUE(monsters && !monsters->empty());
  auto target = monsters->front();
  auto bar = BarOf(target);
  ASSERT_TRUE(bar);
  auto hero = heroes->front();
  const float max = target->hp_max();
  // The hit points are set first, so the bar already stands at a quarter of the maximum when Wound
  // reports the loss. Its width is checked before another frame runs: 128 / 4 = 32.
  target->data->SetProperty(Character::DataPoolType::CurrentData, static_cast<int32_t>(Character::AttrType::Hp),
                            max / 4);
  target->jumpFontValue(1, -max * 3 / 4, hero, false);
  target->Wound(hero, max * 3 / 4);
  EXPECT_EQ(bar->mfrontBloodSprite->width, 32) << "a quarter of 128 at once";
  // Together with the loss above, this makes three numbers, which the Lua view must list in the
  // order of the calls.
  target->jumpFont(119, 0, hero, true);
  target->jumpFontValue(1, 10, hero, false);
  world.RunFrames(2);
  // Stops the test when a number is missing, since the loop below reads exactly three entries.
  ASSERT_EQ(sample.Get("#CharacterViewCtrl.numbers").ToDouble(), 3) << world.log().Dump();
  // The kinds are BattleFontType values: AttackLM, MianYi and ZhiLiao. Loss and heal both pass 1
  // as first argument and differ in the sign of the value. The cast drops fractions, so a maximum
  // of 250 would show "-187".
  struct Shown {
    int32_t kind;
    std::string font, text;
  } shown[] = {{1, "DiaoxueFont", "-" + std::to_string(static_cast<int>(max * 3 / 4))},
               {5, "GongjiFont", "Immune"},
               {3, "HuixueFont", "+10"}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    // Lua tables count from 1, so i = 0 reads numbers[1].
    const std::string entry = "CharacterViewCtrl.numbers[" + std::to_string(i + 1) + "]";
    EXPECT_EQ(sample.Get(entry + ".unit").ToDouble(), target->unique_id);
    EXPECT_EQ(sample.Get(entry + ".kind").ToDouble(), shown[i].kind);
    auto hurt = sample.Get(entry + ".number").as<engine::Ref<HurtPointUpdate>>();
    ASSERT_TRUE(hurt && hurt->label && hurt->label->shuzi && hurt->label->shuzi->bitmapFont);
    EXPECT_EQ(hurt->hero, target);
    // The font is recognised by the name of the game object that carries it.
    EXPECT_EQ(hurt->label->shuzi->bitmapFont->gameObject()->name(), shown[i].font);
    EXPECT_EQ(hurt->label->shuzi->text, shown[i].text);
  }
  // Unlike the front bar, which moved at once, the trailing bar needs frames to reach the same
  // width; the same time lets the first number run out.
  RunSeconds(1.5);
  EXPECT_EQ(bar->mslideBloodSprite->width, 32) << "the trailing bar caught up";
  // The Lua table is still asked for the entry, but the reference in it must no longer lead to a
  // living object.
  auto first = sample.Get("CharacterViewCtrl.numbers[1].number").as<engine::Ref<HurtPointUpdate>>();
  EXPECT_FALSE(first) << "faded and gone";
}

}  // namespace
}  // namespace OmbrelClient::Framework
