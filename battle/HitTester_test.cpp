// The area testers: their shapes' bounds, the late-frame pass that reports
// changes only, and the creation and died messages of hit objects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/HitObj.h"
#include "battle/HitTester.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "testsupport/ClientWorld.h"

namespace {

using V3 = engine::Vector3;

class HitTesterTest : public ::testing::Test {
 protected:
  engine::Ref<HitObj> Obj(const std::string& name, V3 at) {
    auto go = engine::GameObject::Create(name);
    go->transform()->set_position(at);
    return go->AddComponent<HitObj>();
  }
  template <class T>
  engine::Ref<T> Tester(V3 at) {
    auto go = engine::GameObject::Create("tester");
    go->transform()->set_position(at);
    auto t = go->AddComponent<T>();
    t->hitIn = HitTester::ObjFunc([this](const engine::Ref<engine::GameObject>& o) { log.push_back("in:" + o->name()); });
    t->hitOut = HitTester::ObjFunc([this](const engine::Ref<engine::GameObject>& o) {
      log.push_back("out:" + (o ? o->name() : std::string("none")));
    });
    t->hit = HitTester::ObjFunc([this](const engine::Ref<engine::GameObject>& o) { log.push_back("cross:" + o->name()); });
    return t;
  }

  OmbrelClient::test::ClientWorld world;
  std::vector<std::string> log;
};

TEST_F(HitTesterTest, ShapesAnswerByTheirBounds) {
  auto radius = Tester<RadiusTester>({10, 0, 0});
  auto rect = Tester<RectTester>({-10, 0, 0});
  rect->setWidth(4);
  rect->setHeight(2);
  EXPECT_FLOAT_EQ(rect->halfWidth, 2);
  EXPECT_FLOAT_EQ(rect->halfHeight, 1);
  struct Case {
    const char* name;
    engine::Ref<InOutTester> tester;
    V3 at;
    bool in;
  } cases[] = {
      {"circle: inside", radius, {10.5f, 0, 0.5f}, true},
      {"circle: 0.8 aside and 0.8 up is 1.13 away", radius, {10.8f, 0.8f, 0}, false},
      {"circle: on the radius", radius, {11, 0, 0}, false},
      {"rect: just inside, any height", rect, {-8.1f, 5, 0.9f}, true},
      {"rect: on the side bound", rect, {-8, 0, 0}, false},
      {"rect: on the depth bound", rect, {-10, 0, 1}, false},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto obj = Obj("o", c.at);
    EXPECT_EQ(c.tester->getCurrState(*obj) == InOutTester::InOut::In, c.in);
  }
}

// The pass reports a first sight inside as in, then only changes (with a
// cross first); the creation message reports an object inside at once, so
// an object announced inside is reported in twice; the died message reports
// it out wherever it is.
TEST_F(HitTesterTest, ThePassReportsChangesAndTheMessagesReportAtOnce) {
  auto tester = Tester<RadiusTester>({0, 0, 0});
  tester->radius = 2;
  auto a = Obj("a", {1, 0, 0});
  auto b = Obj("b", {5, 0, 0});
  world.RunFrames(1);
  EXPECT_EQ(log, std::vector<std::string>{"in:a"});
  world.RunFrames(1);
  EXPECT_EQ(log.size(), 1u) << "no change, no report";
  log.clear();
  a->transform()->set_position({3, 0, 0});
  b->transform()->set_position({0, 0, 1});
  world.RunFrames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"cross:a", "out:a", "cross:b", "in:b"}));
  log.clear();
  auto c = Obj("c", {0, 0, -1});
  c->onInstantiated();
  EXPECT_EQ(log, std::vector<std::string>{"in:c"}) << "inside the call";
  world.RunFrames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"in:c", "in:c"})) << "and again by the pass, which had no entry";
  log.clear();
  b->onDestroy();
  EXPECT_EQ(log, std::vector<std::string>{"out:b"});
  b->transform()->set_position({0, 0, 9});
  world.RunFrames(1);
  EXPECT_EQ(log, std::vector<std::string>{"out:b"}) << "an object no longer listed is not tested";
  EXPECT_EQ(HitObj::getObjs().size(), 2u);
}

}  // namespace
