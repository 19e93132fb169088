// The skill buttons on a hero of the sample tables: a tap casts the
// button's own skill, a long press asks for its description, a ground skill
// dragged off its button aims and casts at the ground point, dragging back
// cancels, other skills drop the press; aiming is tinted and hidden at the
// level's end; Reset fills the four ground flags only.
#include "ui/SkillControl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/BattleInfo.h"
#include "battle/BattleManager.h"
#include "battle/MapManager.h"
#include "core/bus/BattleMessageManager.h"
#include "core/bus/BattleMessageType.h"
#include "core/bus/EntityMessageManager.h"
#include "core/bus/EntityMessageType.h"
#include "engine/input/Input.h"
#include "engine/math/Ray.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TagManager.h"
#include "engine/scene/Transform.h"
#include "scene_control/SetParticleColors.h"
#include "skills/SkillCastFixture_test.h"
#include "ui/UISkillUpdateItem.h"

namespace OmbrelClient::Framework {
namespace {

using engine::Ref;
using engine::Vector2;
using engine::Vector3;

class SkillControlTest : public Skills::test::SkillCastFixture {
 protected:
  void SetUp() override {
    SkillCastFixture::SetUp();
    // s2 aims at the ground (trigger 2: drag); s1 does not.
    hero = U({"a0"}, {"s1", "s2"});
    hero->set_tag("Player");
    auto uiGo = engine::GameObject::Create("UICamera");
    uiGo->transform()->set_position(Vector3(0, 0, -10));
    uiCam = uiGo->AddComponent<engine::Camera>();
    uiCam->orthographic = true;
    auto battleGo = engine::GameObject::Create("BattleCamera");
    battleGo->transform()->set_position(Vector3(100, 30, 100));
    battleGo->transform()->set_rotation(engine::Quaternion::Euler(90, 0, 0));
    battleCam = battleGo->AddComponent<engine::Camera>();
    auto ground = engine::GameObject::Create("Ground");
    ground->set_layer(engine::LayerMask::NameToLayer("Ground"));
    ground->transform()->set_position(Vector3(100, -0.5f, 100));
    ground->AddComponent<engine::BoxCollider>()->size = Vector3(200, 1, 200);

    aim = engine::GameObject::Create("skillpointer");
    aim->AddComponent<engine::Renderer>()->set_sharedMaterial(engine::New<engine::Material>());
    aim->AddComponent<SetParticleColors>();
    aim->SetActive(false);

    control = engine::GameObject::Create("SkillView")->AddComponent<SkillControl>();
    control->battleCamera = battleCam;
    control->uiCamera = uiCam;
    control->skilleffmove = aim->transformRef();
    control->tesselLayer = 1 << engine::LayerMask::NameToLayer("Tessel");
    control->groundLayer = 1 << engine::LayerMask::NameToLayer("Ground");

    Message::BattleMessageManager::AddListener(Message::BattleMessageType::Battle_Action_SkillClick, onClick);
    Message::EntityMessageManager::AddListener(Message::EntityMessageType::Entity_Skill_JieShao, onJieShao);
    world.RunFrames(1);
    EXPECT_FALSE(control->mOwner) << "no player in the map when it starts";
    control->mOwner = hero;
  }
  void TearDown() override {
    Message::BattleMessageManager::RemoveListener(Message::BattleMessageType::Battle_Action_SkillClick, onClick);
    Message::EntityMessageManager::RemoveListener(Message::EntityMessageType::Entity_Skill_JieShao, onJieShao);
    SkillCastFixture::TearDown();
  }

