/*
 * Builds unit models out of real game objects, drives them through the unit's calls and reads back
 * materials, layers and visibility from the renderers. Time advances by world.RunFrames at 30
 * frames a second (46 frames are 1.53 s), so fades and dissolves are checked by frame counts. The
 * game state decides whether a death clears the surface, so the fixture sets it before each test.
 * Tests that skip Spawn see the model as it was created, before init has put the battle materials
 * on.
 */
#include "units/RenderManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/BattleManager.h"
#include "battle/GameManager.h"
#include "config_data/SampleTables_test.h"
#include "core/tasks/TaskManager.h"
#include "core/text/MyColor.h"
#include "engine/base/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/TagManager.h"
#include "engine/scene/Transform.h"
#include "lua_host/Util.h"
#include "units/CharacterEffect.h"
#include "units/Entity.h"
#include "units/MaterialType.h"
#include "units/TeamManager.h"
#include "units/UnitRenderer.h"

namespace OmbrelClient::Character {
namespace {

using engine::Color;
using engine::Material;
using engine::Ref;
using engine::Renderer;
using Battle::GameManager;
using Battle::GameState;

// The checks tell materials apart by name, since the shader is the same unless one is given.
Ref<Material> NewMaterial(const std::string& name, const std::string& shader = "Hero/Battle") {
  auto m = Ref<Material>(std::make_shared<Material>(shader));
  m->set_name(name);
  return m;
}

// A unit model: the unit's object (named `name`, tagged `tag`) with its
// CharacterEffect, a skinned body "Body", a weapon part "wuqi_dao", a part
// "Object002", a shadow "Shadow", an attached weapon object with its mesh
// renderer, and a particle system; every renderer starts on the material
// "start". Materials M: battle, show, third.
struct Model {
  Ref<CommonEntity> unit;
  Ref<engine::SkinnedMeshRenderer> body;
  Ref<Renderer> wuqi, part, shadow;
  Ref<engine::MeshRenderer> weapon;
  Ref<engine::ParticleSystem> particles;
  Ref<CharacterEffect> effect;
  // A part still wearing this after a call was left alone by it.
  Ref<Material> start = NewMaterial("start");
  std::vector<Ref<Material>> M{NewMaterial("battle"), NewMaterial("show"), NewMaterial("third")};

