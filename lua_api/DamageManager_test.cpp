/*
 * Checks the damage statistics both through the message bus and by direct calls. Damage and Cast
 * build sample records; SendDamage and SendCast queue them on the bus, and world.RunFrames(1)
 * delivers them to the component. The logs are then read as text or parsed JSON. As a read empties
 * a log, each check sees only what came in since the read before it.
 */
#include "lua_api/DamageManager.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "config_data/DataInfo.h"
#include "config_data/SkillInfo.h"
#include "core/bus/BattleMessageManager.h"
#include "core/bus/BattleMessageType.h"
#include "core/bus/MobaMessageManager.h"
#include "engine/scene/GameObject.h"
#include "testsupport/ClientWorld.h"

namespace OmbrelClient::Framework {
namespace {

using Message::BattleMessageManager;
using Message::BattleMessageType;

// Builds a record that AddDamage accepts when key is 1 and both ids are 0 or more. c_attr is left
// unset so that a test can see a missing array logged as null.
std::shared_ptr<DataInfo> Damage(int32_t key, float value, int32_t c_uid = 3, int32_t t_uid = 4) {
  auto d = std::make_shared<DataInfo>();
  d->key = key;
  d->value = value;
  d->damage_id = "101,102";
  d->skill_id = "1001";
  // Too large for 32 bits, so the log must carry the time as a 64-bit integer.
  d->time = 638000000000000000;
  d->t_uid = t_uid;
  d->t_nid = "20001";
  d->t_attr = std::make_shared<std::vector<float>>(std::vector<float>{1.5f, 2});
  d->c_uid = c_uid;
  d->c_nid = "";
  return d;
}

std::shared_ptr<SkillInfo> Cast(const std::string& skill, int32_t uniqueId, float time) {
  auto s = std::make_shared<SkillInfo>();
  s->skill_id = skill;
  s->uniqueId = uniqueId;
  s->time = time;
  return s;
}

class DamageManagerTest : public ::testing::Test {
 protected:
  // Declared first because the objects below are created in it; members are destroyed in reverse
  // order, so it also goes last.
  test::ClientWorld world;
  // The bus delivers queued messages once per frame through this component.
  engine::Ref<Message::MobaMessageManager> bus =
      engine::GameObject::Create("GlobalObject")->AddComponent<Message::MobaMessageManager>();
  // Adding the component wakes it, so Instance is set before a test body runs.
  engine::Ref<DamageManager> stats =
      engine::GameObject::Create("GameManager")->AddComponent<DamageManager>();

  void SendDamage(const std::shared_ptr<DataInfo>& d) {
    BattleMessageManager::SendMsg(BattleMessageType::Battle_AddDamage, engine::Variant(d));
  }
  void SendCast(const std::shared_ptr<SkillInfo>& s) {
    BattleMessageManager::SendMsg(BattleMessageType::Battle_AddSkill, engine::Variant(s));
  }
};

TEST_F(DamageManagerTest, InstanceIsTheComponentThatWoke) { EXPECT_EQ(DamageManager::Instance(), stats); }

TEST_F(DamageManagerTest, RecordsArriveAtTheBusDeliveryInTheLogFormat) {
  stats->StartGame();
  SendDamage(Damage(1, -12.5f));
  EXPECT_EQ(stats->GetDamage(), "[]");  // not yet delivered
  world.RunFrames(1);
  const auto log = nlohmann::ordered_json::parse(stats->GetDamage());
  ASSERT_EQ(log.size(), 1u);
  const auto& r = log[0];
  // The keys are gathered in a list because comparing two lists checks their order as well as
  // their presence.
  std::vector<std::string> keys;
  for (const auto& [k, v] : r.items()) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"id", "key", "value", "s_id", "time", "t_uid", "t_nid", "t_attr", "c_uid",
                                            "c_nid", "c_attr"}));
  EXPECT_EQ(r["id"], "101,102");
  EXPECT_EQ(r["key"], 1);
  EXPECT_FLOAT_EQ(r["value"].get<float>(), -12.5f);
  EXPECT_EQ(r["s_id"], "1001");
  EXPECT_EQ(r["time"].get<int64_t>(), 638000000000000000);
  EXPECT_EQ(r["t_uid"], 4);
  EXPECT_EQ(r["t_attr"], nlohmann::ordered_json::parse("[1.5, 2.0]"));
  EXPECT_EQ(r["c_uid"], 3);
  EXPECT_EQ(r["c_nid"], "");
  EXPECT_TRUE(r["c_attr"].is_null());
  EXPECT_EQ(stats->GetDamage(), "[]");  // reading empties the log
}

