#pragma once
// The saved INI files. One IniAccess is one access: it opens (reads) the file when made,
// performs reads and writes in order, and closes when it goes out of scope or close() is
// called. Writes are durable once the access has closed.
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/storage.hpp"

namespace hop::engine {

class IniAccess {
 public:
  IniAccess(platform::Storage& storage, std::string_view fileName);
  ~IniAccess();
  IniAccess(const IniAccess&) = delete;
  IniAccess& operator=(const IniAccess&) = delete;

  // The stored number, or `fallback` when the file, section or key is missing or unreadable.
  double read(std::string_view section, std::string_view key, double fallback) const;
  // Sets the key, creating the section (and, at close, the file) as needed.
  void write(std::string_view section, std::string_view key, double value);
  // Writes the file if anything changed. Returns false when the write could not be made
  // durable (the old file, if any, is then still in place). Safe to call twice.
  bool close();

 private:
  using Keys = std::vector<std::pair<std::string, double>>;
  // Which copy the access started from; only a good main file is worth keeping as the backup.
  enum class Loaded { kNothing, kMain, kBackup };

  void load();
  bool save();
  std::filesystem::path sibling(const char* suffix) const;

  platform::Storage& storage_;
  std::filesystem::path path_;
  // Sections and keys in file order, so a rewrite keeps the file's layout.
  std::vector<std::pair<std::string, Keys>> sections_;
  bool dirty_ = false;
  bool closed_ = false;
  // False for a name that could reach outside the folder, or after a failed load.
  bool usable_ = false;
  Loaded loaded_ = Loaded::kNothing;
  std::string mainBytes_;
  bool closeResult_ = true;
};

}  // namespace hop::engine
