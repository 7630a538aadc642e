#pragma once
// Effects drawn with characters: power glow, slash trails, dive streaks, landing bursts; and
// the art's own seeded random numbers (never the game's stream).
#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>

#include "art/humanoid.hpp"

namespace hop::art {

// A small deterministic generator for scattering details.
class ArtRandom {
 public:
  explicit ArtRandom(std::uint32_t seed) : s_(seed * 2654435761u + 0x9e3779b9u) {}
  double next();  // [0, 1)
  double range(double a, double b) { return a + (b - a) * next(); }

 private:
  std::uint32_t s_;
};

// A stable seed from a name, so every sprite scatters its own way.
std::uint32_t seedOf(std::string_view name);

void drawPowerGlow(Canvas& c, const Skeleton& k, double strength, int frame);
void drawBladeGlow(Canvas& c, const Look& look, const Skeleton& k, const Pose& pose,
                   const Body& body);
void drawDiveLines(Canvas& c, int frame);
void drawSlamBurst(Canvas& c, int frame, int frames);

// The sweep of the weapon over the last `reach` frames: `at(f)` gives the skeleton and the
// weapon angle at frame f.
using PoseAt = std::function<std::pair<Skeleton, double>(double)>;
void drawSlashTrail(Canvas& c, const Look& look, const Body& body, double frame, double reach,
                    bool super, const PoseAt& at);

// A heart around c, r about half its width.
Path heartShape(Vec c, double r);

// A burst of rays and a ring, as drawn by sparks and pickups; t runs 0..1 over its life.
void drawBurst(Canvas& c, Vec centre, double radius, double t, Rgba core, Rgba ray,
               std::uint32_t seed, int rays);

}  // namespace hop::art