TEST_F(DamageManagerTest, OnlyHitPointChangesBetweenUnitsWithIdsAreLogged) {
  struct Case {
    const char* name;
    std::shared_ptr<DataInfo> record;
    bool logged;
  } cases[] = {
      {"hp", Damage(1, -5), true},
      {"mana", Damage(2, -5), false},
      {"caster -1", Damage(1, -5, -1, 4), false},
      {"target -1", Damage(1, -5, 3, -1), false},
      {"ids 0", Damage(1, -5, 0, 0), true},
      {"null", nullptr, false},
  };
  stats->StartGame();
  // The records go straight to AddDamage, so no frame is needed. The read in each round empties
  // the log, which keeps one case from counting in the next.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    stats->AddDamage(c.record);
    EXPECT_EQ(nlohmann::ordered_json::parse(stats->GetDamage()).size(), c.logged ? 1u : 0u);
  }
  // A parameter of another type adds nothing.
  BattleMessageManager::SendMsg(BattleMessageType::Battle_AddDamage, engine::Variant(std::string("text")));
  // A damage record under the cast message shows that each handler tests for its own record type.
  BattleMessageManager::SendMsg(BattleMessageType::Battle_AddSkill, engine::Variant(Damage(1, -1)));
  world.RunFrames(1);
  EXPECT_EQ(stats->GetDamage(), "[]");
  EXPECT_EQ(stats->GetSkill(), "{}");
}

TEST_F(DamageManagerTest, CastTimesAreKeyedBySkillAndCasterInFirstArrivalOrder) {
  stats->StartGame();
  // Four casts make three keys: the two of skill 1001 by caster 7 share one, and caster 8 gets
  // another. 1002 arrives first and stays first, though it would sort after 1001.
  SendCast(Cast("1002", 9, 0.5f));
  SendCast(Cast("1001", 7, 1.5f));
  SendCast(Cast("1001", 8, 2));
  SendCast(Cast("1001", 7, 4.25f));
  world.RunFrames(1);
  // The text can be compared exactly because these times have exact binary values; the whole
  // number 2 is written as 2.0.
  EXPECT_EQ(stats->GetSkill(), R"({"1002:9":[0.5],"1001:7":[1.5,4.25],"1001:8":[2.0]})");
  EXPECT_EQ(stats->GetSkill(), "{}");
}

TEST_F(DamageManagerTest, CollectsOnlyBetweenStartAndEndAndOnceAfterTwoStarts) {
  SendDamage(Damage(1, -1));  // before StartGame
  // The frame runs before StartGame so that the message is delivered while the component is not
  // yet listening.
  world.RunFrames(1);
  stats->StartGame();
  stats->StartGame();  // a second start keeps one subscription
  SendDamage(Damage(1, -2));
  SendCast(Cast("1001", 7, 1));
  world.RunFrames(1);
  // With two subscriptions the hit would be logged twice and the size would be 2.
  EXPECT_EQ(nlohmann::ordered_json::parse(stats->GetDamage()).size(), 1u);
  EXPECT_EQ(stats->GetSkill(), R"({"1001:7":[1.0]})");

  SendDamage(Damage(1, -3));
  // The hit of -3 is delivered and logged here but not read, so EndGame has something to discard.
  world.RunFrames(1);
  stats->EndGame();  // unread records are lost
  SendDamage(Damage(1, -4));
  world.RunFrames(1);
  EXPECT_FALSE(stats->IsCollecting());
  EXPECT_EQ(stats->GetDamage(), "[]");

  stats->StartGame();  // a new battle starts from empty logs
  SendDamage(Damage(1, -5));
  world.RunFrames(1);
  // A size of 1 shows that the listeners are back after EndGame and that neither -3 nor -4 was
  // carried over.
  EXPECT_EQ(nlohmann::ordered_json::parse(stats->GetDamage()).size(), 1u);
  stats->EndGame();
}

}  // namespace
}  // namespace OmbrelClient::Framework
