/*
 * Scans /proc/self/status for the one line with a given name and turns its kilobytes into
 * megabytes; a file that will not open, a missing line and an unreadable number give 0.
 */
#include "app/process_memory.hpp"

#include <fstream>
#include <string>

namespace hop::app {

namespace {

// A "Name:   N kB" line of /proc/self/status.
double statusMb(const std::string& name) {
  std::ifstream in("/proc/self/status");
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(name + ":", 0) != 0) continue;
    try {
      return std::stod(line.substr(name.size() + 1)) / 1024.0;
    } catch (...) {
      return 0;
    }
  }
  return 0;
}

}  // namespace

double residentMb() {
  return statusMb("VmRSS");
}
double peakResidentMb() {
  return statusMb("VmHWM");
}

}  // namespace hop::app
