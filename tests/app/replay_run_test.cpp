// --record and --replay end to end: a run the bot played, with saved files that change how it
// goes, replays to the same digests; a bad record stops the runner before anything runs; the
// timed demo prints its figures.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/state_digest.hpp"
#include "support/runner.hpp"

namespace hop::app {
namespace {

using Replays = test::RunnerTest;

using test::digestLines;

TEST_F(Replays, ARecordedBotRunReplaysToTheSameDigests) {
  std::filesystem::create_directories(dir / "save");
  // Spartan 3 with the agility power-up: the record must carry both or the replay differs.
  write(dir / "save" / "selectCharacter.ini", "[select]\ncharacter=3\n");
  write(dir / "save" / "powerUp.ini", "[power]\npurchase150=1\n");
  ASSERT_EQ(run("--headless --scene map:2 --seed 17 --bot --frames 2400 --display 2400x1080"
                " --digest-every 200 --save-dir " +
                file("save") + " --record " + file("r.txt")),
            0)
      << err();
  const auto played = digestLines(out());
  ASSERT_EQ(played.size(), 12u);
  const std::string record = read(dir / "r.txt");
  EXPECT_NE(record.find("# roster spartan 3 power-ups 1 0 0"), std::string::npos);
  EXPECT_NE(record.find("# display 2400x1080"), std::string::npos);
  EXPECT_NE(record.find(" key space down\n"), std::string::npos);  // the bot fought

  ASSERT_EQ(run("--headless --replay " + file("r.txt") + " --digest-every 200"), 0) << err();
  EXPECT_EQ(digestLines(out()), played);
  // The same input from fresh saves is another run: the saved files are part of the record.
  ASSERT_EQ(run("--headless --scene map:2 --seed 17 --frames 2400 --display 2400x1080"
                " --digest-every 200 --input " +
                file("r.txt")),
            0);
  EXPECT_NE(digestLines(out()), played);
}

TEST_F(Replays, ABadRecordOrAClashingOptionIsRefusedBeforeAnythingRuns) {
  ASSERT_EQ(run("--headless --scene map:0 --bot --frames 300 --record " + file("r.txt")), 0);
  std::string damaged = read(dir / "r.txt");
  damaged[damaged.find("# seed 1") + 7] = '2';
  write(dir / "damaged.txt", damaged);
  write(dir / "script.txt", "5 key right down\n");
  const std::string forged = "# hoplite replay 1\n# frames 9\n# spawn 5:dragon:10\n# input\n";
  write(dir / "dragon.txt", forged + "# end " + hexDigest(forged) + "\n");
  struct Case {
    std::string args, says;
  };
  const Case cases[] = {
      {"--replay " + file("damaged.txt"), "checksum does not match"},
      {"--replay " + file("script.txt"), "not a hoplite replay"},
      {"--replay " + file("dragon.txt"), "'dragon' is not a kind --spawn can bring"},
      {"--replay " + file("missing.txt"), "cannot read"},
      {"--replay " + dir.string(), "is a folder"},
      {"--replay " + file("r.txt") + " --seed 3", "leave --seed out"},
      {"--replay " + file("r.txt") + " --input " + file("script.txt"), "leave --input out"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(run("--headless " + c.args + " --digest-every 1 --dump " + file("d.jsonl")), 2)
        << c.args;
    EXPECT_NE(err().find(c.says), std::string::npos) << c.args << ": " << err();
    EXPECT_TRUE(digestLines(out()).empty()) << c.args;
    EXPECT_FALSE(std::filesystem::exists(dir / "d.jsonl")) << c.args;
  }
}

TEST_F(Replays, TheTimedDemoPrintsBothSpeedsCostsAndPeaks) {
  ASSERT_EQ(run("--headless --scene map:0 --bot --frames 120 --record " + file("r.txt")), 0);
  ASSERT_EQ(run("--headless --replay " + file("r.txt") + " --stats"), 0) << err();
  const std::string s = out();
  for (const char* line :
       {"frames: 120\n", "fps without drawing: ", "fps with drawing: ", "update ms: median ",
        "drawn draw ms: median ", "peak entities ", "peak memory "}) {
    EXPECT_NE(s.find(line), std::string::npos) << line << " missing from\n" << s;
  }
  EXPECT_EQ(s.find("drawing changed the run"), std::string::npos) << s;
}

}  // namespace
}  // namespace hop::app
