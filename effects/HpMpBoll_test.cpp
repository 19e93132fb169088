// Health and energy balls in the sample battle at 30 frames a second: when
// a ball starts flying to the player's hero, how it speeds up, the one
// pick-up that gives the side's heroes their buff, and what happens when the
// hero dies or goes mid-flight.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actions/PerformWorld_test.h"
#include "core/bus/BattleMessageManager.h"
#include "core/bus/BattleMessageType.h"
#include "effects/BuffManager.h"
#include "effects/HpMpBoll.h"
#include "engine/scene/Objects.h"

namespace OmbrelClient::Character::test {
namespace {

using Message::BattleMessageType;

// The player's hero at the origin, a hero of its side and one of the other
// side. Each frame is journaled when something happens: "fly", "attract"
// (the bus message, delivered in the frame after it is sent), "<hero>+<buff>"
// and "gone", each "@<frame>".
class BallTest : public PerformWorld {
 protected:
  void SetUp() override {
    PerformWorld::SetUp();
    player = Named("player", map().SpawnHero("Player", Attrs(TeamType::LM), {0, 0, 0}, engine::Quaternion::identity));
    mate = Hero("mate", {4, 0, 0});
    foe = Hero("foe", {-4, 0, 0}, TeamType::BL);
    ASSERT_EQ(map().GetPlayer(), player);
    Message::BattleMessageManager::AddListener(BattleMessageType::Battle_Action_AttractHpMp,
                                               [this](const std::shared_ptr<Message::MobaMessage>& m) {
                                                 EXPECT_EQ(m->Param().as<engine::Ref<engine::GameObject>>(), ballObject);
                                                 journal.push_back("attract@" + std::to_string(Frame()));
                                               });
  }
  static EntityAttrs Attrs(TeamType team) {
    return {{AttrKey(DataType::HeroId), 1208},
            {AttrKey(DataType::NpcId), "1208"},
            {AttrKey(DataType::ModelId), "SampleHero"},
            {AttrKey(DataType::TeamType), static_cast<int32_t>(team)}};
  }
  V3 Aim() const { return player->transform()->position() + V3{0, player->GetHeight() * 0.5f, 0}; }
  void Drop(int32_t kind, V3 at) {
    ballObject = engine::GameObject::Create("ball");
    ballObject->transform()->set_position(at);
    ball = ballObject->AddComponent<HpMpBoll>();
    ball->HpMp = kind;
    ResetClock();
  }
  // Runs a frame and journals what changed.
  void Step() {
    const bool flew = ball && ball->IsMove;
    world.RunFrames(1);
    const std::string at = "@" + std::to_string(Frame());
    if (ball && ball->IsMove && !flew) journal.push_back("fly" + at);
    for (auto& u : {player, mate, foe})
      for (const char* id : {"buff_HpBall_Reply", "buff_SpBall_Reply"}) {
        auto buffs = BuffManager::Of(u);
        auto b = buffs ? buffs->GetBuff(id) : nullptr;
        const int layers = b ? b->layer : 0;
        int& seen = held[NameOf(u) + id];
        if (layers > seen) journal.push_back(NameOf(u) + "+" + id + at);
        seen = layers;
      }
    if (!gone && !ballObject) {
      gone = true;
      journal.push_back("gone" + at);
    }
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) Step();
  }

