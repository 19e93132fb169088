/*
 * Builds ground indicators by hand and drives them through set-up, range tests, showing, hiding,
 * destruction and dimming, then checks how a Circle tints its ring by its distance from the
 * controlled hero. The indicator tests share one fixture whose Make wires the pieces a template
 * would supply, with deliberately wrong poses so that the layout step has something to correct.
 * CreateSkillPointer comes before the checks on shapes and limits, because it writes the scales
 * and picks the current sector. Effects that need time, such as the growing ring or deferred
 * destruction, are checked after the world has run frames.
 */
#include "skills/SkillPointer.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/math/Color32.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Transform.h"
#include "engine/ui/TweenScale.h"
#include "scene_control/PlayerControlMgr.h"
#include "skills/Circle.h"
#include "skills/CirclePointer.h"
#include "skills/LinePointer.h"
#include "skills/SectorPointer.h"
#include "testsupport/ClientWorld.h"
#include "units/Entity.h"

namespace OmbrelClient::Skills {
namespace {

using engine::Ref;
using engine::Vector3;

// Compares each component within 1e-5, so rounding in the transforms does not fail a test and a
// failure names the axis that is off.
void ExpectVector(Vector3 got, Vector3 want) {
  EXPECT_NEAR(got.x, want.x, 1e-5f);
  EXPECT_NEAR(got.y, want.y, 1e-5f);
  EXPECT_NEAR(got.z, want.z, 1e-5f);
}

// Indicators built as their templates wire them: an attack-range ring with
// its scale tween and an effective-range shape under the indicator, each
// with a caster of its own at the origin.
class SkillPointerTest : public ::testing::Test {
 protected:
  // Returns an indicator that is wired but not yet set up. Tests call CreateSkillPointer
  // themselves when they need a layout.
  template <class T>
  Ref<T> Make() {
    auto root = engine::GameObject::Create("Indicator");
    // Away from the origin, so the later check that endPosition is (1, 0, 2) cannot pass on a
    // default zero vector.
    root->transform()->set_position({1, 0, 2});
    auto p = root->AddComponent<T>();
    auto ring = Child(root, "AttackRange");
    // The ring starts displaced and scaled to 9. The layout test expects position 0 and scale
    // (skillDistance, 1, skillDistance), which holds only if CreateSkillPointer overwrites both.
    ring->set_localPosition({3, 3, 3});
    ring->set_localScale({9, 9, 9});
    p->mAttackRange = ring;
    p->mAttackTweenScale = ring->gameObject()->template AddComponent<engine::TweenScale>();
    p->mEffectiveRange = Child(root, "EffectiveRange");
    // Turned by 40 degrees for the same reason: set-up has to bring the shape back to the identity
    // rotation.
    p->mEffectiveRange->set_localRotation(engine::Quaternion::Euler(0, 40, 0));
    // The fixture's member holds only the latest caster. A test that makes several indicators
    // reaches each one's caster through its theurgist.
    caster = engine::GameObject::Create("Caster")->AddComponent<Character::Entity>();
    p->theurgist = caster;
    return p;
  }
  static Ref<engine::Transform> Child(const Ref<engine::GameObject>& parent, const char* name) {
    auto go = engine::GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    return go->transformRef();
  }
  static Ref<engine::SpriteRenderer> Sprite(const Ref<engine::GameObject>& parent, const char* name) {
    auto t = Child(parent, name);
    auto r = t->gameObject()->AddComponent<engine::SpriteRenderer>();
    // The dimming test reads _Color through material(), so each sprite gets a material of its own
    // here.
    r->set_sharedMaterial(engine::New<engine::Material>("Sprites/Default"));
    return r;
  }
  Ref<SectorPointer> Sector() {
    auto p = Make<SectorPointer>();
    // Both arrays run in the order 20, 30, 45, 60, and index i names the object and the renderer
    // that sits on it. The sector test relies on this pairing when it compares mcurRenderer's
    // object with mcurSectorObj.
    Ref<engine::GameObject> objects[4];
    Ref<engine::SpriteRenderer> renderers[4];
    const char* names[] = {"Sector20", "Sector30", "Sector45", "Sector60"};
    for (int i = 0; i < 4; ++i) {
      renderers[i] = Sprite(p->mEffectiveRange->gameObjectRef(), names[i]);
      objects[i] = renderers[i]->gameObjectRef();
    }
    p->mobjSector20 = objects[0], p->mobjSector30 = objects[1], p->mobjSector45 = objects[2];
    p->mobjSector60 = objects[3];
    p->mrendererSector20 = renderers[0], p->mrendererSector30 = renderers[1];
    p->mrendererSector45 = renderers[2], p->mrendererSector60 = renderers[3];
    return p;
  }
  // One digit per sector in the order 20, 30, 45, 60, so "0010" means that only Sector45 is
  // active. A second sector left on by mistake shows up in the same string.
  static std::string Active(const SectorPointer& p) {
    std::string s;
    for (const auto& o : {p.mobjSector20, p.mobjSector30, p.mobjSector45, p.mobjSector60}) s += o->activeSelf() ? '1' : '0';
    return s;
  }

