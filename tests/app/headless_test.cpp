// The headless runner end to end: the real binary with a scene, an input file, a dump and a
// screenshot, and its refusals of bad arguments.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/headless/png.hpp"
#include "support/runner.hpp"

namespace hop::app {
namespace {

namespace fs = std::filesystem;

using Headless = test::RunnerTest;

TEST_F(Headless, RunsDumpsAndScreenshotsTheTestScene) {
  write(dir / "in.txt", "3 key right down\n40 key right up\n50 key up down\n51 key up up\n");
  const std::string args = "--headless --scene test --seed 5 --frames 80 --input " +
                           (dir / "in.txt").string() + " --dump " + (dir / "d.jsonl").string() +
                           " --dump-at 2,60,79 --screenshot-at 60:" + (dir / "s.png").string() +
                           " --save-dir " + (dir / "save").string() + " --stats";
  ASSERT_EQ(run(args), 0) << read(dir / "err.txt");
  std::istringstream lines(read(dir / "d.jsonl"));
  std::vector<std::string> dumps;
  for (std::string l; std::getline(lines, l);) dumps.push_back(l);
  ASSERT_EQ(dumps.size(), 3u);
  EXPECT_NE(dumps[0].find("\"frame\":2,"), std::string::npos);
  EXPECT_NE(dumps[0].find("\"scene\":\"test\""), std::string::npos);
  EXPECT_NE(dumps[0].find("\"kind\":\"testMover\""), std::string::npos);
  EXPECT_NE(dumps[0].find("\"screen_height\":337.5"), std::string::npos);
  // The jump pressed at frame 50 played its sound, listed in the dump after it.
  EXPECT_EQ(dumps[0].find("snd_jump"), std::string::npos);
  EXPECT_NE(dumps[1].find("{\"frame\":50,\"op\":\"play\",\"name\":\"snd_jump\"}"),
            std::string::npos);
  EXPECT_EQ(dumps[2].find("snd_jump"), std::string::npos);  // only calls since the last dump
  const art::Image shot = platform::readPng(dir / "s.png");
  EXPECT_EQ(shot.width, 1920);
  EXPECT_EQ(shot.height, 1080);
  const std::string stats = read(dir / "out.txt");
  EXPECT_NE(stats.find("frames: 80"), std::string::npos);
  EXPECT_NE(stats.find("simulated fps"), std::string::npos);
}

// Pause, options and back, quit and No, quit and Yes, then the results with a rank and its
// bonus gained; the leaderboard button offline. The dump lists the screens' fields, timers and
// leaderboard calls.
TEST_F(Headless, AScriptedPauseQuitAndResultsRunDumpsTheScreens) {
  write(dir / "in.txt",
        "300 touch down 36 80\n301 touch up 36 80\n"              // pause
        "305 touch down 300 168.75\n306 touch up 300 168.75\n"    // options
        "310 touch down 70 120\n311 touch up 70 120\n"            // back
        "315 touch down 300 118.75\n316 touch up 300 118.75\n"    // quit
        "320 touch down 370 218.75\n321 touch up 370 218.75\n"    // no
        "325 focus out\n326 focus in\n"                           // already paused: nothing
        "330 touch down 300 118.75\n331 touch up 300 118.75\n"    // quit
        "335 touch down 230 218.75\n336 touch up 230 218.75\n"    // yes
        "800 touch down 130 168.75\n801 touch up 130 168.75\n");  // leaderboards
  fs::create_directories(dir / "save");
  write(dir / "save" / "rank.ini", "[rank]\nmyRank=4\nmyEXP=2599\nmaxEXP=2600\n");
  const std::string args = "--headless --scene map:0 --seed 3 --frames 900 --network off --input " +
                           (dir / "in.txt").string() + " --dump " + (dir / "d.jsonl").string() +
                           " --dump-at 300,315,335,337,500,850 --save-dir " +
                           (dir / "save").string();
  ASSERT_EQ(run(args), 0) << read(dir / "err.txt");
  std::istringstream lines(read(dir / "d.jsonl"));
  std::vector<std::string> d;
  for (std::string l; std::getline(lines, l);) d.push_back(l);
  ASSERT_EQ(d.size(), 6u);
  auto has = [&](std::size_t i, const std::string& text) {
    return d[i].find(text) != std::string::npos;
  };
  EXPECT_TRUE(has(0, "\"kind\":\"pauseResume\"") && has(0, "\"goPause\":0"));
  EXPECT_TRUE(has(1, "\"kind\":\"yesBtn\"") && has(1, "\"kind\":\"noBtn\""));
  EXPECT_TRUE(has(2, "\"confirmQuit\":1") && has(2, "\"quitConfirmed\":1"));
  EXPECT_TRUE(has(3, "\"kind\":\"results\"") && has(3, "\"clearFlash\":15"));
  EXPECT_TRUE(has(3, "\"kind\":\"rank\"") && has(3, "\"expTick\":1"));
  EXPECT_TRUE(has(4, "\"kind\":\"bonusCoin\"") && has(4, "\"bonusAmount\":50"));
  EXPECT_TRUE(has(4, "\"myRank\":5"));
  EXPECT_TRUE(has(5, "\"op\":\"post\",\"board\":\"rank\""));
  EXPECT_TRUE(has(5, "\"op\":\"post\",\"board\":\"best\""));
  EXPECT_TRUE(has(5, "\"NIAlpha\":1"));
  EXPECT_FALSE(has(5, "\"op\":\"show\""));  // offline: the notice, no boards
}

// The normal launch: 30 white frames of start-up, then the menu, each named in the dump.
TEST_F(Headless, ALaunchGoesThroughStartUpToTheMenu) {
  const std::string args = "--headless --frames 40 --dump " + (dir / "d.jsonl").string() +
                           " --dump-at 30,31 --save-dir " + (dir / "save").string();
  ASSERT_EQ(run(args), 0) << read(dir / "err.txt");
  std::istringstream lines(read(dir / "d.jsonl"));
  std::vector<std::string> d;
  for (std::string l; std::getline(lines, l);) d.push_back(l);
  ASSERT_EQ(d.size(), 2u);
  EXPECT_NE(d[0].find("\"scene\":\"startup\""), std::string::npos);
  EXPECT_NE(d[0].find("\"kind\":\"startingOfGame\""), std::string::npos);
  EXPECT_NE(d[1].find("\"scene\":\"menu\""), std::string::npos);
  EXPECT_NE(d[1].find("\"sceneFrame\":0"), std::string::npos);
  EXPECT_NE(d[1].find("\"kind\":\"menuInit\""), std::string::npos);
  EXPECT_NE(read(dir / "save" / "restart.ini").find("goRestart"), std::string::npos);
  ASSERT_EQ(run("--headless --scene menu --frames 3 --dump " + (dir / "m.jsonl").string() +
                " --dump-at 2 --save-dir " + (dir / "save").string()),
            0);
  EXPECT_NE(read(dir / "m.jsonl").find("\"kind\":\"startBtn\""), std::string::npos);
}

TEST_F(Headless, SameSeedAndInputGiveTheSameRun) {
  const std::string base = "--headless --scene test --frames 120 --dump-at every:30 --seed 11";
  ASSERT_EQ(run(base + " --dump " + (dir / "a.jsonl").string()), 0);
  ASSERT_EQ(run(base + " --dump " + (dir / "b.jsonl").string()), 0);
  EXPECT_EQ(read(dir / "a.jsonl"), read(dir / "b.jsonl"));
  EXPECT_FALSE(read(dir / "a.jsonl").empty());
}

TEST_F(Headless, BadInputStopsBeforeRunningWithTheLineNumber) {
  write(dir / "in.txt", "1 key left down\n2 key left sideways\n");
  EXPECT_NE(run("--headless --scene test --input " + (dir / "in.txt").string() + " --dump " +
                (dir / "d.jsonl").string()),
            0);
  EXPECT_NE(read(dir / "err.txt").find("line 2"), std::string::npos);
  EXPECT_TRUE(read(dir / "d.jsonl").empty());  // nothing half-run
}

TEST_F(Headless, BadArgumentsAndMissingFilesFailClearly) {
  const std::string cases[] = {"--headless --frames -3", "--headless --display 12",
                               "--headless --input /nonexistent/in.txt", "--headless --what",
                               "--headless --input " + dir.string()};
  for (const std::string& c : cases) {
    EXPECT_NE(run(c), 0) << c;
    EXPECT_FALSE(read(dir / "err.txt").empty()) << c;
  }
}

// --spawn brings its enemy in the timer phase of its frame, as the director would: counted,
// with its bar, its first decision 5 frames on; a bad request stops the run before it starts.
TEST_F(Headless, SpawnBringsOneEnemyInAsTheDirectorWould) {
  const std::string dump = (dir / "d.jsonl").string();
  ASSERT_EQ(run("--headless --scene map:0 --frames 62 --spawn 60:heavyNew:250 "
                "--spawn 61:enemyNew:-300 --dump-at 59,60,61 --dump " +
                dump),
            0)
      << read(dir / "err.txt");
  std::istringstream lines(read(dir / "d.jsonl"));
  std::vector<std::string> dumps;
  for (std::string l; std::getline(lines, l);) dumps.push_back(l);
  ASSERT_EQ(dumps.size(), 3u);
  EXPECT_EQ(dumps[0].find("heavyNew"), std::string::npos);
  EXPECT_NE(dumps[1].find("\"heavyCount\":1,"), std::string::npos);
  EXPECT_NE(dumps[1].find("\"kind\":\"heavyNew\",\"active\":true,\"x\":250,\"y\":0,"),
            std::string::npos);
  EXPECT_NE(dumps[1].find("\"recoverAndFace\":5"), std::string::npos);
  EXPECT_NE(dumps[1].find("\"multAmount\":5}"), std::string::npos);  // its bar
  EXPECT_EQ(dumps[1].find("spawnOrder"), std::string::npos);
  EXPECT_NE(dumps[2].find("\"kind\":\"enemyNew\",\"active\":true,\"x\":-300,"), std::string::npos);

  // A pickup is laid the same way (a stress replay's coins), springing up as a dropped coin does.
  ASSERT_EQ(
      run("--headless --scene map:0 --frames 62 --spawn 60:coin:120 --dump-at 61 --dump " + dump),
      0)
      << read(dir / "err.txt");
  const std::string laid = read(dir / "d.jsonl");
  EXPECT_NE(laid.find("\"kind\":\"coin\",\"active\":true,"), std::string::npos);

  for (const char* bad : {"0:heavyNew:10", "5:heavyNew", "5:nobody:10", "5:healthBar:10",
                          "5:heavyNew:ten", "x:heavyNew:1", "5:heavyNew:inf"}) {
    const fs::path none = dir / "none.jsonl";
    EXPECT_EQ(run(std::string("--headless --scene map:0 --frames 5 --spawn ") + bad + " --dump " +
                  none.string()),
              2)
        << bad;
    EXPECT_NE(read(dir / "err.txt").find("--spawn"), std::string::npos) << bad;
    EXPECT_FALSE(fs::exists(none)) << bad;  // refused before anything ran
  }
}

// Banking writes the coin bank within 700 frames; a save folder that is a file fails every
// write, the run goes on and --stats counts them.
TEST_F(Headless, StatsCountTheSavesThatFailed) {
  auto failedSaves = [&](const fs::path& saveDir) {
    const std::string args = "--headless --scene map:0 --frames 700 --stats --save-dir ";
    EXPECT_EQ(run(args + saveDir.string()), 0) << read(dir / "err.txt");
    const std::string out = read(dir / "out.txt");
    const auto at = out.find("failed saves: ");
    return at == std::string::npos ? -1 : std::stoi(out.substr(at + 14));
  };
  EXPECT_EQ(failedSaves(dir / "save"), 0);
  write(dir / "plain", "not a folder");
  EXPECT_GT(failedSaves(dir / "plain"), 0);
}

// The first launch from an empty save folder: title, character select, map select, shop,
// begin, the tutorial, its start button and map 0. The second launch with the same folder
// goes from begin straight to the map. Menu frames are the launch's frames less 31.
TEST_F(Headless, TheFirstLaunchPlaysTheTutorialAndTheSecondGoesStraightToTheMap) {
  const std::string walk =
      "53 touch down 300 278.75\n54 touch up 300 278.75\n"     // title: start
      "81 touch down 300 303.75\n82 touch up 300 303.75\n"     // character select: select
      "109 touch down 300 303.75\n110 touch up 300 303.75\n"   // map select: select
      "137 touch down 300 303.75\n138 touch up 300 303.75\n";  // shop: begin
  write(dir / "in.txt", walk + "260 touch down 525 35\n261 touch up 525 35\n");  // start
  const fs::path save = dir / "save";
  auto launch = [&](const std::string& at) {
    EXPECT_EQ(run("--headless --draw none --frames 330 --input " + (dir / "in.txt").string() +
                  " --dump " + (dir / "d.jsonl").string() + " --dump-at " + at + " --save-dir " +
                  save.string()),
              0)
        << read(dir / "err.txt");
    std::istringstream lines(read(dir / "d.jsonl"));
    std::vector<std::string> d;
    for (std::string l; std::getline(lines, l);) d.push_back(l);
    return d;
  };
  auto shows = [](const std::string& dump, const std::string& scene, const std::string& kind) {
    return dump.find("\"scene\":\"" + scene + "\"") != std::string::npos &&
           dump.find("\"kind\":\"" + kind + "\",\"active\":true") != std::string::npos;
  };
  const std::vector<std::string> first = launch("40,70,100,125,200,262,320");
  ASSERT_EQ(first.size(), 7u);
  EXPECT_TRUE(shows(first[0], "menu", "startBtn"));
  EXPECT_TRUE(shows(first[1], "menu", "selectCharacter"));
  EXPECT_TRUE(shows(first[2], "menu", "selectTheMap"));
  EXPECT_TRUE(shows(first[3], "menu", "begin"));
  EXPECT_TRUE(shows(first[4], "menu", "tutorial") && shows(first[4], "menu", "playerTut"));
  EXPECT_FALSE(shows(first[4], "menu", "begin"));  // frozen under the tutorial
  EXPECT_NE(first[5].find("\"timers\":{\"whiteOut\":1}"), std::string::npos);
  EXPECT_TRUE(shows(first[6], "map:0", "player"));
  EXPECT_NE(read(save / "firstPlay.ini").find("play=0"), std::string::npos);

  write(dir / "in.txt", walk);
  const std::vector<std::string> second = launch("125,189,190");
  ASSERT_EQ(second.size(), 3u);
  EXPECT_TRUE(shows(second[0], "menu", "begin"));
  EXPECT_TRUE(shows(second[1], "menu", "begin"));
  EXPECT_EQ(second[1].find("\"kind\":\"tutorial\""), std::string::npos);
  EXPECT_NE(second[2].find("\"sceneFrame\":0,\"scene\":\"map:0\""), std::string::npos);
}

}  // namespace
}  // namespace hop::app

