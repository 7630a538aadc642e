/*
 * Checks how IniAccess loads, changes and saves files of numbers, using real files in a temporary
 * folder. The fixture gives each test its own root and names a save folder below it without
 * creating it, so a test can tell whether an access did. Tests place raw bytes with put(), go
 * through an IniAccess, and then compare values or the exact bytes on disk. readOnce() and
 * writeOnce() open a new access per call, so a value that comes back has been through the file.
 * CountingStorage counts replaces, which shows when a save was skipped or several writes were
 * joined.
 */
#include "engine/ini_store.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>

#include "support/failing_files.hpp"

namespace hop::engine {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

class CountingStorage : public platform::Storage {
 public:
  // Open to change, so a test can point the storage at another folder after SetUp().
  fs::path dir;
  int replaces = 0;
  fs::path folder() const override { return dir; }
  void written() override { ++replaces; }
};

// Its value 1 differs from the 2 in the damaged files and from the default 0, so the result shows
// where it came from.
const std::string kGoodBackup = "[coin]\nbank=1\n";

class IniStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "hop_ini_XXXXXX").string();
    // mkdtemp overwrites the X characters in place, so it needs a writable buffer, and root_ can
    // be set only after the call.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    storage_.dir = root_ / "save";
  }
  void TearDown() override {
    // The error_code overload keeps a failed cleanup from throwing out of TearDown().
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }

  fs::path at(const std::string& name) const { return storage_.dir / name; }
  void put(const std::string& name, const std::string& bytes) {
    fs::create_directories(storage_.dir);
    // The stream is a temporary that closes at the end of the statement, so the bytes are in the
    // file before the next access opens it.
    std::ofstream(at(name), std::ios::binary | std::ios::trunc) << bytes;
  }
  // A missing file gives an empty string just as an empty one does; use fs::exists to tell them
  // apart.
  static std::string contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  double readOnce(const std::string& name, const char* section, const char* key, double fallback) {
    IniAccess access(storage_, name);
    return access.read(section, key, fallback);
  }
  bool writeOnce(const std::string& name, const char* section, const char* key, double value) {
    IniAccess access(storage_, name);
    access.write(section, key, value);
    return access.close();
  }
  // Every file under the test root with its bytes, to show that nothing else was touched.
  std::map<std::string, std::string> snapshot() const {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root_)) {
      // Anything that is not a regular file is noted as "<dir>", so folders that appear or vanish
      // show up in a comparison too.
      files[entry.path().string()] = entry.is_regular_file() ? contents(entry.path()) : "<dir>";
    }
    return files;
  }

  fs::path root_;
  CountingStorage storage_;
};

TEST_F(IniStoreTest, MissingFileSectionOrKeyReadsDefaultAndCreatesNothing) {
  EXPECT_EQ(readOnce("coinBank.ini", "coin", "bank", 7), 7);
  EXPECT_FALSE(fs::exists(storage_.dir));

  put("coinBank.ini", "[coin]\nbank=5\n");
  const auto before = snapshot();
  struct Case {
    const char* section;
    const char* key;
  };
  // A wrong section, a wrong key and an empty section name. The default -2.5 cannot be mistaken
  // for the stored 5.
  for (const Case& c : {Case{"rank", "bank"}, Case{"coin", "myBest"}, Case{"", "bank"}}) {
    EXPECT_EQ(readOnce("coinBank.ini", c.section, c.key, -2.5), -2.5) << c.section << c.key;
  }
  EXPECT_EQ(snapshot(), before);
  EXPECT_EQ(storage_.replaces, 0);
}

TEST_F(IniStoreTest, NumbersReadBackExactly) {
  const double values[] = {
      0,         1250,    -3,     0.3,   0.125, -0.75, 0.1 + 0.2, 1e15, 9007199254740992.0,
      123456789, 1.0 / 3, 5e-324, -1e300};
  for (double value : values) {
    ASSERT_TRUE(writeOnce("n.ini", "num", "v", value));
    EXPECT_EQ(readOnce("n.ini", "num", "v", 42), value) << contents(at("n.ini"));
  }
}

