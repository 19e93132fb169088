// Skill units: their reduced components and layer, their lifetime, the
// visibility of buff items to the player, and no death while noDeath is set.
#include "skills/SkillUnit.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "config_data/SkillUnitData.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TagManager.h"
#include "scene_control/PlayerControlMgr.h"
#include "skills/SkillCastFixture_test.h"
#include "skills/SkillManager.h"

namespace OmbrelClient::Skills::test {
namespace {

using Character::SkillUnit;

// Supplies rows for the tests: 64001 lives 2 seconds, 64002 has no time limit, and the loop adds
// 64012 to 64014 for the item types 2 to 4.
class SkillUnitTest : public SkillCastFixture {
 protected:
  void SetUp() override {
    SkillCastFixture::SetUp();
    Lua("ConfigTables.SysSkillUnitVo['64001'] = { exist_time = 2, item_type = 1 }");
    Lua("ConfigTables.SysSkillUnitVo['64002'] = { exist_time = 0, item_type = 1 }");
    for (int type = 2; type <= 4; ++type)
      Lua("ConfigTables.SysSkillUnitVo['6401" + std::to_string(type) +
          "'] = { exist_time = 0, item_type = " + std::to_string(type) + " }");
  }
  // A skill unit of the row under an object of that name, initialised and started.
  engine::Ref<SkillUnit> Make(const std::string& row, const std::string& name) {
    auto go = engine::GameObject::Create(name);
    auto model = engine::GameObject::Create("Model");
    model->transform()->SetParent(go->transform(), false);
    // The renderer sits on a child as in a real model, and Shown reads its enabled flag to tell
    // whether the unit was hidden.
    model->AddComponent<engine::Renderer>();
    auto unit = go->AddComponent<SkillUnit>();
    // Needs the data component that creation has made, and must come before UnitInit, which reads
    // the lifetime and type from the row.
    unit->SetData(std::make_shared<Core::Model::SkillUnitData>(row));
    unit->UnitInit();
    unit->UnitStart();
    return unit;
  }
  static bool Shown(const engine::Ref<SkillUnit>& u) {
    return u->GetComponentInChildren<engine::Renderer>(true)->enabled;
  }
};

TEST_F(SkillUnitTest, ASkillUnitCarriesItsReducedPartsAndLivesForItsRowsTime) {
  auto unit = Make("64001", "SkillUnit_LM_TEAM_1");
  EXPECT_EQ(unit->gameObject()->layer(), engine::LayerMask::NameToLayer("SkillUnit"));
  EXPECT_TRUE(std::dynamic_pointer_cast<ItemSkillManager>(unit->skillManager()));
  EXPECT_TRUE(unit->unit_data);
  EXPECT_FALSE(unit->atkController) << "no attack controller: casts do nothing";
  EXPECT_EQ(unit->radius(), 0);
  EXPECT_EQ(unit->existTime, 2);
  // Three updates of 0.5 make 1.5, below the lifetime of 2. The fourth reaches exactly 2, which
  // already counts as expired and sets curTime back to 0.
  for (int step = 0; step < 3; ++step) unit->OnUpdate(0.5f);
  EXPECT_FALSE(unit->isRemoved) << "1.5 s lived";
  unit->OnUpdate(0.5f);
  EXPECT_TRUE(unit->isRemoved) << "removed in the update that reaches 2 s";
  EXPECT_EQ(unit->curTime, 0);

  auto forever = Make("64002", "SkillUnit_LM_TEAM_2");
  // Adds up to 50 seconds, far beyond the other row's lifetime, to show that a time of 0 switches
  // the count off.
  for (int step = 0; step < 100; ++step) forever->OnUpdate(0.5f);
  EXPECT_FALSE(forever->isRemoved) << "exist_time 0: until removed by other means";
}

TEST_F(SkillUnitTest, EnemyBuffItemsAreHiddenFromThePlayerAndTheRestShown) {
  auto player = TeamUnit("LM_TEAM", {0, 0, 0}, {}, {});
  player->set_teamType(0);
  // The player has to be in place before Make, because a unit compares its name with the player's
  // team once, when it starts. The first case carries the enemy's name but is of the Normal type,
  // so it stays visible.
  Character::PlayerControlMgr::Instance()->ResetPlayer(player);
  struct Case {
    const char* row;
    const char* name;
    bool shown;
  } cases[] = {
      {"64002", "SkillUnit_BL_TEAM_n", true},   {"64012", "SkillUnit_BL_TEAM_hp", false},
      {"64013", "SkillUnit_BL_TEAM_mp", false}, {"64014", "SkillUnit_BL_TEAM_b", false},
      {"64012", "SkillUnit_LM_TEAM_hp", true},  {"64014", "SkillUnit_LM_TEAM_b", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Shown(Make(c.row, c.name)), c.shown);
  }
  // The player control is a shared instance, so the hero is taken out again before the next test.
  Character::PlayerControlMgr::Instance()->ResetPlayer(nullptr);
}

TEST_F(SkillUnitTest, DamageToZeroDoesNotKillWhileNoDeathIsSet) {
  auto unit = Make("64002", "SkillUnit_BL_TEAM_1");
  // Sets the current Hp directly to 0, so the two TryDeath calls differ only in noDeath, which is
  // true by default.
  unit->data->SetProperty(Character::DataPoolType::CurrentData, static_cast<int32_t>(Character::AttrType::Hp), 0);
  unit->TryDeath(nullptr);
  EXPECT_TRUE(unit->isLive());
  unit->noDeath = false;
  unit->TryDeath(nullptr);
  EXPECT_FALSE(unit->isLive());
}

}  // namespace
}  // namespace OmbrelClient::Skills::test
