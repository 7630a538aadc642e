#include "engine/durable_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <system_error>

namespace hop::engine {
namespace {

std::atomic<std::uint64_t> failedWrites{0};

bool failed() {
  ++failedWrites;
  return false;
}

// Closes the descriptor on every path out of a function.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  bool ok() const { return fd_ >= 0; }
  // Closes now so the caller sees a late write error.
  bool release() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// Reads to end of file; fails once more than `maxBytes` arrive (the file grew after the check).
bool readAll(int fd, std::size_t maxBytes, std::string& out) {
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    if (out.size() + static_cast<std::size_t>(n) > maxBytes) return false;
    out.append(buffer, static_cast<std::size_t>(n));
  }
}

bool writeSyncedFile(const std::filesystem::path& path, std::string_view content) {
  // O_EXCL after unlinking: a leftover temp (or a planted link) is never written through.
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) return false;
  Fd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
  if (!fd.ok()) return false;
  const bool written = writeAll(fd.get(), content) && ::fsync(fd.get()) == 0;
  return fd.release() && written;
}

// Makes a rename inside the folder survive power loss.
void syncFolder(const std::filesystem::path& folder) {
  const std::filesystem::path dir = folder.empty() ? std::filesystem::path(".") : folder;
  Fd fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.ok()) ::fsync(fd.get());
}

}  // namespace

std::optional<std::string> readSmallFile(const std::filesystem::path& path, std::size_t maxBytes) {
  // O_NONBLOCK so a FIFO in place of a save cannot stall the game; fstat then rejects it.
  Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (!fd.ok()) return std::nullopt;
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  if (info.st_size < 0 || static_cast<std::size_t>(info.st_size) > maxBytes) return std::nullopt;
  std::string content;
  content.reserve(static_cast<std::size_t>(info.st_size));
  if (!readAll(fd.get(), maxBytes, content)) return std::nullopt;
  return content;
}

bool ensureFolder(const std::filesystem::path& folder) {
  if (folder.empty()) return true;
  std::error_code error;
  const bool created = std::filesystem::create_directories(folder, error);
  if (error) return failed();
  if (created) syncFolder(folder.parent_path());
  return true;
}

bool replaceFileDurably(const std::filesystem::path& target, const std::filesystem::path& temp,
                        std::string_view content) {
  if (!writeSyncedFile(temp, content)) {
    ::unlink(temp.c_str());
    return failed();
  }
  if (::rename(temp.c_str(), target.c_str()) != 0) {
    ::unlink(temp.c_str());
    return failed();
  }
  // The new file is in place now; a failed folder sync cannot bring the old one back.
  syncFolder(target.parent_path());
  return true;
}

std::uint64_t failedWriteCount() {
  return failedWrites.load();
}

}  // namespace hop::engine