  // A button on the UI layer "Tessel" at a point of the UI camera's view.
  Ref<UISkillUpdateItem> Button(const std::string& name, const std::string& skill, int32_t slot, Vector3 at) {
    auto go = engine::GameObject::Create(name);
    go->set_layer(engine::LayerMask::NameToLayer("Tessel"));
    go->transform()->set_position(at);
    go->AddComponent<engine::BoxCollider>()->size = Vector3(1, 1, 1);
    auto item = go->AddComponent<UISkillUpdateItem>();
    item->SetSkillName(skill, slot);
    return item;
  }
  Vector2 ScreenOf(const Ref<UISkillUpdateItem>& b) {
    auto p = uiCam->WorldToScreenPoint(b->transform()->position());
    return Vector2(p.x, p.y);
  }
  void Touch(engine::TouchPhase phase, Vector2 at, int frames = 1) {
    engine::Input::InjectTouch(0, phase, at);
    world.RunFrames(frames);
  }
  // Where the battle camera's ray through a screen point meets the ground.
  Vector3 GroundAt(Vector2 screen) {
    auto ray = battleCam->ScreenPointToRay(Vector3(screen.x, screen.y, 0));
    const float t = -ray.origin().y / ray.direction().y;
    return ray.origin() + ray.direction() * t;
  }
  std::shared_ptr<Skills::Skill> Skill(const std::string& id) { return hero->getSkillById(id); }

