// Any bytes as the headless runner's input file: the parser returns a script or a message,
// never crashes.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "app/input_script.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  const auto parsed = hop::app::parseInputScript(in);
  (void)parsed;
  return 0;
}
