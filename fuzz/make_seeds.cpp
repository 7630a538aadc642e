// Writes the fuzzers' seed corpora: a few saves and input files of the kinds the game meets,
// and byte strings that drive the model through its kinds of steps.
//   make_fuzz_seeds DIR   (writes DIR/ini_reader, DIR/input_script, DIR/save_model, DIR/replay,
//                          DIR/board_request, DIR/board_reply)
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/replay.hpp"

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

void writeAll(const fs::path& dir, const std::vector<std::string>& seeds) {
  fs::create_directories(dir);
  for (std::size_t i = 0; i < seeds.size(); ++i) {
    std::ofstream(dir / ("seed" + std::to_string(i)), std::ios::binary | std::ios::trunc)
        << seeds[i];
  }
}

// Records as the runner writes them: a plain one, and one with every kind of header line,
// saved files and input event.
std::vector<std::string> replaySeeds() {
  using hop::app::Replay;
  using Type = hop::platform::InputEvent::Type;
  Replay plain;
  plain.frames = 60;
  plain.scene = "map:0";
  Replay full;
  full.seed = 42;
  full.scene = "menu";
  full.frames = 600;
  full.displayW = 2400;
  full.network = false;
  full.spawns = {{120, "heavyNew", -250}};
  full.files = {{"selectCharacter.ini", "[select]\ncharacter=3\n"},
                {"coin.ini.bak", "[coin]\nbank=5\n\x01"}};
  full.displays = {{300, 1280, 720}};
  hop::platform::InputEvent e;
  for (Type t : {Type::keyDown, Type::keyUp, Type::fingerDown, Type::fingerMove, Type::fingerUp,
                 Type::releaseAll, Type::focusOut, Type::focusIn, Type::back}) {
    e.type = t;
    e.primary = t == Type::fingerDown;
    e.finger = e.primary ? 0 : 2;
    e.x = 0.5;
    e.y = 300;
    full.input[10 + static_cast<int>(t)].push_back(e);
  }
  return {formatReplay(plain), formatReplay(full)};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_fuzz_seeds DIR\n");
    return 2;
  }
  const fs::path root = argv[1];
  writeAll(root / "ini_reader",
           {"[coin]\nbank=1250\n", "[power]\npurchase150=0\npurchase200=1\npurchase250=0\n",
            "[rank]\nmyRank=3\nmyEXP=10\n\n[score]\nmyBest=900\n",
            "  [ coin ]  \r\n; note\n# note\n   bank   =   -0.5e3   \r\n",
            "\xEF\xBB\xBF[coin]\nbank=+3\n", "[coin]\nbank=77a7\n", "[coin]\nbank=1e999\n",
            "[coin\nbank=5\n", "bank=5\n[coin]\n", "[coin]\nbank=7\0\0"s, "[coin]"});
  writeAll(root / "input_script",
           {"5 key right down\n26 key right up\n", "100 touch down 550 300\n120 touch up 550 300\n",
            "3 finger 1 down 10 20\n4 finger 1 move 11 21\n5 finger 1 up 11 21\n",
            "# a comment\n\n7 key space down # held\n8 key space up\n", "9 key jump down\n"});
  // Steps: file, kind (0-1 write, 2 failing read, 3 crash leftover), then the kind's bytes.
  writeAll(root / "save_model",
           {"\x00\x00\x00\x02\x00\x00\x80"s, "\x00\x00\x01\x00\x01\x02\x05\x02\x00\x00\x01"s,
            "\x01\x01\x00\x00\x01\x10\x00\x02\x00\x00\x00"s,
            "\x00\x00\x01\x03\x02\x01\x02\x00\x00\x00\x40\x00\x03\x01"s});
  writeAll(root / "replay", replaySeeds());
  // Requests as the game's client sends them: the header lines the fuzzer reads, then a body.
  const std::string head = "application/json\n0123456789abcdef0123456789abcdef\nBearer " +
                           std::string(64, 'a') + "\n10\n203.0.113.7\n";
  writeAll(root / "board_request",
           {head + R"({"installId":"0123456789abcdef0123456789abcdef"})",
            head + R"({"postId":"p1","value":40012,"rank":4,"exp":12})",
            head + R"({"postId":"p2","value":900,"run":{"minutes":3,"seconds":20,"swordKills":12,)"
                   R"("arrowKills":3,"wizardKills":1,"heavyKills":0,"flyerKills":2,"bossCount":0,)"
                   R"("coins":55}})",
            "text/plain\n\nBasic x\n1000\n::1\n{\"a\":1,\"a\":2}"});
  // The online board's answers, each kind as hoplite-board sends it, and a few near misses.
  writeAll(
      root / "board_reply",
      {R"({"status":"ok"})", R"({"token":")" + std::string(64, 'a') + R"(","name":"Spartan-00AB"})",
       R"({"best":4207,"place":1234,"total":50000})", R"({"place":3,"value":675,"total":9})",
       R"({"entries":[{"place":1,"name":"Spartan-1F2E","value":900},)"
       R"({"place":1,"name":"Spartan-0001","value":900}],"total":2})",
       R"({"entries":[],"total":0})", R"({"error":"rate_limited"})",
       R"({"best":1.5e3,"place":"1","total":[]})", R"({"name":"A
"x""})"});
  return 0;
}