// The text is the short form that still reads back, 0.3 and not a long row of digits. Sections
// appear in the order they were first written, with one blank line between them and none at the
// end.
TEST_F(IniStoreTest, WritesShortNumberText) {
  IniAccess access(storage_, "mixed.ini");
  access.write("coin", "bank", 1250);
  access.write("sound", "level", 0.3);
  access.write("rank", "maxEXP", 2000);
  ASSERT_TRUE(access.close());
  EXPECT_EQ(contents(at("mixed.ini")),
            "[coin]\nbank=1250\n\n[sound]\nlevel=0.3\n\n[rank]\nmaxEXP=2000\n");
}

// A changed key stays where it was, a new key goes to the end of its section, and a new section
// goes to the end of the file. So "added" lands in [rank] although [extra] was written before it.
TEST_F(IniStoreTest, WriteKeepsEveryOtherKeyAndSectionInOrder) {
  put("rank.ini", "[rank]\nmyRank=3\nmyEXP=10\nmaxEXP=2400\n\n[score]\nmyBest=900\n");
  {
    IniAccess access(storage_, "rank.ini");
    access.write("rank", "myEXP", 250);
    access.write("extra", "k", 1);
    access.write("rank", "added", 2);
    ASSERT_TRUE(access.close());
  }
  EXPECT_EQ(contents(at("rank.ini")),
            "[rank]\nmyRank=3\nmyEXP=250\nmaxEXP=2400\nadded=2\n\n[score]\nmyBest=900\n\n"
            "[extra]\nk=1\n");
}

// Writes stay in memory until close(), but reads through the same access see them. purchase150
// goes to 1 and back to 0, the last value wins, and both keys reach the disk in one replace.
TEST_F(IniStoreTest, WritesInOneAccessAreSeenAtOnceAndSavedTogether) {
  IniAccess access(storage_, "powerUp.ini");
  access.write("power", "purchase150", 1);
  EXPECT_EQ(access.read("power", "purchase150", 0), 1);
  access.write("power", "purchase150", 0);
  access.write("power", "purchase200", 1);
  EXPECT_EQ(access.read("power", "purchase150", 5), 0);
  EXPECT_FALSE(fs::exists(at("powerUp.ini"))) << "nothing is written before close";
  ASSERT_TRUE(access.close());
  EXPECT_EQ(storage_.replaces, 1);
  EXPECT_EQ(readOnce("powerUp.ini", "power", "purchase150", 5), 0);
  EXPECT_EQ(readOnce("powerUp.ini", "power", "purchase200", 5), 1);
}

TEST_F(IniStoreTest, ParsesLooseLayoutAndDropsOnlyBadLines) {
  struct Case {
    std::string text;
    double expected;  // -1 is the default
  };
  // The first seven give 42: spaces and CR LF are trimmed, comments skipped, the last of two equal
  // keys wins, and a section that opens again keeps its earlier keys. In the seventh, the broken
  // header "[x" ends [coin], so the 9 after it does not replace 42. The rest give the default,
  // because the key lies outside the section or the value is not entirely a finite decimal number:
  // 12x is not read as 12, and 1e999 is too large for a double.
  const Case cases[] = {
      {"[coin]\nbank=42\n", 42},
      {"  [ coin ]  \r\n\r\n   bank   =   42   \r\n", 42},
      {"; note\n# note\n\n[coin]\n; bank=9\nbank=42", 42},
      {"bank=9\n[coin]\nbank=42\n", 42},
      {"[coin]\nbank=1\nbank=42\n", 42},
      {"[coin]\nbank=42\n[other]\nbank=9\n[coin]\nx=1\n", 42},
      {"[coin]\ngarbage\n=3\nbank=42\n[x\nbank=9\n", 42},
      {"bank=42\n[coin]\n", -1},
      {"[coin\nbank=42\n", -1},
      {"[coin]\nbank=abc\n", -1},
      {"[coin]\nbank=12x\n", -1},
      {"[coin]\nbank=\n", -1},
      {"[coin]\nbank\n", -1},
      {"[coin]\nbank=nan\n", -1},
      {"[coin]\nbank=-inf\n", -1},
      {"[coin]\nbank=1e999\n", -1},
      {"[coin]\nbank=0x10\n", -1},
  };
  // There is no backup in this test, so a rejected line and a rejected file both end in -1.
  for (const Case& c : cases) {
    put("coinBank.ini", c.text);
    EXPECT_EQ(readOnce("coinBank.ini", "coin", "bank", -1), c.expected) << c.text;
  }
}

