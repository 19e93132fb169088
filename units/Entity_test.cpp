#include "units/Entity.h"

#include <gtest/gtest.h>

#include "engine/test/World.h"

namespace OmbrelClient::Character {
namespace {

TEST(EntityTest, KindsFollowTheTag) {
  engine::test::World world;
  struct Case {
    const char* tag;
    bool hero, monster, boss;
  } cases[] = {
      {"Player", true, false, false}, {"Hero", true, false, false},     {"Monster", false, true, false},
      {"Boss", false, false, true},   {"Building", false, false, false}, {"Untagged", false, false, false},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.tag);
    auto go = engine::GameObject::Create("unit");
    go->set_tag(c.tag);
    auto unit = go->AddComponent<Entity>();
    EXPECT_EQ(unit->isHero(), c.hero);
    EXPECT_EQ(unit->isMonster(), c.monster);
    EXPECT_EQ(unit->isBoss(), c.boss);
  }
}

}  // namespace
}  // namespace OmbrelClient::Character
