/*
 * Checks that a posted click reaches one control of its label, once, by running frames over a
 * component that draws a toggle and a button.
 */
#include "engine/render/GUI.h"

#include <gtest/gtest.h>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/test/World.h"

namespace engine {
namespace {

class Panel : public Behaviour {
 public:
  bool on = false;
  int presses = 0;
  void OnGUI() override {
    // The result is stored back because the control itself keeps no value; otherwise the next pass
    // would start from false again.
    on = GUI::Toggle(Rect(0, 0, 10, 10), on, "power");
    if (GUI::Button(Rect(0, 20, 10, 10), "go")) ++presses;
  }
};

TEST(GUI, APostedClickIsTakenByTheNextControlOfItsLabelOnly) {
  test::World world;
  auto panel = GameObject::Create("panel")->AddComponent<Panel>();
  GUI::Click("go");
  GUI::Click("power");
  // No control has this label, so this click stays queued and must change neither of the others.
  GUI::Click("nobody");
  world.RunFrames(1);
  EXPECT_TRUE(panel->on);
  EXPECT_EQ(panel->presses, 1);
  world.RunFrames(3);
  EXPECT_TRUE(panel->on) << "a click flips a toggle once";
  EXPECT_EQ(panel->presses, 1);
  auto drawn = GUI::LastDrawn();
  ASSERT_EQ(drawn.size(), 2u) << "only the latest frame's controls are kept";
  EXPECT_EQ(drawn[0].kind, "Toggle");
  EXPECT_TRUE(drawn[0].value);
  EXPECT_EQ(drawn[1].label, "go");
  EXPECT_FALSE(drawn[1].value);
}

}  // namespace
}  // namespace engine
