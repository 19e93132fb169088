// The world-anchored HUD element over a marker seen by another camera, and
// the widget group that colours or fades every widget below it.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "testsupport/ClientWorld.h"
#include "ui/QuillonBaseHud.h"
#include "ui/QuillonWidgetsGroup.h"

namespace {

using engine::Color;
using engine::Ref;

TEST(QuillonWidgetsGroupTest, SetsEveryWidgetBelowItOnceItHasCollectedThem) {
  OmbrelClient::test::ClientWorld world;
  auto root = engine::GameObject::Create("Group");
  // The group must be inactive while its component is added; otherwise it would wake at once and
  // collect its widgets before the first checks.
  root->SetActive(false);
  auto sprite = root->AddComponent<engine::UISprite>();
  auto child = engine::GameObject::Create("Hidden");
  child->transform()->SetParent(root->transform());
  // Inactive in itself, so it stays hidden when the root is activated and shows that collecting
  // reaches such widgets.
  child->SetActive(false);
  auto label = child->AddComponent<engine::UILabel>();
  auto group = root->AddComponent<QuillonWidgetsGroup>();

  // These two calls come before the waking and must leave both the stored values and the widgets
  // alone.
  group->set_alpha(0.5f);
  group->set_color(Color(1, 0, 0, 1));
  EXPECT_FLOAT_EQ(group->alpha(), 1) << "no widgets collected before it wakes";
  EXPECT_EQ(group->color(), Color::white);
  EXPECT_EQ(sprite->color, Color::white);

  // Activation wakes the group, which collects the sprite on its own object and the label below
  // it.
  root->SetActive(true);
  group->set_color(Color(0, 1, 0, 0.8f));
  EXPECT_EQ(label->color, Color(0, 1, 0, 0.8f)) << "inactive widgets too";
  // Alpha goes from 0.8 to 0.25 while the green stays, which tells a change of alpha from a new
  // colour.
  group->set_alpha(0.25f);
  EXPECT_FLOAT_EQ(group->alpha(), 0.25f);
  EXPECT_EQ(sprite->color, Color(0, 1, 0, 0.25f)) << "colour kept, alpha replaced";
  EXPECT_EQ(label->color, Color(0, 1, 0, 0.25f));
}

TEST(QuillonBaseHudTest, StandsOverItsMarkerThroughTheModelAndUiCameras) {
  OmbrelClient::test::ClientWorld world;
  auto model = engine::GameObject::Create("ModelCamera")->AddComponent<engine::Camera>();
  model->transform()->set_position(engine::Vector3(0, 1, -6));
  auto ui = engine::GameObject::Create("UICamera")->AddComponent<engine::Camera>();
  ui->orthographic = true;
  auto marker = engine::GameObject::Create("Marker")->AddComponent<QuillonHudTarget>();
  marker->transform()->set_position(engine::Vector3(1, 0.5f, 2));
  auto hud = engine::GameObject::Create("Hud")->AddComponent<QuillonBloodHud>();
  // A start position away from the expected one, so both staying and moving show.
  hud->transform()->set_position(engine::Vector3(7, 7, 7));
  hud->uiCamera = ui;
  world.RunFrames(1);
  EXPECT_EQ(hud->transform()->position(), engine::Vector3(7, 7, 7)) << "no target: stays";
  hud->SetParam(marker, model);
  hud->SetOffset(0.5f, 1);
  world.RunFrames(1);
  // Marker (1, 0.5, 2) plus offset (0.5, 1) gives (1.5, 1.5, 2); the offset leaves z alone.
  const auto expected = ui->ScreenToWorldPoint(model->WorldToScreenPoint(engine::Vector3(1.5f, 1.5f, 2)));
  EXPECT_NEAR(hud->transform()->position().x, expected.x, 1e-4);
  EXPECT_NEAR(hud->transform()->position().y, expected.y, 1e-4);
  EXPECT_FLOAT_EQ(hud->transform()->position().z, 0);
}

}  // namespace
