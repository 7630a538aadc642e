#pragma once
// What makes one boss differ from the others, as one table of numbers per kind: its walk, the
// timing of its swing and super attack, where its strikes land, how far into its own animation
// a blow still stops it, its sounds and its bar. The boss template reads nothing else.
#include <array>
#include <string_view>

namespace hop::game {

// A run of whole animation frames; an empty one (first > last) never holds.
struct FrameWindow {
  double first = 1, last = 0;
};

// A sound played when the named animation shows one whole frame.
struct SoundCue {
  bool inSuper = false;  // the super attack's animation, else the swing's
  double frame = 0;
  std::string_view name;
};

struct BossKind {
  // Its six animations: hold, jump, fall, run, swing, super attack.
  std::array<std::string_view, 6> look;

  double xSpeedStart = 1;
  double knockbackFactor = 2;  // a Stagger, Launch or Landing throw moves it this times its walk
  double ownFrameLimit = 16;   // a blow stops it only below this frame of its own animation
  double barYDist = 160;

  int swingRecover = 64;       // recoverAndFace after a swing start
  double attackEndFrame = 32;  // attackEnd ends a swing or super attack at this frame
  FrameWindow swingStrike{20, 26};

  int superRecover = 75;
  int superAttackEnd = 70;
  // The super attack's blows: the first lands in either window, the second (the cyclops's)
  // in its own.
  std::array<FrameWindow, 2> firstBlow{{{26, 32}, {}}};
  FrameWindow secondBlow{};

  std::string_view chargeSound = "snd_rockCharge";  // at a phase start; empty for none
  // The swing's wind-up sound, cut off when the swing is.
  std::string_view swingCharge = "snd_rockChargeSwipe";
  double swingChargeFrame = 5;
  std::array<SoundCue, 6> cues{};
};

}  // namespace hop::game
