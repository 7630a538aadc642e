/*
 * Counts failed reads and writes of saved files and passes each distinct failure on to the player
 * once. The counters and the set of told topics share one mutex, which each failure method
 * releases before tellOnce, since tellOnce locks it again.
 */
#include "platform/storage.hpp"

#include <iostream>

namespace hop::platform {

SaveTrouble Storage::trouble() const {
  const std::lock_guard lock(mutex_);
  return trouble_;
}

void Storage::writeFailed(std::string_view file, std::string_view why) {
  {
    const std::lock_guard lock(mutex_);
    ++trouble_.failedWrites;
  }
  tellOnce(std::string("write ") += file, "hoplite: could not save " + std::string(file) + " (" +
                                              std::string(why) + "); will try again later");
}

void Storage::readFailed(std::string_view file, std::string_view why) {
  {
    const std::lock_guard lock(mutex_);
    ++trouble_.failedReads;
  }
  tellOnce(std::string("read ") += file, "hoplite: could not read " + std::string(file) + " (" +
                                             std::string(why) +
                                             "); it is left as it is and read again later");
}

void Storage::tellOnce(std::string_view topic, std::string_view message) {
  const std::lock_guard lock(mutex_);
  if (!told_.emplace(topic).second) return;
  // Runs with mutex_ still held, so an override of tell that calls trouble() or tellOnce() would
  // deadlock.
  tell(message);
}

void Storage::tell(std::string_view message) {
  std::cerr << message << '\n';
}

}  // namespace hop::platform
