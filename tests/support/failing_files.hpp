#pragma once
// A disk that fails on cue: the real file calls, except that chosen calls fail with a chosen
// error, the way a full disk, a bad sector or a read-only folder would. Safe to share between
// the game thread and a save writer's thread.
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/file_calls.hpp"
#include "platform/storage.hpp"

namespace hop::test {

enum class FileOp { kOpen, kRead, kWrite, kFsync, kRename };

// Calls of `op` on files whose name (the last part of the path; "x*" matches names starting
// with "x", "*" any) matches are counted from 1; calls nth .. nth + times - 1 fail with `error`.
struct FailRule {
  FileOp op;
  std::string name = "*";
  int nth = 1;
  int times = 1;
  int error = EIO;
};

class FailingFiles : public platform::FileCalls {
 public:
  void fail(FailRule rule) {
    const std::lock_guard lock(mutex_);
    rules_.push_back({std::move(rule), 0});
  }
  // The disk works again.
  void heal() {
    const std::lock_guard lock(mutex_);
    rules_.clear();
  }
  // How many calls the rules failed so far.
  int failures() const {
    const std::lock_guard lock(mutex_);
    return failures_;
  }

  // How many times a file was opened (or tried), reads and writes alike.
  int opens() const {
    const std::lock_guard lock(mutex_);
    return opens_;
  }

  int open(const char* path, int flags, mode_t mode) override {
    {
      const std::lock_guard lock(mutex_);
      ++opens_;
    }
    if (shouldFail(FileOp::kOpen, path)) return -1;
    const int fd = real().open(path, flags, mode);
    const std::lock_guard lock(mutex_);
    if (fd >= 0) names_[fd] = path;
    return fd;
  }
  ssize_t read(int fd, void* buffer, std::size_t size) override {
    return shouldFail(FileOp::kRead, nameOf(fd)) ? -1 : real().read(fd, buffer, size);
  }
  ssize_t write(int fd, const void* bytes, std::size_t size) override {
    return shouldFail(FileOp::kWrite, nameOf(fd)) ? -1 : real().write(fd, bytes, size);
  }
  int fsync(int fd) override {
    return shouldFail(FileOp::kFsync, nameOf(fd)) ? -1 : real().fsync(fd);
  }
  int fstat(int fd, struct stat* info) override { return real().fstat(fd, info); }
  int close(int fd) override {
    {
      const std::lock_guard lock(mutex_);
      names_.erase(fd);
    }
    return real().close(fd);
  }
  int rename(const char* from, const char* to) override {
    return shouldFail(FileOp::kRename, from) ? -1 : real().rename(from, to);
  }
  int unlink(const char* path) override { return real().unlink(path); }

 private:
  static platform::FileCalls& real() { return platform::systemFileCalls(); }

  static bool matches(std::string_view pattern, const std::string& path) {
    const std::string name = std::filesystem::path(path).filename().string();
    if (!pattern.empty() && pattern.back() == '*') {
      pattern.remove_suffix(1);
      return name.compare(0, pattern.size(), pattern) == 0;
    }
    return name == pattern;
  }
  std::string nameOf(int fd) const {
    const std::lock_guard lock(mutex_);
    const auto found = names_.find(fd);
    return found == names_.end() ? std::string() : found->second;
  }
  bool shouldFail(FileOp op, const std::string& path) {
    const std::lock_guard lock(mutex_);
    bool fails = false;
    for (auto& [rule, seen] : rules_) {
      if (rule.op != op || !matches(rule.name, path)) continue;
      ++seen;
      if (!fails && seen >= rule.nth && seen < rule.nth + rule.times) {
        errno = rule.error;
        fails = true;
      }
    }
    failures_ += fails;
    return fails;
  }

  mutable std::mutex mutex_;  // guards what follows
  std::vector<std::pair<FailRule, int>> rules_;
  std::map<int, std::string> names_;
  int failures_ = 0;
  int opens_ = 0;
};

// A save folder on that disk that remembers what it told the player.
class FailingStorage : public platform::FolderStorage {
 public:
  explicit FailingStorage(std::filesystem::path folder) : FolderStorage(std::move(folder), files) {}
  FailingFiles files;
  std::vector<std::string> told;
  // Counted from whichever thread made the save durable: the save writer's or the online
  // board client's.
  std::atomic<int> replaces = 0;
  void written() override { ++replaces; }

 protected:
  void tell(std::string_view message) override { told.emplace_back(message); }
};

}  // namespace hop::test
