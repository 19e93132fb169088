/*
 * Checks the figures a unit reports from its attribute pool: clamps, battle-wide factors, the cut
 * to whole numbers and the fallbacks without a data component. The last test follows the floating
 * numbers a unit sends over the message bus. A small fixture builds a bare unit, and its pool has
 * to be filled before a figure is read. The bus test also needs a delivering object in the scene
 * and one frame to pass.
 */
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

#include "battle/BattleManager.h"
#include "core/bus/EntityMessageManager.h"
#include "core/bus/EntityMessageType.h"
#include "core/bus/MobaMessage.h"
#include "core/bus/MobaMessageManager.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/scene/GameObject.h"
#include "testsupport/ClientWorld.h"
#include "units/DataManager.h"
#include "units/Entity.h"
#include "units/EntityFacadeForUnitComponentManager.h"

namespace OmbrelClient::Character {
namespace {

using A = AttrType;

// The world is declared first, so it is built before the unit and torn down after the unit's
// reference. The unit starts without a data component.
struct AttrWorld {
  test::ClientWorld world;
  engine::Ref<Entity> unit = engine::GameObject::Create("unit")->AddComponent<Entity>();
  // Adds the data component on the first call and reuses it afterwards. If an attribute is named
  // twice, the later value wins.
  void Give(std::initializer_list<std::pair<A, float>> values) {
    if (!unit->data) unit->data = unit->FacadeUnitComponentManager()->AddUnitComponent<DataManager>();
    std::map<int32_t, float> m;
    for (auto [a, v] : values) m[static_cast<int32_t>(a)] = v;
    unit->data->InitDataPool(&m);
  }
};

TEST(EntityAttributeTest, ClampsFactorsAndTruncation) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  // One row puts value into the pool under attr and factor into the battle setting for attr, if it
  // has one. Whole-number getters are cast to float so that one comparison serves the table; the
  // lowest int32 is a power of two and survives the cast exactly. Range 5 with factor 1.5 gives
  // 7.5 and is cut to 7; speed 3 is held at 2.5, so its attack time is 1 / 2.5 = 0.4.
  struct Case {
    const char* what;
    A attr;
    float value, factor;
    std::function<float(const Entity&)> read;
    float expected;
  } cases[] = {
      {"attack truncated toward zero", A::Attack, -35.7f, 1, [](const Entity& u) { return float(u.attack()); }, -35},
      {"attack NaN: the lowest int", A::Attack, nan, 1, [](const Entity& u) { return float(u.attack()); },
       float(std::numeric_limits<int32_t>::min())},
      {"attack beyond int32: the lowest int", A::Attack, 3e9f, 1, [](const Entity& u) { return float(u.attack()); },
       float(std::numeric_limits<int32_t>::min())},
      {"move speed at least 0", A::MoveSpeed, -2, 1, [](const Entity& u) { return u.move_speed(); }, 0},
      {"attack speed at most 2.5", A::AttackSpeed, 3, 1, [](const Entity& u) { return u.attack_speed(); }, 2.5f},
      {"attack speed times the factor", A::AttackSpeed, 1, 1.5f, [](const Entity& u) { return u.attack_speed(); }, 1.5f},
      {"attack time of a clamped speed", A::AttackSpeed, 3, 1, [](const Entity& u) { return u.attack_timelenth(); }, 0.4f},
      {"attack time of speed 0", A::AttackSpeed, 0, 1, [](const Entity& u) { return u.attack_timelenth(); }, 0},
      {"attack speed NaN: 0", A::AttackSpeed, nan, 1, [](const Entity& u) { return u.attack_speed(); }, 0},
      {"attack time of speed NaN: 0", A::AttackSpeed, nan, 1, [](const Entity& u) { return u.attack_timelenth(); }, 0},
      {"attack time of an infinite speed", A::AttackSpeed, inf, 1,
       [](const Entity& u) { return u.attack_timelenth(); }, 0.4f},
      {"attack time of speed 0 times an infinite factor", A::AttackSpeed, 0, inf,
       [](const Entity& u) { return u.attack_timelenth(); }, 0},
      {"attack range at least 1", A::AttackRange, 0.9f, 1, [](const Entity& u) { return float(u.attack_range()); }, 1},
      {"attack range truncated", A::AttackRange, 7.8f, 1, [](const Entity& u) { return float(u.attack_range()); }, 7},
      {"attack range times the factor", A::AttackRange, 5, 1.5f,
       [](const Entity& u) { return float(u.attack_range()); }, 7},
      {"attack range NaN: at least 1", A::AttackRange, nan, 1, [](const Entity& u) { return float(u.attack_range()); }, 1},
      {"warning range truncated", A::WarningRange, 9.9f, 1, [](const Entity& u) { return float(u.warning_range()); }, 9},
      {"cd reduce at least 0.1", A::CDReduce, 0, 1, [](const Entity& u) { return u.cdReduce(); }, 0.1f},
      {"cd reduce times the factor", A::CDReduce, 0.5f, 0.5f, [](const Entity& u) { return u.cdReduce(); }, 0.25f},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    AttrWorld w;
    auto& info = *Battle::BattleManager::Instance()->battleInfo;
    // The three factors are written for each row, with 1 for those the row is not about, so a
    // reading is scaled by its own factor alone.
    info.attackSpeedAffect = c.attr == A::AttackSpeed ? c.factor : 1;
    info.attackRangeAffect = c.attr == A::AttackRange ? c.factor : 1;
    info.skillCDAffect = c.attr == A::CDReduce ? c.factor : 1;
    w.Give({{c.attr, c.value}});
    EXPECT_FLOAT_EQ(c.read(*w.unit), c.expected);
  }
}

TEST(EntityAttributeTest, FallbacksWithoutADataComponentAndSpeedFactor) {
  // Give has not run yet, so data is null. Range and cooldown still keep their lower bounds of 1
  // and 0.1.
  AttrWorld w;
  EXPECT_EQ(w.unit->hp(), 0);
  EXPECT_EQ(w.unit->attack_range(), 1);
  EXPECT_FLOAT_EQ(w.unit->cdReduce(), 0.1f);
  EXPECT_EQ(w.unit->GetAllProperty(), nullptr);
  EXPECT_FLOAT_EQ(w.unit->radius(), 3);
  // With a source speed of 1 the factor equals the attack speed, 2 for 2, but 0.05 is raised to
  // 0.1.
  w.unit->sourceAnimSpeed = 1;
  w.Give({{A::AttackSpeed, 0.05f}});
  EXPECT_FLOAT_EQ(w.unit->attack_speed_factor(), 0.1f);
  w.Give({{A::AttackSpeed, 2}});
  EXPECT_FLOAT_EQ(w.unit->attack_speed_factor(), 2);

  auto target = engine::GameObject::Create("t")->AddComponent<Entity>();
  target->mcollider = target->gameObject()->AddComponent<engine::CapsuleCollider>();
  // A live target's collider radius is added to the range: 4 + 0.7 = 4.7. The target has no data
  // component, so set_isLive changes just its flag.
  target->mcollider->radius = 0.7f;
  w.Give({{A::AttackRange, 4}});
  EXPECT_FLOAT_EQ(w.unit->GetAttackRange(target), 4);  // a dead target adds nothing
  target->set_isLive(true);
  EXPECT_FLOAT_EQ(w.unit->GetAttackRange(target), 4.7f);
}

TEST(EntityAttributeTest, FloatingNumbers) {
  AttrWorld w;
  w.unit->unique_id = 12;
  w.unit->set_isLive(true);
  engine::GameObject::Create("GlobalObject")->AddComponent<Message::MobaMessageManager>();  // delivers the bus
  std::vector<std::string> sent;
  // Id and JSON text are kept as one string, so the comparison at the end also covers key order,
  // which differs between jumpFontValue and jumpFont.
  Message::EntityMessageManager::AddListener(
      Message::EntityMessageType::Entity_JumpFont, [&](const std::shared_ptr<Message::MobaMessage>& m) {
        sent.push_back(std::to_string(m->UnitID()) + " " + m->Param().as<std::string>());
      });
  w.Give({{A::Hp, 50}, {A::HpMax, 100}});
  // Values are cut toward zero, -35.7 to -35. The sign matters for the font: type 1 with a
  // positive 12.2 goes out as type 3.
  w.unit->jumpFontValue(1, -35.7f, nullptr, false);
  w.unit->jumpFontValue(1, 12.2f, nullptr, false);
  w.unit->jumpFontValue(1, 0, nullptr, false);         // exactly 0: nothing
  w.unit->jumpFontValue(3, -3e10f, nullptr, false);    // below the int32 range: nothing
  w.unit->jumpFont(0, 99, nullptr, true);
  w.Give({{A::Hp, 150}});
  w.unit->jumpFontValue(1, 5, nullptr, false);         // above its maximum: nothing
  // The listener runs during this frame; before it, sent is still empty.
  w.world.RunFrames(1);
  EXPECT_EQ(sent, (std::vector<std::string>{"12 {\"damage\":-35,\"battleFontType\":1}",
                                            "12 {\"damage\":12,\"battleFontType\":3}",
                                            "12 {\"battleFontType\":5,\"damage\":0}"}));
}

}  // namespace
}  // namespace OmbrelClient::Character