  test::ClientWorld world;
  Ref<Character::Entity> caster;
};

// The sector's angle comes from the whole part of effectRange2; any other
// value keeps the sector objects and the current sector as they were.
TEST_F(SkillPointerTest, TheSectorTypeChoosesOneOfTheFourSectors) {
  auto p = Sector();
  struct Case {
    float effectRange2;
    int32_t type;
    const char* active;
    int current;  // index of the current sector
  } cases[] = {{1, 1, "1000", 0}, {3.0f, 3, "0010", 2}, {5.0f, 5, "0010", 2}, {2, 2, "0100", 1},
               {3.9f, 3, "0010", 2}, {0, 0, "0010", 2},  {4, 4, "0001", 3},  {-1, -1, "0001", 3}};
  const Ref<engine::GameObject> objects[] = {p->mobjSector20, p->mobjSector30, p->mobjSector45, p->mobjSector60};
  // One indicator goes through the cases in order, so their order matters. 3.9 is cut to 3 and
  // selects Sector45; the 0 after it changes sectorType but leaves "0010" in place. In the same
  // way -1 keeps the Sector60 chosen by the 4 before it.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.effectRange2);
    p->CreateSkillPointer("s1", 6, 4, c.effectRange2);
    EXPECT_EQ(p->sectorType, c.type);
    EXPECT_EQ(Active(*p), c.active);
    EXPECT_EQ(p->mcurSectorObj, objects[c.current]);
    EXPECT_EQ(p->mcurRenderer->gameObjectRef(), objects[c.current]);
  }
}

// Each kind's layout and limit: the sector's radius is effectRange1, the
// line's length effectRange1 (its shape 0.55 of it long), the circle's
// radius the skill distance with its area Z_Distance ahead.
TEST_F(SkillPointerTest, EachKindLaysOutItsShapesAndTestsAimPointsAgainstItsLimit) {
  struct Layout {
    const char* name;
    Ref<SkillPointer> p;
    float limit;
    Vector3 effectiveScale, effectivePosition;
  };
  auto sector = Sector();
  auto line = Make<LinePointer>();
  auto circle = Make<CirclePointer>();
  // The three numbers differ within each call, so a layout that reads the wrong argument gives a
  // wrong scale or limit. The circle's 99 must show up nowhere, as its size comes from the skill
  // distance 5.
  sector->CreateSkillPointer("s", 6, 4, 3);
  line->CreateSkillPointer("l", 6, 10, 7);
  circle->CreateSkillPointer("c", 5, 99, 2);
  // The line's effectRange1 of 10 gives the z scale 0.55 * 10 = 5.5 while its limit stays 10. The
  // circle's effectRange2 of 2 becomes the z offset of its area.
  const Layout layouts[] = {
      {"sector", sector, 4, {4, 4, 4}, {0, 0, 0}},
      {"line", line, 10, {1, 1, 5.5f}, {0, 0, 0}},
      {"circle", circle, 5, {5, 5, 5}, {0, 0, 2}},
  };
  for (const auto& l : layouts) {
    SCOPED_TRACE(l.name);
    EXPECT_FALSE(l.p->gameObject()->activeSelf()) << "set up hidden";
    EXPECT_FALSE(l.p->isReady);
    // Set-up starts the aim point at the indicator's own position, which Make placed at (1, 0, 2).
    ExpectVector(l.p->endPosition, {1, 0, 2});
    ExpectVector(l.p->mAttackRange->localScale(), {l.p->skillDistance, 1, l.p->skillDistance});
    ExpectVector(l.p->mAttackRange->localPosition(), {0, 0, 0});
    ExpectVector(l.p->mEffectiveRange->localScale(), l.effectiveScale);
    ExpectVector(l.p->mEffectiveRange->localPosition(), l.effectivePosition);
    EXPECT_NEAR(engine::Quaternion::Angle(l.p->mEffectiveRange->localRotation(), engine::Quaternion::identity), 0,
                1e-3f);
    l.p->theurgist->transform()->set_position({0, 0, 0});
    // The limit itself counts as in range; 0.05 beyond it does not.
    EXPECT_TRUE(l.p->isInRange({l.limit, 0, 0}));
    // With the height of 7 counted, the sector's point would be about 8.06 away, beyond its limit
    // of 4.
    EXPECT_TRUE(l.p->isInRange({0, 7, l.limit})) << "ground distance";
    EXPECT_FALSE(l.p->isInRange({l.limit + 0.05f, 0, 0}));
    // With the caster moved out to the limit, a point at twice the limit is again exactly the
    // limit away from it. Measured from the world origin it would be out of range.
    l.p->theurgist->transform()->set_position({l.limit, 0, 0});
    EXPECT_TRUE(l.p->isInRange({l.limit * 2, 0, 0})) << "measured from the caster";
    auto saved = l.p->theurgist;
    // Without a caster there is nothing to measure from, so even a point that was in range is
    // refused.
    l.p->theurgist = nullptr;
    EXPECT_FALSE(l.p->isInRange({l.limit, 0, 0}));
    l.p->theurgist = saved;
  }
  // Sector and circle rename the indicator's own object, while the line renames its
  // effective-range child and leaves the root's name alone.
  EXPECT_EQ(sector->gameObject()->name(), "SectorPointer");
  EXPECT_EQ(circle->gameObject()->name(), "CirclePointer");
  EXPECT_EQ(line->mEffectiveRange->gameObject()->name(), "LinePointer");
  EXPECT_EQ(line->gameObject()->name(), "Indicator");
  EXPECT_FLOAT_EQ(circle->Z_Distance, 2);
}

// Set up hidden, shown with the ring growing from nothing, hidden, destroyed.
TEST_F(SkillPointerTest, ShowHideAndDestroyFollowTheFlags) {
  auto p = Make<CirclePointer>();
  // Set by hand so that the frame has something to clear. The frame runs before CreateSkillPointer
  // hides the object, so Start meets it active.
  p->isCancel = true;
  world.RunFrames(1);
  EXPECT_FALSE(p->isCancel) << "cleared when it starts";
  p->CreateSkillPointer("c", 5, 0, 1);
  // The ring is switched off and isReady raised beforehand, so the checks below prove that Show
  // reverses both and not that they were already right.
  p->mAttackRange->gameObject()->SetActive(false);
  p->isReady = true;
  p->Show();
  EXPECT_TRUE(p->gameObject()->activeSelf());
  EXPECT_TRUE(p->mAttackRange->gameObject()->activeSelf());
  EXPECT_TRUE(p->isShow);
  EXPECT_FALSE(p->isReady);
  // The tween runs from nothing to the laid-out scale (5, 1, 5) and is rewound to factor 0. The
  // ring itself is already at zero before a frame has run, so it does not flash at full size.
  ExpectVector(p->mAttackTweenScale->from, {0, 0, 0});
  ExpectVector(p->mAttackTweenScale->to, {5, 1, 5});
  EXPECT_FLOAT_EQ(p->mAttackTweenScale->tweenFactor(), 0);
  EXPECT_TRUE(p->mAttackTweenScale->enabled());
  ExpectVector(p->mAttackRange->localScale(), {0, 0, 0});
  world.RunFrames(2);
  EXPECT_GT(p->mAttackRange->localScale().x, 0) << "the ring grows";

  // Raised again because Show has cleared it; otherwise the check after Hide would prove nothing
  // about isReady.
  p->isReady = true;
  p->Hide();
  EXPECT_FALSE(p->gameObject()->activeSelf());
  EXPECT_FALSE(p->mAttackRange->gameObject()->activeSelf());
  EXPECT_FALSE(p->isShow || p->isReady);

  // Both flags are true again before the destruction, so the last check shows that they are
  // cleared on the way out.
  p->Show();
  p->isReady = true;
  // Once the object is destroyed p tests false, so the flags are read through a plain pointer
  // taken beforehand.
  const SkillPointer* raw = p.raw();  // p keeps its memory
  p->DestroySelf();
  EXPECT_TRUE(p) << "destroyed at the end of the frame";
  world.RunFrames(1);
  EXPECT_FALSE(p);
  EXPECT_FALSE(raw->isShow || raw->isReady);
}

// The line is never set up here: its arrows are tinted from the two assigned renderers alone. The
// sector needs CreateSkillPointer first, since effectRange2 = 2 makes Sector30 the current one.
TEST_F(SkillPointerTest, DimmingTintsTheCurrentSectorAndBothArrows) {
  auto sector = Sector();
  sector->CreateSkillPointer("s", 6, 4, 2);
  auto line = Make<LinePointer>();
  line->marrowRenderer_top = Sprite(line->mEffectiveRange->gameObjectRef(), "Top");
  line->marrowRenderer_bottom = Sprite(line->mEffectiveRange->gameObjectRef(), "Bottom");
  // The dimmed tint is white at alpha 60 / 255, about 0.24, and the full tint is opaque white.
  const engine::Color dim = engine::Color32(255, 255, 255, 60), full = engine::Color32(255, 255, 255, 255);

  sector->AlphaChangeTrue();
  line->AlphaChangeTrue();
  EXPECT_EQ(sector->mrendererSector30->color, dim);
  EXPECT_EQ(sector->mrendererSector20->color, full) << "only the current sector";
  EXPECT_EQ(sector->mrendererSector30->material()->GetColor("_Color"), engine::Color(1, 1, 1, 0));
  EXPECT_EQ(line->marrowRenderer_top->color, dim);
  EXPECT_EQ(line->marrowRenderer_bottom->color, dim);
  sector->AlphaChangeFalse();
  line->AlphaChangeFalse();
  EXPECT_EQ(sector->mrendererSector30->color, full);
  // The material's _Color is expected at alpha 0 in both states; the renderer's own color tells
  // dimmed from full.
  EXPECT_EQ(sector->mrendererSector30->material()->GetColor("_Color"), engine::Color(1, 1, 1, 0));
  EXPECT_EQ(line->marrowRenderer_top->color, full);
  EXPECT_EQ(line->marrowRenderer_bottom->color, full);
}

// Inside the radius alpha is 1, and beyond it 1 - (d - raduio) / 10, held at 0 or above. Distance
// 8 gives 0.5 with radius 3 and 0.4 with radius 2, and distance 20 gives 0 instead of a negative
// value. Without a hero the result is 0 even at distance 0.
TEST(CircleTest, TheDistanceAlphaFadesOverTenUnitsBeyondTheRadius) {
  struct Case {
    bool hero;
    float d, raduio, alpha;
  } cases[] = {{true, 0, 3, 1},   {true, 3, 3, 1},  {true, 8, 3, 0.5f}, {true, 13, 3, 0},
               {true, 20, 3, 0},  {false, 0, 3, 0}, {true, 8, 2, 0.4f}, {true, 2.5f, 3, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.d) + (c.hero ? " hero" : " none"));
    EXPECT_NEAR(Circle::DistanceAlpha(c.hero, c.d, c.raduio), c.alpha, 1e-6f);
  }
}