// The parsed value already equals 5, so close() reports success without a replace and the
// hand-made spacing survives.
TEST_F(IniStoreTest, UnchangedValueDoesNotRewrite) {
  const std::string handMade = "[coin]\n  bank = 5  \n";
  put("coinBank.ini", handMade);
  EXPECT_TRUE(writeOnce("coinBank.ini", "coin", "bank", 5));
  EXPECT_EQ(contents(at("coinBank.ini")), handMade);
  EXPECT_EQ(storage_.replaces, 0);
}

TEST_F(IniStoreTest, NonNumbersAndOddNamesAreNeverStored) {
  put("coinBank.ini", "[coin]\nbank=5\n");
  {
    IniAccess access(storage_, "coinBank.ini");
    // Writing NaN removes the key: the next read gives its default, and the saved file has no bank
    // line.
    access.write("coin", "bank", std::nan(""));
    EXPECT_EQ(access.read("coin", "bank", -1), -1);
    // These names could not be read back as written: "]" ends a header early, "=" splits the key,
    // a leading space is trimmed and a line break cuts the line. They are dropped without making
    // close() fail.
    access.write("co]in", "bank", 1);
    access.write("coin", "ba=nk", 1);
    access.write("coin", " bank", 1);
    access.write("coin", "line\nbreak", 1);
    ASSERT_TRUE(access.close());
  }
  EXPECT_EQ(contents(at("coinBank.ini")), "[coin]\n");
  // A section without keys is still a good file. Falling back to the previous save would give 5
  // here.
  EXPECT_EQ(readOnce("coinBank.ini", "coin", "bank", -1), -1);
}

// The temp holds a complete save with 2, but it was never renamed into place, so reads must keep
// giving main's 1.
TEST_F(IniStoreTest, LeftoverTempFromCrashIsIgnoredThenReplaced) {
  put("coinBank.ini", "[coin]\nbank=1\n");
  put("coinBank.ini.tmp", "[coin]\nbank=2\n");
  EXPECT_EQ(readOnce("coinBank.ini", "coin", "bank", 0), 1);
  ASSERT_TRUE(writeOnce("coinBank.ini", "coin", "bank", 3));
  EXPECT_EQ(readOnce("coinBank.ini", "coin", "bank", 0), 3);
  EXPECT_FALSE(fs::exists(at("coinBank.ini.tmp")));
}

TEST_F(IniStoreTest, TempThatIsALinkIsNotWrittenThrough) {
  const fs::path outside = root_ / "outside.txt";
  std::ofstream(outside) << "keep";
  put("coinBank.ini", "[coin]\nbank=1\n");
  // Opening this name for writing in the ordinary way would follow the link and overwrite
  // outside.txt.
  fs::create_symlink(outside, at("coinBank.ini.tmp"));
  ASSERT_TRUE(writeOnce("coinBank.ini", "coin", "bank", 2));
  EXPECT_EQ(contents(outside), "keep");
  EXPECT_EQ(readOnce("coinBank.ini", "coin", "bank", 0), 2);
}

