#include "app/state_digest.hpp"

#include "app/state_dump.hpp"

namespace hop::app {

std::string describeState(const engine::World& world) {
  std::string text = dumpState(world, {});
  // The dump is one object; the stream's position goes in before its closing brace.
  text.pop_back();
  return text + ",\"randomDraws\":" + std::to_string(world.random().draws()) + "}";
}

std::string stateDigest(const engine::World& world) {
  return hexDigest(describeState(world));
}

std::string digestLine(const engine::World& world) {
  return "digest " + std::to_string(world.frame()) + " " + stateDigest(world);
}

}  // namespace hop::app
