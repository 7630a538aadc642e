#pragma once
// Where the saved INI files live.
#include <filesystem>
#include <stdexcept>

namespace hop::platform {

class Storage {
 public:
  virtual ~Storage() = default;
  // Throws when there is no folder at all; the INI store then treats each access as failed:
  // reads give the defaults and nothing is written.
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

// Saving off: no folder could be found or made for the saved files.
class NoStorage : public Storage {
 public:
  std::filesystem::path folder() const override {
    throw std::runtime_error("there is no folder for saved data");
  }
};

}  // namespace hop::platform