  Hero hero;
  Ref<engine::Camera> uiCam, battleCam;
  Ref<engine::GameObject> aim;
  Ref<SkillControl> control;
  std::vector<std::string> clicks, jieshao;
  Message::MobaMessageFunc onClick{[this](const std::shared_ptr<Message::MobaMessage>& m) {
    clicks.push_back(m->Param().ToString());
  }};
  Message::MobaMessageFunc onJieShao{[this](const std::shared_ptr<Message::MobaMessage>& m) {
    jieshao.push_back(std::to_string(m->UnitID()) + ":" + m->Param().ToString());
  }};
};

// The button of slot 0 holds s2 while the hero's slot list has s1 first:
// the tap casts s2, the skill that was checked, with no point; the hero's
// control lock is held during the press and restored after.
TEST_F(SkillControlTest, ATapCastsTheButtonsOwnSkillWithoutAPoint) {
  auto button = Button("Skill1", "s2", 0, Vector3(0, 0, 0));
  hero->SetLockCharaControl(false);
  Touch(engine::TouchPhase::Began, ScreenOf(button));
  EXPECT_TRUE(hero->isLockCharaControl) << "locked while pressed";
  EXPECT_EQ(control->selectedItem, button);
  EXPECT_EQ(control->CancelObjName, "Skill1");
  Touch(engine::TouchPhase::Ended, ScreenOf(button));
  EXPECT_FALSE(hero->isLockCharaControl);
  EXPECT_TRUE(Skill("s2")->IsCastting());
  EXPECT_FALSE(Skill("s1")->IsCastting()) << "not the slot list's skill at that index";
  EXPECT_EQ(control->skillpoint, Vector3()) << "no ground point";
  world.RunFrames(1);
  EXPECT_EQ(clicks, std::vector<std::string>{"0"});
  EXPECT_FALSE(control->selectedItem);

  // In an auto-only battle a release never casts.
  ASSERT_TRUE(world.RunUntil([&] { return !Skill("s2")->IsCastting() && Skill("s2")->CheckCondition(); }, 300));
  Battle::BattleManager::Instance()->battleInfo->isOnlyAuto = true;
  Touch(engine::TouchPhase::Began, ScreenOf(button));
  Touch(engine::TouchPhase::Ended, ScreenOf(button));
  world.RunFrames(1);
  EXPECT_FALSE(Skill("s2")->IsCastting());
  EXPECT_EQ(clicks.size(), 1u);
  EXPECT_FALSE(hero->isLockCharaControl) << "the lock is still given back";
  Battle::BattleManager::Instance()->battleInfo->isOnlyAuto = false;
}

TEST_F(SkillControlTest, HoldingOverASecondAsksForTheDescriptionOnceAndCastsNothing) {
  auto button = Button("Skill2", "s1", 1, Vector3(0, 0, 0));
  Touch(engine::TouchPhase::Began, ScreenOf(button));
  world.RunFrames(36);  // 1.2 s held
  world.RunFrames(1);
  EXPECT_EQ(jieshao, std::vector<std::string>{std::to_string(hero->unique_id) + ":2"}) << "slot + 1, once";
  Touch(engine::TouchPhase::Ended, ScreenOf(button));
  world.RunFrames(1);
  EXPECT_FALSE(Skill("s1")->IsCastting());
  EXPECT_TRUE(clicks.empty());
  EXPECT_EQ(jieshao.size(), 1u);
}

// A ground skill dragged off its button aims (tinted back to normal off the
// button) and casts at the ground point raised by sceneGroundHeight; brought
// back over the button and released there, it cancels.
TEST_F(SkillControlTest, AGroundSkillDraggedOffAimsAndCastsAtTheGroundPointOrCancelsOnTheButton) {
  auto button = Button("Skill2", "s2", 1, Vector3(0, 0, 0));
  const Vector2 off = ScreenOf(button) + Vector2(150, 60);
  Touch(engine::TouchPhase::Began, ScreenOf(button));
  Touch(engine::TouchPhase::Moved, off);
  ASSERT_TRUE(aim->activeSelf()) << "aiming";
  const Vector3 ground = GroundAt(off);
  EXPECT_NEAR(control->skillpoint.x, ground.x, 1e-3);
  EXPECT_NEAR(control->skillpoint.z, ground.z, 1e-3);
  EXPECT_NEAR(aim->transform()->position().y, 0.1f, 1e-4) << "raised by sceneGroundHeight";
  EXPECT_TRUE(control->NeedCheck);
  Touch(engine::TouchPhase::Moved, ScreenOf(button));
  EXPECT_EQ(aim->GetComponent<SetParticleColors>()->currentColorType, SetParticleColors::ColorType::red)
      << "red while over the button";
  Touch(engine::TouchPhase::Moved, off);
  EXPECT_EQ(aim->GetComponent<SetParticleColors>()->currentColorType, SetParticleColors::ColorType::normal);
  Touch(engine::TouchPhase::Ended, off);
  EXPECT_FALSE(aim->activeSelf()) << "hidden on release";
  auto s2 = Skill("s2");
  ASSERT_TRUE(s2->IsCastting());
  ASSERT_TRUE(s2->attackPosition);
  EXPECT_NEAR(s2->attackPosition->x, ground.x, 1e-3);
  EXPECT_NEAR(s2->attackPosition->y, 0.1f, 1e-4);
  EXPECT_NEAR(s2->attackPosition->z, ground.z, 1e-3);
  world.RunFrames(1);
  EXPECT_EQ(clicks, std::vector<std::string>{"1"});

  // A tap after the drag-and-cast casts again (once the skill is ready).
  ASSERT_TRUE(world.RunUntil([&] { return !s2->IsCastting() && s2->CheckCondition(); }, 300));
  Touch(engine::TouchPhase::Began, ScreenOf(button));
  Touch(engine::TouchPhase::Ended, ScreenOf(button));
  world.RunFrames(1);
  EXPECT_EQ(clicks, (std::vector<std::string>{"1", "1"}));

  // Drag off, back onto the button, release there: cancelled.
  ASSERT_TRUE(world.RunUntil([&] { return !s2->IsCastting() && s2->CheckCondition(); }, 300));
  Touch(engine::TouchPhase::Began, ScreenOf(button));
  Touch(engine::TouchPhase::Moved, off);
  Touch(engine::TouchPhase::Moved, ScreenOf(button));
  Touch(engine::TouchPhase::Ended, ScreenOf(button));
  world.RunFrames(1);
  EXPECT_EQ(clicks.size(), 2u) << "cancelled";
  EXPECT_FALSE(control->NeedCheck);
  EXPECT_FALSE(aim->activeSelf());
}

// A press is dropped when its skill does not aim at the ground, and when its
// slot has no ground flag (slot 7 of four flags) instead of reading past them.
TEST_F(SkillControlTest, ANonGroundSkillDraggedOffDropsThePress) {
  for (int32_t slot : {2, 7, -1}) {
    SCOPED_TRACE(slot);
    auto button = Button("Skill" + std::to_string(slot), "s2", slot, Vector3(0, 0, 0));
    const Vector2 off = ScreenOf(button) + Vector2(150, 60);
    Touch(engine::TouchPhase::Began, ScreenOf(button));
    ASSERT_EQ(control->selectedItem, button);
    Touch(engine::TouchPhase::Moved, off);
    EXPECT_FALSE(control->selectedItem);
    EXPECT_FALSE(aim->activeSelf());
    Touch(engine::TouchPhase::Ended, off);
    world.RunFrames(1);
    EXPECT_FALSE(Skill("s2")->IsCastting());
    EXPECT_TRUE(clicks.empty());
    engine::Destroy(button->gameObjectRef());
    world.RunFrames(1);
  }
}

TEST_F(SkillControlTest, ThePressIsIgnoredOffTheButtonsAndWhenTheSkillCannotStart) {
  auto button = Button("Skill1", "missing", 0, Vector3(0, 0, 0));
  Touch(engine::TouchPhase::Began, ScreenOf(button));
  EXPECT_FALSE(control->selectedItem) << "a skill the hero does not have";
  Touch(engine::TouchPhase::Ended, ScreenOf(button));
  Touch(engine::TouchPhase::Began, ScreenOf(button) + Vector2(300, 0));
  EXPECT_FALSE(control->isTouchDown) << "off every button";
  Touch(engine::TouchPhase::Ended, ScreenOf(button) + Vector2(300, 0));
  world.RunFrames(1);
  EXPECT_TRUE(clicks.empty());
}

TEST_F(SkillControlTest, TheLevelsEndHidesTheAimingEffect) {
  aim->SetActive(true);
  Message::BattleMessageManager::SendMsg(Message::BattleMessageType::Battle_Finish_Level_Start, {});
  world.RunFrames(1);
  EXPECT_FALSE(aim->activeSelf());
}

// Reset reads the player's main skills: a list of six fills the four ground
// flags from its first four and leaves the rest of the control intact.
TEST_F(SkillControlTest, ResetFillsOnlyTheFourGroundFlags) {
  Row("g1", "{skill_type = 2, skill_trigger = 2, skill_index = 1}");
  Row("g2", "{skill_type = 2, skill_trigger = 1, skill_index = 1}");
  Lua(R"(
    ConfigTables.SysHeroMainVo['6301'] = { hero_id = '6301', skill_id = 'g2' }
    ConfigTables.SysHeroMainVo['6302'] = { hero_id = '6302', skill_id = 'g2' }
    ConfigTables.SysHeroMainVo['6303'] = { hero_id = '6303', skill_id = 'g1' }
    ConfigTables.SysHeroMainVo['6304'] = { hero_id = '6304', skill_id = 'g1,g2' }
    ConfigTables.SysHeroMainVo['6305'] = { hero_id = '6305', skill_id = 'g1' }
    ConfigTables.SysHeroMainVo['6306'] = { hero_id = '6306', skill_id = 'g1' }
    ModelTools = ModelTools or {}
    function ModelTools.Get_roleData_X() return { id = 7, skill_order = '1,2,3,4,5,6' } end
    function ModelTools.Get_heroData_ByTeamIndex(i) return { configid = tostring(6300 + i) } end
  )");
  Battle::MapManager::Instance()->SingletonCreate();
  Battle::MapManager::Instance()->AddToMapEntity(hero);
  control->skilleffmove = aim->transformRef();
  control->Reset();
  EXPECT_EQ(control->mOwner, hero);
  EXPECT_EQ(control->skillType, (std::array<bool, 4>{false, false, true, true}));
  EXPECT_FALSE(control->isTouchDown);
  EXPECT_FALSE(control->selectedItem);
  EXPECT_TRUE(control->isActive);
  EXPECT_EQ(control->tesselLayer, 1 << engine::LayerMask::NameToLayer("Tessel"));
  Battle::MapManager::Instance()->SingletonDestroy();
}

}  // namespace
}  // namespace OmbrelClient::Framework
