#include "engine/ini_store.hpp"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <system_error>

#include "engine/durable_file.hpp"

namespace hop::engine {
namespace {

// Far above any save the game writes; anything bigger is not ours and is not read at all.
constexpr std::size_t kMaxSaveBytes = 64 * 1024;

using Keys = std::vector<std::pair<std::string, double>>;
using Sections = std::vector<std::pair<std::string, Keys>>;

bool endsWith(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

bool isControl(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7f;
}

// A bare name inside the folder; ".tmp"/".bak" names are kept for our own siblings.
bool isBareFileName(std::string_view name) {
  return !name.empty() && name.find_first_of("/\\") == std::string_view::npos &&
         name.find("..") == std::string_view::npos &&
         std::none_of(name.begin(), name.end(), isControl) && !endsWith(name, ".tmp") &&
         !endsWith(name, ".bak");
}

bool isBlank(char c) {
  return c == ' ' || c == '\t';
}

std::string_view trim(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

// A section or key name that reads back as itself from the line we write for it.
bool isPlainName(std::string_view name) {
  if (name.empty() || trim(name).size() != name.size()) return false;
  if (name.front() == ';' || name.front() == '#') return false;
  return std::none_of(name.begin(), name.end(),
                      [](char c) { return isControl(c) || c == '[' || c == ']' || c == '='; });
}

// Text as the game writes it: no NULs or other control bytes besides tab and line ends.
bool isText(std::string_view bytes) {
  return std::none_of(bytes.begin(), bytes.end(),
                      [](char c) { return isControl(c) && c != '\t' && c != '\n' && c != '\r'; });
}

std::optional<double> parseNumber(std::string_view text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

std::string formatNumber(double value) {
  char buffer[64];
  // Shortest form that reads back to the same double; whole numbers get no fraction.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

Keys::iterator findKey(Keys& keys, std::string_view key) {
  return std::find_if(keys.begin(), keys.end(),
                      [&](const auto& entry) { return entry.first == key; });
}

// The keys of a section, or null; const or not, as the sections are.
template <class SectionList>
auto* findSection(SectionList& sections, std::string_view name) {
  const auto found = std::find_if(sections.begin(), sections.end(),
                                  [&](const auto& section) { return section.first == name; });
  return found == sections.end() ? nullptr : &found->second;
}

std::size_t sectionIndex(Sections& sections, std::string_view name) {
  const auto found = std::find_if(sections.begin(), sections.end(),
                                  [&](const auto& section) { return section.first == name; });
  if (found != sections.end()) return static_cast<std::size_t>(found - sections.begin());
  sections.emplace_back(std::string(name), Keys{});
  return sections.size() - 1;
}

void setKey(Keys& keys, std::string_view key, double value) {
  const auto found = findKey(keys, key);
  if (found != keys.end()) {
    found->second = value;
  } else {
    keys.emplace_back(std::string(key), value);
  }
}

// Index of the section a header line opens, or nothing for a broken header (its keys are
// dropped rather than filed under the section before it).
std::optional<std::size_t> openSection(Sections& sections, std::string_view line) {
  if (line.size() < 2 || line.back() != ']') return std::nullopt;
  const std::string_view name = trim(line.substr(1, line.size() - 2));
  if (!isPlainName(name)) return std::nullopt;
  return sectionIndex(sections, name);
}

void parseKeyLine(Keys& keys, std::string_view line) {
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) return;
  const std::string_view key = trim(line.substr(0, equals));
  const std::optional<double> value = parseNumber(trim(line.substr(equals + 1)));
  if (isPlainName(key) && value) setKey(keys, key, *value);
}

// Fills `sections` from the text; false when it holds no section at all, so it is no save.
bool parseSave(std::string_view text, Sections& sections) {
  bool sawHeader = false;
  std::optional<std::size_t> current;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    line = trim(line);
    if (line.empty() || line.front() == ';' || line.front() == '#') continue;
    if (line.front() == '[') {
      current = openSection(sections, line);
      sawHeader = sawHeader || current.has_value();
    } else if (current) {
      parseKeyLine(sections[*current].second, line);
    }
  }
  return sawHeader;
}

std::string formatSave(const Sections& sections) {
  std::string text;
  for (const auto& [name, keys] : sections) {
    if (!text.empty()) text += '\n';
    text += '[' + name + "]\n";
    for (const auto& [key, value] : keys) text += key + '=' + formatNumber(value) + '\n';
  }
  return text;
}

bool sameNumber(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

}  // namespace

IniAccess::IniAccess(platform::Storage& storage, std::string_view fileName) : storage_(storage) {
  try {
    usable_ = isBareFileName(fileName);
    if (!usable_) return;
    path_ = storage_.folder() / std::string(fileName);
    load();
  } catch (...) {
    // Without a trustworthy read, writing back could wipe a good save.
    usable_ = false;
    sections_.clear();
  }
}

IniAccess::~IniAccess() {
  try {
    close();
  } catch (...) {
  }
}

void IniAccess::load() {
  const std::pair<std::filesystem::path, Loaded> copies[] = {{path_, Loaded::kMain},
                                                             {sibling(".bak"), Loaded::kBackup}};
  for (const auto& [path, which] : copies) {
    std::optional<std::string> bytes = readSmallFile(path, kMaxSaveBytes);
    if (!bytes || !isText(*bytes)) continue;
    Sections parsed;
    if (!parseSave(*bytes, parsed)) continue;
    sections_ = std::move(parsed);
    loaded_ = which;
    if (which == Loaded::kMain) mainBytes_ = std::move(*bytes);
    return;
  }
}

double IniAccess::read(std::string_view section, std::string_view key, double fallback) const {
  const Keys* keys = findSection(sections_, section);
  if (keys == nullptr) return fallback;
  for (const auto& [name, value] : *keys) {
    if (name == key) return std::isfinite(value) ? value : fallback;
  }
  return fallback;
}

void IniAccess::write(std::string_view section, std::string_view key, double value) {
  if (closed_ || !isPlainName(section) || !isPlainName(key)) return;
  try {
    if (!std::isfinite(value)) {
      // Not a number the file can hold: the key goes, so it reads as its default.
      Keys* keys = findSection(sections_, section);
      if (keys == nullptr) return;
      const auto found = findKey(*keys, key);
      if (found == keys->end()) return;
      keys->erase(found);
      dirty_ = true;
      return;
    }
    Keys& keys = sections_[sectionIndex(sections_, section)].second;
    const auto found = findKey(keys, key);
    // An unchanged value needs no rewrite, unless the main file was unreadable.
    if (found != keys.end() && sameNumber(found->second, value) && loaded_ == Loaded::kMain) return;
    setKey(keys, key, value);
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
  if (!usable_ || !ensureFolder(path_.parent_path())) return false;
  const std::filesystem::path temp = sibling(".tmp");
  // Keep the last good save as the backup first; it is what reads fall back to if the main
  // file is ever damaged. Best effort: a failed backup must not block saving.
  const bool backedUp =
      loaded_ == Loaded::kMain && replaceFileDurably(sibling(".bak"), temp, mainBytes_);
  const bool replaced = replaceFileDurably(path_, temp, formatSave(sections_));
  if (replaced || backedUp) storage_.written();
  return replaced;
}

std::filesystem::path IniAccess::sibling(const char* suffix) const {
  std::filesystem::path path = path_;
  path += suffix;
  return path;
}

}  // namespace hop::engine
