/*
 * Checks broadcasts and typed listeners of MsgMono in a test world. Receivers count how often the
 * named message reaches them, which shows when the receiver list is reused, refreshed or holds two
 * components of one object. The typed case sends a message by constructing it and reads the log
 * for refusals.
 */
#include <gtest/gtest.h>

#include "core/bases/MobaMono.h"
#include "core/bases/MsgMono.h"
#include "core/bus/MessageManager.h"
#include "core/bus/ToggleSoundMsg.h"
#include "engine/base/TypeRegistry.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Transform.h"
#include "engine/test/World.h"

namespace {

struct Receiver : MobaMono {
  int born = 0;
  void onBorn() { ++born; }
};

class MsgMonoTest : public ::testing::Test {
 protected:
  engine::test::World world;

  void SetUp() override {
    engine::TypeRegistry::Class<NewMono, engine::Behaviour>("NewMono");
    engine::TypeRegistry::Class<MsgMono, NewMono>("MsgMono");
    engine::TypeRegistry::Class<MobaMono, MsgMono>("MobaMono");
    // Binding the message name to onBorn lets SendMessage reach it; born counts those calls.
    engine::TypeRegistry::Class<Receiver, MobaMono>("MsgMonoTest.Receiver").Message(MobaMono::MSG_BORN, &Receiver::onBorn);
  }
  static engine::Ref<engine::GameObject> Child(const engine::Ref<engine::GameObject>& parent, std::string name) {
    auto go = engine::GameObject::Create(std::move(name));
    go->transform()->SetParent(parent->transform(), false);
    return go;
  }
};

TEST_F(MsgMonoTest, BroadcastReachesTheCachedReceiversUntilRefreshed) {
  auto unit = engine::GameObject::Create("Unit");
  auto self = unit->AddComponent<Receiver>();
  auto hidden = Child(unit, "Hidden");
  auto hiddenReceiver = hidden->AddComponent<Receiver>();
  hidden->SetActive(false);

  self->broadCastMsg(MobaMono::MSG_BORN, false);
  EXPECT_EQ(self->born, 1);
  EXPECT_EQ(hiddenReceiver->born, 0) << "inactive descendants are not fetched";

  auto later = Child(unit, "Later")->AddComponent<Receiver>();
  self->broadCastMsg(MobaMono::MSG_BORN, false);
  EXPECT_EQ(later->born, 0) << "the receiver list was fetched before it existed";
  self->broadCastMsg(MobaMono::MSG_BORN, true);
  EXPECT_EQ(later->born, 1);
  // Unit carries one receiver and heard all three broadcasts, 1 + 1 + 1, while later heard only
  // the refreshing one.
  EXPECT_EQ(self->born, 3);

  // A destroyed receiver is skipped.
  engine::DestroyImmediate(later);
  // No refresh: the list still has the entry for later, so the skip is what gets exercised here.
  self->broadCastMsg(MobaMono::MSG_BORN, false);
  EXPECT_EQ(self->born, 4);
  EXPECT_EQ(world.log().ErrorCount(), 0u) << world.log().Dump();
}

TEST_F(MsgMonoTest, TwoReceiversOnOneObjectEachHearTheBroadcastTwice) {
  auto unit = engine::GameObject::Create("Unit");
  auto a = unit->AddComponent<Receiver>();
  auto b = unit->AddComponent<Receiver>();
  // The list holds a and b, and each entry sends to the shared object, where SendMessage calls
  // both components: 2 entries x 1 call = 2 each.
  a->broadCastMsg(MobaMono::MSG_BORN, true);
  EXPECT_EQ(a->born, 2);
  EXPECT_EQ(b->born, 2);
}

TEST_F(MsgMonoTest, TypedListenersAtMostOnePerClassUntilDropped) {
  auto unit = engine::GameObject::Create("Unit");
  auto mono = unit->AddComponent<MsgMono>();
  int first = 0, second = 0;
  mono->addMsgLs<ToggleSoundMsg>([&](GameMessage&) { ++first; });
  mono->addMsgLs<ToggleSoundMsg>([&](GameMessage&) { ++second; });
  EXPECT_TRUE(world.log().Contains(
      "pelk:-----------------------------------------------------------------> add duplicated ls!"))
      << world.log().Dump();
  // The temporary is dispatched on construction, so no separate send call follows.
  ToggleSoundMsg{true};
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);

  mono->dropMsgs();
  ToggleSoundMsg{true};
  EXPECT_EQ(first, 1);
  // The record stays: adding again is refused as a duplicate.
  world.log().Clear();
  mono->addMsgLs<ToggleSoundMsg>([&](GameMessage&) { ++second; });
  EXPECT_TRUE(world.log().Contains("add duplicated ls!"));
  ToggleSoundMsg{true};
  // first was dropped and second never got in, so this message finds neither.
  EXPECT_EQ(second, 0);
}

}  // namespace
