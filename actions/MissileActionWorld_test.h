#pragma once
// Test fixture of the missile family: the sample battle's scene with its
// unit registry and effect pools, sample heroes and monsters placed by the
// map's spawners and named for the journals, the sample's 18xx skill and
// p18xx perform rows, 30 frames a second on the simulated clock. Frames are
// counted from Mark() (frame 1 is the first frame after it). Journaled<T>
// is a missile kind whose hits and steps are noted, made and played as the
// factory makes T.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "actions/ActionManager.h"
#include "actions/MissileAction.h"
#include "battle/MapManager.h"
#include "battle/MapPoints.h"
#include "resources/PoolRoot.h"
#include "config_data/AttrType.h"
#include "config_data/SkillDataPool.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "testsupport/ClientWorld.h"
#include "testsupport/SampleBattle.h"
#include "units/DataManager.h"
#include "units/DataType.h"
#include "units/Entity.h"
#include "units/TeamManager.h"

namespace OmbrelClient::Character::test {

using engine::Vector3;
using Journal = std::vector<std::string>;

inline void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tolerance) << "x";
  EXPECT_NEAR(a.y, b.y, tolerance) << "y";
  EXPECT_NEAR(a.z, b.z, tolerance) << "z";
}

// A missile kind whose hits ("hit:<target>@<frame>") and steps (the node's
// position before each move) are noted by the fixture.
template <class T>
class Journaled : public T {
 public:
  std::function<std::string(const engine::Ref<Entity>&)> name;
  std::function<int()> frame;
  std::vector<Vector3> before;   // node position before each step
  std::vector<Vector3> goals;    // the goal of each step
  std::vector<float> distances;  // distance left after each step
  std::optional<Vector3> hitAt;  // the node's position at the hit
  Journal* journal = nullptr;

  void OnHit(const std::shared_ptr<BaseAction>& action, const engine::Ref<Entity>& target) override {
    journal->push_back("hit:" + name(target) + "@" + std::to_string(frame()));
    if (auto* node = this->transform()) hitAt = node->position();
    T::OnHit(action, target);
  }
  void MoveDelta(const Vector3& goal, float step, float& currentDistance) override {
    if (auto* node = this->transform()) before.push_back(node->position());
    goals.push_back(goal);
    T::MoveDelta(goal, step, currentDistance);
    distances.push_back(currentDistance);
  }
};

class MissileWorld : public ::testing::Test {
 protected:
  using Unit = engine::Ref<Entity>;

  void SetUp() override {
    ASSERT_TRUE(sample.ok()) << world.log().Dump();
    sample.LoadScene();
    TeamManager::Instance()->SingletonCreate();
    map().SingletonCreate();
    ASSERT_TRUE(map().poolRoot()) << world.log().Dump();
    world.log().Clear();
    Mark();
  }
  void TearDown() override {
    map().SingletonDestroy();
    TeamManager::Instance()->SingletonDestroy();
  }
  static Battle::MapManager& map() { return *Battle::MapManager::Instance(); }

  // The sample hero 1208 of the LM team, facing +z, always hitting.
  Unit Hero(const std::string& name, Vector3 at) {
    const EntityAttrs attrs = {{AttrKey(DataType::HeroId), 1208},
                               {AttrKey(DataType::NpcId), "1208"},
                               {AttrKey(DataType::ModelId), "SampleHero"},
                               {AttrKey(DataType::TeamType), static_cast<int32_t>(TeamType::LM)}};
    auto u = Named(name, map().SpawnHero("Hero", attrs, at, engine::Quaternion::identity));
    if (u) u->data->SetProperty(DataPoolType::CurrentData, static_cast<int32_t>(AttrType::HitProp), 1);
    return u;
  }
  // The sample monster 10002 of the BL team.
  Unit Monster(const std::string& name, Vector3 at) {
    const EntityAttrs attrs = {{AttrKey(DataType::NpcId), "10002"},
                               {AttrKey(DataType::ModelId), "SampleMonster"},
                               {AttrKey(DataType::TeamType), static_cast<int32_t>(TeamType::BL)}};
    return Named(name, map().SpawnMonster(attrs, at, engine::Quaternion::identity));
  }
  Unit Named(const std::string& name, Unit u) {
    EXPECT_TRUE(u) << name << world.log().Dump();
    if (u) names[u.raw()] = name;
    return u;
  }
  std::string NameOf(const Unit& u) {
    if (!u.raw()) return "none";
    auto it = names.find(u.raw());
    return it == names.end() ? "?" : it->second;
  }
  static EntityListRef List(std::vector<Unit> units) { return std::make_shared<EntityList>(std::move(units)); }
  // The skill's key, its record in the pool as the skill factory puts it.
  static SkillDataKey Key(const std::string& skill) {
    ::SkillDataPool::Instance()->InsertData(skill, 0);
    return SkillDataKey(skill);
  }

  void Mark() { start = engine::Time::frameCount(); }
  int Frame() const { return engine::Time::frameCount() - start; }
  void RunTo(int frame) {
    while (Frame() < frame) world.RunFrames(1);
  }
  // Runs frames until done() or the limit; the frame it held at, else -1.
  int RunUntilFrame(const std::function<bool()>& done, int limit = 300) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return Frame();
      world.RunFrames(1);
    }
    return done() ? Frame() : -1;
  }
  Journal Take() { return std::exchange(journal, {}); }
  // The damage a perform reports, as "<source>:<names>@<frame>".
  template <class A>
  void JournalDamage(const std::shared_ptr<A>& action, const std::string& label) {
    action->OnDamageCallback.Add([this, label](const std::shared_ptr<BaseAction>&, const EntityListRef& hit) {
      std::string who;
      for (auto& u : *hit) who += (who.empty() ? "" : ",") + NameOf(u);
      journal.push_back(label + ":" + who + "@" + std::to_string(Frame()));
    });
  }
  float Hp(const Unit& u) const {
    return u->data->GetProperty(DataPoolType::CurrentData, static_cast<int32_t>(AttrType::Hp));
  }

  // A journaled T made, filled and played as the factory makes T.
  template <class T>
  std::shared_ptr<Journaled<T>> Make(const std::string& skill, const std::string& perform, const Unit& caster,
                                     const std::function<void(T&)>& fill = nullptr) {
    auto a = BaseAction::CreateAction<Journaled<T>>();
    a->name = [this](const Unit& u) { return NameOf(u); };
    a->frame = [this] { return Frame(); };
    a->journal = &journal;
    a->skillKey = Key(skill);
    a->performId = perform;
    a->action_unit = caster;
    if (fill) fill(*a);
    a->Play();
    return a;
  }

  OmbrelClient::test::ClientWorld world{1.0 / 30.0};
  OmbrelClient::test::SampleBattle sample{world};
  std::map<const Entity*, std::string> names;
  Journal journal;
  int start = 0;
};

}  // namespace OmbrelClient::Character::test
