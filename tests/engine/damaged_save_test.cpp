// Saves the game could not have written: a damaged main never hides or replaces a sound
// backup, and is kept aside once for the player to look at.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "engine/ini_text.hpp"
#include "support/save_folder.hpp"

namespace hop::engine {
namespace {

using namespace std::string_literals;

// One row per kind of damage. The main text is held as a std::string so that the row with nul
// bytes keeps them; a plain C string would end at the first nul.
struct DamagedCase {
  const char* what;
  std::string main;
};

// Letters and digits of each label become the test's name, so two labels must not differ in spaces
// or punctuation alone.
const DamagedCase kDamagedMains[] = {
    {"letters in the number", "[coin]\nbank=77a7\n"},
    {"out of range", "[coin]\nbank=1e999\n"},
    {"nan", "[coin]\nbank=nan\n"},
    {"inf", "[coin]\nbank=inf\n"},
    {"hexadecimal", "[coin]\nbank=0x10\n"},
    {"trailing comment", "[coin]\nbank=3;c\n"},
    {"empty value", "[coin]\nbank=\n"},
    {"line without =", "[coin]\nbank\n"},
    {"header alone, cut short", "[coin]"},
    {"last line cut short", "[coin]\nbank=77"},
    {"broken header", "[coin\nbank=5\n"},
    {"key before any section", "bank=5\n[coin]\n"},
    {"nul bytes", "[coin]\nbank=7\0\0"s},
};

class DamagedMain : public testing::TestWithParam<DamagedCase> {};

// Both files are tried with a damaged main beside a sound backup. Reading has to fall through to
// the backup, and writing has to build the new main from it while the damaged text moves to its
// own file.
TEST_P(DamagedMain, SoundBackupIsReadKeptAndNeverReplaced) {
  const DamagedCase& c = GetParam();
  for (const char* file : {"coinBank.ini", "powerUp.ini"}) {
    SCOPED_TRACE(file);
    test::SaveFolder save;
    const std::string name = file;
    const std::string backup = "[coin]\nbank=777\n";
    save.put(name, c.main);
    save.put(name + ".bak", backup);
    {
      IniAccess access(save.storage, name);
      EXPECT_FALSE(access.failed());
      // 777 can come from the backup alone: the default is 0, and the main cut short at 77 would
      // show itself as 77.
      EXPECT_EQ(access.read("coin", "bank", 0), 777);
      access.write("coin", "bank", 782);
      ASSERT_TRUE(access.close());
    }
    // The whole file is compared, so any line carried over from the damaged main would fail here.
    EXPECT_EQ(save.contents(name), "[coin]\nbank=782\n");
    // Had the write turned the old main into the backup, as it does for a sound one, the last good
    // copy would be gone.
    EXPECT_EQ(save.contents(name + ".bak"), backup);
    EXPECT_EQ(save.contents(name + ".damaged"), c.main);
    // One message covers the read, the write and the close together. The size is asserted because
    // the next line indexes the first message.
    ASSERT_EQ(save.storage.told.size(), 1u);
    EXPECT_NE(save.storage.told[0].find(name + ".damaged"), std::string::npos);

    // The next write keeps the now sound main as the backup; the damaged copy stays as it was.
    ASSERT_TRUE(save.write(name, "coin", "bank", 790));
    // The backup moves one version behind: main goes from 782 to 790 and 782 becomes the backup,
    // replacing 777.
    EXPECT_EQ(save.contents(name + ".bak"), "[coin]\nbank=782\n");
    EXPECT_EQ(save.contents(name + ".damaged"), c.main);
    EXPECT_EQ(save.storage.told.size(), 1u);
  }
}

INSTANTIATE_TEST_SUITE_P(Saves, DamagedMain, testing::ValuesIn(kDamagedMains),
                         [](const auto& named) {
                           // GoogleTest refuses spaces and punctuation in a parameterised name, so
                           // "line without =" becomes "linewithout".
                           std::string name;
                           for (char ch : std::string(named.param.what)) {
                             // The cast matters because std::isalnum is undefined for a negative
                             // char.
                             if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
                           }
                           return name;
                         });

// With both files damaged there is nothing sound to fall back on, so the lines of the main that
// can still be read are used and survive the next write.
TEST(DamagedSave, WithoutASoundBackupTheReadableLinesStay) {
  const std::string mains[] = {"[other]\nx=4\n[coin]\nbank=77a7\n", "[other]\nx=4\nbank\n",
                               "[other]\nx=4\n[coin]\nbank=1"};
  for (const std::string& main : mains) {
    SCOPED_TRACE(main);
    test::SaveFolder save;
    save.put("coinBank.ini", main);
    save.put("coinBank.ini.bak", "[coin]\nbank=9\n\x01"s);
    EXPECT_EQ(save.read("coinBank.ini", "other", "x", -1), 4);
    ASSERT_TRUE(save.write("coinBank.ini", "other", "y", 1));
    EXPECT_EQ(save.read("coinBank.ini", "other", "x", -1), 4);
    EXPECT_EQ(save.read("coinBank.ini", "other", "y", -1), 1);
    EXPECT_EQ(save.contents("coinBank.ini.damaged"), main);
    EXPECT_EQ(save.contents("coinBank.ini.bak"), "[coin]\nbank=9\n\x01"s)
        << "a damaged main is never made the backup";
  }
}

TEST(DamagedSave, TextTheGameWritesOrAPlayerTidiedIsSound) {
  const char* sound[] = {
      "[coin]\nbank=5\n",
      "[coin]\n",
      "  [ coin ]  \r\n\r\n   bank   =   5   \r\n",
      "; note\n# note\n\n[coin]\nbank=1\nbank=5\n",
      "\xEF\xBB\xBF[coin]\nbank=5\n",
      "[coin]\nbank=+5\n",
      "[coin]\nbank=-0.5e1\n",
  };
  // Spacing, CRLF, notes, a repeated key, a byte order mark and a signed or exponent number all
  // pass. A header without keys is enough, but text without any section is not sound.
  for (const char* text : sound) EXPECT_TRUE(parseIni(text).sound()) << text;
  EXPECT_FALSE(parseIni("").sound());
  EXPECT_FALSE(parseIni("\n; only a note\n").sound());
}

TEST(DamagedSave, ByteOrderMarkAndPlusSignReadAsTheGameMeantThem) {
  struct Case {
    const char* text;
    double expected;  // -1 is the default
  };
  const Case cases[] = {
      {"\xEF\xBB\xBF[coin]\nbank=42\n", 42},
      {"[coin]\nbank=+3\n", 3},
      {"[coin]\nbank=+.5\n", 0.5},
      {"[coin]\nbank=+-3\n", -1},
      {"[coin]\nbank=++3\n", -1},
      {"[coin]\nbank=+\n", -1},
      {"[coin]\nbank=+inf\n", -1},
      {"\xEF\xBB[coin]\nbank=42\n", -1},
  };
  for (const Case& c : cases) {
    test::SaveFolder save;
    save.put("coinBank.ini", c.text);
    // The backup holds the same -1 as the default, so a refused main gives -1 by either route and
    // a row needs one expected value.
    save.put("coinBank.ini.bak", "[coin]\nbank=-1\n");
    EXPECT_EQ(save.read("coinBank.ini", "coin", "bank", -1), c.expected) << c.text;
  }
  // A sound file with a mark is not rewritten for an unchanged value.
  test::SaveFolder save;
  save.put("coinBank.ini", "\xEF\xBB\xBF[coin]\nbank=42\n");
  ASSERT_TRUE(save.write("coinBank.ini", "coin", "bank", 42));
  EXPECT_EQ(save.contents("coinBank.ini"), "\xEF\xBB\xBF[coin]\nbank=42\n");
}

TEST(DamagedSave, ManySectionsAndKeysAllReadBack) {
  // The shape of a crafted save that made the old parser slow: every name once, and again.
  std::string text;
  for (int i = 0; i < 2500; ++i)
    text += "[s" + std::to_string(i) + "]\nk=" + std::to_string(i) + "\n";
  // Every even section is opened a second time with a new k and an added j; odd sections keep
  // their first text.
  for (int i = 0; i < 2500; i += 2) text += "[s" + std::to_string(i) + "]\nk=-1\nj=2\n";
  ASSERT_LE(text.size(), 64u * 1024u);
  const ParsedIni parsed = parseIni(text);
  ASSERT_TRUE(parsed.sound());
  for (int i : {0, 1, 2, 1249, 2498, 2499}) {
    const std::string section = "s" + std::to_string(i);
    ASSERT_NE(parsed.document.find(section, "k"), nullptr) << i;
    // The later value wins and the sections merge: s2 reads k=-1 and has j, while s1249 keeps
    // k=1249 and has no j.
    EXPECT_EQ(*parsed.document.find(section, "k"), i % 2 == 0 ? -1 : i) << i;
    EXPECT_EQ(parsed.document.find(section, "j") != nullptr, i % 2 == 0) << i;
  }
  // Formatting has to be stable: parsing the formatted text and formatting it again gives the same
  // bytes.
  EXPECT_EQ(parseIni(parsed.document.format()).document.format(), parsed.document.format());
}

}  // namespace
}  // namespace hop::engine
