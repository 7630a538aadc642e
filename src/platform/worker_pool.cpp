/*
 * Runs one task on all helpers and the caller at once. run() publishes the task, the busy count
 * and a new generation under mutex_; each helper runs the task once per generation and counts
 * itself out, and run() returns when the count is zero.
 */
#include "platform/worker_pool.hpp"

#include <algorithm>
#include <exception>
#include <system_error>

namespace hop::platform {

WorkerPool::WorkerPool(unsigned helpers) {
  helpers_.reserve(helpers);
  for (unsigned i = 0; i < helpers; ++i) {
    try {
      helpers_.emplace_back(&WorkerPool::serve, this);
    } catch (const std::system_error&) {
      break;  // no more threads to be had: the ones running share the work
    }
  }
}

WorkerPool::~WorkerPool() {
  {
    std::lock_guard lock(mutex_);
    quit_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : helpers_) t.join();
}

unsigned WorkerPool::helpersFor(unsigned cap) {
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  // With 8 cores and a cap of 4 this gives 3; an unknown core count, reported as 0, gives none.
  return std::clamp(cores, 1u, std::max(1u, cap)) - 1;
}

void WorkerPool::serve() {
  std::uint64_t seen = 0;
  for (;;) {
    const std::function<void()>* task = nullptr;
    {
      std::unique_lock lock(mutex_);
      // The condition is tested before sleeping, so a task published before this helper got here
      // is not missed.
      wake_.wait(lock, [&] { return quit_ || generation_ != seen; });
      if (quit_) return;
      seen = generation_;
      task = task_;
    }
    (*task)();
    {
      std::lock_guard lock(mutex_);
      --busy_;
    }
    done_.notify_one();
  }
}

void WorkerPool::run(const std::function<void()>& task) {
  std::lock_guard turn(runMutex_);
  if (!helpers_.empty()) {
    {
      std::lock_guard lock(mutex_);
      task_ = &task;
      busy_ = static_cast<unsigned>(helpers_.size());
      ++generation_;
    }
    wake_.notify_all();
  }
  // The helpers hold on to `task` until they are done, so even a throwing task waits.
  std::exception_ptr failure;
  try {
    task();
  } catch (...) {
    failure = std::current_exception();
  }
  {
    std::unique_lock lock(mutex_);
    // Waiting for zero also means no helper can skip a generation, as the next run() cannot
    // publish earlier.
    done_.wait(lock, [&] { return busy_ == 0; });
    task_ = nullptr;
  }
  if (failure) std::rethrow_exception(failure);
}

}  // namespace hop::platform