  // The order matters: CommonEntity is added last so that it finds the finished tree, and the
  // weapon and the materials are assigned after it has woken.
  explicit Model(const std::string& tag, const std::string& name = "unit") {
    auto go = engine::GameObject::Create(name);
    go->set_tag(tag);
    effect = go->AddComponent<CharacterEffect>();
    auto child = [&](const char* n) {
      auto c = engine::GameObject::Create(n);
      c->transform()->SetParent(go->transform(), false);
      return c;
    };
    body = child("Body")->AddComponent<engine::SkinnedMeshRenderer>();
    wuqi = Ref<Renderer>(child("wuqi_dao")->AddComponent<engine::MeshRenderer>());
    part = Ref<Renderer>(child("Object002")->AddComponent<engine::MeshRenderer>());
    shadow = Ref<Renderer>(child("Shadow")->AddComponent<engine::MeshRenderer>());
    particles = child("Glow")->AddComponent<engine::ParticleSystem>();
    for (const Ref<Renderer>& r : {Ref<Renderer>(body), wuqi, part, shadow}) r->set_sharedMaterial(start);
    // Not a child of the unit, so the unit's own search misses it and it is reached only through
    // Weapons.
    auto weaponObj = engine::GameObject::Create("weapon");
    weapon = weaponObj->AddComponent<engine::MeshRenderer>();
    weapon->set_sharedMaterial(start);
    unit = go->AddComponent<CommonEntity>();  // wakes: finds its renderers and CharacterEffect
    unit->Weapons.push_back(Ref<engine::GameObject>(weaponObj));
    unit->mMaterials = M;
  }
  // Init puts the battle materials on before start binds the CharacterEffect to the renderers and
  // asks for the health bar.
  void Spawn() {
    unit->UnitInit();
    unit->UnitStart();
  }
};

class RenderManagerTest : public Core::Model::test::SampleTablesTest {
 protected:
  void SetUp() override {
    SampleTablesTest::SetUp();
    engine::GameObject::Create("TaskManager")->AddComponent<Tasks::TaskManager>();
    TeamManager::Instance()->SingletonCreate();
    // During Game_Preparing ClearSurface returns at once, so the tests run as playing unless they
    // say otherwise.
    GameManager::SetGameState(GameState::Game_Playing);
  }
  void TearDown() override {
    // Undoes SetUp in reverse, with the base fixture last.
    GameManager::SetGameState(GameState::Game_None);
    TeamManager::Instance()->SingletonDestroy();
    SampleTablesTest::TearDown();
  }
};

TEST_F(RenderManagerTest, TheUnitFindsItsLookAtCreationAndAddsItsRenderDriverInOrder) {
  // There is no Spawn here: these links must exist from creation alone.
  Model m("Monster");
  EXPECT_EQ(m.unit->mrender, m.body);
  EXPECT_EQ(m.unit->mcharacterEffect, m.effect);
  // Body, wuqi_dao, Object002 and Shadow make four; the separate weapon object is not among them.
  ASSERT_EQ(m.unit->mrenders.size(), 4u) << "every renderer of the object and below";
  ASSERT_TRUE(m.unit->surface);
  EXPECT_TRUE(m.body->gameObject()->GetComponent<UnitRenderer>()) << "the body's object gets its UnitRenderer";
}

TEST_F(RenderManagerTest, SetMaterialPutsTheBattleOrShowMaterialsOnTheModel) {
  // Each row uses a fresh model without Spawn, because init would already have replaced "start".
  // ChiBang matches no branch of SetMaterial and an empty array ends it at once, so both rows stay
  // on "start".
  struct Case {
    const char* what;
    const char* model;
    MaterialType type;
    bool emptyArray;
    const char *body, *wuqi, *part;  // the shared material each ends on
  } cases[] = {
      {"battle", "unit", MaterialType::Battle, false, "battle", "battle", "battle"},
      {"battle on the princess", "bailonggongzhu", MaterialType::Battle, false, "battle", "battle", "third"},
      {"show leaves weapon parts alone", "unit", MaterialType::Show, false, "show", "start", "show"},
      {"ChiBang changes nothing", "unit", MaterialType::ChiBang, false, "start", "start", "start"},
      {"no materials", "unit", MaterialType::Battle, true, "start", "start", "start"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Model m("Monster", c.model);
    if (c.emptyArray) m.unit->mMaterials.clear();
    m.unit->SetMaterial(c.type);
    EXPECT_EQ(m.body->sharedMaterial()->name(), c.body);
    EXPECT_EQ(m.wuqi->sharedMaterial()->name(), c.wuqi);
    EXPECT_EQ(m.part->sharedMaterial()->name(), c.part);
  }
  Model m("Monster");
  // The test and the unit hold the same material objects, so a reset made through the unit shows
  // here as 3 going to 0.
  m.M[0]->SetFloat("_RimWidth", 3);
  m.unit->SetMaterial(MaterialType::Battle);
  EXPECT_EQ(m.M[0]->GetColor("_Color"), (Color{1, 1, 1, 1})) << "the shared battle material itself is reset";
  EXPECT_EQ(m.M[0]->GetFloat("_RimWidth"), 0);
  EXPECT_EQ(m.M[0]->GetFloat("_Cutoff"), 0.5f);
}

TEST_F(RenderManagerTest, StartBindsTheModelWithBossOutlinesAndLayers) {
  // The models differ in their tag alone, so the tag accounts for both the outline and the layer.
  struct Case {
    const char* tag;
    float outline;
    const char* layer;
  } cases[] = {{"Boss", 0.08f, "Monster"}, {"Monster", 0, "Monster"}, {"Hero", 0, "Unit"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    Model m(c.tag);
    m.Spawn();
    ASSERT_TRUE(m.effect->mrenderers);
    EXPECT_EQ(m.effect->mrenderers->size(), 5u) << "the unit's renderers and the weapon's mesh renderer";
    // Searching backwards from position 0 is a prefix test, so a material whose name only begins
    // with "battle" passes too.
    EXPECT_EQ(m.body->sharedMaterial()->name().rfind("battle", 0), 0u) << "init put the battle look on";
    for (const Ref<Renderer>& r : {Ref<Renderer>(m.body), Ref<Renderer>(m.weapon)}) {
      EXPECT_FLOAT_EQ(r->material()->GetFloat("_OutlineWidth"), c.outline);
      EXPECT_EQ(r->gameObject()->layer(), engine::LayerMask::NameToLayer(c.layer));
    }
    if (c.outline > 0) {
      EXPECT_EQ(m.body->material()->GetColor("_OutlineColor"), (Color{1, 0, 0, 1}));
    }
    EXPECT_EQ(m.shadow->material()->GetFloat("_OutlineWidth"), 0) << "the shadow is left alone";
    EXPECT_EQ(m.shadow->gameObject()->layer(), 0);
    EXPECT_FALSE(m.M[0]->HasProperty("_OutlineColor")) << "outlines go to the model's own copies";
  }
}

// The rim flash of a hit: a loss is a negative change. It flashes for
// losses, by an enemy or without an attacker, and not for a heal or a zero.
TEST_F(RenderManagerTest, TheRimFlashesForLossesAndNotForHeals) {
  // Rows with byEnemy false pass an empty attacker, the heal included, so the flash has to depend
  // on the sign of the change.
  struct Case {
    const char* what;
    float change;
    bool byEnemy;
    bool flashes;
  } cases[] = {
      {"a loss by an enemy", -30, true, true},
      {"a loss without an attacker", -30, false, true},
      {"a heal by an ally", 50, false, false},
      {"nothing", 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Model m("Monster"), enemy("Hero");
    m.Spawn();
    // Different teams, 1 against 0, make the attacker an enemy of the wounded unit.
    m.unit->set_teamType(1);
    enemy.Spawn();
    enemy.unit->set_teamType(0);
    m.unit->Wound(c.byEnemy ? Ref<Entity>(enemy.unit) : Ref<Entity>(), c.change);
    // Read before a frame has run: a flash stands at full width at once.
    const float width = m.body->material()->GetFloat("_RimWidth");
    if (c.flashes) {
      EXPECT_EQ(width, 1);
      EXPECT_EQ(m.body->material()->GetColor("_RimColor"), Utils::MyColor::White2);
      // Three frames are 0.1 s, inside the 0.25 s fade, so the width lies strictly between 0 and
      // 1. Seven more make 0.33 s, when it must be back at 0.
      world.RunFrames(3);
      const float fading = m.body->material()->GetFloat("_RimWidth");
      EXPECT_GT(fading, 0);
      EXPECT_LT(fading, 1);
      world.RunFrames(7);  // past 0.25 s
    } else {
      // One frame shows that no flash starts late either.
      world.RunFrames(1);
    }
    EXPECT_EQ(m.body->material()->GetFloat("_RimWidth"), 0);
  }
}

TEST_F(RenderManagerTest, PetrificationSuppressesTheFlashUntilOneRevert) {
  // A boss is used because its 0.08 outline gives the revert a value to restore.
  Model m("Boss");
  m.Spawn();
  m.unit->ShowPetrifaction();
  m.unit->ShowPetrifaction();
  EXPECT_EQ(m.body->material()->shader(), "Transparent/GrayMask");
  EXPECT_EQ(m.weapon->material()->shader(), "Transparent/GrayMask");
  // Called on the surface directly, without a wound, so only the petrified state can hold the
  // flash back.
  m.unit->surface->ShowRimLight();
  EXPECT_EQ(m.body->material()->GetFloat("_RimWidth"), 0) << "no flash while petrified";

  // Changed to 0.5 first, so that finding 0.08 later proves a restore and not an untouched value.
  m.body->material()->SetFloat("_OutlineWidth", 0.5f);
  m.unit->RevertShader();
  EXPECT_EQ(m.body->material()->shader(), "Hero/Battle") << "one revert undoes two petrifications";
  EXPECT_FLOAT_EQ(m.body->material()->GetFloat("_OutlineWidth"), 0.08f) << "the boss outline is back";
  // A flash that works again shows that the petrified state has ended, not just its shader.
  m.unit->surface->ShowRimLight();
  EXPECT_EQ(m.body->material()->GetFloat("_RimWidth"), 1);
}

TEST_F(RenderManagerTest, LockedOrDeadUnitsKeepTheirRim) {
  Model m("Monster");
  m.Spawn();
  // The lock stops both effects at their start, so neither the rim nor the shader changes.
  m.unit->SetLockCharaEffect(true);
  m.unit->surface->ShowRimLight();
  m.unit->ShowPetrifaction();
  EXPECT_EQ(m.body->material()->GetFloat("_RimWidth"), 0) << "locked: no flash";
  EXPECT_EQ(m.body->material()->shader(), "Hero/Battle") << "locked: no petrification";

  m.unit->SetLockCharaEffect(false);
  // The flash comes before the death, so the rim is at 1 when updates end. Twelve frames are 0.4
  // s, well past the 0.25 s a living unit's rim needs to fade.
  m.unit->surface->ShowRimLight();
  m.unit->set_isLive(false);
  world.RunFrames(12);
  EXPECT_EQ(m.body->material()->GetFloat("_RimWidth"), 1) << "a dead unit's rim no longer updates";
}

TEST_F(RenderManagerTest, DissolveRunsForOnePointSixSecondsThenRemovesADeadUnit) {
  // Set before Spawn so that init finds a template and loads none. Its shader differs from the
  // model's "Hero/Battle", which is what makes Dissolve copy its values.
  auto deathMat = NewMaterial("Death", "Dissolve");
  deathMat->SetColor("_DissColor", Color{1, 0.5f, 0, 1});
  deathMat->SetFloat("_Illuminate", 2);
  RenderManager::set_DeathMat(deathMat);
  // Only the tag differs, so the different endings come from the building check in DissolveEnd.
  Model dead("Monster"), tower("Building");
  dead.Spawn();
  tower.Spawn();
  for (Model* m : {&dead, &tower}) {
    m->unit->Dissolve(3);
    // Dying after the dissolve has started is early enough, as DissolveEnd reads the life flag
    // only when its 3 s are over.
    m->unit->set_isLive(false);
    auto mat = m->body->material();
    EXPECT_EQ(mat->shader(), "Dissolve");
    EXPECT_EQ(mat->GetColor("_DissColor"), (Color{1, 0.5f, 0, 1}));
    EXPECT_EQ(mat->GetFloat("_Illuminate"), 2);
    EXPECT_EQ(mat->GetFloat("_Amount"), 0);
  }
  // 46 steps of 0.625/30 add up to about 0.96, between the two bounds.
  world.RunFrames(46);  // 1.53 s
  EXPECT_LT(dead.body->material()->GetFloat("_Amount"), 1);
  EXPECT_GT(dead.body->material()->GetFloat("_Amount"), 0.9f);
  // 50 frames are 1.67 s. The amount is capped at exactly 1, so comparing for equality holds.
  world.RunFrames(4);  // past 1.6 s
  EXPECT_EQ(dead.body->material()->GetFloat("_Amount"), 1);
  // 85 frames in all, 2.83 s: fully dissolved but not yet hidden, as the end waits for the 3 s.
  world.RunFrames(35);  // 2.8 s
  EXPECT_TRUE(dead.body->gameObject()->activeSelf());
  EXPECT_FALSE(dead.unit->isRemoved);
  // 95 frames, 3.17 s. The removal asked for at 3 s is due 2 s later, so the unit can still be
  // examined.
  world.RunFrames(10);  // past 3 s
  EXPECT_EQ(dead.body->material()->GetFloat("_Amount"), 1) << "stays dissolved";
  EXPECT_FALSE(dead.body->gameObject()->activeSelf()) << "hidden";
  EXPECT_TRUE(dead.unit->isRemoved) << "handed to the registry for removal 2 s later";
  EXPECT_TRUE(tower.body->gameObject()->activeSelf()) << "a building is only left dissolved";
  EXPECT_FALSE(tower.unit->isRemoved);

  // A second dissolve keeps the shader's properties but starts again at 0.
  dead.body->material()->SetFloat("_Illuminate", 7);
  // The shader already equals the template's, so no values are copied: 7 stays where a copy would
  // have put 2 back.
  dead.unit->Dissolve(3);
  EXPECT_EQ(dead.body->material()->GetFloat("_Illuminate"), 7);
  EXPECT_EQ(dead.body->material()->GetFloat("_Amount"), 0);
}

TEST_F(RenderManagerTest, DeathClearsTheSurfaceExceptWhileTheBattleIsPrepared) {
  for (GameState state : {GameState::Game_Playing, GameState::Game_Preparing}) {
    const bool preparing = state == GameState::Game_Preparing;
    SCOPED_TRACE(preparing ? "preparing" : "playing");
    Model m("Boss");
    m.Spawn();
    auto icon = engine::GameObject::Create("icon");
    // Any component serves here, because the class is checked only in CreateHUDBar and this bar is
    // assigned directly.
    auto bar = engine::GameObject::Create("bar")->AddComponent<engine::Renderer>();
    m.unit->surface->mainPlayerIcon = Ref<engine::Transform>(icon->transform());
    m.unit->mHpBar = Ref<engine::Component>(bar);
    // Started before the death so that clearing has a routine to stop; its 5 s end lies far beyond
    // the frames run here.
    m.unit->Dissolve(5);
    GameManager::SetGameState(state);
    // Called on the surface alone, so nothing else the unit does at its death mixes in.
    m.unit->surface->OnDeath(Ref<Entity>());
    EXPECT_EQ(static_cast<bool>(m.unit->mHpBar), preparing);
    EXPECT_EQ(static_cast<bool>(m.unit->surface->mainPlayerIcon), preparing);
    if (!preparing) {
      EXPECT_FALSE(bar->gameObject()->activeSelf()) << "the bar's object goes at once";
      EXPECT_TRUE(icon->IsDestroyed());
    }
    // Restored before the frames run, so the two rows differ only in the state at the moment of
    // death.
    GameManager::SetGameState(GameState::Game_Playing);
    const float amount = m.body->material()->GetFloat("_Amount");
    // Five steps add about 0.1 to a dissolve that still runs, while a stopped one keeps its
    // amount.
    world.RunFrames(5);
    EXPECT_EQ(m.body->material()->GetFloat("_Amount") > amount, preparing) << "clearing stops the dissolve";
  }
}

// Exit destroys the material copies the dissolve used and hides the model.
TEST_F(RenderManagerTest, ExitDestroysTheDissolvedMaterialAndHidesTheModel) {
  Model m("Monster");
  m.Spawn();
  m.unit->Dissolve(1);
  // This reference is kept across the exit and tests false once the material behind it is
  // destroyed.
  auto copy = m.body->material();
  ASSERT_TRUE(copy);
  // A dead unit that is no building is one DissolveEnd would remove, so only the stopped routine
  // can explain that it stays.
  m.unit->set_isLive(false);
  m.unit->UnitDestroy();
  EXPECT_FALSE(copy) << "destroyed";
  EXPECT_FALSE(m.body->gameObject()->activeSelf());
  EXPECT_FALSE(m.unit->surface) << "the unit let go of its render manager";
  // 40 frames are 1.33 s, past the 1 s given to Dissolve.
  world.RunFrames(40);  // the dissolve's end went with the exit
  EXPECT_FALSE(m.unit->isRemoved) << "an exited unit is not removed by its dissolve";
}

TEST_F(RenderManagerTest, RendererAndParticleSwitchesAndModelVisibility) {
  Model m("Monster");
  m.Spawn();
  // Started first, so that switching off has something to stop.
  m.particles->Play();
  m.unit->EnableAllRenders(false);
  for (const auto& r : m.unit->mrenders) EXPECT_FALSE(r->enabled) << r->name();
  EXPECT_FALSE(m.particles->isEmitting());
  // EnableAllRenders has just filled this list; Glow is the one particle system in the tree.
  EXPECT_EQ(m.unit->surface->mParticles().size(), 1u);
  m.unit->EnableAllRenders(true);
  for (const auto& r : m.unit->mrenders) EXPECT_TRUE(r->enabled) << r->name();
  EXPECT_TRUE(m.particles->isEmitting());

  m.unit->SetParticlesVisible(false);
  EXPECT_FALSE(m.particles->isEmitting());

  // Hiding switches the model's objects off, not the renderers' enabled flags, and leaves the
  // unit's own object active.
  m.unit->HideSelf();
  EXPECT_FALSE(m.body->gameObject()->activeSelf());
  EXPECT_FALSE(m.weapon->gameObject()->activeSelf()) << "weapons are part of the model";
  EXPECT_TRUE(m.unit->gameObject()->activeSelf());
  m.unit->ShowSelf();
  EXPECT_TRUE(m.body->gameObject()->activeSelf());
  EXPECT_TRUE(m.weapon->gameObject()->activeSelf());
}

TEST_F(RenderManagerTest, TargetMarksSelectTheUnit) {
  Model m("Monster");
  m.Spawn();
  // Two flags are involved: the surface sets isSelected, while markedAsTarget records the request
  // on the unit.
  m.unit->MarkAsTarget(true);
  EXPECT_TRUE(m.unit->isSelected);
  m.unit->MarkAsTarget(false);
  EXPECT_FALSE(m.unit->isSelected);
  EXPECT_FALSE(m.unit->markedAsTarget);
}

TEST_F(RenderManagerTest, TheBodyRendererFollowsGrassAndSightExceptOnThePlayersHero) {
  // The messages form one sequence, each starting from the state the last one left. Losing sight
  // spares the player's body, but becoming invisible hides both.
  for (const char* tag : {"Monster", "Player"}) {
    SCOPED_TRACE(tag);
    Model m(tag);
    m.Spawn();
    const bool player = std::string(tag) == "Player";
    auto* body = m.body->gameObject();
    // Sent to the body's object, since that is where the UnitRenderer sits.
    body->SendMessage("onLostSight");
    EXPECT_EQ(m.body->enabled, player);
    body->SendMessage("onAtk");
    EXPECT_TRUE(m.body->enabled);
    body->SendMessage("onBecomeInvisible");
    EXPECT_FALSE(m.body->enabled);
    body->SendMessage("onEnterGrass");
    EXPECT_EQ(m.body->material()->shader(), "SemiTransparent");
    EXPECT_EQ(m.body->material()->GetFloat("amt"), 0.5f);
    body->SendMessage("onLeaveGrass");
    EXPECT_TRUE(m.body->enabled) << "leaving the grass shows the renderer again";
    EXPECT_EQ(m.body->material()->shader(), "Hero/Battle") << "the shader it woke with";
  }
}

// The HUD's bar class as the unit model sees it: a behaviour registered under
// the short name "UIBloodBar".
struct FakeBloodBar : engine::Behaviour {};

TEST_F(RenderManagerTest, StartKeepsTheLuaViewsHealthBarOnlyWhenTheBattleShowsBarsAndItIsABar) {
  // The short name is the part after the dot, and it is what IsBloodBar compares.
  engine::TypeRegistry::Class<FakeBloodBar, engine::Behaviour>("RenderManagerTest.UIBloodBar");
  auto bar = engine::GameObject::Create("HudBar")->AddComponent<FakeBloodBar>();
  // A real component of another class, so it has to be turned down by its class.
  auto other = engine::GameObject::Create("Other")->AddComponent<engine::MeshRenderer>();
  Lua("CharacterViewCtrl = CharacterViewCtrl or {}");
  OmbrelScript::Util::SetVariable("CharacterViewCtrl", "fakeBar", engine::Variant(bar));
  OmbrelScript::Util::SetVariable("CharacterViewCtrl", "other", engine::Variant(other));
  struct Case {
    const char* what;
    bool shows;
    const char* reply;  // the Lua expression CreateHudBar answers
    bool kept;
  } cases[] = {
      {"a bar", true, "CharacterViewCtrl.fakeBar", true},
      {"bars not shown", false, "CharacterViewCtrl.fakeBar", false},
      {"another component", true, "CharacterViewCtrl.other", false},
      {"a number", true, "4", false},
      {"nothing", true, "nil", false},
      {"a failing view", true, "error('no bar')", false},
  };
  // The view function is redefined for each row. The error raised in Lua arrives as an exception
  // that CreateHUDBar logs and does not pass on, so Spawn still completes.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Set before Spawn, because start reads the flag when it decides whether to ask for a bar.
    Battle::BattleManager::Instance()->battleInfo->showBloodBar = c.shows;
    Lua(std::string("function CharacterViewCtrl.CreateHudBar(u) CharacterViewCtrl.asked = u.unique_id return ") +
        c.reply + " end");
    Model m("Monster");
    // The Lua function reads this field, so the unit has to reach it as an object with its fields.
    m.unit->unique_id = 77;
    m.Spawn();
    EXPECT_EQ(m.unit->mHpBar, c.kept ? Ref<engine::Component>(bar) : Ref<engine::Component>());
  }
  // The battle info outlives the loop, so the flag is put back.
  Battle::BattleManager::Instance()->battleInfo->showBloodBar = false;
}

TEST(RenderManagerBareTest, TheRenderingDelegationsDoNothingWithoutARenderManager) {
  // Without the fixture, the test brings its own world.
  test::ClientWorld world;
  auto go = engine::GameObject::Create("bare");
  auto r = go->AddComponent<engine::MeshRenderer>();
  // A plain Entity gets no surface, so each call below has to cope with its absence.
  auto unit = go->AddComponent<Entity>();
  ASSERT_FALSE(unit->surface);
  unit->HideSelf();
  unit->EnableAllRenders(false);
  unit->SetMaterial(MaterialType::Show);
  unit->ShowPetrifaction();
  unit->Dissolve(1);
  unit->MarkAsTarget(true);
  // Past the 1 s dissolve, so a late hide would show.
  world.RunFrames(40);
  EXPECT_TRUE(go->activeSelf());
  EXPECT_TRUE(r->enabled);
  EXPECT_FALSE(unit->isSelected);
  EXPECT_TRUE(unit->markedAsTarget) << "the request is still recorded";
  EXPECT_FALSE(unit->StartEffect("p1")) << "no effect list";
}

}  // namespace
}  // namespace OmbrelClient::Character
