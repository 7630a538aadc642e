#include "engine/durable_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

namespace hop::engine {
namespace {

using platform::FileCalls;

constexpr std::string_view kTempMark = ".tmp-";

// Closes the descriptor on every path out of a function.
class Fd {
 public:
  Fd(FileCalls& calls, int fd) : calls_(calls), fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) calls_.close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  bool ok() const { return fd_ >= 0; }
  // Closes now so the caller sees a late write error.
  bool release() {
    const int fd = fd_;
    fd_ = -1;
    return calls_.close(fd) == 0;
  }

 private:
  FileCalls& calls_;
  int fd_;
};

int lastError() {
  return errno != 0 ? errno : EIO;
}

int writeAll(FileCalls& calls, int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = calls.write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return lastError();
    if (n == 0) return ENOSPC;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

// Reads to end of file; false once more than `maxBytes` arrive (the file grew after the check).
FileRead readAll(FileCalls& calls, int fd, std::size_t maxBytes) {
  FileRead result;
  char buffer[4096];
  for (;;) {
    const ssize_t n = calls.read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return {FileRead::Status::kFailed, {}, lastError()};
    if (n == 0) {
      result.status = FileRead::Status::kContent;
      return result;
    }
    if (result.bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
      return {FileRead::Status::kRejected, {}, 0};
    }
    result.bytes.append(buffer, static_cast<std::size_t>(n));
  }
}

// Makes a rename inside the folder survive power loss.
void syncFolder(FileCalls& calls, const std::filesystem::path& folder) {
  const std::filesystem::path dir = folder.empty() ? std::filesystem::path(".") : folder;
  Fd fd(calls, calls.open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0));
  if (fd.ok()) calls.fsync(fd.get());
}

// Creates a temporary file beside `target` that no other write uses: O_EXCL never opens a
// leftover or a planted link, and a name already taken (even by a folder) is skipped.
int createTemp(FileCalls& calls, const std::filesystem::path& target, std::filesystem::path& temp,
               mode_t mode) {
  const std::string stem =
      target.string() + std::string(kTempMark) + std::to_string(::getpid()) + '-';
  for (int attempt = 0; attempt < 32; ++attempt) {
    temp = stem + std::to_string(attempt);
    const int fd = calls.open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0) return fd;
    if (errno != EEXIST) return -1;
  }
  errno = EEXIST;
  return -1;
}

int writeSyncedTemp(FileCalls& calls, const std::filesystem::path& target,
                    std::filesystem::path& temp, std::string_view content, mode_t mode) {
  Fd fd(calls, createTemp(calls, target, temp, mode));
  if (!fd.ok()) {
    temp.clear();
    return lastError();
  }
  int error = writeAll(calls, fd.get(), content);
  if (error == 0 && calls.fsync(fd.get()) != 0) error = lastError();
  if (!fd.release() && error == 0) error = lastError();
  return error;
}

}  // namespace

FileRead readSmallFile(FileCalls& calls, const std::filesystem::path& path, std::size_t maxBytes) {
  // O_NONBLOCK so a FIFO in place of a save cannot stall the game; fstat then rejects it.
  Fd fd(calls, calls.open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK, 0));
  if (!fd.ok()) {
    const int error = lastError();
    // A missing folder or a file in place of one: nothing saved there either.
    if (error == ENOENT || error == ENOTDIR) return {};
    return {FileRead::Status::kFailed, {}, error};
  }
  struct stat info {};
  if (calls.fstat(fd.get(), &info) != 0) return {FileRead::Status::kFailed, {}, lastError()};
  if (!S_ISREG(info.st_mode) || info.st_size < 0 ||
      static_cast<std::size_t>(info.st_size) > maxBytes) {
    return {FileRead::Status::kRejected, {}, 0};
  }
  return readAll(calls, fd.get(), maxBytes);
}

int ensureFolder(const std::filesystem::path& folder) {
  if (folder.empty()) return 0;
  std::error_code error;
  const bool created = std::filesystem::create_directories(folder, error);
  if (error) return error.value();
  if (created) syncFolder(platform::systemFileCalls(), folder.parent_path());
  return 0;
}

int replaceFileDurably(FileCalls& calls, const std::filesystem::path& target,
                       std::string_view content, mode_t mode) {
  std::filesystem::path temp;
  int error = writeSyncedTemp(calls, target, temp, content, mode);
  if (error == 0 && calls.rename(temp.c_str(), target.c_str()) != 0) error = lastError();
  if (error != 0) {
    if (!temp.empty()) calls.unlink(temp.c_str());
    return error;
  }
  // The new file is in place now; a failed folder sync cannot bring the old one back.
  syncFolder(calls, target.parent_path());
  // Older builds wrote through one fixed temporary name; a leftover of theirs goes.
  std::filesystem::path legacy = target;
  calls.unlink((legacy += ".tmp").c_str());
  return 0;
}

bool isTempName(std::string_view fileName) {
  const std::size_t mark = fileName.rfind(kTempMark);
  if (mark == std::string_view::npos || mark == 0) return false;
  const std::string_view tail = fileName.substr(mark + kTempMark.size());
  const std::size_t dash = tail.find('-');
  auto digits = [](std::string_view s) {
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  return dash != std::string_view::npos && digits(tail.substr(0, dash)) &&
         digits(tail.substr(dash + 1));
}

void removeStaleTemps(FileCalls& calls, const std::filesystem::path& folder) {
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error)) {
    // Only our own regular files: a folder or a link of that name is left for the player.
    if (!isTempName(it->path().filename().string())) continue;
    std::error_code ignored;
    if (it->symlink_status(ignored).type() != std::filesystem::file_type::regular) continue;
    calls.unlink(it->path().c_str());
  }
}

}  // namespace hop::engine