TEST_F(IniStoreTest, DamagedMainFileFallsBackToBackup) {
  struct Case {
    const char* what;
    std::string main;
  };
  // Three of the files contain bank=2 inside [coin], so a reader that put up with the damage would
  // return 2 and not the backup's 1. The s suffix keeps the zero bytes, since a plain literal
  // would end at the first one. The oversized file is valid but for its length, as its tail is one
  // long comment.
  const Case cases[] = {
      {"zero-filled tail", "[coin]\nbank=2\0\0\0\0"s},
      {"truncated to nothing", ""},
      {"binary", "\x89PNG\r\n\x1a\n\x01\x02[coin]\nbank=2\n"s},
      {"text without a section", "bank=2\nhello\n"},
      {"oversized", "[coin]\nbank=2\n" + std::string(1 << 20, ';')},
  };
  for (const Case& c : cases) {
    put("coinBank.ini", c.main);
    put("coinBank.ini.bak", kGoodBackup);
    EXPECT_EQ(readOnce("coinBank.ini", "coin", "bank", 0), 1) << c.what;
  }
  fs::remove(at("coinBank.ini"));
  EXPECT_EQ(readOnce("coinBank.ini", "coin", "bank", 0), 1) << "missing main";
}

TEST_F(IniStoreTest, FifoInPlaceOfMainDoesNotHang) {
  fs::create_directories(storage_.dir);
  // Opening a FIFO for reading normally waits for a writer, and none comes here. A regression
  // would show as a hung test and not as a failed check.
  ASSERT_EQ(::mkfifo(at("coinBank.ini").c_str(), 0644), 0);
  put("coinBank.ini.bak", kGoodBackup);
  EXPECT_EQ(readOnce("coinBank.ini", "coin", "bank", 0), 1);
}

TEST_F(IniStoreTest, EachReplaceKeepsThePreviousSaveAsBackup) {
  ASSERT_TRUE(writeOnce("coinBank.ini", "coin", "bank", 10));
  ASSERT_TRUE(writeOnce("coinBank.ini", "coin", "bank", 20));
  ASSERT_TRUE(writeOnce("coinBank.ini", "coin", "bank", 30));
  // After three saves main holds 30 and the backup 20. Damaging main then brings back 20, so one
  // save is lost and not more.
  put("coinBank.ini", "[coin]\nbank=3\0"s);
  EXPECT_EQ(readOnce("coinBank.ini", "coin", "bank", 0), 20);
}

TEST_F(IniStoreTest, WriteAfterFallbackStartsFromBackupAndKeepsIt) {
  const std::string backup = "[coin]\nbank=1\n\n[extra]\nx=5\n";
  put("coinBank.ini", "\0\0\0"s);
  put("coinBank.ini.bak", backup);
  // The write starts from the backup's content, so bank=1 is carried over while x goes from 5 to
  // 6. Starting from empty would have lost [coin].
  ASSERT_TRUE(writeOnce("coinBank.ini", "extra", "x", 6));
  EXPECT_EQ(contents(at("coinBank.ini")), "[coin]\nbank=1\n\n[extra]\nx=6\n");
  EXPECT_EQ(contents(at("coinBank.ini.bak")), backup)
      << "a damaged main must not become the backup";
}

// The backup ends in a zero byte, so it is rejected as well. Its readable bank=1 is not rescued,
// neither by the read nor by the write that follows.
TEST_F(IniStoreTest, NoGoodCopyReadsDefaultsAndWriteStartsEmpty) {
  put("coinBank.ini", "\x01\x02"s);
  put("coinBank.ini.bak", "[coin]\nbank=1\0"s);
  EXPECT_EQ(readOnce("coinBank.ini", "coin", "bank", 4), 4);
  ASSERT_TRUE(writeOnce("coinBank.ini", "coin", "other", 8));
  EXPECT_EQ(contents(at("coinBank.ini")), "[coin]\nother=8\n");
}

