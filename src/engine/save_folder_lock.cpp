#include "engine/save_folder_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "engine/durable_file.hpp"

namespace hop::engine {

SaveFolderLock::SaveFolderLock(platform::Storage& storage) {
  const std::filesystem::path folder = storage.folder();
  if (ensureFolder(folder) != 0) return;
  // An advisory lock on a file of its own: the lock goes with the process, however it ends.
  const std::filesystem::path lockFile = folder / "hoplite.lock";
  const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) return;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const bool busy = errno == EWOULDBLOCK;
    ::close(fd);
    if (busy) {
      storage.turnSavingOff();
      storage.tellOnce("lock", "hoplite: another hoplite is using the save folder " +
                                   folder.string() + "; this one plays without saving");
    }
    return;
  }
  fd_ = fd;
  removeStaleTemps(storage.files(), folder);
}

SaveFolderLock::~SaveFolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace hop::engine
