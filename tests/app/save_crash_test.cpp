// Killing the real runner at random moments of a run that banks coins: the saved balance is
// always a whole file the game wrote, holding a balance the run really had, and no older than
// what the run had banked a moment before the kill. The runner steps thousands of times
// faster than real time, so "a moment" is measured on the clock: 100 ms, six frames of play.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace hop::app {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr int kFrames = 60000;
constexpr int kDumpEvery = 100;
constexpr milliseconds kMoment(100);
constexpr int kTrials = 16;

fs::path makeFolder(const fs::path& base, const std::string& name) {
  const fs::path p = base / name;
  fs::remove_all(p);
  fs::create_directories(p);
  return p;
}

std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The number after `"key":` in a dump line, or -1.
double field(const std::string& line, const std::string& key) {
  const std::size_t at = line.find("\"" + key + "\":");
  return at == std::string::npos ? -1 : std::stod(line.substr(at + key.size() + 3));
}

// The frame of the last whole line of a dump being written, or -1.
int lastDumpedFrame(const fs::path& dump) {
  std::ifstream in(dump, std::ios::binary | std::ios::ate);
  const std::streamoff size = in.tellg();
  if (size <= 0) return -1;
  const std::streamoff from = std::max<std::streamoff>(0, size - std::streamoff{64} * 1024);
  std::string tail(static_cast<std::size_t>(size - from), '\0');
  in.seekg(from);
  in.read(tail.data(), static_cast<std::streamsize>(tail.size()));
  const std::size_t end = tail.rfind('\n');
  if (end == std::string::npos || end == 0) return -1;
  const std::size_t before = tail.rfind('\n', end - 1);
  if (before == std::string::npos && from > 0) return -1;
  // The line's own frame comes first; its sound calls carry frames of their own.
  const std::string line = tail.substr(before == std::string::npos ? 0 : before + 1);
  return line.rfind("{\"frame\":", 0) == 0 ? static_cast<int>(field(line, "frame")) : -1;
}

class SaveCrash : public testing::Test {
 protected:
  void SetUp() override {
    const fs::path tmp = fs::temp_directory_path();
    dir = makeFolder(tmp, "hoplite-crash-" + std::to_string(::getpid()));
    // The dumps only tell how far a run got; they stay off the disk the saves are timed on.
    dumps = makeFolder(fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : tmp,
                       "hoplite-crash-dumps-" + std::to_string(::getpid()));
    // Swings and runs back and forth, so coins fall and are picked up.
    std::ofstream script(dir / "fight.txt");
    for (int f = 5; f < kFrames; f += 400) {
      const char* key = (f / 400) % 2 == 0 ? "right" : "left";
      script << f << " key " << key << " down\n" << f + 200 << " key " << key << " up\n";
    }
    for (int f = 10; f < kFrames; f += 24) {
      script << f << " key space down\n" << f + 3 << " key space up\n";
    }
  }
  void TearDown() override {
    fs::remove_all(dir);
    fs::remove_all(dumps);
  }

  pid_t start(const fs::path& save, const fs::path& dump) {
    std::vector<std::string> args = {HOPLITE_BINARY, "--headless",
                                     "--seed",       "3",
                                     "--scene",      "map:0",
                                     "--frames",     std::to_string(kFrames),
                                     "--input",      (dir / "fight.txt").string(),
                                     "--save-dir",   save.string(),
                                     "--dump",       dump.string(),
                                     "--dump-at",    "every:" + std::to_string(kDumpEvery)};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int error = posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    return error == 0 ? pid : -1;
  }

  fs::path dir, dumps;
};

