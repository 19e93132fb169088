// Hit volumes: the hit objects' list and announcements, the area shapes, the
// late pass of an area tester with and without a group, the detector found
// above a tester, and the collider tester's contacts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "battle/ColliderTester.h"
#include "battle/HitDetector.h"
#include "battle/HitGroup.h"
#include "battle/HitObj.h"
#include "battle/HitShapeTesters.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Transform.h"
#include "testsupport/ClientWorld.h"

namespace OmbrelClient::Battle {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;
using InOut = InOutTester::InOut;

class HitVolumesTest : public ::testing::Test {
 protected:
  // A unit's object with its hit object, announced as the unit model does.
  Ref<GameObject> Unit(const std::string& name, Vector3 at, bool announce = true) {
    auto go = GameObject::Create(name);
    go->transform()->set_position(at);
    go->AddComponent<HitObj>();
    if (announce) go->SendMessage("onInstantiated");
    return go;
  }
  template <class T>
  Ref<T> Tester(Vector3 at) {
    auto go = GameObject::Create("tester");
    go->transform()->set_position(at);
    auto t = go->AddComponent<T>();
    Journal(*t);
    return t;
  }
  // Journals the tester's own callbacks as "in:<name>@frame" / "out:...".
  void Journal(HitTester& t) {
    t.set_hitIn([this](const Ref<GameObject>& go) { Note("in", go); });
    t.set_hitOut([this](const Ref<GameObject>& go) { Note("out", go); });
    t.set_hit([this](const Ref<GameObject>& go) { Note("cross", go); });
  }
  void Note(const std::string& what, const Ref<GameObject>& go) {
    journal.push_back(what + ":" + (go.raw() ? go.raw()->name() : std::string("?")) + "@" +
                      std::to_string(engine::Time::frameCount()));
  }
  std::string At(const std::string& entry) const { return entry + "@" + std::to_string(engine::Time::frameCount()); }

  std::vector<std::string> journal;  // before the world: objects destroyed with it still journal
  test::ClientWorld world;
};

TEST_F(HitVolumesTest, TheShapesAnswerByTheirOwnBounds) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  auto radius = Tester<RadiusTester>({0, 0, 0});
  auto sphere = Tester<SphereTester>({0, 0, 0});
  auto rect = Tester<RectTester>({10, 0, 0});
  rect->setWidth(4);
  rect->setHeight(2);
  rect->transform()->set_rotation(engine::Quaternion::Euler(0, 90, 0));
  auto square = Tester<RectTester>({20, 0, 0});
  square->setWidth(4);
  square->setHeight(2);
  auto poly = Tester<PolyTester>({0, 0, 0});
  std::vector<Ref<PolyTesterDot>> dots;
  for (Vector3 c : {Vector3{1, 0, 1}, Vector3{1, 0, -1}, Vector3{-1, 0, -1}, Vector3{-1, 0, 1}}) {
    auto d = GameObject::Create("dot")->AddComponent<PolyTesterDot>();
    d->transform()->set_position(c);
    dots.push_back(d);
  }
  poly->set_dots(dots);
  struct Case {
    const char* name;
    InOutTester* tester;
    Vector3 at;
    InOut want;
  } cases[] = {
      {"radius: inside", radius.get(), {0.5f, 0, 0.5f}, InOut::In},
      {"radius: the box passes, the 3-D distance 1.13 does not", radius.get(), {0.8f, 0.8f, 0}, InOut::Out},
      {"radius: beyond the box", radius.get(), {1.2f, 0, 0}, InOut::Out},
      {"sphere: inside", sphere.get(), {0.1f, 0.1f, 0.1f}, InOut::In},
      {"sphere: in the box, 0.21 away", sphere.get(), {0.15f, 0.15f, 0}, InOut::Out},
      // Turned by 90 degrees about y: local x is world -z, local z world +x.
      {"rect turned: local (1.9, 5, 0.9)", rect.get(), {10 + 0.9f, 5, -1.9f}, InOut::In},
      {"rect turned: local (0, 0, 1.2)", rect.get(), {11.2f, 0, 0}, InOut::Out},
      {"rect turned: local (1.2, 0, 0)", rect.get(), {10, 0, -1.2f}, InOut::In},
      {"rect: local (2, 0, 0), the bound is strict", square.get(), {22, 0, 0}, InOut::Out},
      {"rect: local (1.9, -4, 0.9)", square.get(), {21.9f, -4, 0.9f}, InOut::In},
      {"poly: the centre totals 360", poly.get(), {0, 0, 0}, InOut::In},
      {"poly: just outside an edge still totals 358+", poly.get(), {1.001f, 0, 0}, InOut::In},
      {"poly: 1.05 totals about 348.6", poly.get(), {1.05f, 0, 0}, InOut::Out},
      {"poly: 3 totals about 106", poly.get(), {3, 0, 0}, InOut::Out},
      {"radius: not a number", radius.get(), {nan, 0, 0}, InOut::Out},
      {"sphere: not a number", sphere.get(), {0, nan, 0}, InOut::Out},
      {"rect: not a number", rect.get(), {nan, 0, 0}, InOut::Out},
      {"poly: not a number", poly.get(), {0, 0, nan}, InOut::Out},
  };
  auto probe = Unit("probe", {0, 0, 0}, false);
  auto obj = probe->GetComponent<HitObj>();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    probe->transform()->set_position(c.at);
    EXPECT_EQ(c.tester->getCurrState(*obj), c.want);
  }
  poly->set_dots({dots[0]});
  probe->transform()->set_position({0, 0, 0});
  EXPECT_EQ(poly->getCurrState(*obj), InOut::Out) << "one corner is no polygon";
  EXPECT_NEAR(PolyTester::getFlattenAngle({1, 5, 0}, {0, -3, 1}), 90.0f, 1e-3f);
}

