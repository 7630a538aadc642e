#pragma once
// Where the saved INI files live, the file calls that reach them, and what went wrong with
// them in this process.
#include <cstdint>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/file_calls.hpp"

namespace hop::platform {

// Failed saved-data accesses since launch, for --stats and the "could not save" notice.
struct SaveTrouble {
  std::uint64_t failedWrites = 0;
  std::uint64_t failedReads = 0;
};

class Storage {
 public:
  explicit Storage(FileCalls& files = systemFileCalls()) : files_(&files) {}
  virtual ~Storage() = default;
  // Throws when there is no folder at all; the INI store then treats each access as failed:
  // reads give the defaults and nothing is written.
  virtual std::filesystem::path folder() const = 0;
  // Called after a file in the folder has been durably replaced (the browser syncs here).
  virtual void written() {}

  FileCalls& files() const { return *files_; }

  // Off while another instance of the game holds the folder: reads work, writes are skipped.
  bool savingOn() const { return savingOn_; }
  void turnSavingOff() { savingOn_ = false; }

  const SaveTrouble& trouble() const { return trouble_; }
  // Count a failed access to `file`; the player hears of each file's failure once.
  void writeFailed(std::string_view file, std::string_view why);
  void readFailed(std::string_view file, std::string_view why);
  // Says `message` unless something was already said under `topic`.
  void tellOnce(std::string_view topic, std::string_view message);

 protected:
  // Where the messages go: stderr, unless a front end shows them another way.
  virtual void tell(std::string_view message);

 private:
  FileCalls* files_;
  bool savingOn_ = true;
  SaveTrouble trouble_;
  std::set<std::string, std::less<>> told_;
};

class FolderStorage : public Storage {
 public:
  explicit FolderStorage(std::filesystem::path folder, FileCalls& files = systemFileCalls())
      : Storage(files), folder_(std::move(folder)) {}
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
