// The loudness meter against tones whose loudness is known, its gates, and the mix it
// balances: every effect near one level, footsteps under them, a landed blow above a miss,
// each track at the effects' level, and loop bodies whose ends meet at one level.
#include "art/loudness.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "art/sound_levels.hpp"
#include "art/sounds.hpp"

namespace hop::art {
namespace {

constexpr int kRate = 48000;

std::vector<float> tone(double hz, double amplitude, double seconds, int rate = kRate) {
  std::vector<float> s(static_cast<std::size_t>(seconds * rate));
  for (std::size_t i = 0; i < s.size(); ++i) {
    s[i] = static_cast<float>(amplitude * std::sin(2 * std::numbers::pi * hz * i / rate));
  }
  return s;
}

void append(std::vector<float>& a, const std::vector<float>& b) {
  a.insert(a.end(), b.begin(), b.end());
}

// A full-scale 1 kHz sine reads -3.01 LUFS; the weighting leaves 1 kHz alone, so a sine
// 20 dB down reads 20 LU lower, and the reading does not depend on the sample rate.
TEST(LoudnessMeter, ReadsSinesAtTheirKnownLevels) {
  struct Case {
    double hz, amplitude;
    int rate;
    double lufs, tolerance;
  };
  for (const Case c : {Case{997, 1.0, 48000, -3.01, 0.05}, Case{997, 0.1, 48000, -23.01, 0.05},
                       Case{997, 0.1, 44100, -23.01, 0.05}, Case{997, 0.1, 22050, -23.01, 0.15},
                       // The shelf lifts the highs by up to 4 dB ...
                       Case{8000, 0.1, 48000, -19.66, 0.1},
                       // ... and the low cut leaves little of 20 Hz.
                       Case{20, 0.1, 48000, -38.0, 4.0}}) {
    EXPECT_NEAR(integratedLoudness(tone(c.hz, c.amplitude, 3, c.rate), c.rate), c.lufs, c.tolerance)
        << c.hz << " Hz at " << c.amplitude << ", " << c.rate << " Hz";
  }
}

// Four seconds of silence or of a part 30 dB down after two of tone would pull a plain
// average down by 4.8 LU; the gates leave them out, all but the blocks straddling the edge.
TEST(LoudnessMeter, GatesLeaveOutSilenceAndQuietStretches) {
  const double alone = integratedLoudness(tone(997, 0.1, 2), kRate);
  std::vector<float> padded = tone(997, 0.1, 2);
  append(padded, std::vector<float>(std::size_t{kRate} * 4, 0.0f));
  EXPECT_NEAR(integratedLoudness(padded, kRate), alone, 0.5);
  std::vector<float> withQuiet = tone(997, 0.1, 2);
  append(withQuiet, tone(997, 0.1 * std::pow(10.0, -30 / 20.0), 4));
  EXPECT_NEAR(integratedLoudness(withQuiet, kRate), alone, 0.5);
  // A part only 6 dB down passes the relative gate and counts.
  std::vector<float> withNear = tone(997, 0.1, 2);
  append(withNear, tone(997, 0.05, 2));
  EXPECT_LT(integratedLoudness(withNear, kRate), alone - 2);
}

TEST(LoudnessMeter, ShortSoundsReadTheirOwnLevelAndSilenceReadsSilent) {
  EXPECT_NEAR(integratedLoudness(tone(997, 0.1, 0.05), kRate), -23.01, 0.3);
  EXPECT_EQ(integratedLoudness(std::vector<float>(kRate, 0.0f), kRate), kSilentLufs);
  EXPECT_EQ(integratedLoudness({}, kRate), kSilentLufs);
  EXPECT_EQ(integratedLoudness(tone(997, 0.1, 1), 0), kSilentLufs);
}

TEST(LoudnessMeter, LevellingReachesTheLevelAndKeepsPeaksUnderTheCeiling) {
  std::vector<float> quiet = tone(997, 0.01, 1);
  levelTo(quiet, kRate, -20, 0.9f);
  EXPECT_NEAR(integratedLoudness(quiet, kRate), -20, 0.05);
  // A click with a huge peak for its loudness is bent, not clipped, and comes close.
  std::vector<float> click(kRate / 4, 0.0f);
  for (int i = 0; i < 200; ++i) click[static_cast<std::size_t>(i)] = (i % 2 ? 0.5f : -0.5f);
  levelTo(click, kRate, -14, 0.9f);
  EXPECT_LE(*std::max_element(click.begin(), click.end()), 0.9f);
  EXPECT_LT(integratedLoudness(click, kRate), -14 + 0.05);
}

double effect(const std::string& name) {
  const AudioCatalog& s = AudioCatalog::sounds();
  return integratedLoudness(s.render(s.find(name), kRate), kRate);
}

TEST(Mix, EffectsSitWithinTheWindowAndFootstepsUnderIt) {
  const AudioCatalog& sounds = AudioCatalog::sounds();
  double lo = 0, hi = -200;
  for (int id = 0; id < sounds.count(); ++id) {
    const std::string& name = sounds.info(id).name;
    const double lufs = effect(name);
    if (quietByRule(name)) {
      EXPECT_LT(lufs, kEffectLufs - 4) << name << " should stay under the others";
      continue;
    }
    lo = std::min(lo, lufs), hi = std::max(hi, lufs);
    EXPECT_NEAR(lufs, effectLufs(name), 1.0) << name;
  }
  EXPECT_LE(hi - lo, kEffectWindowLu);
}

TEST(Mix, ALandedBlowIsLouderThanTheSwingAndAsLoudAsBeingHit) {
  EXPECT_GE(effect("snd_swordHit"), effect("snd_swipe") + 2.0);
  EXPECT_GE(effect("snd_swordHit"), effect("snd_playerIsHit"));
}

// The body under the click: a good part of the blow's energy lies below 200 Hz.
TEST(Mix, TheSwordHitHasALowBody) {
  const AudioCatalog& s = AudioCatalog::sounds();
  const std::vector<float> hit = s.render(s.find("snd_swordHit"), kRate);
  double low = 0, all = 0, state = 0;
  const double k = 1 - std::exp(-2 * std::numbers::pi * 200.0 / kRate);  // one-pole low-pass
  for (float x : hit) {
    state += (x - state) * k;
    low += state * state, all += static_cast<double>(x) * x;
  }
  EXPECT_GT(low / all, 0.3);
}

TEST(Mix, TracksSitAtTheEffectsLevelAndTheirLoopBodiesMeetAtOneLevel) {
  const AudioCatalog& music = AudioCatalog::music();
  for (int id = 0; id < music.count(); ++id) {
    const std::string& name = music.info(id).name;
    const std::vector<float> s = music.render(id, kRate);
    EXPECT_NEAR(integratedLoudness(s, kRate), kEffectLufs, 1.5) << name;
    const std::size_t body = music.loopStart(id, kRate);
    ASSERT_GT(body, 0u) << name << " has no intro";
    ASSERT_LT(body + std::size_t{2} * kRate, s.size()) << name;
    const std::span<const float> all(s);
    const double start = integratedLoudness(all.subspan(body, kRate), kRate);
    const double end = integratedLoudness(all.subspan(s.size() - kRate), kRate);
    EXPECT_NEAR(start, end, 2.0) << name << ": the loop point jumps in level";
  }
}

}  // namespace
}  // namespace hop::art