TEST_F(HitVolumesTest, TheBaseShapeLogsOnEveryCallAndAnswersIn) {
  auto base = Tester<InOutTester>({0, 0, 0});
  auto probe = Unit("probe", {50, 0, 0}, false);
  world.log().Clear();
  EXPECT_EQ(base->getCurrState(*probe->GetComponent<HitObj>()), InOut::In);
  world.RunFrames(1);  // the late pass asks again
  EXPECT_EQ(world.log().Count("InOutTester override this"), 2u);
}

// Without a group the creation message and the next late pass both report a
// new unit in; a group reports it once. A detector on the tester's parent
// hears the group's and the tester's reports.
TEST_F(HitVolumesTest, AUnitBornInsideIsReportedInByTheMessageAndThePassOnceThroughAGroup) {
  struct Case {
    bool group;
    size_t ins;
  } cases[] = {{false, 2}, {true, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.group ? "with a group" : "without a group");
    journal.clear();
    auto holder = GameObject::Create("holder");
    auto detector = holder->AddComponent<HitDetector>();
    size_t heard = 0;
    detector->onTargetIn = HitDetector::ColliderFunc([&heard](const Ref<engine::Collider>&) { ++heard; });
    auto go = GameObject::Create("area");
    go->transform()->SetParent(holder->transform(), false);
    if (c.group) go->AddComponent<HitGroup>();
    auto tester = go->AddComponent<RadiusTester>();
    if (c.group) tester->_hitGroup = go->GetComponent<HitGroup>();
    Journal(*tester);
    auto unit = Unit(c.group ? "g" : "n", {0.2f, 0, 0});
    EXPECT_EQ(unit->GetComponent<HitObj>()->lastHitBy, "area");
    world.RunFrames(2);
    EXPECT_EQ(heard, c.ins) << "the detector found above the tester or group";
    EXPECT_EQ(journal.size(), c.group ? 0u : 2u) << "a tester with a group reports only to it";
    engine::DestroyImmediate(holder);
    engine::DestroyImmediate(unit);
  }
}

TEST_F(HitVolumesTest, ThePassReportsCrossingsAndAGroupReportsEachOnceUntilDisabled) {
  auto go = GameObject::Create("area");
  auto detector = go->AddComponent<HitDetector>();
  detector->onTargetIn =
      HitDetector::ColliderFunc([this](const Ref<engine::Collider>&) { journal.push_back(At("gin")); });
  detector->onTargetOut =
      HitDetector::ColliderFunc([this](const Ref<engine::Collider>&) { journal.push_back(At("gout")); });
  detector->onHitTarget =
      HitDetector::ColliderFunc([this](const Ref<engine::Collider>&) { journal.push_back(At("gcross")); });
  auto group = go->AddComponent<HitGroup>();
  auto tester = go->AddComponent<RadiusTester>();
  tester->_hitGroup = group;
  auto unit = Unit("u", {5, 0, 0}, false);
  world.RunFrames(1);
  EXPECT_TRUE(journal.empty()) << "first seen outside: nothing";
  unit->transform()->set_position({0, 0, 0});
  world.RunFrames(1);
  const int in = engine::Time::frameCount();
  unit->transform()->set_position({5, 0, 0});
  world.RunFrames(1);
  const int out = engine::Time::frameCount();
  unit->transform()->set_position({0, 0, 0});
  world.RunFrames(1);
  unit->transform()->set_position({5, 0, 0});
  world.RunFrames(1);
  const auto f = [](const char* what, int frame) { return std::string(what) + "@" + std::to_string(frame); };
  EXPECT_EQ(journal, (std::vector<std::string>{f("gcross", in), f("gin", in), f("gout", out)}))
      << "crossed, in and out once each";
  group->set_enabled(false);
  group->set_enabled(true);
  unit->transform()->set_position({0, 0, 0});
  world.RunFrames(1);
  EXPECT_EQ(journal.size(), 5u) << "forgotten by the disable: crossed and in again";
}