TEST_F(SaveCrash, AKilledRunKeepsABalanceItHadAMomentBefore) {
  // The whole run once: the balance it holds at each dumped frame.
  const fs::path refDump = dumps / "whole.jsonl";
  const auto wholeBegan = Clock::now();
  const pid_t whole = start(makeFolder(dir, "whole"), refDump);
  ASSERT_GT(whole, 0);
  int status = 0;
  ASSERT_EQ(::waitpid(whole, &status, 0), whole);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  const auto wholeMs = std::chrono::duration_cast<milliseconds>(Clock::now() - wholeBegan);
  std::map<int, double> held;  // dumped frame -> the balance banked by then
  std::set<double> balances = {0};
  std::istringstream lines(readAll(refDump));
  for (std::string line; std::getline(lines, line);) {
    held[static_cast<int>(field(line, "frame"))] = field(line, "coinHold");
    balances.insert(field(line, "coinHold"));
  }
  ASSERT_EQ(held.size(), static_cast<std::size_t>(kFrames / kDumpEvery));
  ASSERT_GE(balances.size(), 5u) << "the run must bank coins several times";
  const double finalBalance = held.rbegin()->second;

  std::mt19937 random(12345);
  // Kills spread over the time a whole run takes, so most land while it runs (at most 400 ms
  // in, so a slow build's test stays short).
  const int window = std::clamp(static_cast<int>(wholeMs.count()), 10, 400);
  std::uniform_int_distribution<int> killAfterMs(5, window);
  int killed = 0, midWrite = 0, behind = 0;
  for (int trial = 0; trial < kTrials; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    const fs::path save = makeFolder(dir, "save" + std::to_string(trial));
    const fs::path dump = dumps / ("run" + std::to_string(trial) + ".jsonl");
    const auto began = Clock::now();
    const auto killAt = began + milliseconds(killAfterMs(random));
    const pid_t pid = start(save, dump);
    ASSERT_GT(pid, 0);
    // How far the run had got at each moment, as its dump shows.
    std::vector<std::pair<Clock::time_point, int>> progress;
    bool exited = false;
    while (Clock::now() < killAt) {
      progress.emplace_back(Clock::now(), lastDumpedFrame(dump));
      if (::waitpid(pid, &status, WNOHANG) == pid) {
        exited = true;
        break;
      }
      std::this_thread::sleep_for(milliseconds(1));
    }
    if (!exited) {
      ::kill(pid, SIGKILL);
      ASSERT_EQ(::waitpid(pid, &status, 0), pid);
      exited = WIFEXITED(status);
      killed += !exited;
    }
    const auto end = Clock::now();

    // Never torn: the file is missing or exactly the text the game writes.
    const std::string text =
        fs::exists(save / "coinBank.ini") ? readAll(save / "coinBank.ini") : "";
    double saved = 0;
    if (!text.empty()) {
      ASSERT_EQ(text.rfind("[coin]\nbank=", 0), 0u) << text;
      ASSERT_EQ(text.back(), '\n') << text;
      saved = std::stod(text.substr(12));
      EXPECT_EQ(text, "[coin]\nbank=" + std::to_string(static_cast<long>(saved)) + "\n");
    }
    for (const auto& entry : fs::directory_iterator(save)) {
      midWrite += entry.path().filename().string().find(".tmp-") != std::string::npos;
    }
    EXPECT_TRUE(balances.count(saved)) << saved << " is no balance the run had";
    if (exited) {
      EXPECT_EQ(saved, finalBalance) << "a run that ends saves its last balance";
      continue;
    }
    // What the run had banked a moment before the kill is on disk.
    int frameBefore = -1;
    for (const auto& [when, frame] : progress) {
      if (when <= end - kMoment) frameBefore = std::max(frameBefore, frame);
    }
    const double floor = frameBefore < 0 ? 0 : held.at(frameBefore);
    EXPECT_GE(saved, floor) << "frame " << frameBefore << " had banked " << floor;
    if (!progress.empty()) behind += saved < held.at(std::max(0, progress.back().second));
  }
  std::cout << "killed " << killed << " of " << kTrials << " runs (a whole run takes "
            << wholeMs.count() << " ms); " << midWrite << " left a half-made temporary file; "
            << behind << " had the newest balance still on its way\n";
}

}  // namespace
}  // namespace hop::app
