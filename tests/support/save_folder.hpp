#pragma once
// A save folder of the test's own on a disk that fails on cue, with helpers to plant files
// and read back what is on disk.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/durable_file.hpp"
#include "engine/ini_store.hpp"
#include "support/failing_files.hpp"

namespace hop::test {

class SaveFolder {
 public:
  SaveFolder() : root_(makeRoot()), storage(root_ / "save") {}
  ~SaveFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  SaveFolder(const SaveFolder&) = delete;
  SaveFolder& operator=(const SaveFolder&) = delete;

  std::filesystem::path at(const std::string& name) const { return storage.folder() / name; }
  void put(const std::string& name, const std::string& bytes) const {
    std::filesystem::create_directories(storage.folder());
    std::ofstream(at(name), std::ios::binary | std::ios::trunc) << bytes;
  }
  // The file's bytes, or "<none>" when there is no such file.
  std::string contents(const std::string& name) const {
    if (!std::filesystem::exists(at(name))) return "<none>";
    std::ifstream in(at(name), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  double read(const std::string& name, const char* section, const char* key, double fallback) {
    engine::IniAccess access(storage, name);
    return access.read(section, key, fallback);
  }
  bool write(const std::string& name, const char* section, const char* key, double value) {
    engine::IniAccess access(storage, name);
    access.write(section, key, value);
    return access.close();
  }
  // The temporary files of our own pattern left in the folder.
  std::vector<std::string> temps() const {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(storage.folder())) {
      if (engine::isTempName(entry.path().filename().string())) {
        found.push_back(entry.path().string());
      }
    }
    return found;
  }
  const std::filesystem::path& root() const { return root_; }

 private:
  static std::filesystem::path makeRoot() {
    std::string pattern = (std::filesystem::temp_directory_path() / "hop_save_XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make " + pattern);
    return pattern;
  }

  std::filesystem::path root_;

 public:
  FailingStorage storage;
};

}  // namespace hop::test
