// Replay records: what is written reads back as the same run, and a record that is damaged,
// cut short, foreign or unsafe is refused with a message that says which.
#include "app/replay.hpp"

#include <gtest/gtest.h>

#include "app/state_digest.hpp"
#include "test_names.hpp"

namespace hop::app {
namespace {

using namespace std::string_literals;
using platform::InputEvent;
using Type = InputEvent::Type;

// Fields not set here keep their defaults. sameEvent compares them too, so a parsed key event must
// leave the finger and position untouched as well.
InputEvent key(platform::Key k, bool down) {
  InputEvent e;
  e.type = down ? Type::keyDown : Type::keyUp;
  e.key = k;
  return e;
}

// A primary finger is stored as 0 whatever id is passed, matching the script format, where "touch"
// has no number and "finger 0" is refused.
InputEvent finger(Type t, int id, bool primary, double x, double y) {
  InputEvent e;
  e.type = t;
  e.finger = primary ? 0 : id;
  e.primary = primary;
  e.x = x;
  e.y = y;
  return e;
}

InputEvent plain(Type t) {
  InputEvent e;
  e.type = t;
  return e;
}

// The values are picked to be hard to write as text: a seed beyond 32 bits, a display change in
// mid-run, several events in one frame, and every event kind the helpers build.
Replay sample() {
  Replay r;
  r.seed = 123456789012345ull;
  r.scene = "map:3";
  r.displayW = 2400;
  r.displayH = 1080;
  r.frames = 900;
  r.network = false;
  r.spawns = {{300, "heavyNew", -250.5}};
  // The s suffix keeps the trailing zero byte, which a plain literal would lose. The backslash
  // followed by a letter x looks like an escape itself, so it comes back right only if backslashes
  // are escaped too.
  r.files = {{"selectCharacter.ini", "[select]\ncharacter=3\n"},
             {"coin.ini.bak", "[coin]\nbank=5\n\x01\xff\\x\0"s}};
  r.displays = {{400, 1280, 720}};
  r.input[0] = {plain(Type::releaseAll)};
  r.input[5] = {key(platform::Key::right, true), key(platform::Key::space, true)};
  // 0.1 + 0.2 is 0.30000000000000004 as a double. Printed with six digits it would read back as
  // 0.3, a different number, and 1e-300 in fixed notation with few decimals would become 0.
  r.input[6] = {finger(Type::fingerDown, 0, true, 0.1 + 0.2, 1e-300),
                finger(Type::fingerDown, 7, false, 550, 300)};
  r.input[7] = {finger(Type::fingerMove, 7, false, -1e9, 3.25),
                finger(Type::fingerUp, 0, true, 12, 13)};
  r.input[8] = {plain(Type::focusOut), plain(Type::focusIn), plain(Type::back)};
  r.input[401] = {key(platform::Key::right, false)};
  return r;
}

// Positions are compared with plain ==, without a tolerance, since a replay has to feed the game
// the very same numbers.
bool sameEvent(const InputEvent& a, const InputEvent& b) {
  return a.type == b.type && a.key == b.key && a.finger == b.finger && a.primary == b.primary &&
         a.x == b.x && a.y == b.y;
}

TEST(Replay, WhatIsWrittenReadsBackExactly) {
  const Replay r = sample();
  auto parsed = parseReplay(formatReplay(r));
  ASSERT_TRUE(std::holds_alternative<Replay>(parsed)) << std::get<std::string>(parsed);
  const Replay& back = std::get<Replay>(parsed);
  EXPECT_EQ(back.seed, r.seed);
  EXPECT_EQ(back.scene, r.scene);
  EXPECT_EQ(back.displayW, r.displayW);
  EXPECT_EQ(back.displayH, r.displayH);
  EXPECT_EQ(back.frames, r.frames);
  EXPECT_EQ(back.network, r.network);
  EXPECT_EQ(back.boardUp, r.boardUp);
  ASSERT_EQ(back.spawns.size(), 1u);
  EXPECT_EQ(back.spawns[0].kind, "heavyNew");
  EXPECT_EQ(back.spawns[0].dx, -250.5);
  // sample() sets no roster; it follows from the saved files. character=3 gives "spartan 3", and
  // without a powerUp.ini the three power-ups read 0.
  EXPECT_EQ(back.roster, "spartan 3 power-ups 0 0 0");
  ASSERT_EQ(back.files.size(), 2u);
  EXPECT_EQ(back.files[1].text, r.files[1].text);  // bytes that are not text too
  ASSERT_EQ(back.displays.size(), 1u);
  EXPECT_EQ(back.displays[0].frame, 400u);
  EXPECT_EQ(back.displays[0].w, 1280);
  // Equal sizes, together with at() finding each original frame below, prove that no frame was
  // lost or added.
  ASSERT_EQ(back.input.size(), r.input.size());
  for (const auto& [frame, events] : r.input) {
    const auto& got = back.input.at(frame);
    ASSERT_EQ(got.size(), events.size()) << "frame " << frame;
    for (std::size_t i = 0; i < events.size(); ++i) {
      EXPECT_TRUE(sameEvent(got[i], events[i])) << "frame " << frame << " event " << i;
    }
  }
}

// A text closed with the checksum line it needs, to show faults the checksum cannot catch.
std::string sealed(const std::string& text) {
  // The digest covers the text before the end line, including its last newline, but not the end
  // line itself.
  return text + "# end " + hexDigest(text) + "\n";
}

// name goes to nameFrom to label the case, so it must be unique within the suite. says is a part
// of the expected message, not the whole.
struct Refusal {
  const char* name;
  std::string text;
  const char* says;
};

class Refused : public ::testing::TestWithParam<Refusal> {};

TEST_P(Refused, WithAMessageThatSaysWhy) {
  auto parsed = parseReplay(GetParam().text);
  ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
  EXPECT_NE(std::get<std::string>(parsed).find(GetParam().says), std::string::npos)
      << std::get<std::string>(parsed);
}

std::string good() {
  return formatReplay(sample());
}

// Changes one letter of the first "key right down", the one in frame 5, and keeps the length and
// the end line, so only the checksum can notice. sample() must go on holding such an event, or
// find would give no valid index.
std::string oneByteChanged() {
  std::string t = good();
  t[t.find("key right down")] = 'K';
  return t;
}

const std::string kHead = "# hoplite replay 1\n# seed 1\n# scene map:0\n# frames 10\n";

// Unsealed texts test the outer checks: the heading, the end line and the checksum. Sealed ones
// carry a correct checksum, so parsing gets past it to the fault named in the case. A new case
// about content must therefore go through sealed(), or it would be refused for its ending instead.
INSTANTIATE_TEST_SUITE_P(
    Replay, Refused,
    ::testing::Values(
        Refusal{"empty", "", "not a hoplite replay"},
        Refusal{"input_script", "5 key right down\n", "not a hoplite replay"},
        Refusal{"png", "\x89PNG\r\n\x1a\n", "not a hoplite replay"},
        Refusal{"cut_short", good().substr(0, good().size() / 2), "cut short"},
        Refusal{"one_byte_changed", oneByteChanged(), "checksum does not match"},
        Refusal{"later_version", sealed("# hoplite replay 2\n# input\n"), "version '2'"},
        Refusal{"unsafe_file_name", sealed(kHead + "# file ../../x.ini [a]\\n\n# input\n"),
                "unsafe"},
        Refusal{"bad_escape", sealed(kHead + "# file a.ini \\q\n# input\n"), "badly escaped"},
        Refusal{"unknown_scene", sealed("# hoplite replay 1\n# scene nowhere\n# input\n"),
                "not one the game has"},
        Refusal{"bad_spawn", sealed(kHead + "# spawn 5:dragon\n# input\n"), "FRAME:KIND:DX"},
        Refusal{"no_frames", sealed("# hoplite replay 1\n# input\n"), "no frame count"},
        Refusal{"no_input_line", sealed(kHead), "no '# input'"},
        Refusal{"bad_input_line", sealed(kHead + "# input\n5 key sideways down\n"),
                "line 6: unknown key 'sideways'"},
        Refusal{"bad_display_line", sealed(kHead + "# input\n5 display 0x0\n"),
                "line 6: expected: F display"}),
    test::nameFrom(&Refusal::name));

}  // namespace
}  // namespace hop::app