  Unit player, mate, foe;
  engine::Ref<engine::GameObject> ballObject;
  engine::Ref<HpMpBoll> ball;
  std::map<std::string, int> held;
  bool gone = false;
  Journal journal;
};

// A health ball 6 from the aim point (the hero's position raised by half
// its height) flies from its first frame, gaining 5 per second each second;
// within 1.1 the living heroes of the player's side get the health buff
// once, and the ball goes at the end of that frame. An energy ball gives the
// energy buff.
TEST_F(BallTest, ABallWithinReachFliesAcceleratingAndRestoresThePlayersSideOnce) {
  for (const int32_t kind : {1, 2}) {
    SCOPED_TRACE(kind);
    journal.clear();
    gone = false;
    Drop(kind, Aim() + V3{0, 0, 6});
    Step();
    ASSERT_TRUE(ball->IsMove);
    const float dt = 1.0f / 30;
    EXPECT_NEAR(ball->movespeed, 1 + 5 * dt, 1e-4);
    float expected = 6 - dt * (1 + 5 * dt);
    EXPECT_NEAR(V3::Distance(ballObject->transform()->position(), Aim()), expected, 1e-3);
    Step();
    expected -= dt * (1 + 10 * dt);
    EXPECT_NEAR(V3::Distance(ballObject->transform()->position(), Aim()), expected, 1e-3);
    int pick = 0;
    float last = expected;
    for (int i = 0; i < 200 && ballObject; ++i) {
      last = V3::Distance(ballObject->transform()->position(), Aim());
      Step();
      if (!pick && !ball->IsMove) pick = Frame();
    }
    ASSERT_GT(pick, 0);
    EXPECT_LT(last, 1.1f) << "the pick-up measures before the frame's move";
    const std::string buff = kind == 1 ? "buff_HpBall_Reply" : "buff_SpBall_Reply";
    EXPECT_EQ(journal, (Journal{"fly@1", "attract@2", "player+" + buff + "@" + std::to_string(pick),
                                "mate+" + buff + "@" + std::to_string(pick), "gone@" + std::to_string(pick)}));
    Run(5);
    EXPECT_EQ(journal.size(), 5u) << "given once";
  }
}

// A ball 7 away rests; a ball whose hero dies mid-flight still arrives and
// restores only the living heroes of the side; one whose hero's object goes
// mid-flight stops where it is and gives nothing.
TEST_F(BallTest, ABallRestsOutOfReachAndFollowsWhatBecomesOfTheHero) {
  Drop(1, Aim() + V3{0, 0, 7});
  Run(30);
  EXPECT_TRUE(journal.empty());
  EXPECT_FALSE(ball->IsMove);
  engine::Destroy(ballObject);
  Run(1);
  journal.clear();
  gone = false;

  Drop(1, Aim() + V3{0, 0, 3});
  Run(3);
  player->set_isLive(false);
  for (int i = 0; i < 200 && ballObject; ++i) Step();
  ASSERT_FALSE(ballObject);
  ASSERT_EQ(journal.size(), 4u);
  EXPECT_EQ(journal[2].substr(0, journal[2].find('@')), "mate+buff_HpBall_Reply") << "the dead hero gets nothing";
  journal.clear();
  gone = false;

  player->set_isLive(true);
  Drop(1, Aim() + V3{0, 0, 3});
  Run(3);
  ASSERT_TRUE(ball->IsMove);
  engine::Destroy(engine::Ref<engine::GameObject>(player->gameObject()));
  Run(1);
  const V3 stopped = ballObject->transform()->position();
  Run(30);
  EXPECT_EQ(ballObject->transform()->position(), stopped);
  EXPECT_EQ(journal, (Journal{"fly@1", "attract@2"}));
}

// A hero despawned mid-flight stays the registry's player (it keeps the
// player it found), so the ball still flies to where its object stands and
// restores the living heroes still registered on the side.
TEST_F(BallTest, ABallWhoseHeroIsDespawnedMidFlight) {
  Drop(1, Aim() + V3{0, 0, 3});
  Run(3);
  ASSERT_TRUE(ball->IsMove);
  map().DespawnUnit(player, 0);
  for (int i = 0; i < 200 && ballObject; ++i) Step();
  EXPECT_FALSE(ballObject);
  ASSERT_EQ(journal.size(), 4u) << ::testing::PrintToString(journal);
  EXPECT_EQ(journal[2].substr(0, journal[2].find('@')), "mate+buff_HpBall_Reply");
}

}  // namespace
}  // namespace OmbrelClient::Character::test
