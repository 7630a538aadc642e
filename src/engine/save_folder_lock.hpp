#pragma once
// One instance of the game at a time per save folder. Two instances writing the same files
// would each overwrite the other's coins, so the second one runs with saving off and says so.
#include "platform/storage.hpp"

namespace hop::engine {

class SaveFolderLock {
 public:
  // Takes the folder's lock for as long as this object lives. When another instance holds
  // it, saving is turned off on `storage`. When the folder cannot be made or opened, saving
  // stays on (each failed write is reported as it happens). With the lock held, temporary
  // files a crashed run left behind are removed.
  explicit SaveFolderLock(platform::Storage& storage);
  ~SaveFolderLock();
  SaveFolderLock(const SaveFolderLock&) = delete;
  SaveFolderLock& operator=(const SaveFolderLock&) = delete;

  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace hop::engine