// A unit that stops (the unit model's "onDestroy") and whose object is later
// destroyed is announced gone once, so a tester reports it out once.
TEST_F(HitVolumesTest, AStoppedUnitDestroyedLaterIsAnnouncedGoneOnce) {
  auto tester = Tester<RadiusTester>({0, 0, 0});
  auto unit = Unit("u", {0, 0, 0});
  world.RunFrames(1);
  journal.clear();
  unit->SendMessage("onDestroy");
  EXPECT_TRUE(HitObj::getObjs().empty());
  engine::DestroyImmediate(unit);
  world.RunFrames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"out:u@" + std::to_string(engine::Time::frameCount() - 1)}));
}

// A unit that died inside the area and comes back from the pool elsewhere
// starts afresh: its old state is forgotten when it dies, so the pass does
// not report a crossing and an out for a unit that never came in again.
TEST_F(HitVolumesTest, AUnitBackFromThePoolStartsAfreshInTheTestersState) {
  auto tester = Tester<RadiusTester>({0, 0, 0});
  auto unit = Unit("u", {0, 0, 0});
  world.RunFrames(1);
  EXPECT_EQ(tester->objStates.size(), 1u);
  unit->SendMessage("onDestroy");  // dies inside
  EXPECT_TRUE(tester->objStates.empty()) << "the state goes with the unit";
  unit->transform()->set_position({8, 0, 0});
  unit->SendMessage("onInstantiated");  // back from the pool, outside
  journal.clear();
  world.RunFrames(2);
  EXPECT_TRUE(journal.empty()) << "no crossing, no out";
  EXPECT_EQ(tester->objStates.size(), 1u);
  engine::DestroyImmediate(unit);
  world.RunFrames(1);
  EXPECT_TRUE(tester->objStates.empty()) << "states never outlive their hit objects";
}

// A report that removes a hit object or makes a new one does not make the
// pass skip the others of its frame.
TEST_F(HitVolumesTest, ThePassWalksEveryObjectOfItsFrameWhileCallbacksChangeTheList) {
  auto a = Unit("a", {5, 0, 0});
  auto b = Unit("b", {5, 0, 0});
  auto tester = Tester<RadiusTester>({0, 0, 0});
  Ref<GameObject> made;
  tester->set_hitIn([&](const Ref<GameObject>& go) {
    Note("in", go);
    if (go == a) {
      a->SendMessage("onDestroy");  // leaves the list in the middle of the pass
      made = Unit("c", {0, 0, 0}, false);
    }
  });
  world.RunFrames(1);
  a->transform()->set_position({0, 0, 0});
  b->transform()->set_position({0, 0, 0});
  world.RunFrames(1);
  const std::string frame = std::to_string(engine::Time::frameCount());
  auto has = [this](const std::string& e) { return std::find(journal.begin(), journal.end(), e) != journal.end(); };
  EXPECT_TRUE(has("in:a@" + frame));
  EXPECT_TRUE(has("in:b@" + frame)) << "b is reported in the same pass";
  world.RunFrames(1);
  EXPECT_EQ(journal.back(), "in:c@" + std::to_string(engine::Time::frameCount()))
      << "the new one waits for the next pass";
}

TEST_F(HitVolumesTest, TheColliderTesterReportsContactsWithHitObjectsOnly) {
  auto tester = Tester<ColliderTester>({0, 0, 0});
  auto body = tester->GetComponent<engine::Rigidbody>();
  ASSERT_TRUE(body);
  EXPECT_TRUE(body->isKinematic);
  EXPECT_FALSE(body->useGravity);
  auto unit = Unit("u", {0, 0, 0});
  auto box = unit->AddComponent<engine::BoxCollider>();
  auto plain = GameObject::Create("plain")->AddComponent<engine::BoxCollider>();
  world.log().Clear();
  tester->OnContactEnter(plain);
  tester->OnContactEnter(box);
  tester->OnContactExit(plain);
  tester->OnContactExit(box);
  const std::string f = std::to_string(engine::Time::frameCount());
  EXPECT_EQ(journal, (std::vector<std::string>{"in:u@" + f, "out:u@" + f}));
  EXPECT_EQ(world.log().Count("hit other:u"), 1u);
}

}  // namespace
}  // namespace OmbrelClient::Battle
