#include "engine/save_writer.hpp"

#include <cerrno>
#include <system_error>
#include <utility>

#include "engine/save_job.hpp"

namespace hop::engine {
namespace {

constexpr int kRetries = 2;

// `newer` goes to disk instead of `older`, which never got there: what was on disk before
// `older` is still there, so the backup and the damaged copy to keep are still `older`'s.
void takeOver(platform::SaveJob& newer, platform::SaveJob& older) {
  newer.backup = std::move(older.backup);
  if (older.damaged) {
    newer.damaged = std::move(older.damaged);
    newer.wentOnFrom = std::move(older.wentOnFrom);
  }
}

}  // namespace

SaveWriter::SaveWriter(platform::Storage& storage, std::chrono::milliseconds firstPause)
    : storage_(storage), firstPause_(firstPause) {
  try {
    thread_ = std::thread([this] { run(); });
  } catch (...) {
    return;  // no thread: the storage writes as each access closes, as without a writer
  }
  storage_.deferWrites(this);
}

SaveWriter::~SaveWriter() {
  if (!thread_.joinable()) return;
  flush();
  storage_.deferWrites(nullptr);
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

const std::string* SaveWriter::latest(std::string_view file) const {
  const auto found = copies_.find(file);
  return found == copies_.end() ? nullptr : &found->second;
}

void SaveWriter::submit(platform::SaveJob job) {
  std::string text = job.text;
  std::string file = job.file;
  {
    const std::lock_guard lock(mutex_);
    queue(std::move(job));
  }
  wake_.notify_one();
  // Last, so a save that could not be queued (out of memory) leaves the game's copy as it was.
  copies_.insert_or_assign(std::move(file), std::move(text));
}

void SaveWriter::queue(platform::SaveJob job) {
  if (auto failed = unsaved_.find(job.file); failed != unsaved_.end()) {
    takeOver(job, failed->second);
    unsaved_.erase(failed);
  }
  // Only the last waiting save may be replaced: the disk then always shows the files as the
  // game had them at one moment, never a newer version of one beside an older of another.
  if (!queue_.empty() && queue_.back().file == job.file) {
    takeOver(job, queue_.back());
    queue_.back() = std::move(job);
  } else {
    queue_.push_back(std::move(job));
  }
}

void SaveWriter::flush() {
  std::unique_lock lock(mutex_);
  for (auto& [file, job] : unsaved_) queue_.push_back(std::move(job));
  unsaved_.clear();
  wake_.notify_one();
  idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

void SaveWriter::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (queue_.empty()) return;
    platform::SaveJob job = std::move(queue_.front());
    queue_.pop_front();
    busy_ = true;
    lock.unlock();
    const int error = saveWithRetries(job);
    lock.lock();
    busy_ = false;
    if (error != 0) keepUnsaved(std::move(job), error);
    if (queue_.empty()) idle_.notify_all();
  }
}

int SaveWriter::saveWithRetries(const platform::SaveJob& job) {
  std::chrono::milliseconds pause = firstPause_;
  for (int attempt = 0;; ++attempt) {
    int error = EIO;
    try {
      error = performSave(storage_, job);
    } catch (...) {
      // Out of memory or no folder: the save waits like any other that failed.
    }
    if (error == 0 || attempt == kRetries) return error;
    std::this_thread::sleep_for(pause);
    pause *= 10;
  }
}

void SaveWriter::keepUnsaved(platform::SaveJob job, int error) {
  storage_.writeFailed(job.file, std::system_category().message(error));
  for (platform::SaveJob& waiting : queue_) {
    if (waiting.file != job.file) continue;
    takeOver(waiting, job);  // a newer save of the file is on its way
    return;
  }
  std::string file = job.file;
  unsaved_.insert_or_assign(std::move(file), std::move(job));
}

}  // namespace hop::engine
