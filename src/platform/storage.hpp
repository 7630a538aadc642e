#pragma once
// Where the saved INI files live, the file calls that reach them, and what went wrong with
// them in this process.
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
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

// One save of a file as the store hands it over: the text the main file must hold, and what
// goes beside it first.
struct SaveJob {
  std::string file;                    // a bare name in the folder
  std::string text;                    // the main file's new bytes
  std::optional<std::string> backup;   // the sound main it replaces, kept as FILE.bak first
  std::optional<std::string> damaged;  // a damaged main, kept once as FILE.damaged
  std::string wentOnFrom;              // what the game read instead of the damaged main
};

// Takes saves off the game thread and makes them durable later, in order
// (engine::SaveWriter). Called from the game thread only.
class SaveQueue {
 public:
  virtual ~SaveQueue() = default;
  // The text `file` holds once the saves handed over so far are durable; null when none was
  // handed over since launch.
  virtual const std::string* latest(std::string_view file) const = 0;
  // Hands a save over; from now on the store reads the file from its text.
  virtual void submit(SaveJob job) = 0;
  // Returns once every save handed over has been tried on the disk (those that failed before,
  // once more).
  virtual void flush() = 0;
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

  // While set, saves go to `queue`; without one each access writes before it closes.
  void deferWrites(SaveQueue* queue) { queue_ = queue; }
  SaveQueue* queue() const { return queue_; }
  // Waits for deferred saves to reach the disk: the front ends call it on exit, focus loss
  // and going to the background, the runtime at a scene change.
  void flush() {
    if (queue_) queue_->flush();
  }

  // Off while another instance of the game holds the folder: reads work, writes are skipped.
  bool savingOn() const { return savingOn_; }
  void turnSavingOff() { savingOn_ = false; }

  // Counts and messages are safe to use from the thread that writes deferred saves.
  SaveTrouble trouble() const;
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
  SaveQueue* queue_ = nullptr;
  bool savingOn_ = true;
  mutable std::mutex mutex_;  // guards what follows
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
