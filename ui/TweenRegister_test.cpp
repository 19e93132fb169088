// Tweeners restarted by UI bus messages named in their event codes.
#include "ui/TweenRegister.h"

#include <gtest/gtest.h>

#include "engine/scene/Objects.h"
#include "engine/ui/TweenPosition.h"
#include "ui/Window_test.h"

namespace OmbrelClient::Framework::test {
namespace {

// The template's tween starts disabled, so finding it enabled after a frame shows that the message
// restarted it.
TEST_F(WindowTest, ABusMessageNamedInATweenersEventCodesRestartsItInTheDirectionItsParameterSays) {
  // The number has to be in Lua before the menu is instantiated, because TweenRegister reads it as
  // it wakes.
  Write("Lobby.lua", "function Main() end\nUIMessageType = { UI_Mainmenu_Tween = 32141 }");
  ASSERT_TRUE(Start());
  Template("Menu", R"({ "name": "Menu",
    "components": [
      { "type": "engine.TweenPosition", "enabled": false,
        "fields": { "to": [100, 0, 0], "duration": 10, "eventCodes": ["UI_Mainmenu_Tween"] } },
      { "type": "OmbrelClient.Framework.TweenRegister",
        "fields": { "tweeners": [ { "$ref": "Menu", "component": "engine.TweenPosition" } ] } } ] })");
  auto menu = engine::Instantiate(engine::Resources::Load<engine::GameObject>("Prefab/UI/Menu"));
  auto tween = menu->GetComponent<engine::TweenPosition>();
  ASSERT_FALSE(tween->enabled());

  struct Case {
    const char* name;
    engine::Variant param;
    int direction;
    bool logged;
  };
  // The third case has blanks and a capital letter, so the parameter text is read without regard
  // to either. The fourth shows that unreadable text still plays the tween.
  const Case cases[] = {
      {"no parameter: forwards", engine::Variant(), 1, false},
      {"\"false\": backwards", engine::Variant("false"), -1, false},
      {"\" True \": forwards", engine::Variant(" True "), 1, false},
      {"not a boolean: logged, backwards", engine::Variant("maybe"), -1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both resets keep the cases apart: a tween left enabled or a line logged by the case before
    // would otherwise answer this one's checks.
    tween->set_enabled(false);
    world.log().Clear();
    Message::UIMessageManager::SendMsg(32141, c.param, 0.0f);
    world.RunFrames(1);
    EXPECT_TRUE(tween->enabled());
    EXPECT_EQ(tween->direction(), c.direction);
    EXPECT_EQ(world.log().Contains("param not bool"), c.logged);
  }
  // This number is one above the registered 32141, and no event code names it.
  Message::UIMessageManager::SendMsg(32142, engine::Variant(), 0.0f);
  tween->set_enabled(false);
  world.RunFrames(1);
  EXPECT_FALSE(tween->enabled()) << "another number leaves it alone";
}

}  // namespace
}  // namespace OmbrelClient::Framework::test
