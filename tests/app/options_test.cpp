// The command line and the headless runner's input file.
#include "app/options.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/input_script.hpp"
#include "app/scenes.hpp"

namespace hop::app {
namespace {

using platform::InputEvent;
using Type = InputEvent::Type;

// The words go in as one flat list, each option followed by its value where it takes one.
// parseOptions answers with either the filled Options or a message, so the test first asserts
// which of the two it holds and only then reads the fields.
TEST(Options, HeadlessRunWithEverySetting) {
  auto parsed = parseOptions(
      {"--headless", "--save-dir",      "/tmp/s",   "--seed",    "9",      "--display",
       "1024x768",   "--scene",         "map:3",    "--input",   "in.txt", "--frames",
       "120",        "--dump",          "d.jsonl",  "--dump-at", "1,5,9",  "--screenshot-at",
       "30:a.png",   "--screenshot-at", "60:b.png", "--stats",   "--draw", "soft"});
  // The streamed std::get runs only when the assertion fails. On success the variant holds
  // Options, and asking it for the string would throw.
  ASSERT_TRUE(std::holds_alternative<Options>(parsed)) << std::get<std::string>(parsed);
  const Options& o = std::get<Options>(parsed);
  EXPECT_EQ(o.mode, Mode::headless);
  EXPECT_EQ(o.saveDir, "/tmp/s");
  EXPECT_EQ(o.seed, 9u);
  // Kept apart from the seed's value so that a seed on the command line can be told from the
  // default one.
  EXPECT_TRUE(o.seedGiven);
  EXPECT_EQ(o.displayW, 1024);
  EXPECT_EQ(o.displayH, 768);
  EXPECT_EQ(o.scene, "map:3");
  EXPECT_EQ(o.frames, 120u);
  EXPECT_EQ(o.dumpAt, (std::vector<std::uint64_t>{1, 5, 9}));
  // An ASSERT, since the next lines index screenshots[1]. A repeated --screenshot-at adds an
  // entry, so "30:a.png" stays at index 0 and "60:b.png" lands at 1.
  ASSERT_EQ(o.screenshots.size(), 2u);
  EXPECT_EQ(o.screenshots[1].frame, 60u);
  EXPECT_EQ(o.screenshots[1].file, "b.png");
  EXPECT_TRUE(o.stats);
  EXPECT_TRUE(o.drawSoft);
  EXPECT_FALSE(std::get<Options>(parseOptions({"--headless"})).drawSoft) << "none by default";
  // A repeated --draw replaces the earlier choice instead of adding to it: soft turns drawSoft on,
  // and the none after it turns it off again.
  EXPECT_FALSE(std::get<Options>(parseOptions({"--draw", "soft", "--draw", "none"})).drawSoft);
}

// The later frame, 300, is given first on purpose. A list sorted by frame would put enemyNew of
// frame 12 at index 0, so these checks hold only if the order of the words is kept.
TEST(Options, SpawnsInTheOrderGiven) {
  auto parsed =
      parseOptions({"--headless", "--spawn", "300:heavyNew:-250.5", "--spawn", "12:enemyNew:40"});
  ASSERT_TRUE(std::holds_alternative<Options>(parsed)) << std::get<std::string>(parsed);
  const auto& s = std::get<Options>(parsed).spawns;
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[0].frame, 300u);
  EXPECT_EQ(s[0].kind, "heavyNew");
  // -250.5 has an exact binary form, so plain equality is enough and no tolerance is needed.
  EXPECT_EQ(s[0].dx, -250.5);
  EXPECT_EQ(s[1].kind, "enemyNew");
  EXPECT_EQ(s[1].dx, 40);
}

// No --stats is given here, yet stats must come out true: asking for figures of certain frames is
// pointless with the figures switched off.
TEST(Options, StatsOfChosenFramesAndFromAFrameImplyStats) {
  auto parsed = parseOptions({"--headless", "--stats-at", "77,1590", "--stats-from", "258"});
  ASSERT_TRUE(std::holds_alternative<Options>(parsed)) << std::get<std::string>(parsed);
  const Options& o = std::get<Options>(parsed);
  EXPECT_TRUE(o.stats);
  EXPECT_EQ(o.statsAt, (std::vector<std::uint64_t>{77, 1590}));
  EXPECT_EQ(o.statsFrom, 258u);
}

// The same --dump-at takes two forms. A list such as "1,5,9" fills dumpAt, while "every:10" sets
// the step in dumpEvery.
TEST(Options, DumpEveryN) {
  auto parsed = parseOptions({"--headless", "--dump", "d", "--dump-at", "every:10"});
  ASSERT_TRUE(std::holds_alternative<Options>(parsed));
  EXPECT_EQ(std::get<Options>(parsed).dumpEvery, 10u);
}

// The loop asks only for a non-empty message, so wording can change without touching this table. A
// new option gets its refusals covered by adding rows.
TEST(Options, BadArgumentsSayWhatIsWrong) {
  // The rows mix values that are missing, not numbers, out of range or only half there.
  // "5:heavyNew" lacks its third part, whereas "5:healthBar:10" has all three and fails on the
  // kind. "0x100" is two numbers around an x, but a width of 0 is no display.
  const std::vector<std::vector<std::string>> bad = {{"--frames"},
                                                     {"--frames", "0"},
                                                     {"--frames", "ten"},
                                                     {"--display", "1920"},
                                                     {"--display", "0x100"},
                                                     {"--display", "axb"},
                                                     {"--scene", "map:7"},
                                                     {"--scene", "nowhere"},
                                                     {"--dump-at", "1,,2"},
                                                     {"--dump-at", "every:0"},
                                                     {"--stats-at", "3,x"},
                                                     {"--stats-at"},
                                                     {"--stats-from", "-2"},
                                                     {"--screenshot-at", "x.png"},
                                                     {"--screenshot-at", "5:"},
                                                     {"--seed", "-1"},
                                                     {"--draw"},
                                                     {"--draw", "gpu"},
                                                     {"--spawn", "5:heavyNew"},
                                                     {"--spawn", "5:healthBar:10"},
                                                     {"--bogus"},
                                                     {"--gallery-anim", "only"},
                                                     {"--app-icon", "512"},
                                                     {"--app-icon", "8", "i.png"},
                                                     {"--app-icon", "5000", "i.png"},
                                                     {"--app-icon", "big", "i.png"}};
  for (const auto& args : bad) {
    auto parsed = parseOptions(args);
    // Every row has at least one word, so args[0] can be printed. The ASSERT ends the test at the
    // first row that is wrongly accepted.
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << args[0];
    EXPECT_FALSE(std::get<std::string>(parsed).empty());
  }
}

// Events are grouped by frame, and lines need not come in frame order. "10 key right up" follows
// the line for frame 12 and still joins frame 10 as its third event, after the key press and the
// touch. The full-line comment, the blank line and the words after # on the touch line add no
// events.
TEST(InputScript, ParsesEveryEventKindInFileOrder) {
  std::istringstream in(
      "# a comment\n"
      "10 key right down\n"
      "10 touch down 450 300   # attack\n"
      "12 finger 2 move 1.5 -3\n"
      "\n"
      "10 key right up\n");
  auto parsed = parseInputScript(in);
  ASSERT_TRUE(std::holds_alternative<InputScript>(parsed)) << std::get<std::string>(parsed);
  const InputScript& s = std::get<InputScript>(parsed);
  ASSERT_EQ(s.at(10).size(), 3u);
  EXPECT_EQ(s.at(10)[0].type, Type::keyDown);
  EXPECT_EQ(s.at(10)[0].key, platform::Key::right);
  EXPECT_EQ(s.at(10)[1].type, Type::fingerDown);
  // "touch" stands for the primary finger and carries no number; "finger 2" keeps its number and
  // is not primary. Consumers tell the two apart by this flag.
  EXPECT_TRUE(s.at(10)[1].primary);
  EXPECT_DOUBLE_EQ(s.at(10)[1].x, 450);
  EXPECT_EQ(s.at(10)[2].type, Type::keyUp);
  const InputEvent& f = s.at(12).at(0);
  EXPECT_EQ(f.type, Type::fingerMove);
  EXPECT_EQ(f.finger, 2);
  EXPECT_FALSE(f.primary);
  // Coordinates may be negative or fractional; the parser does not hold them to the display.
  EXPECT_DOUBLE_EQ(f.y, -3);
}

TEST(InputScript, BadLinesNameTheirLineNumber) {
  struct Case {
    std::string text;
    std::string line;
  };
  const Case cases[] = {
      {"1 key left down\nx key left down\n", "line 2:"},
      {"5 key jump down\n", "line 1:"},
      {"\n\n5 key up sideways\n", "line 3:"},
      {"5 touch down 1\n", "line 1:"},
      {"5 touch press 1 2\n", "line 1:"},
      {"5 finger 0 down 1 2\n", "line 1:"},
      {"5 finger 2 down 1 nan\n", "line 1:"},
      {"5 wave hello\n", "line 1:"},
      {"-1 key left down\n", "line 1:"},
      {"5 pad z down\n", "line 1:"},
      {"5 pad a sideways\n", "line 1:"},
      {"1 pad a down\n5 pad removed now\n", "line 2:"},
  };
  for (const Case& c : cases) {
    std::istringstream in(c.text);
    auto parsed = parseInputScript(in);
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << c.text;
    EXPECT_EQ(std::get<std::string>(parsed).rfind(c.line, 0), 0u) << std::get<std::string>(parsed);
  }
}

// Pad lines read as the front ends read a pad: buttons that hold keys hold them, Start and B
// pressed are back (their release says nothing), a pad pulled out is a lost focus.
TEST(InputScript, PadLinesReadAsTheFrontEndsReadAPad) {
  // Traced through: X gives space and A gives up, both in frame 3; left is released in frame 4;
  // Start goes back in frame 5; B goes back in frame 6.
  std::istringstream in(
      "3 pad x down\n3 pad a down\n4 pad left up\n5 pad start down\n6 pad start up\n"
      "6 pad b down\n7 pad y down\n8 pad removed\n");
  auto parsed = parseInputScript(in);
  ASSERT_TRUE(std::holds_alternative<InputScript>(parsed)) << std::get<std::string>(parsed);
  const InputScript& s = std::get<InputScript>(parsed);
  ASSERT_EQ(s.at(3).size(), 2u);
  EXPECT_EQ(s.at(3)[0].type, Type::keyDown);
  EXPECT_EQ(s.at(3)[0].key, platform::Key::space);
  EXPECT_EQ(s.at(3)[1].key, platform::Key::up);
  // Nothing pressed left earlier in this script. A release is passed on as it stands, without
  // being matched to a press.
  EXPECT_EQ(s.at(4).at(0).type, Type::keyUp);
  EXPECT_EQ(s.at(4).at(0).key, platform::Key::left);
  EXPECT_EQ(s.at(5).at(0).type, Type::back);
  ASSERT_EQ(s.at(6).size(), 1u);  // Start's release says nothing
  EXPECT_EQ(s.at(6)[0].type, Type::back);
  // count is used because at would throw here. A frame whose lines produce no event gets no entry
  // at all, not an empty list.
  EXPECT_EQ(s.count(7), 0u);  // Y means nothing in a run
  EXPECT_EQ(s.at(8).at(0).type, Type::focusOut);
}

// A message stays one short line of plain text whatever the word it quotes.
TEST(InputScript, ABadWordIsQuotedAtMostFortyBytesAndEscaped) {
  struct Case {
    std::string text;
    std::string error;
  };
  const std::string huge(1'000'000, 'A');
  const std::string forty(40, 'b');
  // Exactly 40 bytes are quoted whole, with no dots or length; the million-byte word keeps its
  // first 40 and states its full size. Quotes and backslashes get a backslash, while control bytes
  // and bytes beyond ASCII become \x and two lower-case digits, so é turns into \xc3\xa9. The zero
  // byte is appended as a char because a plain literal converted to std::string would end there.
  const Case cases[] = {
      {"5 key " + huge + " down\n",
       "line 1: unknown key '" + huge.substr(0, 40) + "'... (1000000 bytes)"},
      {"5 key " + forty + " down\n", "line 1: unknown key '" + forty + "'"},
      {std::string("5 key left dow") + '\0' + "n\n",
       "line 1: a key goes down or up, not 'dow\\x00n'"},
      {"x\a\x1b[2J key left down\n", "line 1: the frame 'x\\x07\\x1b[2J' is not a whole number"},
      {"5 key it's\\ down\n", "line 1: unknown key 'it\\'s\\\\'"},
      {"5 key gauche\xC3\xA9 down\n", "line 1: unknown key 'gauche\\xc3\\xa9'"},
      {"5 touch press\x7f 1 2\n", "line 1: a touch goes down, move or up, not 'press\\x7f'"},
  };
  for (const Case& c : cases) {
    std::istringstream in(c.text);
    auto parsed = parseInputScript(in);
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << c.error;
    // The whole message is compared, unlike the prefix check above, because the cut and the
    // escapes are the point here.
    EXPECT_EQ(std::get<std::string>(parsed), c.error);
  }
}

TEST(InputScript, AFolderOrAMissingFileIsAnErrorNeverAnEmptyScript) {
  namespace fs = std::filesystem;
  // mkdtemp replaces the six X characters in place, so it needs a writable string, and dir may be
  // built only after the call.
  std::string pattern = (fs::temp_directory_path() / "hop_script_XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const fs::path dir = pattern;
  // The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
  // before it is loaded below.
  std::ofstream(dir / "good.txt") << "7 key up down\n";
  std::ofstream(dir / "bad.txt") << "7 key up down\n8 key up sideways\n";

  // On Linux a folder can be opened like a file and only reading it fails, which is easily
  // mistaken for an empty script. Hence the separate message.
  auto folder = loadInputScript(dir);
  ASSERT_TRUE(std::holds_alternative<std::string>(folder));
  EXPECT_NE(std::get<std::string>(folder).find("is a folder"), std::string::npos);
  auto missing = loadInputScript(dir / "missing.txt");
  ASSERT_TRUE(std::holds_alternative<std::string>(missing));
  EXPECT_NE(std::get<std::string>(missing).find("cannot read"), std::string::npos);
  auto bad = loadInputScript(dir / "bad.txt");
  ASSERT_TRUE(std::holds_alternative<std::string>(bad));
  // The loader puts the path in front of the parser's own message, so the line number and the
  // quoted word stay the same as for a stream.
  EXPECT_EQ(std::get<std::string>(bad),
            (dir / "bad.txt").string() + ": line 2: a key goes down or up, not 'sideways'");
  auto good = loadInputScript(dir / "good.txt");
  ASSERT_TRUE(std::holds_alternative<InputScript>(good));
  EXPECT_EQ(std::get<InputScript>(good).at(7).size(), 1u);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace hop::app

namespace hop::app {
namespace {

// Names are resolved against a live runtime, here one made with default-constructed services. An
// accepted name comes back unchanged, including the number in "map:3".
TEST(Scenes, BuiltScenesAreStartedAndOthersRefused) {
  auto runtime = makeRuntime(engine::Services{}, 1);
  EXPECT_EQ(resolveScene(*runtime, "startup"), "startup");
  EXPECT_EQ(resolveScene(*runtime, "menu"), "menu");
  EXPECT_EQ(resolveScene(*runtime, "map:3"), "map:3");
  EXPECT_EQ(resolveScene(*runtime, "test"), "test");
  EXPECT_EQ(resolveScene(*runtime, "nowhere"), "");
}

}  // namespace
}  // namespace hop::app
