// The stored replays (tests/replays, made by scripts/record-replays) played again: every
// digest must match the one stored beside the record. When one does not, the test names the
// first frame whose digest differs and diffs the state the game reaches now against the one
// stored at the first stored frame from there on, value by value.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "support/runner.hpp"
#include "test_names.hpp"

namespace hop::app {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

fs::path replayFolder() {
  return fs::path(__FILE__).parent_path().parent_path() / "replays";
}

struct Stored {
  std::string name;
};

std::vector<Stored> storedReplays() {
  std::vector<Stored> found;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(replayFolder(), ec)) {
    if (e.path().extension() == ".replay") found.push_back({e.path().stem().string()});
  }
  std::sort(found.begin(), found.end(),
            [](const Stored& a, const Stored& b) { return a.name < b.name; });
  return found;
}

// Every value of a state by a readable path; entities go by id and kind, so one that is new
// or gone shows as such rather than shifting every entity after it.
void flatten(const json& j, const std::string& path, std::map<std::string, std::string>& out) {
  if (j.is_object()) {
    for (const auto& [k, v] : j.items()) flatten(v, path.empty() ? k : path + "." + k, out);
  } else if (j.is_array() && path == "entities") {
    for (const json& e : j) {
      flatten(e, "entity " + e.value("kind", std::string("?")) + "#" + e["id"].dump(), out);
    }
  } else if (j.is_array()) {
    for (std::size_t i = 0; i < j.size(); ++i)
      flatten(j[i], path + "[" + std::to_string(i) + "]", out);
  } else {
    out[path] = j.dump();
  }
}

std::string stateDiff(const std::string& storedLine, const std::string& nowLine) {
  std::map<std::string, std::string> was, now;
  flatten(json::parse(storedLine), "", was);
  flatten(json::parse(nowLine), "", now);
  std::vector<std::string> lines;
  for (const auto& [k, v] : was) {
    const auto it = now.find(k);
    if (it == now.end()) {
      lines.push_back("  " + k + ": stored " + v + ", now gone");
    } else if (it->second != v) {
      lines.push_back("  " + k + ": stored " + v + ", now " + it->second);
    }
  }
  for (const auto& [k, v] : now) {
    if (!was.count(k)) lines.push_back("  " + k + ": new, now " + v);
  }
  constexpr std::size_t kShown = 25;
  std::string out;
  for (std::size_t i = 0; i < std::min(lines.size(), kShown); ++i) out += lines[i] + "\n";
  if (lines.size() > kShown)
    out += "  ... and " + std::to_string(lines.size() - kShown) + " more\n";
  return out.empty() ? "  (no value differs at that frame)\n" : out;
}

std::uint64_t frameOf(const std::string& digest) {
  std::istringstream in(digest);
  std::string word;
  std::uint64_t f = 0;
  in >> word >> f;
  return f;
}

class StoredReplay : public test::RunnerTest, public ::testing::WithParamInterface<Stored> {};

TEST_P(StoredReplay, GivesTheStoredDigests) {
  const fs::path base = replayFolder() / GetParam().name;
  const std::string replay = (fs::path(base) += ".replay").string();
  const auto stored = test::splitLines(read(fs::path(base) += ".digests"));
  ASSERT_FALSE(stored.empty()) << "no digests stored beside " << replay;
  ASSERT_EQ(run("--headless --replay " + replay + " --digest-every 10"), 0) << err();
  const auto now = test::digestLines(out());
  const auto differ = std::mismatch(stored.begin(), stored.end(), now.begin(), now.end());
  if (differ.first == stored.end() && differ.second == now.end()) return;

  const std::uint64_t frame =
      frameOf(differ.first != stored.end() ? *differ.first : *differ.second);
  // The stored state at or after that frame, and the state the game reaches there now.
  std::string storedState;
  std::uint64_t at = 0;
  for (const std::string& l : test::splitLines(read(fs::path(base) += ".states"))) {
    at = json::parse(l)["frame"].get<std::uint64_t>();
    storedState = l;
    if (at >= frame) break;
  }
  // Dumped at the stored frames up to there, so each dump lists the same span of sounds.
  std::string frames;
  for (const std::string& l : test::splitLines(read(fs::path(base) += ".states"))) {
    const auto f = json::parse(l)["frame"].get<std::uint64_t>();
    if (f > at) break;
    if (!frames.empty()) frames += ',';
    frames += std::to_string(f);
  }
  ASSERT_EQ(run("--headless --replay " + replay + " --frames " + std::to_string(at + 1) +
                " --dump " + file("now.jsonl") + " --dump-at " + frames),
            0);
  const auto dumps = test::splitLines(read(dir / "now.jsonl"));
  ADD_FAILURE() << GetParam().name << ": the first differing digest is at frame " << frame
                << (differ.first == stored.begin() ? "" : " (the digests agreed 10 frames before)")
                << "\n  stored: " << (differ.first != stored.end() ? *differ.first : "(none)")
                << "\n  now:    " << (differ.second != now.end() ? *differ.second : "(none)")
                << "\nthe state at frame " << at
                << (at < frame ? " (the last stored, before the difference)" : "")
                << ", stored and now:\n"
                << (dumps.empty() ? "  (no state now)\n" : stateDiff(storedState, dumps.back()))
                << "If the change is meant, run scripts/record-replays and commit the new files.";
}

INSTANTIATE_TEST_SUITE_P(Replays, StoredReplay, ::testing::ValuesIn(storedReplays()),
                         test::nameFrom(&Stored::name));

}  // namespace
}  // namespace hop::app
