#include "app/state_digest.hpp"

#include <cstdio>

#include "app/state_dump.hpp"

namespace hop::app {

std::string describeState(const engine::World& world) {
  std::string text = dumpState(world, {});
  // The dump is one object; the stream's position goes in before its closing brace.
  text.pop_back();
  return text + ",\"randomDraws\":" + std::to_string(world.random().draws()) + "}";
}

std::string hexDigest(std::string_view bytes) {
  std::uint64_t h = 0xcbf29ce484222325ull;
  for (const char c : bytes) {
    h ^= static_cast<unsigned char>(c);
    h *= 0x100000001b3ull;
  }
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
  return buf;
}

std::string stateDigest(const engine::World& world) {
  return hexDigest(describeState(world));
}

std::string digestLine(const engine::World& world) {
  return "digest " + std::to_string(world.frame()) + " " + stateDigest(world);
}

}  // namespace hop::app
