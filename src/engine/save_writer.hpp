#pragma once
// Saves off the game thread. While a SaveWriter lives, the storage hands it every save: the
// game reads the file's new text at once from the copy kept here, and a thread of the
// writer's own makes each save durable in the order they were made, as the store would have
// (backup, main file, syncs). Several versions of one file waiting in a row go to disk as
// the newest.
//
// A save that fails is tried again twice after short pauses. If it still fails it is
// reported as a failed write (counted, and said once per file) and kept: the file's next
// save carries it, and each flush tries it again. The game's copy stays the truth in the
// meantime, so nothing it saved is lost while it runs.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "platform/storage.hpp"

namespace hop::engine {

class SaveWriter final : public platform::SaveQueue {
 public:
  // Becomes `storage`'s queue once its thread runs (if no thread can be started, the storage
  // keeps writing as each access closes). `firstPause` is the wait before the first retry;
  // the second waits ten times as long.
  explicit SaveWriter(platform::Storage& storage,
                      std::chrono::milliseconds firstPause = std::chrono::milliseconds(10));
  // Flushes, then stops the thread and hands the storage back its own writes.
  ~SaveWriter() override;
  SaveWriter(const SaveWriter&) = delete;
  SaveWriter& operator=(const SaveWriter&) = delete;

  const std::string* latest(std::string_view file) const override;
  void submit(platform::SaveJob job) override;
  void flush() override;

 private:
  // With the lock held: queues `job`, in place of the last waiting save when that is of the
  // same file.
  void queue(platform::SaveJob job);
  void run();
  int saveWithRetries(const platform::SaveJob& job);
  void keepUnsaved(platform::SaveJob job, int error);

  platform::Storage& storage_;
  const std::chrono::milliseconds firstPause_;
  // The game thread's copies: each file's text as its last save left it.
  std::map<std::string, std::string, std::less<>> copies_;

  std::mutex mutex_;  // guards what follows
  std::condition_variable wake_, idle_;
  std::deque<platform::SaveJob> queue_;
  // Saves that failed after their retries, one per file, waiting for the next try.
  std::map<std::string, platform::SaveJob, std::less<>> unsaved_;
  bool busy_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace hop::engine
