#pragma once
// A fixture for tests that run the real `hoplite` binary: a fresh folder per test, the
// command's output and errors in files there, and small file helpers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace hop::test {

inline std::vector<std::string> splitLines(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

// The "digest FRAME HEX" lines of a run's output.
inline std::vector<std::string> digestLines(const std::string& text) {
  std::vector<std::string> d;
  for (const std::string& l : splitLines(text)) {
    if (l.rfind("digest ", 0) == 0) d.push_back(l);
  }
  return d;
}

class RunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("hoplite-runner-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
           "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // Runs `hoplite ARGS` (after ENV, NAME=VALUE words); its output goes to out.txt, its errors
  // to err.txt.
  int run(const std::string& args) { return run("", args); }
  int run(const std::string& env, const std::string& args) {
    const std::string cmd = env + std::string(HOPLITE_BINARY) + " " + args + " >" +
                            (dir / "out.txt").string() + " 2>" + (dir / "err.txt").string();
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  static std::string read(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static void write(const std::filesystem::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
  }
  std::string out() const { return read(dir / "out.txt"); }
  std::string err() const { return read(dir / "err.txt"); }
  std::string file(const std::string& name) const { return (dir / name).string(); }

  std::filesystem::path dir;
};

}  // namespace hop::test
