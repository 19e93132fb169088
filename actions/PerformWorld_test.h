#pragma once
// Test fixture of the bomb, projectile, link, splash and hit performs: the
// sample battle's registry with sample heroes (LM) and monsters (BL) placed
// by its spawners and named for the tests, the sample's 19xx skill, p19xx
// perform and 39xx high-effect rows, on the simulated clock of 30 frames a
// second (so each 0.033 s step of a flight takes one frame). Damage that a
// perform relays is journaled as "<names>@<frame>", frames counted from the
// frame in which the fixture's clock was last reset (frame 1 is the first
// frame after it).
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actions/ActionManager.h"
#include "actions/BasePerformAction.h"
#include "battle/MapManager.h"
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

class PerformWorld : public ::testing::Test {
 protected:
  using Unit = engine::Ref<Entity>;
  using Journal = std::vector<std::string>;
  using V3 = engine::Vector3;

  void SetUp() override {
    ASSERT_TRUE(sample.ok()) << world.log().Dump();
    sample.LoadScene();
    TeamManager::Instance()->SingletonCreate();
    map().SingletonCreate();
    world.log().Clear();
    start = engine::Time::frameCount();
  }
  void TearDown() override {
    map().SingletonDestroy();
    TeamManager::Instance()->SingletonDestroy();
  }
  static Battle::MapManager& map() { return *Battle::MapManager::Instance(); }

  Unit Hero(const std::string& name, V3 at, TeamType team = TeamType::LM) {
    const EntityAttrs attrs = {{AttrKey(DataType::HeroId), 1208},
                               {AttrKey(DataType::NpcId), "1208"},
                               {AttrKey(DataType::ModelId), "SampleHero"},
                               {AttrKey(DataType::TeamType), static_cast<int32_t>(team)}};
    return Named(name, map().SpawnHero("Hero", attrs, at, engine::Quaternion::identity));
  }
  Unit Monster(const std::string& name, V3 at, TeamType team = TeamType::BL) {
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
  std::string NameOf(const Unit& u) { return u ? names[u.raw()] : std::string("none"); }
  static EntityListRef List(std::vector<Unit> units) { return std::make_shared<EntityList>(std::move(units)); }
  // The skill's key, its record in the pool as the skill factory leaves it;
  // "" for no skill (no damage volume).
  static SkillDataKey Skill(const std::string& id) {
    if (!id.empty()) ::SkillDataPool::Instance()->InsertData(id, 0);
    return SkillDataKey(id);
  }
  template <class T>
  static std::shared_ptr<T> As(const std::shared_ptr<BaseAction>& a) {
    return std::dynamic_pointer_cast<T>(a);
  }
  template <class T>
  static std::shared_ptr<T> Sub(const CompositeAction& a) {
    for (auto& s : a.mActions)
      if (auto t = std::dynamic_pointer_cast<T>(s)) return t;
    return nullptr;
  }
  // Journals the damage the perform relays, as "<names>@<frame>".
  void Watch(BasePerformAction& perform) {
    perform.OnDamageCallback.Add([this](const std::shared_ptr<BaseAction>&, const EntityListRef& hit) {
      std::string who;
      for (auto& u : *hit) who += (who.empty() ? "" : ",") + NameOf(u);
      hits.push_back(who + "@" + std::to_string(Frame()));
    });
  }
  void ResetClock() { start = engine::Time::frameCount(); }
  int Frame() const { return engine::Time::frameCount() - start; }
  void RunTo(int frame) {
    while (Frame() < frame) world.RunFrames(1);
  }
  // Runs frames until the action is destroyed (or the limit); the frame it went, or -1.
  int RunUntilDestroyed(const BaseAction& a, int limit = 600) {
    for (int i = 0; i < limit && !a.isDestroyed(); ++i) world.RunFrames(1);
    return a.isDestroyed() ? Frame() : -1;
  }
  Journal Take() { return std::exchange(hits, {}); }
  static float Hp(const Unit& u) {
    return u->data->GetProperty(DataPoolType::CurrentData, static_cast<int32_t>(AttrType::Hp));
  }
  static void SetHp(const Unit& u, float hp) {
    u->data->SetProperty(DataPoolType::CurrentData, static_cast<int32_t>(AttrType::HpMax), hp);
    u->data->SetProperty(DataPoolType::CurrentData, static_cast<int32_t>(AttrType::Hp), hp);
  }
  static void Near(V3 a, V3 b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
  }

  OmbrelClient::test::ClientWorld world{1.0 / 30.0};
  OmbrelClient::test::SampleBattle sample{world};
  std::map<const Entity*, std::string> names;
  Journal hits;
  int start = 0;
};

}  // namespace OmbrelClient::Character::test
