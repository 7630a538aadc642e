/*
 * Cuts the text at its first two colons and reads FRAME and DX to their last character, while KIND
 * is taken as it stands, even when empty. The request is filled part by part, so after an error
 * message it can hold some of the new values.
 */
#include "app/spawn_words.hpp"

#include <charconv>
#include <cmath>

namespace hop::app {

std::string parseSpawnWords(const std::string& s, SpawnRequest& r) {
  const std::string form = "--spawn needs FRAME:KIND:DX, e.g. 300:heavyNew:250";
  const auto c1 = s.find(':');
  const auto c2 = c1 == std::string::npos ? c1 : s.find(':', c1 + 1);
  if (c2 == std::string::npos) return form;
  r.kind = s.substr(c1 + 1, c2 - c1 - 1);
  const std::string frame = s.substr(0, c1), dx = s.substr(c2 + 1);
  const auto [fp, fe] = std::from_chars(frame.data(), frame.data() + frame.size(), r.frame);
  if (frame.empty() || fe != std::errc() || fp != frame.data() + frame.size() || r.frame < 1) {
    return form + " (FRAME a whole number of at least 1)";
  }
  const auto [dp, de] = std::from_chars(dx.data(), dx.data() + dx.size(), r.dx);
  // from_chars also accepts inf and nan, hence the isfinite test.
  if (dx.empty() || de != std::errc() || dp != dx.data() + dx.size() || !std::isfinite(r.dx) ||
      std::abs(r.dx) > 1e6) {
    return form + " (DX a number of units, negative for his left)";
  }
  return {};
}

}  // namespace hop::app