TEST_F(IniStoreTest, SizeLimitIsSixtyFourKibibytes) {
  const std::string save = "[coin]\nbank=5\n";
  struct Case {
    std::size_t size;
    double expected;
  };
  for (const Case& c :
       {Case{std::size_t{64} * 1024, 5}, Case{std::size_t{64} * 1024 + 1, -1}, Case{1 << 20, -1}}) {
    // Pads the file to the exact size with a comment line. The save has 14 bytes, and ";" and the
    // line break take 2, so 65536 needs 65520 x characters. That size still reads 5, while one
    // byte more gives the default.
    put("coinBank.ini", save + ";" + std::string(c.size - save.size() - 2, 'x') + "\n");
    ASSERT_EQ(fs::file_size(at("coinBank.ini")), c.size);
    EXPECT_EQ(readOnce("coinBank.ini", "coin", "bank", -1), c.expected) << c.size;
  }
}

TEST_F(IniStoreTest, RandomBytesReadAsDefaultOrFiniteAndWritesStillWork) {
  // The fixed seed gives the same files on each run, so a reported iteration can be repeated.
  std::mt19937 random(20240611);
  const std::string tokens[] = {"[",   "]", "coin",     "bank",  "=",   " ",     "\r\n",
                                "\n",  "1", "-",        ".",     "e",   "9",     "nan",
                                "inf", ";", "#",        "\t",    "\0"s, "\xff",  "x",
                                "e+",  "0", "[coin]\n", "bank=", "\r",  "1e308", "]["};
  // Raw bytes, INI-like token soup, or a real save with a few bytes changed.
  auto randomFile = [&] {
    std::string bytes;
    const int length = static_cast<int>(random() % 40);
    switch (random() % 3) {
      case 0:
        for (int i = 0; i < length; ++i) bytes += static_cast<char>(random() % 256);
        break;
      case 1:
        for (int i = 0; i < length; ++i) bytes += tokens[random() % std::size(tokens)];
        break;
      default:
        bytes = "[coin]\nbank=12.5\nx=-3\n\n[other]\n1=7\n";
        // Overwrites 1 to 4 bytes, since length % 4 is 0 to 3 and the loop includes 0. The same
        // position may be hit twice.
        for (int i = length % 4; i >= 0; --i) {
          bytes[random() % bytes.size()] = static_cast<char>(random() % 128);
        }
    }
    return bytes;
  };
  constexpr double kFallback = -777.25;
  for (int i = 0; i < 3000; ++i) {
    put("fuzz.ini", randomFile());
    // In the other rounds the backup left by an earlier round stays, so random main files also
    // meet older backups.
    if (i % 3 == 0) put("fuzz.ini.bak", randomFile());
    IniAccess access(storage_, "fuzz.ini");
    for (const char* key : {"bank", "x", "", "1"}) {
      const double value = access.read("coin", key, kFallback);
      // Whatever the bytes were, a caller must not be handed NaN or infinity.
      ASSERT_TRUE(value == kFallback || std::isfinite(value)) << "iteration " << i;
    }
    // Saves on top of a random file in 60 of the 3000 rounds. In the others the access closes
    // without a change.
    if (i % 50 == 0) {
      access.write("coin", "bank", i);
      ASSERT_TRUE(access.close());
      ASSERT_EQ(readOnce("fuzz.ini", "coin", "bank", kFallback), i) << "iteration " << i;
    }
  }
  ASSERT_TRUE(writeOnce("fuzz.ini", "coin", "bank", 99));
  EXPECT_EQ(readOnce("fuzz.ini", "coin", "bank", kFallback), 99);
}

