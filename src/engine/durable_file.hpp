#pragma once
// Small-file I/O for saved data: bounded reads and crash-safe replaces.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace hop::engine {

// The whole content of a regular file no larger than `maxBytes`, or nothing when it is
// missing, not a regular file, too large (nothing is read then) or a read fails.
std::optional<std::string> readSmallFile(const std::filesystem::path& path, std::size_t maxBytes);

// Creates `folder` (and its parents) when missing, syncing the parent so it survives power loss.
bool ensureFolder(const std::filesystem::path& folder);

// Replaces `target` with `content` so that a crash at any point leaves either the old or the
// new file there: the bytes go to `temp` (in the same folder), are synced, renamed over
// `target`, and the folder is synced. On false `target` is untouched.
bool replaceFileDurably(const std::filesystem::path& target, const std::filesystem::path& temp,
                        std::string_view content);

// How many durable writes (and folders made for them) have failed in this process, for the
// runner's --stats.
std::uint64_t failedWriteCount();

}  // namespace hop::engine
