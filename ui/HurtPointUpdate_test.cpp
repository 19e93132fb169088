// Floating combat numbers from the sample's template: the font, size,
// spacing and depth of each kind of number, placement over the unit's head
// from the first frame on, and the fade that ends with the object.
#include "ui/HurtPointUpdate.h"

#include <gtest/gtest.h>

#include <string>

#include "core/settings/GlobalSettings.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Transform.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/UIFont.h"
#include "engine/ui/UILabel.h"
#include "resources/ResourceManager.h"
#include "testsupport/ClientWorld.h"
#include "testsupport/SampleBattle.h"
#include "ui/UIBattleFont.h"
#include "units/Entity.h"

namespace OmbrelClient::Framework {
namespace {

using engine::Ref;

// Builds numbers from the sample battle's template; the sample is constructed with the world and
// so must be declared after it.
class HurtPointTest : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running on a broken sample.
  void SetUp() override { ASSERT_TRUE(sample.ok()) << world.log().Dump(); }

  // Uses EXPECT because ASSERT cannot return from a function with a result; a failed load gives an
  // empty reference, which callers assert on.
  Ref<HurtPointUpdate> Number() {
    auto prefab = Resource::ResourceManager::LoadObject("HurtPoint");
    EXPECT_TRUE(prefab) << world.log().Dump();
    if (!prefab) return {};
    auto go = engine::Instantiate(prefab);
    return go->GetComponent<HurtPointUpdate>();
  }
  // Identifies a font by the name of the object that carries it, or "none" for a label without a
  // bitmap font.
  static std::string FontOf(const Ref<engine::UILabel>& label) {
    return label->bitmapFont ? label->bitmapFont->gameObject()->name() : "none";
  }