TEST_F(IniStoreTest, BadFileNamesReadDefaultsAndWriteNothing) {
  // Sits one level above the save folder, so "../x.ini" would read 5 if names could leave it. The
  // folder "a" is there so that "a/b.ini" cannot fail merely for want of a folder.
  std::ofstream(root_ / "x.ini") << "[coin]\nbank=5\n";
  fs::create_directories(storage_.dir / "a");
  const auto before = snapshot();
  // Besides paths, names ending in .bak and .tmp are refused, because a save uses such names for
  // its own files beside main. close() has to return false, as the value was not kept.
  for (const char* name :
       {"../x.ini", "a/b.ini", "..", "", "a\\b.ini", "/x.ini", "x.ini.bak", "x.ini.tmp"}) {
    IniAccess access(storage_, name);
    EXPECT_EQ(access.read("coin", "bank", -1), -1) << name;
    access.write("coin", "bank", 9);
    EXPECT_FALSE(access.close()) << name;
    EXPECT_EQ(snapshot(), before) << name;
  }
  EXPECT_EQ(storage_.replaces, 0);
}

TEST_F(IniStoreTest, FirstWriteCreatesMissingFolders) {
  storage_.dir = root_ / "deep" / "er" / "save";
  ASSERT_TRUE(writeOnce("firstPlay.ini", "first", "play", 0));
  // The default is 1, so reading 0 shows that a zero was really stored and not skipped as if it
  // were the default.
  EXPECT_EQ(readOnce("firstPlay.ini", "first", "play", 1), 0);
}

TEST_F(IniStoreTest, FailedReplaceReportsFalseAndKeepsOldFile) {
  put("coinBank.ini", "[coin]\nbank=1\n");
  test::FailingStorage failing(storage_.dir);
  // The star covers main's temp as well as the backup's, so neither rename can slip past the rule.
  failing.files.fail({test::FileOp::kRename, "coinBank.ini*", 1, 2});
  {
    IniAccess access(failing, "coinBank.ini");
    access.write("coin", "bank", 2);
    EXPECT_FALSE(access.close());
  }
  EXPECT_EQ(contents(at("coinBank.ini")), "[coin]\nbank=1\n");
  EXPECT_EQ(failing.replaces, 0);

  // The folder's path is now a regular file, so no folder can be made there and the write fails
  // without an injected error.
  storage_.dir = root_ / "notAFolder";
  std::ofstream(storage_.dir) << "file";
  EXPECT_FALSE(writeOnce("coinBank.ini", "coin", "bank", 2));
}

TEST_F(IniStoreTest, CloseWritesOnceAndDestructorCloses) {
  {
    IniAccess access(storage_, "restart.ini");
    access.write("restart", "goRestart", 1);
    EXPECT_TRUE(access.close());
    EXPECT_TRUE(access.close());
    // Comes after close(), so it is ignored: the destructor does not save again, replaces stays 1
    // and the file keeps goRestart=1.
    access.write("restart", "goRestart", 0);
  }
  EXPECT_EQ(storage_.replaces, 1);
  EXPECT_EQ(readOnce("restart.ini", "restart", "goRestart", -1), 1);
  {
    IniAccess access(storage_, "restart.ini");
    // No close() here, so the value reaches the disk only through the destructor.
    access.write("restart", "map", 3);
  }
  EXPECT_EQ(readOnce("restart.ini", "restart", "map", -1), 3);
}

TEST_F(IniStoreTest, LeavesNoFileOpen) {
  if (!fs::exists("/proc/self/fd")) GTEST_SKIP() << "no /proc to count descriptors";
  auto openCount = [] {
    // The iterator has a descriptor of its own open while it counts. It is included in both
    // counts, so the comparison still holds.
    return std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator{});
  };
  // With only a backup present, the first write goes through the fallback and the second through
  // an ordinary load, so both paths are checked for descriptors left open.
  put("coinBank.ini.bak", kGoodBackup);
  const auto before = openCount();
  ASSERT_TRUE(writeOnce("coinBank.ini", "coin", "bank", 2));
  ASSERT_TRUE(writeOnce("coinBank.ini", "coin", "bank", 3));
  EXPECT_EQ(openCount(), before);
}

}  // namespace
}  // namespace hop::engine
