// The pool the software renderer paints with: started once, reused for every picture.
#include "platform/worker_pool.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

namespace hop::platform {
namespace {

// Each run hands out every item exactly once however the threads race for them, and the
// same threads serve run after run.
TEST(WorkerPool, EveryRunCoversEveryItemOnceOnTheSameThreads) {
  for (unsigned helpers : {0u, 1u, 3u}) {
    SCOPED_TRACE(helpers);
    WorkerPool pool(helpers);
    EXPECT_EQ(pool.size(), helpers + 1);
    std::set<std::thread::id> firstRun;
    for (int run = 0; run < 200; ++run) {
      std::vector<std::atomic<int>> hits(97);
      std::atomic<int> next{0}, calls{0};
      std::mutex m;
      std::set<std::thread::id> threads;
      pool.run([&] {
        ++calls;
        {
          std::lock_guard lock(m);
          threads.insert(std::this_thread::get_id());
        }
        for (int i = next++; i < 97; i = next++) ++hits[static_cast<std::size_t>(i)];
      });
      ASSERT_EQ(calls.load(), static_cast<int>(pool.size())) << "run " << run;
      for (const auto& h : hits) ASSERT_EQ(h.load(), 1) << "run " << run;
      ASSERT_EQ(threads.size(), pool.size());
      if (run == 0) firstRun = threads;
      ASSERT_EQ(threads, firstRun) << "run " << run << " started new threads";
    }
  }
}

TEST(WorkerPool, ACallerThatThrowsStillWaitsForTheHelpers) {
  WorkerPool pool(2);
  std::atomic<int> finished{0};
  const std::thread::id caller = std::this_thread::get_id();
  EXPECT_THROW(pool.run([&] {
    if (std::this_thread::get_id() == caller) throw std::runtime_error("caller");
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ++finished;
  }),
               std::runtime_error);
  EXPECT_EQ(finished.load(), 2);
  std::atomic<int> after{0};
  pool.run([&] { ++after; });  // still usable, with every helper
  EXPECT_EQ(after.load(), 3);
}

TEST(WorkerPool, RunsFromSeveralThreadsTakeTurns) {
  WorkerPool pool(2);
  // Each run's task must be called by exactly every thread of the pool, never mixed up
  // with the other caller's task.
  std::atomic<int> total{0}, wrong{0};
  auto caller = [&] {
    for (int i = 0; i < 100; ++i) {
      std::atomic<int> calls{0};
      pool.run([&] {
        ++calls;
        ++total;
      });
      if (calls != 3) ++wrong;
    }
  };
  std::thread a(caller), b(caller);
  a.join();
  b.join();
  EXPECT_EQ(total.load(), 2 * 100 * 3);
  EXPECT_EQ(wrong.load(), 0);
}

}  // namespace
}  // namespace hop::platform