// The ring's tint follows the controlled hero on every physics step and when
// it is taken from the pool.
TEST(CircleTest, TheRingsTintFollowsTheControlledHero) {
  test::ClientWorld world;
  auto ring = engine::GameObject::Create("Ring");
  auto body = engine::GameObject::Create("Body");
  body->transform()->SetParent(ring->transform(), false);
  auto renderer = body->AddComponent<engine::Renderer>();
  renderer->set_sharedMaterial(engine::New<engine::Material>("Particles/Additive"));
  // The tint is set before Circle is added, because the component takes its curColor from the
  // material as it wakes. It keeps red, green and blue and starts with alpha 0, not the 0.9 given
  // here.
  renderer->sharedMaterial()->SetColor("_TintColor", engine::Color(0.5f, 0.6f, 0.7f, 0.9f));
  auto circle = ring->AddComponent<Circle>();
  EXPECT_EQ(circle->mainRender, renderer);
  // Made from a template, the ring finds the renderer of its child while both wake.
  auto tpl = engine::GameObject::CreateTemplate("RingTemplate");
  auto tplBody = engine::GameObject::CreateTemplate("Body");
  tplBody->transform()->SetParent(tpl->transform(), false);
  tplBody->AddComponent<engine::Renderer>();
  tpl->AddComponent<Circle>();
  auto made = engine::Instantiate(tpl)->GetComponent<Circle>();
  ASSERT_TRUE(made && made->mainRender);
  EXPECT_EQ(made->mainRender->gameObject()->name(), "Body");
  EXPECT_EQ(circle->curColor, engine::Color(0.5f, 0.6f, 0.7f, 0));
  auto tint = [&] { return renderer->material()->GetColor("_TintColor"); };

  world.RunFrames(2);
  EXPECT_FLOAT_EQ(tint().a, 0) << "no controlled hero";
  auto hero = engine::GameObject::Create("Hero")->AddComponent<Character::Entity>();
  hero->transform()->set_position({0, 0, 8});
  Character::PlayerControlMgr::Instance()->ResetPlayer(hero);
  world.RunFrames(2);
  // The hero is 8 from the ring at the origin, so the ring's initial radius of 3 gives 1 - (8 - 3)
  // / 10 = 0.5.
  EXPECT_NEAR(tint().a, 0.5f, 1e-6f);
  EXPECT_NEAR(tint().r, 0.5f, 1e-6f);
  circle->SetRaduio(2);
  ExpectVector(ring->transform()->localScale(), {2, 2, 2});
  hero->transform()->set_position({0, 0, 1});
  // No frame runs between moving the hero and this message, so the alpha of 1 can come only from
  // the OnSpawned handler. The hero at distance 1 is inside the radius of 2.
  ring->BroadcastMessage("OnSpawned");
  EXPECT_NEAR(tint().a, 1, 1e-6f) << "refreshed when taken from the pool";
  hero->transform()->set_position({0, 0, 8});
  world.RunFrames(2);
  // The new radius enters the fade as well as the scale: 1 - (8 - 2) / 10 = 0.4.
  EXPECT_NEAR(tint().a, 0.4f, 1e-6f);
}

}  // namespace
}  // namespace OmbrelClient::Skills
