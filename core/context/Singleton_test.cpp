#include <gtest/gtest.h>
#include <thread>

#include "core/context/Singleton.h"
#include "engine/test/World.h"

namespace {

class Counted : public Singleton<Counted> {
 public:
  void SingletonCreate() override { ++creates; }
  void SingletonDestroy() override { ++destroys; }
  int creates = 0;
  int destroys = 0;
};

TEST(SingletonTest, OneInstanceThatOutlivesItsDestroyHook) {
  engine::test::World world;
  Counted* first = Counted::Instance().get();
  EXPECT_EQ(Counted::Instance().get(), first);
  Counted::Instance()->SingletonCreate();
  Counted::Instance()->SingletonDestroy();
  EXPECT_EQ(Counted::Instance().get(), first) << "destroying only clears the instance's own state";
  Counted::Instance()->SingletonCreate();
  EXPECT_EQ(first->creates, 2);
  EXPECT_EQ(first->destroys, 1);
}

TEST(SingletonTest, EachEngineHasItsOwnInstance) {
  std::weak_ptr<Counted> firstEngines;
  {
    engine::test::World world;
    EXPECT_FALSE(Counted::Created());
    Counted::Instance()->creates = 3;
    firstEngines = Counted::Instance();
    EXPECT_TRUE(Counted::Created());
    int otherThreads = -1;
    std::thread([&] {
      engine::test::World other;
      otherThreads = Counted::Instance()->creates;
    }).join();
    EXPECT_EQ(otherThreads, 0) << "an engine on another thread has its own instance";
    EXPECT_EQ(Counted::Instance()->creates, 3);
  }
  EXPECT_TRUE(firstEngines.expired()) << "the instance goes with its engine";
  engine::test::World next;
  EXPECT_FALSE(Counted::Created());
  EXPECT_EQ(Counted::Instance()->creates, 0) << "the next engine starts from a new instance";
  EXPECT_NE(Counted::Instance(), firstEngines.lock());
}

TEST(SingletonTest, WithoutAnEngineThereIsNoInstance) {
  EXPECT_FALSE(Counted::Created());
  EXPECT_THROW(Counted::Instance(), engine::NoEngineException);
}

}  // namespace
