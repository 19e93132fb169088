#include <atomic>
#include <gtest/gtest.h>
#include <set>
#include <thread>
#include <vector>

#include "core/text/TList.h"
#include "core/text/TQueue.h"

namespace {

TEST(TList, ConcurrentAddsLoseNothing) {
  TList<int> list;
  constexpr int kPerThread = 20000;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&list, t] {
      for (int i = 0; i < kPerThread; ++i) list.Add(t * kPerThread + i);
    });
  for (auto& th : threads) th.join();
  ASSERT_EQ(list.Count(), 4u * kPerThread);
  auto items = list.ToArray();
  EXPECT_EQ(std::set<int>(items.begin(), items.end()).size(), items.size());
}

TEST(TList, AddIfNotExistIsOneAtomicCheckAndAdd) {
  TList<int> list;
  std::atomic<int> added{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 2000; ++i) added += list.AddIfNotExist(i);
    });
  for (auto& th : threads) th.join();
  EXPECT_EQ(added.load(), 2000);
  EXPECT_EQ(list.Count(), 2000u);
  EXPECT_FALSE(list.AddIfNotExist(5));
  EXPECT_EQ(list.Count(), 2000u);
}

TEST(TList, SnapshotSeesTheListAsItWasWhenTaken) {
  TList<int> list{1, 2};
  auto before = list.Snapshot();
  list.Add(3);
  EXPECT_EQ(before, (std::vector<int>{1, 2}));
  EXPECT_EQ(list.Snapshot(), (std::vector<int>{1, 2, 3}));
  // A walk may change the list it walks: the copy is not blocked or disturbed.
  for (int v : list.Snapshot()) list.Add(v * 10);
  EXPECT_EQ(list.ToArray(), (std::vector<int>{1, 2, 3, 10, 20, 30}));
  const std::vector<int>& view = list.AsReadOnly();
  list.Add(7);
  EXPECT_EQ(view.back(), 7) << "the read-only view is the inner list itself";
}

TEST(TList, ListOperationsFollowTheOrdinaryListRules) {
  TList<int> list{5, 3, 8, 3, 1};
  EXPECT_EQ(list.IndexOf(3), 1);
  EXPECT_EQ(list.LastIndexOf(3), 3);
  EXPECT_EQ(list.IndexOf(3, 2), 3);
  EXPECT_EQ(list.LastIndexOf(3, 2), 1);
  EXPECT_EQ(list.FindIndex(1, 1, [](int v) { return v == 8; }), -1) << "only one item from index 1";
  EXPECT_EQ(list.Find([](int v) { return v > 5; }), 8);
  EXPECT_EQ(list.Find([](int v) { return v > 50; }), 0) << "the default value when nothing matches";
  EXPECT_EQ(list.FindLast([](int v) { return v < 5; }), 1);
  EXPECT_EQ(list.RemoveAll([](int v) { return v == 3; }), 2u);
  EXPECT_EQ(list.ToArray(), (std::vector<int>{5, 8, 1}));
  list.Sort();
  EXPECT_EQ(list.BinarySearch(5), 1);
  EXPECT_EQ(list.BinarySearch(6), ~2) << "the complement of the next larger item's index";
  list.Sort([](int a, int b) { return b - a; });
  EXPECT_EQ(list.ToArray(), (std::vector<int>{8, 5, 1}));
  list.InsertRange(1, {7, 6});
  list.Reverse(0, 3);
  EXPECT_EQ(list.ToArray(), (std::vector<int>{6, 7, 8, 5, 1}));
  EXPECT_EQ(list.GetRange(1, 2).ToArray(), (std::vector<int>{7, 8}));
  EXPECT_EQ(list.ConvertAll<std::string>([](int v) { return std::to_string(v); }).Get(0), "6");
  EXPECT_TRUE(list.TrueForAll([](int v) { return v > 0; }));
  list.ForEach([](int& v) { v = -v; });
  EXPECT_FALSE(list.Exists([](int v) { return v > 0; }));

  EXPECT_THROW(list.RemoveAt(5), engine::ArgumentOutOfRangeException);
  EXPECT_THROW(list.Insert(6, 0), engine::ArgumentOutOfRangeException);
  EXPECT_THROW(list.GetRange(4, 2), engine::ArgumentOutOfRangeException);
  EXPECT_THROW(list.Get(5), engine::ArgumentOutOfRangeException);
  list.Add(0);  // the lock was released when the failing calls threw
  EXPECT_EQ(list.Count(), 6u);
}

TEST(TList, DisposeOnlySetsTheFlag) {
  TList<int> list{1};
  EXPECT_FALSE(list.Disposed());
  list.Dispose();
  list.Dispose();
  EXPECT_TRUE(list.Disposed());
  list.Add(2);
  EXPECT_EQ(list.Count(), 2u) << "a disposed list keeps working";
}

TEST(TQueue, DequeueAllWhileEnqueuingNeitherLosesNorDuplicates) {
  TQueue<int> queue;
  constexpr int kItems = 50000;
  std::atomic<bool> done{false};
  std::thread producer([&] {
    for (int i = 0; i < kItems; ++i) queue.Enqueue(i);
    done = true;
  });
  std::vector<int> taken;
  while (!done || queue.Count() > 0)
    for (int v : queue.DequeueAll().ToArray()) taken.push_back(v);
  producer.join();
  for (int v : queue.DequeueAll().ToArray()) taken.push_back(v);
  ASSERT_EQ(taken.size(), static_cast<size_t>(kItems));
  for (int i = 0; i < kItems; ++i) ASSERT_EQ(taken[i], i) << "queue order kept across takes";
}

TEST(TQueue, BatchesArriveWholeAndEmptyQueuesFail) {
  TQueue<int> queue;
  std::atomic<bool> torn{false};
  std::thread reader([&] {
    for (int n = 0; n < 2000; ++n)
      if (queue.Count() % 3 != 0) torn = true;
  });
  TList<int> list{4, 5, 6};
  for (int n = 0; n < 500; ++n) {
    queue.EnqueueAll(std::vector<int>{1, 2, 3});
    queue.EnqueueAll(list);
  }
  reader.join();
  EXPECT_FALSE(torn) << "a reader never sees part of a batch";
  EXPECT_EQ(queue.Peek(), 1);
  EXPECT_EQ(queue.DequeueAll().Count(), 3000u);
  EXPECT_EQ(queue.DequeueAll().Count(), 0u);
  EXPECT_THROW(queue.Dequeue(), engine::InvalidOperationException);
  EXPECT_THROW(queue.Peek(), engine::InvalidOperationException);
  queue.Enqueue(9);
  EXPECT_TRUE(queue.Contains(9));
  EXPECT_TRUE(queue.IsSynchronized());
}

}  // namespace
