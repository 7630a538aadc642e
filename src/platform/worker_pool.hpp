#pragma once
// A fixed set of helper threads, started once and kept, that run one task at a time
// together with the calling thread. The software renderer paints its bands through it and
// the sprite loader makes urgent frames through it.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace hop::platform {

class WorkerPool {
 public:
  // Starts up to `helpers` threads; when the system refuses more, the pool makes do with
  // the ones it has (none at all: run() calls the task on the caller alone).
  explicit WorkerPool(unsigned helpers);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // Threads that take part in run(), the caller included.
  unsigned size() const { return static_cast<unsigned>(helpers_.size()) + 1; }

  // Calls `task` once on every helper and once on the calling thread, and returns when all
  // of them have returned. Tasks share out their work themselves (an atomic counter, say).
  // Calls from several threads take turns. A task run on a helper must not throw.
  void run(const std::function<void()>& task);

  // One helper per core beyond the caller's, at most `cap` threads in all.
  static unsigned helpersFor(unsigned cap);

 private:
  void serve();

  std::mutex runMutex_;  // one run() at a time
  std::mutex mutex_;
  std::condition_variable wake_, done_;
  const std::function<void()>* task_ = nullptr;
  std::uint64_t generation_ = 0;
  unsigned busy_ = 0;
  bool quit_ = false;
  std::vector<std::thread> helpers_;
};

}  // namespace hop::platform
