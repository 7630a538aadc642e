#include "engine/ini_text.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

namespace hop::engine {
namespace {

bool isControl(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7f;
}

bool isBlank(char c) {
  return c == ' ' || c == '\t';
}

std::string_view trim(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Text as the game writes it: no NULs or other control bytes besides tab and line ends.
bool isText(std::string_view bytes) {
  return std::none_of(bytes.begin(), bytes.end(),
                      [](char c) { return isControl(c) && c != '\t' && c != '\n' && c != '\r'; });
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

std::string formatNumber(double value) {
  char buffer[64];
  // Shortest form that reads back to the same double; whole numbers get no fraction.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// A text editor may have saved the file with a byte-order mark; it is not part of the text.
std::string_view withoutByteOrderMark(std::string_view text) {
  constexpr std::string_view kMark = "\xEF\xBB\xBF";
  if (text.substr(0, kMark.size()) == kMark) text.remove_prefix(kMark.size());
  return text;
}

// The section name a header line opens, or nothing for a broken header.
std::optional<std::string_view> headerName(std::string_view line) {
  if (line.size() < 2 || line.back() != ']') return std::nullopt;
  const std::string_view name = trim(line.substr(1, line.size() - 2));
  if (!isPlainName(name)) return std::nullopt;
  return name;
}

}  // namespace

bool isPlainName(std::string_view name) {
  if (name.empty() || trim(name).size() != name.size()) return false;
  if (name.front() == ';' || name.front() == '#') return false;
  return std::none_of(name.begin(), name.end(),
                      [](char c) { return isControl(c) || c == '[' || c == ']' || c == '='; });
}

std::optional<double> parseNumber(std::string_view text) {
  // from_chars takes no sign for positive numbers; a hand-edited "+3" is still 3.
  if (text.size() >= 2 && text.front() == '+' && (isDigit(text[1]) || text[1] == '.')) {
    text.remove_prefix(1);
  }
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

const IniDocument::Section* IniDocument::findSection(std::string_view name) const {
  const auto found = index_.find(std::string(name));
  return found == index_.end() ? nullptr : &sections_[found->second];
}

IniDocument::Section* IniDocument::findSection(std::string_view name) {
  const auto found = index_.find(std::string(name));
  return found == index_.end() ? nullptr : &sections_[found->second];
}

const double* IniDocument::find(std::string_view section, std::string_view key) const {
  const Section* s = findSection(section);
  if (s == nullptr) return nullptr;
  const auto found = s->index.find(std::string(key));
  return found == s->index.end() ? nullptr : &s->keys[found->second].second;
}

IniDocument::Section& IniDocument::sectionFor(std::string_view name) {
  const auto [at, added] = index_.emplace(std::string(name), sections_.size());
  if (!added) return sections_[at->second];
  Section& s = sections_.emplace_back();
  s.name = std::string(name);
  return s;
}

void IniDocument::addSection(std::string_view section) {
  sectionFor(section);
}

void IniDocument::set(std::string_view section, std::string_view key, double value) {
  Section& s = sectionFor(section);
  const auto [at, added] = s.index.emplace(std::string(key), s.keys.size());
  if (added) {
    s.keys.emplace_back(std::string(key), value);
  } else {
    s.keys[at->second].second = value;
  }
}

bool IniDocument::erase(std::string_view section, std::string_view key) {
  Section* s = findSection(section);
  if (s == nullptr) return false;
  const auto found = s->index.find(std::string(key));
  if (found == s->index.end()) return false;
  s->keys.erase(s->keys.begin() + static_cast<std::ptrdiff_t>(found->second));
  // Rare (only a value that is not a number is erased), so renumbering the rest is fine.
  s->index.clear();
  for (std::size_t i = 0; i < s->keys.size(); ++i) s->index.emplace(s->keys[i].first, i);
  return true;
}

std::string IniDocument::format() const {
  std::string text;
  for (const Section& s : sections_) {
    if (!text.empty()) text += '\n';
    text += '[' + s.name + "]\n";
    for (const auto& [key, value] : s.keys) text += key + '=' + formatNumber(value) + '\n';
  }
  return text;
}

ParsedIni parseIni(std::string_view text) {
  ParsedIni parsed;
  text = withoutByteOrderMark(text);
  if (!isText(text)) {
    parsed.damaged = true;
    return parsed;
  }
  if (!text.empty() && text.back() != '\n') parsed.damaged = true;
  // The section keys go to; none before the first header or after a broken one, so their keys
  // are dropped rather than filed under the wrong section.
  std::optional<std::string> current;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    line = trim(line);
    if (line.empty() || line.front() == ';' || line.front() == '#') continue;
    if (line.front() == '[') {
      const auto name = headerName(line);
      if (name) {
        current = std::string(*name);
        parsed.document.addSection(*name);
      } else {
        current.reset();
        parsed.damaged = true;
      }
      continue;
    }
    const std::size_t equals = line.find('=');
    const std::string_view key = trim(line.substr(0, std::min(equals, line.size())));
    const std::optional<double> value = equals == std::string_view::npos
                                            ? std::nullopt
                                            : parseNumber(trim(line.substr(equals + 1)));
    if (!current || !value || !isPlainName(key)) {
      parsed.damaged = true;
      continue;
    }
    parsed.document.set(*current, key, *value);
  }
  return parsed;
}

}  // namespace hop::engine