namespace hop::app {
namespace {

TEST_F(Headless, ArtToolsWriteTheirFilesAndRefuseUnknownNames) {
  ASSERT_EQ(run("--sound-wav snd_jump " + (dir / "j.wav").string()), 0) << read(dir / "err.txt");
  const std::string wav = read(dir / "j.wav");
  ASSERT_GT(wav.size(), 44u);
  EXPECT_EQ(wav.substr(0, 4), "RIFF");
  EXPECT_EQ(wav.substr(8, 4), "WAVE");
  ASSERT_EQ(run("--gallery-anim spr_coin " + (dir / "c.png").string()), 0);
  EXPECT_FALSE(platform::readPng(dir / "c.png").empty());
  ASSERT_EQ(run("--app-icon 192 " + (dir / "i.png").string()), 0) << read(dir / "err.txt");
  const art::Image icon = platform::readPng(dir / "i.png");
  EXPECT_EQ(icon.width, 192);
  EXPECT_EQ(icon.height, 192);
  EXPECT_EQ(run("--sound-wav snd_nothing " + (dir / "n.wav").string()), 2);
  EXPECT_EQ(run("--gallery-anim spr_nothing " + (dir / "n.png").string()), 2);
  EXPECT_FALSE(fs::exists(dir / "n.wav"));
}

// The walk a new player makes, from an empty save folder: options and the rank screen and
// back, then character select, map select, the shop and begin, which on a first play hands
// over to the tutorial and so to the map. The files end as a first launch leaves them: the
// restart flag cleared with the launched choice beside it, both selections 0, the first play
// done and the power-ups used up by the run's Spartan; no balance, lock or rank file is made.
TEST_F(Headless, AMenuWalkFromAnEmptySaveReachesTheMap) {
  const fs::path save = dir / "save";
  const std::string args = "--headless --frames 500 --input " HOPLITE_TEST_DATA
                           "/menu_walk.input --dump " +
                           (dir / "d.jsonl").string() +
                           " --dump-at 62,97,167,237,272,307,357,481 --save-dir " + save.string();
  ASSERT_EQ(run(args), 0) << read(dir / "err.txt");
  std::istringstream lines(read(dir / "d.jsonl"));
  std::vector<std::string> d;
  for (std::string l; std::getline(lines, l);) d.push_back(l);
  ASSERT_EQ(d.size(), 8u);
  auto has = [&](std::size_t i, const std::string& text) {
    return d[i].find(text) != std::string::npos;
  };
  EXPECT_TRUE(has(0, "\"kind\":\"startBtn\""));
  EXPECT_TRUE(has(1, "\"kind\":\"soundLevelOptions\""));
  EXPECT_TRUE(has(2, "\"kind\":\"showRank\"") && has(2, "\"kind\":\"rank\""));
  EXPECT_TRUE(has(3, "\"kind\":\"selectCharacter\"") && !has(3, "\"kind\":\"showRank\""));
  EXPECT_TRUE(has(4, "\"kind\":\"selectTheMap\""));
  EXPECT_TRUE(has(5, "\"kind\":\"begin\""));
  EXPECT_TRUE(has(6, "\"scene\":\"menu\"") && has(6, "\"kind\":\"tutorial\""));
  EXPECT_TRUE(has(7, "\"scene\":\"map:0\"") && has(7, "\"sceneFrame\":0"));
  const std::vector<std::pair<std::string, std::string>> files{
      {"restart.ini", "[restart]\ngoRestart=0\ncharacter=0\nmap=0\n"},
      {"selectCharacter.ini", "[select]\ncharacter=0\n"},
      {"selectMap.ini", "[select]\nmap=0\n"},
      {"firstPlay.ini", "[first]\nplay=0\n"},
      {"powerUp.ini", "[power]\npurchase150=0\npurchase200=0\npurchase250=0\n"}};
  for (const auto& [name, text] : files) EXPECT_EQ(read(save / name), text) << name;
  for (const char* name : {"coinBank.ini", "characterLock.ini", "mapLock.ini", "rank.ini",
                           "sound.ini", "boards.ini"}) {
    EXPECT_FALSE(fs::exists(save / name)) << name;
  }
}

}  // namespace
}  // namespace hop::app
