#pragma once
// Shared pieces for painting rigged fighters into sprites.
#include <functional>
#include <string_view>

#include "art/humanoid.hpp"
#include "art/spartan_poses.hpp"
#include "art/sprite_table.hpp"

namespace hop::art {

// The animation a sprite name ends with: "Hold", "Run", "Jump", "Fall", "AttBottom",
// "AttBottom2", "AttBody", ... (the part after `prefix`).
std::string_view animOf(std::string_view name, std::string_view prefix);

// The pose of an animation at any (fractional) frame.
using PoseFn = std::function<PoseSample(double)>;

// Paints one posed figure into a sprite frame (origin at its feet), with the slash trail the
// pose asks for.
void paintPosed(const SpriteDef& def, const Body& body, const Look& look, const PoseFn& pose,
                int frame, double ppu, Image& out);

// The Spartan's stance, walk, jump and fall for another fighter, or nothing for other names.
bool commonPose(std::string_view anim, int frame, int frames, PoseSample& out);

}  // namespace hop::art
