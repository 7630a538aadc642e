#pragma once
// Where the desktop keeps its saved files. In order: the folder asked for with --save-dir, the
// platform's per-user data folder, "hoplite" in the temporary folder, "hoplite-saves" beside
// the executable. When none of them can be made the game still runs, with saving off.
#include <filesystem>
#include <optional>
#include <string>

namespace hop::platform {

struct SaveFolderPlaces {
  std::filesystem::path requested;                 // empty: none asked for
  std::optional<std::filesystem::path> perUser;    // the platform's data folder for the game
  std::optional<std::filesystem::path> temporary;  // the system's temporary folder
  std::optional<std::filesystem::path> program;    // the folder that holds the executable
};

struct SaveFolderChoice {
  std::filesystem::path folder;  // where saves go; empty: saving is off
  std::string note;              // what the player should hear about the choice, or empty
};

// Makes the chosen folder; never throws.
SaveFolderChoice chooseSaveFolder(const SaveFolderPlaces& places);

}  // namespace hop::platform
