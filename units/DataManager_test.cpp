/*
 * Checks the attribute pools through a unit in a test world. Changes go in as change records,
 * direct pool writes or forced values, and the results are read back from the current pool, from
 * the flat array and through the unit's own getters. Each test builds its unit from a small base
 * map, so the starting numbers stand beside the expected ones. The table-driven tests trace a
 * label per case, which names the failing row.
 */
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

#include "config_data/DataInfo.h"
#include "core/bus/BattleMessageManager.h"
#include "core/bus/BattleMessageType.h"
#include "core/bus/MobaMessage.h"
#include "core/bus/MobaMessageManager.h"
#include "engine/scene/GameObject.h"
#include "testsupport/ClientWorld.h"
#include "units/DataManager.h"
#include "units/Entity.h"
#include "units/EntityFacadeForUnitComponentManager.h"

namespace OmbrelClient::Character {
namespace {

using A = AttrType;

// A percent value is a fraction, so 0.1 with percent set means ten percent. The record is shared,
// so a test can keep it, set reverse later and apply the same record again.
std::shared_ptr<DataInfo> Change(A key, float value, bool percent = false, bool reverse = false) {
  auto d = std::make_shared<DataInfo>();
  d->key = static_cast<int32_t>(key);
  d->value = value;
  d->percent = percent;
  d->reverse = reverse;
  return d;
}

// Member order matters: the world is constructed before the unit and destroyed after it, so the
// unit's object exists only while there is a world around it.
struct PoolWorld {
  test::ClientWorld world;
  engine::Ref<Entity> unit = engine::GameObject::Create("hero_LM_TEAM")->AddComponent<Entity>();
  std::shared_ptr<DataManager> data = std::make_shared<DataManager>();
  PoolWorld(std::map<int32_t, float> base = {}) {
    // Storing the component in unit->data lets the unit's getters, such as attack() and
    // IsFullHp(), read the same pools that the test changes through `data`.
    unit->data = unit->FacadeUnitComponentManager()->AddUnitComponent<DataManager>(data);
    data->InitDataPool(&base);
    // Without the registered handlers ChangeProperty and ChangeFinalProperty would leave the
    // attributes alone, and the tests would see only the base values.
    data->InitPropertyFunctions();
  }
  float Get(A a) const { return data->GetProperty(a); }
};

std::map<int32_t, float> Base(std::initializer_list<std::pair<A, float>> l) {
  std::map<int32_t, float> m;
  for (auto [a, v] : l) m[static_cast<int32_t>(a)] = v;
  return m;
}

TEST(DataManagerTest, FinalValueAndTheExactReversalOfAChange) {
  PoolWorld w(Base({{A::Attack, 100}}));
  auto flat = Change(A::Attack, 20), pct = Change(A::Attack, 0.1f, true);
  w.data->ChangeProperty(flat);
  w.data->ChangeProperty(pct);
  EXPECT_FLOAT_EQ(w.Get(A::Attack), 132);  // (0.1 + 1) x (100 + 20)
  EXPECT_FLOAT_EQ((*w.data->GetAllProperty())[3], 132);
  // The unit's getter converts the float to an integer, so this also covers the path from the pool
  // through Entity.
  EXPECT_EQ(w.unit->attack(), 132);
  flat->reverse = pct->reverse = true;
  // The changes are undone in the order they were applied, not backwards. After the first reversal
  // the value is (0.1 + 1) x 100 = 110, after the second (0 + 1) x 100 = 100.
  w.data->ChangeProperty(flat);
  w.data->ChangeProperty(pct);
  EXPECT_FLOAT_EQ(w.Get(A::Attack), 100);
  EXPECT_FLOAT_EQ(flat->value, -20);  // the caller's record is negated
  // No base value: the current value is 0; no handler (id 0 or 20): nothing.
  w.data->ChangeProperty(Change(A::DefenseP, 30));
  EXPECT_EQ(w.Get(A::DefenseP), 0);
  w.data->ChangeProperty(Change(A::End, 5));
  EXPECT_EQ(w.data->GetProperty(DataPoolType::AddData, 20), 0);
}

TEST(DataManagerTest, CurrentReadsFollowEveryWriteAndClearOfTheCurrentPool) {
  PoolWorld w(Base({{A::Attack, 100}, {A::HpMax, 500}, {A::Hp, 400}}));
  constexpr int32_t kOutside = static_cast<int32_t>(A::End) + 3;  // kept by the pool only
  // The rows run in order on one unit and build on each other. Attack is set to 7 and then raised
  // to 12, but the percent record recomputes it from the base: (0.5 + 1) x 100 = 150.
  struct Case {
    const char* change;
    std::function<void(DataManager&)> apply;
  } cases[] = {
      {"set", [](DataManager& d) { d.SetProperty(DataPoolType::CurrentData, static_cast<int32_t>(A::Attack), 7); }},
      {"added to",
       [](DataManager& d) { d.AddProperty(DataPoolType::CurrentData, static_cast<int32_t>(A::Attack), 5); }},
      {"an absent entry added to",
       [](DataManager& d) { d.AddProperty(DataPoolType::CurrentData, static_cast<int32_t>(A::DefenseP), 2); }},
      {"set from a value", [](DataManager& d) { d.SetProperty(static_cast<int32_t>(A::Mp), engine::Variant(9.5f)); }},
      {"a change record", [](DataManager& d) { d.ChangeProperty(Change(A::Attack, 0.5f, true)); }},
      {"a hit point change", [](DataManager& d) { d.ChangeProperty(Change(A::Hp, -50)); }},
      {"beyond the attribute range", [](DataManager& d) { d.SetProperty(DataPoolType::CurrentData, kOutside, 4); }},
      {"the other pools cleared", [](DataManager& d) { d.ClearDataPool(); }},
      {"the current pool cleared", [](DataManager& d) { d.ClearDataPool(DataPoolType::CurrentData); }},
      {"set again after the clear",
       [](DataManager& d) { d.SetProperty(DataPoolType::CurrentData, static_cast<int32_t>(A::HpMax), 60); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.change);
    c.apply(*w.data);
    const auto& pool = *w.data->GetDataPool(DataPoolType::CurrentData);
    // The range starts below the first id and ends at 23, past the last attribute. Ids outside 0
    // to 19 may live in the map but have no slot in the flat array, hence the bounds check before
    // the array is read.
    for (int32_t t = -1; t <= kOutside; ++t) {
      SCOPED_TRACE(t);
      const auto it = pool.find(t);
      const float expected = it == pool.end() ? 0.0f : it->second;
      EXPECT_EQ(w.data->GetProperty(DataPoolType::CurrentData, t), expected);
      if (t >= 0 && t < static_cast<int32_t>(A::End)) {
        EXPECT_EQ((*w.data->GetAllProperty())[static_cast<size_t>(t)], expected) << "the flat copy";
      }
    }
  }
}

TEST(DataManagerTest, HitPointsAndManaStayWithinTheirMaximum) {
  // Percent changes of hit points and mana count from the maximum, not the current value: 40 +
  // 0.25 x 200 = 90. Mana at 90 plus 0.5 x 100 would be 140 and stops at 100.
  struct Case {
    const char* what;
    A key;
    float current, max, value;
    bool percent;
    float after;
  } cases[] = {
      {"percent heal", A::Hp, 40, 200, 0.25f, true, 90},   {"heal capped", A::Hp, 190, 200, 50, false, 200},
      {"damage stops at 0", A::Hp, 30, 200, -80, false, 0}, {"mana spent", A::Mp, 30, 100, -10, false, 20},
      {"mana capped", A::Mp, 90, 100, 0.5f, true, 100},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    const A max = c.key == A::Hp ? A::HpMax : A::MpMax;
    PoolWorld w(Base({{c.key, c.current}, {max, c.max}}));
    w.data->ChangeProperty(Change(c.key, c.value, c.percent));
    EXPECT_FLOAT_EQ(w.Get(c.key), c.after);
  }
  PoolWorld w(Base({{A::Hp, 100}, {A::HpMax, 300}}));
  w.data->ChangeFinalProperty(1, 500);  // a forced value is not clamped
  EXPECT_FLOAT_EQ(w.Get(A::Hp), 500);
  // IsFullHp compares with >=, so 500 of 300 counts as full.
  EXPECT_TRUE(w.unit->IsFullHp());
}

TEST(DataManagerTest, MaximumRescaling) {
  // A raised maximum adds its whole increase to the current value: 50 of 100 becomes 100 of 150. A
  // lowered hit point maximum only cuts what no longer fits: 100 stays under 130 but becomes 70
  // under 70. The lowered mana rows expect 1.
  struct Case {
    const char* what;
    A key;
    float current, max, change, afterCurrent, afterMax;
  } cases[] = {
      {"hp max up", A::HpMax, 50, 100, 50, 100, 150},
      {"hp max down below hp", A::HpMax, 100, 150, -80, 70, 70},
      {"hp max down above hp", A::HpMax, 100, 150, -20, 100, 130},
      {"mp max down", A::MpMax, 80, 100, -50, 1, 50},
      {"mp max up", A::MpMax, 30, 100, 100, 130, 200},
      {"mp max to zero: no division by zero", A::MpMax, 40, 100, -100, 1, 0},
      {"mp max staying zero: 0 / 0 gives no NaN", A::MpMax, 40, 0, 0, 40, 0},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    const A cur = c.key == A::HpMax ? A::Hp : A::Mp;
    PoolWorld w(Base({{cur, c.current}, {c.key, c.max}}));
    w.data->ChangeProperty(Change(c.key, c.change));
    EXPECT_FLOAT_EQ(w.Get(cur), c.afterCurrent);
    EXPECT_FLOAT_EQ(w.Get(c.key), c.afterMax);
    EXPECT_TRUE(std::isfinite(w.Get(cur)));
  }
}

TEST(DataManagerTest, HitPointChangesAreAnnouncedToTheBattle) {
  PoolWorld w(Base({{A::Hp, 10}, {A::HpMax, 20}}));
  engine::GameObject::Create("GlobalObject")->AddComponent<Message::MobaMessageManager>();  // delivers the bus
  int announced = 0;
  Message::BattleMessageManager::AddListener(Message::BattleMessageType::Battle_AddDamage,
                                             [&](const std::shared_ptr<Message::MobaMessage>&) { ++announced; });
  w.data->ChangeProperty(Change(A::Hp, 5));
  // The listener's count is read only after a frame has run, which gives the message manager its
  // turn to deliver.
  w.world.RunFrames(1);
  EXPECT_EQ(announced, 1);
  EXPECT_FLOAT_EQ(w.Get(A::Hp), 15);
}

}  // namespace
}  // namespace OmbrelClient::Character
