// Random sequences of saved-data accesses on a disk that fails on cue, checked against a
// model of what the files must hold: a write that reports success is what every later read
// sees; one that fails, or an access that could not read, changes nothing; a crash's
// leftovers change nothing either. Half the inputs save through a save writer: then, once the
// disk heals and the writer is flushed, the files on disk hold the model too.
#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <optional>
#include <string>

#include "engine/ini_store.hpp"
#include "engine/save_writer.hpp"
#include "support/failing_files.hpp"

namespace {

namespace fs = std::filesystem;
using hop::engine::IniAccess;
using hop::test::FailingStorage;
using hop::test::FailRule;
using hop::test::FileOp;

using Model = std::map<std::string, std::map<std::string, double>>;

const char* const kFiles[] = {"coinBank.ini", "powerUp.ini"};
const char* const kSections[] = {"coin", "power"};
const char* const kKeys[] = {"bank", "purchase150", "x"};
constexpr double kFallback = -12345;

// Reads the fuzzer's bytes as small numbers; zeros once they run out.
class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool more() const { return at_ < size_; }
  unsigned next(unsigned below) { return at_ < size_ ? data_[at_++] % below : 0; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

// A folder of our own on a RAM disk when there is one, so syncs cost nothing.
const fs::path& folder() {
  // Never destroyed, so the clean-up at exit can still name it.
  static const fs::path* made = [] {
    const fs::path base = fs::is_directory("/dev/shm") ? "/dev/shm" : fs::temp_directory_path();
    std::string pattern = (base / "hop_fuzz_XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    return new fs::path(pattern);
  }();
  static const bool cleanUp = std::atexit([] {
                                std::error_code ignored;
                                fs::remove_all(*made, ignored);
                              }) == 0;
  (void)cleanUp;
  return *made;
}

void check(bool ok) {
  if (!ok) std::abort();
}

FailRule randomRule(Bytes& in, const std::string& file) {
  FailRule rule;
  rule.op = static_cast<FileOp>(in.next(5));
  const std::string names[] = {"*", file, file + ".tmp*", file + ".bak*"};
  rule.name = names[in.next(4)];
  rule.nth = 1 + static_cast<int>(in.next(4));
  rule.times = 1 + static_cast<int>(in.next(3));
  return rule;
}

double modelValue(const Model& model, const std::string& section, const std::string& key) {
  const auto s = model.find(section);
  if (s == model.end()) return kFallback;
  const auto k = s->second.find(key);
  return k == s->second.end() ? kFallback : k->second;
}

void expectModel(hop::platform::Storage& storage, const std::string& file, const Model& model) {
  IniAccess access(storage, file);
  check(!access.failed());
  for (const char* section : kSections) {
    for (const char* key : kKeys) {
      check(access.read(section, key, kFallback) == modelValue(model, section, key));
    }
  }
}

void writeAccess(Bytes& in, FailingStorage& storage, const std::string& file, Model& model) {
  if (in.next(2) == 1) storage.files.fail(randomRule(in, file));
  Model wanted = model;
  IniAccess access(storage, file);
  const unsigned writes = 1 + in.next(3);
  for (unsigned i = 0; i < writes; ++i) {
    const char* section = kSections[in.next(2)];
    const char* key = kKeys[in.next(3)];
    const unsigned byte = in.next(256);
    // One byte in sixteen writes something that is not a number, which removes the key.
    const double value = byte % 16 == 0 ? std::numeric_limits<double>::quiet_NaN()
                                        : static_cast<double>(byte) - 100.5;
    access.write(section, key, value);
    if (std::isnan(value)) {
      if (wanted.count(section)) wanted[section].erase(key);
    } else {
      wanted[section][key] = value;
    }
  }
  const bool saved = access.close();
  if (!access.failed() && saved) model = wanted;
  storage.files.heal();
}

void readAccess(Bytes& in, FailingStorage& storage, const std::string& file, const Model& model) {
  storage.files.fail(randomRule(in, file));
  {
    IniAccess access(storage, file);
    if (!access.failed()) {
      check(access.read(kSections[0], kKeys[0], kFallback) ==
            modelValue(model, kSections[0], kKeys[0]));
    }
  }
  storage.files.heal();
}

// What a run killed halfway through a write leaves behind.
void crashLeftover(Bytes& in, const std::string& file) {
  const std::string names[] = {file + ".tmp", file + ".tmp-1-0", file + ".bak.tmp-7-3"};
  std::ofstream(folder() / names[in.next(3)], std::ios::trunc) << "[coin]\nbank=99999";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::error_code ignored;
  for (const auto& entry : fs::directory_iterator(folder())) fs::remove_all(entry.path(), ignored);
  FailingStorage storage(folder());
  Model models[2];
  Bytes in(data, size);
  std::optional<hop::engine::SaveWriter> writer;
  if (in.next(2) == 1) writer.emplace(storage, std::chrono::milliseconds(0));
  for (int step = 0; step < 64 && in.more(); ++step) {
    const unsigned which = in.next(2);
    const std::string file = kFiles[which];
    switch (in.next(4)) {
      case 0:
      case 1:
        writeAccess(in, storage, file, models[which]);
        break;
      case 2:
        readAccess(in, storage, file, models[which]);
        break;
      default:
        crashLeftover(in, file);
    }
    expectModel(storage, file, models[which]);
  }
  for (unsigned which = 0; which < 2; ++which) expectModel(storage, kFiles[which], models[which]);
  if (writer) {
    storage.files.heal();
    writer.reset();  // flushes
    hop::platform::FolderStorage disk(folder());
    for (unsigned which = 0; which < 2; ++which) expectModel(disk, kFiles[which], models[which]);
  }
  return 0;
}
