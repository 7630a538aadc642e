#pragma once
// The handful of file calls the saved-data store makes, behind one interface so tests can
// stand in a disk that fails on cue. Each call behaves as its POSIX namesake: -1 and errno on
// failure.
#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>

namespace hop::platform {

class FileCalls {
 public:
  virtual ~FileCalls() = default;
  virtual int open(const char* path, int flags, mode_t mode) = 0;
  virtual ssize_t read(int fd, void* buffer, std::size_t size) = 0;
  virtual ssize_t write(int fd, const void* bytes, std::size_t size) = 0;
  virtual int fsync(int fd) = 0;
  virtual int fstat(int fd, struct stat* info) = 0;
  virtual int close(int fd) = 0;
  virtual int rename(const char* from, const char* to) = 0;
  virtual int unlink(const char* path) = 0;
};

// The real calls; stateless, shared by every storage.
FileCalls& systemFileCalls();

}  // namespace hop::platform
