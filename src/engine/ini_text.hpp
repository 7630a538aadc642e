#pragma once
// The text of a saved INI file: sections of number keys, kept in file order so a rewrite
// keeps the file's layout. Parsing and lookups cost linear time in the file's size.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace hop::engine {

class IniDocument {
 public:
  // The stored value, or null when the section or key is missing.
  const double* find(std::string_view section, std::string_view key) const;
  // Adds the section at the end unless it is there already.
  void addSection(std::string_view section);
  // Sets the key, creating the section as needed.
  void set(std::string_view section, std::string_view key, double value);
  // Removes the key; false when it was not there.
  bool erase(std::string_view section, std::string_view key);
  bool empty() const { return sections_.empty(); }
  // The text the game writes: "[name]" lines, "key=number" lines, a blank line between sections.
  std::string format() const;

 private:
  struct Section {
    std::string name;
    std::vector<std::pair<std::string, double>> keys;
    std::unordered_map<std::string, std::size_t> index;
  };
  Section& sectionFor(std::string_view name);
  Section* findSection(std::string_view name);
  const Section* findSection(std::string_view name) const;

  std::vector<Section> sections_;
  std::unordered_map<std::string, std::size_t> index_;
};

struct ParsedIni {
  IniDocument document;
  // A line the game could not have written: a key whose value is not a number, a broken
  // header, a key outside any section, a last line cut short (the game ends every line), or
  // bytes that are not text.
  bool damaged = false;
  // At least one section, and nothing the game could not have written.
  bool sound() const { return !damaged && !document.empty(); }
};

// Reads what it can: unreadable lines and bad numbers are left out (and mark the text damaged).
ParsedIni parseIni(std::string_view text);

// A section or key name that reads back as itself from the line we write for it.
bool isPlainName(std::string_view name);

// A finite number in the form the file holds ("12", "-0.5", "+3", "1e3").
std::optional<double> parseNumber(std::string_view text);

}  // namespace hop::engine
