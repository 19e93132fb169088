/*
 * Checks that Singleton<T> returns one object throughout and that its create and destroy hooks
 * leave that object in place.
 */
#include "core/bases/Singleton.h"

#include <gtest/gtest.h>

namespace {

class Counted : public Singleton<Counted> {
 public:
  void SingletonCreate() override { ++creates; }
  void SingletonDestroy() override { ++destroys; }
  int creates = 0;
  int destroys = 0;
};

TEST(SingletonTest, OneInstanceThatOutlivesItsDestroyHook) {
  Counted* first = Counted::Instance().get();
  EXPECT_EQ(Counted::Instance().get(), first);
  Counted::Instance()->SingletonCreate();
  Counted::Instance()->SingletonDestroy();
  EXPECT_EQ(Counted::Instance().get(), first) << "destroying only clears the instance's own state";
  Counted::Instance()->SingletonCreate();
  // Both SingletonCreate calls counted on the pointer taken at the start, so no new instance
  // replaced it.
  EXPECT_EQ(first->creates, 2);
  EXPECT_EQ(first->destroys, 1);
}

}  // namespace
