#pragma once
// Where the saved INI files live.
#include <filesystem>

namespace hop::platform {

class Storage {
 public:
  virtual ~Storage() = default;
  virtual std::filesystem::path folder() const = 0;
  // Called after a file in the folder has been durably replaced (the browser syncs here).
  virtual void written() {}
};

class FolderStorage : public Storage {
 public:
  explicit FolderStorage(std::filesystem::path folder) : folder_(std::move(folder)) {}
  std::filesystem::path folder() const override { return folder_; }

 private:
  std::filesystem::path folder_;
};

}  // namespace hop::platform
