#pragma once
// Test fixture of damage timing and volumes: the sample battle's registry
// with sample units placed by its spawners (heroes of the LM team, monsters
// of the BL team, each named for the tests), the sample's 13xx skill and
// p13xx perform rows, and damage actions whose hits are journaled as
// "<names>@<frame>" with frames counted from the frame in which the action
// was made (frame 1 is the first frame after it).
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "actions/ActionManager.h"
#include "actions/DamageAction.h"
#include "battle/MapManager.h"
#include "battle/MapPoints.h"
#include "config_data/AttrType.h"
#include "config_data/SkillDataPool.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "testsupport/ClientWorld.h"
#include "testsupport/SampleBattle.h"
#include "units/DataManager.h"
#include "units/Entity.h"
#include "units/TeamManager.h"

namespace OmbrelClient::Character::test {

class DamageWorld : public ::testing::Test {
 protected:
  using Unit = engine::Ref<Entity>;
  using Journal = std::vector<std::string>;

  void SetUp() override {
    ASSERT_TRUE(sample.ok()) << world.log().Dump();
    sample.LoadScene();
    TeamManager::Instance()->SingletonCreate();
    map().SingletonCreate();
    world.log().Clear();
  }
  void TearDown() override {
    map().SingletonDestroy();
    TeamManager::Instance()->SingletonDestroy();
  }
  static Battle::MapManager& map() { return *Battle::MapManager::Instance(); }

  // A sample hero (LM unless told) or monster (BL unless told) at the point.
  Unit Hero(const std::string& name, engine::Vector3 at, TeamType team = TeamType::LM) {
    const EntityAttrs attrs = {{AttrKey(DataType::HeroId), 1208},
                               {AttrKey(DataType::NpcId), "1208"},
                               {AttrKey(DataType::ModelId), "SampleHero"},
                               {AttrKey(DataType::TeamType), static_cast<int32_t>(team)}};
    return Named(name, map().SpawnHero("Hero", attrs, at, engine::Quaternion::identity));
  }
  Unit Monster(const std::string& name, engine::Vector3 at, TeamType team = TeamType::BL) {
    const EntityAttrs attrs = {{AttrKey(DataType::NpcId), "10002"},
                               {AttrKey(DataType::ModelId), "SampleMonster"},
                               {AttrKey(DataType::TeamType), static_cast<int32_t>(team)}};
    return Named(name, map().SpawnMonster(attrs, at, engine::Quaternion::identity));
  }
  Unit Named(const std::string& name, Unit u) {
    EXPECT_TRUE(u) << name << world.log().Dump();
    if (u) names[u.raw()] = name;
    return u;
  }
  static EntityListRef List(std::vector<Unit> units) { return std::make_shared<EntityList>(std::move(units)); }

  // A damage action of the skill played by the caster, its node at the
  // caster, its hits journaled.
  std::shared_ptr<DamageAction> Damage(const std::string& skill, const Unit& caster, EntityListRef targets = nullptr,
                                       const std::string& perform = "p1301") {
    ::SkillDataPool::Instance()->InsertData(skill, 0);  // as the skill factory does for a unit's skills
    start = engine::Time::frameCount();
    auto action =
        std::dynamic_pointer_cast<DamageAction>(ActionManager::AddDamage(SkillDataKey(skill), perform, caster, targets));
    EXPECT_TRUE(action) << world.log().Dump();
    if (!action) return nullptr;
    if (auto* node = action->transform()) {
      node->set_position(caster->mTransform()->position());
      node->set_rotation(caster->mTransform()->rotation());
    }
    action->OnDamageCallback.Add([this](const std::shared_ptr<BaseAction>&, const EntityListRef& hit) {
      std::string who;
      for (auto& u : *hit) who += (who.empty() ? "" : ",") + (u ? names[u.raw()] : std::string("none"));
      hits.push_back(who + "@" + std::to_string(Frame()));
    });
    return action;
  }
  int Frame() const { return engine::Time::frameCount() - start; }
  // Runs frames until the given frame (counted from the action's).
  void RunTo(int frame) {
    while (Frame() < frame) world.RunFrames(1);
  }
  Journal Take() { return std::exchange(hits, {}); }
  size_t Errors(std::string_view text) { return world.log().Count(text, static_cast<int>(engine::LogType::Error)); }

  OmbrelClient::test::ClientWorld world{0.05};
  OmbrelClient::test::SampleBattle sample{world};
  std::map<const Entity*, std::string> names;
  Journal hits;
  int start = 0;
};

}  // namespace OmbrelClient::Character::test
