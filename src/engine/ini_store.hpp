#pragma once
// The saved INI files. One IniAccess is one access: it opens (reads) the file when made,
// performs reads and writes in order, and closes when it goes out of scope or close() is
// called. Writes are durable once the access has closed, or, while the storage defers its
// writes to a save writer, handed to it: every later access reads them at once and the
// writer makes them durable in order.
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/ini_text.hpp"
#include "platform/storage.hpp"

namespace hop::engine {

class IniAccess {
 public:
  IniAccess(platform::Storage& storage, std::string_view fileName);
  ~IniAccess();
  IniAccess(const IniAccess&) = delete;
  IniAccess& operator=(const IniAccess&) = delete;

  // True when the saved copies could not be read (a disk error, not a missing file): reads
  // give the fallbacks, nothing is written, and the caller should keep what it had.
  bool failed() const { return failed_; }
  // The stored number, or `fallback` when the file, section or key is missing or unreadable.
  double read(std::string_view section, std::string_view key, double fallback) const;
  // Sets the key, creating the section (and, at close, the file) as needed.
  void write(std::string_view section, std::string_view key, double value);
  // Writes the file if anything changed. Returns false when the write could not be made
  // durable (the old file, if any, is then still in place) or, with a save writer, could not
  // be handed to it (a failed read, saving off). Safe to call twice.
  bool close();

 private:
  // Which copy the access started from; only a sound main file is worth keeping as the backup.
  enum class Loaded { kNothing, kMain, kDamagedMain, kBackup };

  void load();
  void loadCopy(const std::string& text);
  bool save();
  std::filesystem::path sibling(const char* suffix) const;

  platform::Storage& storage_;
  std::string name_;
  std::filesystem::path path_;
  IniDocument document_;
  bool dirty_ = false;
  bool closed_ = false;
  // False for a name that could reach outside the folder, or after a failed read.
  bool usable_ = false;
  bool failed_ = false;
  Loaded loaded_ = Loaded::kNothing;
  // The main file held bytes the game could not have written; it is kept aside when replaced.
  bool mainDamaged_ = false;
  // The main file's bytes when it was sound (to become the backup) or damaged (to be kept).
  std::string mainBytes_;
  bool closeResult_ = true;
};

}  // namespace hop::engine
