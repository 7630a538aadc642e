#pragma once
// Small-file I/O for saved data: bounded reads that tell a missing file from a failed read,
// and crash-safe replaces. Every call goes through the storage's FileCalls.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/file_calls.hpp"

namespace hop::engine {

struct FileRead {
  enum class Status {
    kContent,   // `bytes` holds the whole file
    kMissing,   // nothing there (or the folder itself is missing)
    kRejected,  // not a regular file, or larger than allowed: nothing is read
    kFailed,    // it is there but could not be read; `error` says why
  };
  Status status = Status::kMissing;
  std::string bytes;
  int error = 0;
};

FileRead readSmallFile(platform::FileCalls& calls, const std::filesystem::path& path,
                       std::size_t maxBytes);

// Creates `folder` (and its parents) when missing, syncing the parent so it survives power
// loss. Returns 0 or the error.
int ensureFolder(const std::filesystem::path& folder);

// Replaces `target` with `content` so that a crash at any point leaves either the old or the
// new file there: the bytes go to a temporary file of a name no other write uses (in the same
// folder), are synced, renamed over `target`, and the folder is synced. Returns 0, or the
// error, and then `target` is untouched. The file gets `mode` (less the umask).
int replaceFileDurably(platform::FileCalls& calls, const std::filesystem::path& target,
                       std::string_view content, mode_t mode = 0644);

// True for the names replaceFileDurably gives its temporary files.
bool isTempName(std::string_view fileName);

// Removes temporary files a crashed run left in `folder`. Only safe while no other instance
// writes there (the caller holds the folder's lock).
void removeStaleTemps(platform::FileCalls& calls, const std::filesystem::path& folder);

}  // namespace hop::engine
