/*
 * Passes each call straight to the system function of the same name, leaving its result and errno
 * as they are.
 */
#include "platform/file_calls.hpp"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

namespace hop::platform {
namespace {

class SystemFileCalls final : public FileCalls {
 public:
  // The leading `::` matters in all these methods: without it the name would find the member
  // itself.
  int open(const char* path, int flags, mode_t mode) override { return ::open(path, flags, mode); }
  ssize_t read(int fd, void* buffer, std::size_t size) override { return ::read(fd, buffer, size); }
  ssize_t write(int fd, const void* bytes, std::size_t size) override {
    return ::write(fd, bytes, size);
  }
  int fsync(int fd) override { return ::fsync(fd); }
  int fstat(int fd, struct stat* info) override { return ::fstat(fd, info); }
  int close(int fd) override { return ::close(fd); }
  int rename(const char* from, const char* to) override { return ::rename(from, to); }
  int unlink(const char* path) override { return ::unlink(path); }
};

}  // namespace

FileCalls& systemFileCalls() {
  // Built on the first call, so it is ready even during static initialisation.
  static SystemFileCalls calls;
  return calls;
}

}  // namespace hop::platform