  test::ClientWorld world;
  test::SampleBattle sample{world};
};

// The number label shows whichever of the two strings is filled, so "Miss" appears there and not
// in the word label. Types 12 and -1 have no style of their own and take the plain one of type 0.
TEST_F(HurtPointTest, EachKindOfNumberTakesItsFontAndStyle) {
  struct Case {
    int32_t type;
    std::string word, number;
    std::string font;
    bool critical;
    std::string shown;
  } cases[] = {
      {0, "", "-35", "GongjiFont", false, "-35"},   {1, "", "-35", "DiaoxueFont", false, "-35"},
      {2, "", "-90", "GongjiFont", false, "-90"},   {3, "", "+120", "HuixueFont", false, "+120"},
      {4, "Miss", "", "GongjiFont", false, "Miss"}, {5, "Immune", "", "GongjiFont", false, "Immune"},
      {6, "Block", "", "GongjiFont", false, "Block"}, {7, "Absorb", "", "GongjiFont", false, "Absorb"},
      {8, "", "-200", "BaojiFontLM", true, "-200"}, {9, "", "-200", "BaojiFont", true, "-200"},
      {12, "", "-1", "GongjiFont", false, "-1"},    {-1, "", "-1", "GongjiFont", false, "-1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    // Every case needs a fresh number: the depth of 100 set by types 8 and 9 would stay on the
    // labels, and type 12 would then show 100 instead of 11.
    auto number = Number();
    ASSERT_TRUE(number);
    auto font = number->label;
    ASSERT_TRUE(font && font->wenzi && font->shuzi);
    // A marker text, to prove that SetText restyles the word label without writing to it.
    font->wenzi->text = "kept";
    number->SetText(c.type, c.word, c.number);
    EXPECT_EQ(FontOf(font->wenzi), c.font);
    EXPECT_EQ(FontOf(font->shuzi), c.font);
    EXPECT_EQ(font->shuzi->text, c.shown);
    EXPECT_EQ(font->wenzi->text, "kept") << "the word label keeps its text";
    EXPECT_EQ(font->shuzi->fontSize, 33);
    EXPECT_EQ(font->wenzi->fontSize, 33);
    EXPECT_EQ(font->shuzi->spacingX, c.critical ? -20 : -9);
    EXPECT_EQ(font->wenzi->spacingX, c.critical ? -20 : -9);
    EXPECT_EQ(font->shuzi->depth, c.critical ? 100 : 11);
    EXPECT_EQ(font->wenzi->depth, c.critical ? 100 : 10);
  }
}

// A critical hit's depth stays on labels that are used again.
TEST_F(HurtPointTest, CriticalDepthIsNotResetByALaterKind) {
  auto number = Number();
  ASSERT_TRUE(number);
  number->SetText(9, "", "-5");
  // The later kind brings back its own font and the spacing of -9, but leaves the depth at 100.
  number->SetText(1, "", "-5");
  EXPECT_EQ(number->label->shuzi->depth, 100);
  EXPECT_EQ(number->label->shuzi->spacingX, -9);
  EXPECT_EQ(FontOf(number->label->shuzi), "DiaoxueFont");
}

// The number follows the unit's head from its first placement, when its
// moving part starts; once the unit is gone it stays where it was and still
// fades: gone waitBeforeFadeOut + fadeOutDuration after FadeOut.
TEST_F(HurtPointTest, FollowsItsUnitThenFadesAndIsGoneAfterWaitAndFade) {
  auto settings = engine::GameObject::Create("Settings")->AddComponent<GlobalSettings>();
  // Wait and fade together last 0.8 s, 24 frames of 1/30 s; the frame counts below are chosen on
  // either side of these limits.
  settings->BattleSetting.waitBeforeFadeOut = 0.5f;
  settings->BattleSetting.fadeOutDuration = 0.3f;
  settings->BattleSetting.offsetToHeroHeadBlood = 0.5f;
  auto battleCam = engine::GameObject::Create("BattleCamera")->AddComponent<engine::Camera>();
  battleCam->transform()->set_position(engine::Vector3(0, 10, -10));
  auto uiCam = engine::GameObject::Create("UICamera")->AddComponent<engine::Camera>();
  uiCam->orthographic = true;
  auto unit = engine::GameObject::Create("unit")->AddComponent<Character::Entity>();
  unit->transform()->set_position(engine::Vector3(1, 0, 2));

  auto number = Number();
  ASSERT_TRUE(number);
  EXPECT_FALSE(number->moveItem->activeSelf()) << "inactive until placed";
  number->SetHero(unit);
  world.RunFrames(1);
  EXPECT_FALSE(number->moveItem->activeSelf()) << "no cameras in this scene: not placed";
  // Start has already run and found no cameras, so they are set by hand; the next LateUpdate
  // places the number.
  number->mbattleCamera = battleCam;
  number->muiCamera = uiCam;
  world.RunFrames(1);
  EXPECT_TRUE(number->moveItem->activeSelf());
  // Computes the expected place the way LateUpdate does, with the 0.5 of offsetToHeroHeadBlood
  // added to y. The world point can be compared with the number's local position because the
  // number was made without a parent.
  auto placed = [&](engine::Vector3 unitAt) {
    auto p = uiCam->ScreenToWorldPoint(battleCam->WorldToScreenPoint(unitAt + engine::Vector3(0, unit->GetHeight(), 0)));
    return engine::Vector3(p.x, p.y + 0.5f, 0);
  };
  EXPECT_NEAR(number->transform()->localPosition().y, placed(engine::Vector3(1, 0, 2)).y, 1e-4);
  unit->transform()->set_position(engine::Vector3(-2, 0, 5));
  // One frame is enough, since LateUpdate places the number again after the unit has moved.
  world.RunFrames(1);
  const auto last = number->transform()->localPosition();
  EXPECT_NEAR(last.x, placed(engine::Vector3(-2, 0, 5)).x, 1e-4);
  EXPECT_NEAR(last.y, placed(engine::Vector3(-2, 0, 5)).y, 1e-4);
  EXPECT_FLOAT_EQ(last.z, 0);

  // Destroying the unit makes the number's reference to it read as none, so LateUpdate returns
  // early and the position stays exactly equal.
  engine::Destroy(unit->gameObjectRef());
  // Held separately so that the end of the test can see the object itself disappear.
  auto go = number->gameObjectRef();
  number->FadeOut();
  world.RunFrames(3);
  EXPECT_EQ(number->transform()->localPosition().x, last.x) << "stays where it was last placed";
  auto tween = number->label->shuzi->gameObject()->GetComponent<engine::TweenAlpha>();
  EXPECT_FALSE(tween->enabled()) << "the fade waits";
  // 16 frames since FadeOut, just past the wait of 0.5 s, so both labels' tweens must now run.
  world.RunFrames(13);  // 0.53 s
  EXPECT_TRUE(tween->enabled());
  EXPECT_FLOAT_EQ(tween->duration, 0.3f);
  EXPECT_TRUE(number->label->wenzi->gameObject()->GetComponent<engine::TweenAlpha>()->enabled());
  // 23 frames in all: the fade of 0.3 s is not over, so the object must still exist.
  world.RunFrames(7);  // 0.77 s
  EXPECT_TRUE(go);
  // 25 frames in all, beyond the 0.8 s of wait and fade.
  world.RunFrames(2);  // 0.83 s
  EXPECT_FALSE(go);
}

}  // namespace
}  // namespace OmbrelClient::Framework
