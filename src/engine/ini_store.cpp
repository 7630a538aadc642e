#include "engine/ini_store.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/durable_file.hpp"
#include "engine/save_job.hpp"

namespace hop::engine {
namespace {

// Far above any save the game writes; anything bigger is not ours and is not read at all.
constexpr std::size_t kMaxSaveBytes = std::size_t{64} * 1024;

bool endsWith(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// A bare name inside the folder; names like our own siblings' are kept for them.
bool isBareFileName(std::string_view name) {
  return isPlainName(name) && name.find_first_of("/\\") == std::string_view::npos &&
         name.find("..") == std::string_view::npos && !endsWith(name, ".tmp") &&
         !endsWith(name, ".bak") && !endsWith(name, ".damaged") && !isTempName(name);
}

bool sameNumber(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// A read error may be passing (a busy network disk); one more try before giving up.
FileRead readTwice(platform::FileCalls& calls, const std::filesystem::path& path) {
  FileRead first = readSmallFile(calls, path, kMaxSaveBytes);
  if (first.status != FileRead::Status::kFailed) return first;
  return readSmallFile(calls, path, kMaxSaveBytes);
}

}  // namespace

IniAccess::IniAccess(platform::Storage& storage, std::string_view fileName)
    : storage_(storage), name_(fileName) {
  try {
    usable_ = isBareFileName(fileName);
    if (!usable_) return;
    path_ = storage_.folder() / name_;
    load();
  } catch (...) {
    // Without a trustworthy read, writing back could wipe a good save.
    usable_ = false;
    failed_ = true;
    document_ = IniDocument{};
  }
}

IniAccess::~IniAccess() {
  try {
    close();
  } catch (...) {
  }
}

void IniAccess::load() {
  // A file saved since launch is read from the writer's copy: the disk may not have it yet.
  if (const platform::SaveQueue* queue = storage_.queue()) {
    if (const std::string* copy = queue->latest(name_)) return loadCopy(*copy);
  }
  platform::FileCalls& calls = storage_.files();
  auto fail = [&](int error) {
    usable_ = false;
    failed_ = true;
    storage_.readFailed(name_, std::strerror(error));
  };
  FileRead main = readTwice(calls, path_);
  if (main.status == FileRead::Status::kFailed) return fail(main.error);
  ParsedIni fromMain = parseIni(main.bytes);
  if (fromMain.sound()) {
    document_ = std::move(fromMain.document);
    loaded_ = Loaded::kMain;
    mainBytes_ = std::move(main.bytes);
    return;
  }
  mainDamaged_ = main.status == FileRead::Status::kContent && !main.bytes.empty();
  if (mainDamaged_) mainBytes_ = std::move(main.bytes);
  FileRead backup = readTwice(calls, sibling(".bak"));
  if (backup.status == FileRead::Status::kFailed) return fail(backup.error);
  ParsedIni fromBackup = parseIni(backup.bytes);
  // A sound backup beats a damaged main; with neither sound, what can be read is read.
  if (fromBackup.sound() || (fromMain.document.empty() && !fromBackup.document.empty())) {
    document_ = std::move(fromBackup.document);
    loaded_ = Loaded::kBackup;
  } else if (!fromMain.document.empty()) {
    document_ = std::move(fromMain.document);
    loaded_ = Loaded::kDamagedMain;
  }
}

void IniAccess::loadCopy(const std::string& text) {
  ParsedIni parsed = parseIni(text);
  // Our own text, as the main file holds it once the writer is through.
  loaded_ = parsed.sound() ? Loaded::kMain : Loaded::kNothing;
  document_ = std::move(parsed.document);
  mainBytes_ = text;
}

double IniAccess::read(std::string_view section, std::string_view key, double fallback) const {
  const double* value = document_.find(section, key);
  return value != nullptr && std::isfinite(*value) ? *value : fallback;
}

void IniAccess::write(std::string_view section, std::string_view key, double value) {
  if (closed_ || !isPlainName(section) || !isPlainName(key)) return;
  try {
    if (!std::isfinite(value)) {
      // Not a number the file can hold: the key goes, so it reads as its default.
      dirty_ = document_.erase(section, key) || dirty_;
      return;
    }
    const double* old = document_.find(section, key);
    // An unchanged value needs no rewrite, unless the main file was not sound.
    if (old != nullptr && sameNumber(*old, value) && loaded_ == Loaded::kMain) return;
    document_.set(section, key, value);
    dirty_ = true;
  } catch (...) {
    // Out of memory: the value is lost, the access carries on.
  }
}

bool IniAccess::close() {
  if (closed_) return closeResult_;
  closed_ = true;
  if (!dirty_) return closeResult_ = true;
  try {
    closeResult_ = save();
  } catch (...) {
    closeResult_ = false;
  }
  return closeResult_;
}

bool IniAccess::save() {
  // A failed read or a folder another instance holds: nothing is written.
  if (!usable_ || !storage_.savingOn()) return false;
  platform::SaveJob job{name_, document_.format(), std::nullopt, std::nullopt, {}};
  // Only a sound main file is worth keeping as the backup.
  if (loaded_ == Loaded::kMain) job.backup = std::move(mainBytes_);
  if (mainDamaged_) {
    job.damaged = std::move(mainBytes_);
    job.wentOnFrom = loaded_ == Loaded::kBackup ? "its backup" : "the lines that could be read";
  }
  if (platform::SaveQueue* queue = storage_.queue()) {
    queue->submit(std::move(job));
    return true;
  }
  const int error = performSave(storage_, job);
  if (error != 0) storage_.writeFailed(name_, std::strerror(error));
  return error == 0;
}

std::filesystem::path IniAccess::sibling(const char* suffix) const {
  std::filesystem::path path = path_;
  path += suffix;
  return path;
}

}  // namespace hop::engine
