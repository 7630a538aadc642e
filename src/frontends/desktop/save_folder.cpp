/*
 * Settles on one save folder and creates it before returning. A requested path is the sole
 * candidate; without one, the known places are tried in order and the first that can be made wins.
 * Trouble is told through the note.
 */
#include "frontends/desktop/save_folder.hpp"

#include <system_error>
#include <vector>

namespace hop::platform {

namespace {

bool makeFolder(const std::filesystem::path& folder, std::string& why) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  // A folder that already exists counts as made, while a path held by a plain file does not.
  if (!ec && std::filesystem::is_directory(folder, ec)) return true;
  why = ec ? ec.message() : "not a folder";
  return false;
}

}  // namespace

SaveFolderChoice chooseSaveFolder(const SaveFolderPlaces& places) {
  SaveFolderChoice choice;
  std::string why;
  if (!places.requested.empty()) {
    // The player's own choice is kept even when it cannot be made now, so saves never land
    // somewhere they did not ask for.
    choice.folder = places.requested;
    if (!makeFolder(choice.folder, why))
      choice.note = "cannot create " + choice.folder.string() + ": " + why;
    return choice;
  }
  struct Place {
    std::filesystem::path folder;
    const char* what;
  };
  std::vector<Place> tried;
  if (places.perUser) tried.push_back({*places.perUser, nullptr});
  if (places.temporary) tried.push_back({*places.temporary / "hoplite", "in the temporary folder"});
  if (places.program) tried.push_back({*places.program / "hoplite-saves", "beside the program"});
  for (const Place& p : tried) {
    if (!makeFolder(p.folder, why)) continue;
    choice.folder = p.folder;
    // The per-user folder carries a null `what`, so the usual case leaves the note empty.
    if (p.what) {
      choice.note =
          std::string("no per-user data folder; saving ") + p.what + ": " + p.folder.string();
    }
    return choice;
  }
  choice.note = "no folder for saved data could be made; saving is off";
  return choice;
}

}  // namespace hop::platform
