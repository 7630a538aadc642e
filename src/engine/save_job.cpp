#include "engine/save_job.hpp"

#include <filesystem>

#include "engine/durable_file.hpp"

namespace hop::engine {
namespace {

std::filesystem::path sibling(std::filesystem::path path, const char* suffix) {
  return path += suffix;
}

void keepDamagedMain(platform::Storage& storage, const platform::SaveJob& job,
                     const std::filesystem::path& main) {
  // A copy, not a rename: the main file stays in place until its replacement is.
  const std::filesystem::path kept = sibling(main, ".damaged");
  if (replaceFileDurably(storage.files(), kept, *job.damaged) != 0) return;
  storage.tellOnce("damaged " + job.file, "hoplite: " + job.file + " was damaged; kept it as " +
                                              kept.filename().string() + " and went on from " +
                                              job.wentOnFrom);
}

}  // namespace

int performSave(platform::Storage& storage, const platform::SaveJob& job) {
  platform::FileCalls& calls = storage.files();
  const std::filesystem::path main = storage.folder() / job.file;
  if (const int error = ensureFolder(main.parent_path()); error != 0) return error;
  // The last sound save goes first: it is what reads fall back to if the main is ever damaged.
  const bool backedUp =
      job.backup && replaceFileDurably(calls, sibling(main, ".bak"), *job.backup) == 0;
  if (job.damaged) keepDamagedMain(storage, job, main);
  const int error = replaceFileDurably(calls, main, job.text);
  if (error == 0 || backedUp) storage.written();
  return error;
}

}  // namespace hop::engine
