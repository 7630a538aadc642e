// Where the desktop keeps its saves when the usual folders are missing, and saving off.
#include "frontends/desktop/save_folder.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>

#include "engine/ini_store.hpp"
#include "platform/storage.hpp"

namespace hop::platform {
namespace {

namespace fs = std::filesystem;

// Gives each test a new folder that holds one regular file, and removes it afterwards.
class SaveFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "hop_saves_XXXXXX").string();
    // mkdtemp writes the final name over the X's in place, so it needs a writable buffer, and
    // root_ is set only after it. A failure here keeps the test body from running.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    std::ofstream(root_ / "file") << "not a folder";
  }
  void TearDown() override {
    // With an error code, remove_all reports trouble instead of throwing, so a failed cleanup does
    // not fail the test.
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  fs::path root_;
};

TEST_F(SaveFolderTest, TakesTheFirstPlaceThatCanHoldAFolder) {
  const fs::path file = root_ / "file";  // nothing can be made under a regular file
  struct Case {
    const char* label;
    SaveFolderPlaces places;
    fs::path folder;   // empty: saving is off
    const char* note;  // a word the note must hold, or empty for no note
  };
  // The places are the folder asked for, the per-user one, the temporary one and the program's. A
  // folder asked for is kept even if it cannot be made, with a note; the others give way to the
  // next place.
  const Case cases[] = {
      {"the folder asked for", {root_ / "asked", root_ / "user", {}, {}}, root_ / "asked", ""},
      {"the folder asked for cannot be made",
       {file / "asked", root_ / "user", {}, {}},
       file / "asked",
       "cannot create"},
      {"the per-user folder", {{}, root_ / "user", root_, root_}, root_ / "user", ""},
      {"no per-user folder: the temporary folder",
       {{}, {}, root_ / "tmp", root_},
       root_ / "tmp" / "hoplite",
       "temporary"},
      {"the temporary folder is a file: beside the program",
       {{}, {}, file, root_ / "bin"},
       root_ / "bin" / "hoplite-saves",
       "beside the program"},
      {"nothing can be made: saving is off", {{}, file / "user", file, file}, {}, "saving is off"},
      {"no place known at all: saving is off", {}, {}, "saving is off"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const SaveFolderChoice choice = chooseSaveFolder(c.places);
    EXPECT_EQ(choice.folder, c.folder);
    if (*c.note) {
      EXPECT_NE(choice.note.find(c.note), std::string::npos) << choice.note;
    } else {
      EXPECT_EQ(choice.note, "");
    }
    // Nothing can exist under the regular file, so the folder that was asked for in vain is left
    // out of this check.
    if (!c.folder.empty() && c.folder.parent_path() != file) {
      EXPECT_TRUE(fs::is_directory(c.folder));
    }
  }
}

// With saving off the game reads its defaults and writes nothing anywhere.
TEST_F(SaveFolderTest, WithSavingOffReadsGiveTheDefaultAndNothingIsWritten) {
  const fs::path before = fs::current_path();
  // Working inside root_ means that a stray write to a relative path would land where the count
  // below finds it.
  fs::current_path(root_);
  NoStorage off;
  {
    engine::IniAccess ini(off, "coinBank.ini");
    EXPECT_EQ(ini.read("coin", "bank", 5), 5);
    ini.write("coin", "bank", 9);
    EXPECT_FALSE(ini.close());
  }
  // A second access shows that the 9 was not kept in the storage either.
  engine::IniAccess again(off, "coinBank.ini");
  EXPECT_EQ(again.read("coin", "bank", 5), 5);
  // The old working folder comes back before TearDown removes root_.
  fs::current_path(before);
  // The one entry is the file from SetUp.
  EXPECT_EQ(std::distance(fs::directory_iterator(root_), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace hop::platform
