/*
 * Feeds a Mixer hand-made sounds and tracks and compares the frames it mixes with levels worked
 * out in advance. The fixture's source callbacks look ids up in maps that a test fills before it
 * plays an id. Its mix() pulls the frames and remembers where the block before ended, so
 * biggestStep() can also find a click at the seam between two blocks. Fades advance only as frames
 * are mixed, so tests mix past a fade before they compare a settled level. Some tests build their
 * own Mixer instead, over the real catalog or with a track held back on the loader thread.
 */
#include "platform/mixer.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>
#include <thread>
#include <vector>

#include "art/sounds.hpp"

namespace hop::platform {
namespace {

constexpr int kFade = Mixer::kFadeFrames;
// Music is kept as 16-bit samples: a track comes back within half a step of what was made.
constexpr float kTrackRounding = 0.5f / 32767 + 1e-6f;

std::vector<float> constant(float value, int length) {
  return std::vector<float>(static_cast<std::size_t>(length), value);
}

// value at sample i is top * i / length, so a sample tells where in the sound it came from
std::vector<float> ramp(float top, int length) {
  std::vector<float> s(static_cast<std::size_t>(length));
  for (int i = 0; i < length; ++i) s[static_cast<std::size_t>(i)] = top * i / length;
  return s;
}

// Each sign holds for `period` samples, starting at -1, so a full cycle is twice that:
// square(24000, 37) repeats every 74 samples.
std::vector<float> square(int length, int period) {
  std::vector<float> s(static_cast<std::size_t>(length));
  for (int i = 0; i < length; ++i) s[static_cast<std::size_t>(i)] = (i / period) % 2 ? 1 : -1;
  return s;
}

// A mixer over hand-made sounds, so the tests know every sample that goes in.
class MixerTest : public ::testing::Test {
 protected:
  // The callbacks capture `this` and read the maps when called, so a test can fill them after the
  // mixer is built. An id missing from a map gives an empty vector, which stands for an unknown
  // sound, or a loop start of 0.
  MixerTest()
      : mixer_(MixerSources{[this](int id, int) { return find(sounds_, id); },
                            [this](int id, int) { return find(tracks_, id); },
                            [this](int id, int) {
                              const auto it = loopStarts_.find(id);
                              return it == loopStarts_.end() ? std::size_t{0} : it->second;
                            }}) {}

  static std::vector<float> find(const std::map<int, std::vector<float>>& m, int id) {
    const auto it = m.find(id);
    return it == m.end() ? std::vector<float>{} : it->second;
  }

  // The left channel of `frames` frames; checks both channels carry the same mono mix.
  std::vector<float> mix(int frames) {
    // 99 lies far outside full scale, so a frame left unwritten, or added to instead of
    // overwritten, fails the level checks.
    std::vector<float> out(static_cast<std::size_t>(frames) * 2, 99.0f);
    mixer_.mix(out.data(), frames);
    std::vector<float> left(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) {
      EXPECT_EQ(out[std::size_t{2} * i], out[std::size_t{2} * i + 1]) << "frame " << i;
      left[static_cast<std::size_t>(i)] = out[std::size_t{2} * i];
    }
    // Kept before last_ moves on, so before_ is the sample just ahead of the block returned here.
    // An empty mix leaves last_ alone.
    before_ = last_;
    if (!left.empty()) last_ = left.back();
    return left;
  }

  static float peak(const std::vector<float>& s) {
    float p = 0;
    for (float x : s) p = std::max(p, std::fabs(x));
    return p;
  }

  // The largest jump between neighbouring samples of `s`, counting from the sample that
  // ended the mix before it.
  float biggestStep(const std::vector<float>& s) const {
    // before_ belongs to the latest mix() only, so measure a block before mixing the next one.
    float d = 0, prev = before_;
    for (float x : s) d = std::max(d, std::fabs(x - prev)), prev = x;
    return d;
  }

  // The maps are declared ahead of mixer_ so that they are built before it and destroyed after it,
  // since its callbacks read them.
  std::map<int, std::vector<float>> sounds_, tracks_;
  std::map<int, std::size_t> loopStarts_;
  Mixer mixer_;
  // Both start at 0, so the first block is measured from silence and a missing fade-in shows as a
  // jump.
  float last_ = 0, before_ = 0;
};

TEST_F(MixerTest, PlayedSoundComesOutUnchangedThenEnds) {
  sounds_[3] = constant(0.25f, 1000);
  mixer_.play(3);
  const auto out = mix(1500);
  for (int i = 0; i < 1000; ++i) ASSERT_FLOAT_EQ(out[i], 0.25f) << i;
  for (int i = 1000; i < 1500; ++i) ASSERT_EQ(out[i], 0.0f) << i;
  EXPECT_EQ(mixer_.activeVoices(), 0);
}

// The first instance is 100 frames in when the second starts, so frame 50 of the next block holds
// 0.1 + 0.1.
TEST_F(MixerTest, OverlappingInstancesAdd) {
  sounds_[1] = constant(0.1f, 4000);
  mixer_.play(1);
  mix(100);
  mixer_.play(1);
  const auto out = mix(100);
  EXPECT_NEAR(out[50], 0.2f, 1e-6);
}

TEST_F(MixerTest, StopFadesOutEveryInstanceAndOnlyThatSound) {
  sounds_[1] = constant(0.1f, 48000);
  sounds_[2] = constant(0.05f, 48000);
  for (int i = 0; i < 3; ++i) mixer_.play(1);
  mixer_.play(2);
  // Three instances at 0.1 and one at 0.05 make 0.35.
  EXPECT_NEAR(mix(10).back(), 0.35f, 1e-6);
  mixer_.stop(1);
  const auto fading = mix(kFade + 10);
  // An even fade loses 0.3 / kFade a frame and the limit allows twice that; a cut would be one
  // jump of 0.3.
  EXPECT_LT(biggestStep(fading), 0.3f / kFade * 2) << "the stop must fade, not cut";
  EXPECT_NEAR(fading.back(), 0.05f, 1e-6);
  EXPECT_EQ(mixer_.activeVoices(), 1);
}

TEST_F(MixerTest, MasterGainZeroSilencesSoundsAndMusic) {
  sounds_[1] = constant(0.3f, 48000);
  tracks_[0] = constant(0.3f, 48000);
  mixer_.play(1);
  mixer_.playMusic(0, 1.0f);
  mix(kFade * 2);
  mixer_.setMasterGain(0.0f);
  const auto out = mix(kFade * 2);
  EXPECT_LT(biggestStep(out), 0.05f);
  // The first kFade frames may still be fading; from then on the output must be exactly zero.
  for (int i = kFade; i < kFade * 2; ++i) ASSERT_EQ(out[i], 0.0f) << i;
  mixer_.setMasterGain(0.5f);
  // Sound and music went on playing while muted: (0.3 + 0.3) * 0.5 = 0.3.
  EXPECT_NEAR(mix(kFade * 2).back(), 0.3f, 1e-5);
}

TEST_F(MixerTest, ManyLoudSoundsStayWithinFullScale) {
  struct Case {
    const char* name;
    std::vector<float> samples;
  };
  const Case cases[] = {
      {"full-scale constant", constant(1.0f, 24000)},
      {"full-scale square", square(24000, 37)},
      {"negative constant", constant(-1.0f, 24000)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Mixer mixer(MixerSources{[&](int, int) { return c.samples; }, {}, {}});
    float loudest = 0;
    int pinned = 0, total = 0;  // samples at full scale: the mark of a hard clip
    std::vector<float> out(std::size_t{2} * 256);
    // A failed ASSERT leaves only this lambda, so the mixing loops carry on after it.
    auto check = [&] {
      for (float x : out) {
        ASSERT_LE(std::fabs(x), 1.0f);
        loudest = std::max(loudest, std::fabs(x));
        pinned += std::fabs(x) > 0.99f ? 1 : 0;
        ++total;
      }
    };
    for (int i = 0; i < 40; ++i) {
      mixer.play(7);
      mixer.mix(out.data(), 256);  // staggered starts: every block adds a sound
      check();
    }
    // These 25600 frames outlast the 24000 of the last sound started, so the voices ending are
    // checked as well.
    for (int b = 0; b < 100; ++b) {
      mixer.mix(out.data(), 256);
      check();
    }
    EXPECT_GT(loudest, 0.5f) << "the limiter must not swallow the sound";
    // 140 blocks of 512 samples make 71680, so fewer than 716 may lie above 0.99.
    EXPECT_LT(pinned, total / 100) << "the sum is clipped instead of limited";
  }
}

TEST_F(MixerTest, CatalogSoundsStayWithinFullScaleWhenStacked) {
  Mixer mixer;
  const auto& catalog = art::AudioCatalog::sounds();
  ASSERT_GT(catalog.count(), 0);
  std::vector<float> out(std::size_t{2} * 512);
  float loudest = 0;
  for (int i = 0; i < 40; ++i) {
    // Ids wrap around the catalog, so a catalog of fewer than 40 sounds is stacked on itself.
    mixer.play(i % catalog.count());
    mixer.mix(out.data(), 512);
    for (float x : out) loudest = std::max(loudest, std::fabs(x));
  }
  EXPECT_LE(loudest, 1.0f);
  EXPECT_GT(loudest, 0.0f) << "catalog sounds must be heard";
}

// The oldest voice is the loud one, so the level tells which was dropped: keeping it in place of a
// quiet one would leave the sum 0.095 too high.
TEST_F(MixerTest, VoicesPastTheCapDropTheOldest) {
  sounds_[1] = constant(0.1f, 48000);
  sounds_[2] = constant(0.005f, 48000);
  mixer_.play(1);
  for (int i = 0; i < Mixer::kMaxVoices; ++i) mixer_.play(2);
  const auto out = mix(kFade + 10);
  EXPECT_NEAR(out.back(), Mixer::kMaxVoices * 0.005f, 1e-5);
  EXPECT_EQ(mixer_.activeVoices(), Mixer::kMaxVoices);
}

TEST_F(MixerTest, PlaySpamNeverBreaksTheCap) {
  sounds_[1] = constant(0.01f, 48000);
  for (int i = 0; i < 500; ++i) mixer_.play(1);
  // Nothing has been mixed yet, so dropped voices have had no frames to fade out in and the count
  // may stand up to 16 over the cap.
  EXPECT_LE(mixer_.activeVoices(), Mixer::kMaxVoices + 16);
  mix(kFade + 1);
  EXPECT_EQ(mixer_.activeVoices(), Mixer::kMaxVoices);
}

TEST_F(MixerTest, MusicLoopsSeamlesslyPastItsEnd) {
  constexpr int kLength = 1000;
  tracks_[2] = ramp(0.6f, kLength);
  mixer_.playMusic(2, 0.5f);
  const auto out = mix(kLength * 3 + 500);
  // Frames before kFade are still fading in, but the track advances under the fade, so frame i
  // matches sample i % kLength: frame 2300 is sample 300, 0.18 * 0.5 = 0.09.
  for (int i = kFade; i < static_cast<int>(out.size()); ++i) {
    ASSERT_NEAR(out[i], tracks_[2][i % kLength] * 0.5f, kTrackRounding) << "frame " << i;
  }
}

// A track with an intro plays it once; every later pass starts at the loop body. A loop start
// past the end would never play anything, so it loops the whole track instead.
TEST_F(MixerTest, MusicPlaysItsIntroOnceThenLoopsTheBody) {
  constexpr int kLength = 1000;
  struct Case {
    std::size_t loopStart, expectedStart;
  };
  for (const Case c : {Case{300, 300}, Case{0, 0}, Case{kLength, 0}, Case{99999, 0}}) {
    tracks_[3] = ramp(0.6f, kLength);
    loopStarts_[3] = c.loopStart;
    mixer_.playMusic(3, 0.5f);
    const auto out = mix(kLength * 3 + 200);
    const int body = kLength - static_cast<int>(c.expectedStart);
    for (int i = kFade * 2; i < static_cast<int>(out.size()); ++i) {
      // With the loop from 300 the body is 700 long, so frame 1750 is 300 + 750 % 700 = sample
      // 350.
      const int at = i < kLength ? i : static_cast<int>(c.expectedStart) + (i - kLength) % body;
      ASSERT_NEAR(out[i], tracks_[3][at] * 0.5f, kTrackRounding)
          << "frame " << i << " with the loop from " << c.loopStart;
    }
    // The next case reuses id 3 with another loop start, so this one is stopped and faded out to
    // let the track begin again from its first sample.
    mixer_.stopMusic();
    mix(kFade * 2);
  }
}

// Full scale and beyond must not wrap around when a track becomes 16-bit steps.
TEST_F(MixerTest, FullScaleMusicKeepsItsSign) {
  const float values[] = {1.0f, -1.0f, 1.5f, -7.0f, 0.99999f, std::nanf("")};
  std::vector<float> track;
  // Each value holds for 40 samples, so the six repeat every 240.
  for (int i = 0; i < 6000; ++i) track.push_back(values[(i / 40) % 6]);
  tracks_[0] = track;
  mixer_.playMusic(0, 1.0f);
  const auto out = mix(6000);
  for (int i = kFade; i < 6000; ++i) {
    const float in = track[static_cast<std::size_t>(i)];
    // A NaN compares false with everything, so it can't go through the sign check; it has to come
    // out as silence.
    if (std::isnan(in)) {
      ASSERT_EQ(out[i], 0.0f) << i;
    } else {
      ASSERT_GT(out[i] * in, 0.0f) << "sample " << i << " of " << in << " came out " << out[i];
    }
  }
}

TEST_F(MixerTest, MusicGainChangesAndStopsWithoutClicks) {
  tracks_[0] = constant(0.4f, 5000);
  mixer_.playMusic(0, 1.0f);
  auto out = mix(kFade * 2);
  EXPECT_LT(biggestStep(out), 0.01f) << "music starts with a fade-in";
  EXPECT_NEAR(out.back(), 0.4f, kTrackRounding);
  mixer_.setMusicGain(0.25f);
  // The new gain replaces the old one: 0.4 * 0.25 = 0.1.
  EXPECT_NEAR(mix(kFade * 2).back(), 0.1f, kTrackRounding);
  mixer_.stopMusic();
  out = mix(kFade * 2);
  EXPECT_LT(biggestStep(out), 0.01f);
  EXPECT_EQ(out.back(), 0.0f);
}

TEST_F(MixerTest, NewTrackReplacesTheOldOne) {
  tracks_[0] = constant(0.2f, 5000);
  tracks_[1] = constant(-0.1f, 5000);
  mixer_.playMusic(0, 1.0f);
  mix(kFade * 2);
  mixer_.playMusic(1, 1.0f);
  const auto out = mix(kFade * 2);
  EXPECT_LT(biggestStep(out), 0.01f);
  // The tracks have opposite signs, so an old track still playing would show: both together give
  // 0.1, not -0.1.
  EXPECT_NEAR(out.back(), -0.1f, kTrackRounding);
}

TEST_F(MixerTest, PausedIsSilentAndResumesWhereItWas) {
  constexpr int kLength = 40000;
  sounds_[1] = ramp(0.5f, kLength);
  tracks_[0] = ramp(0.2f, kLength);
  mixer_.play(1);
  mixer_.playMusic(0, 1.0f);
  mix(1000);
  mixer_.setPaused(true);
  // The pause takes effect after the fade, and the 5 frames beyond it must not move the positions
  // on.
  const auto pausing = mix(kFade + 5);
  EXPECT_LT(biggestStep(pausing), 0.01f) << "pausing fades out";
  const auto paused = mix(20000);
  EXPECT_EQ(peak(paused), 0.0f);
  mixer_.setPaused(false);
  const auto resumed = mix(kFade + 10);
  // Paused time did not count: both are about 1000 + two fades into their ramps.
  const int at = 1000 + 2 * kFade + 10;
  // The ramps' tops add up to 0.7. Had the 20000 paused frames counted, the level would be 0.35
  // higher; the tolerance is 5 frames of the ramp.
  const float expected = 0.7f * at / kLength;
  EXPECT_NEAR(resumed.back(), expected, 0.7f * 5 / kLength);
}

TEST_F(MixerTest, UnknownIdsAreIgnored) {
  tracks_[0] = constant(0.2f, 5000);
  mixer_.playMusic(0, 1.0f);
  mix(kFade * 2);
  for (int id : {-1, 5, 1 << 30}) {
    mixer_.play(id);
    mixer_.stop(id);
    mixer_.playMusic(id, 1.0f);
  }
  EXPECT_EQ(mixer_.activeVoices(), 0);
  const auto out = mix(100);
  EXPECT_NEAR(out.front(), 0.2f, kTrackRounding) << "an unknown track leaves the music playing";
  EXPECT_NEAR(out.back(), 0.2f, kTrackRounding);

  Mixer real;
  real.play(art::kNoSound);
  // The count is the first id past the end of the catalog.
  real.play(art::AudioCatalog::sounds().count());
  real.playMusic(art::AudioCatalog::music().count(), 1.0f);
  EXPECT_EQ(real.activeVoices(), 0);
}

TEST_F(MixerTest, BadArgumentsNeverBreakTheOutput) {
  sounds_[1] = constant(0.3f, 48000);
  mixer_.play(1);
  mixer_.setMasterGain(std::nanf(""));
  mixer_.setMusicGain(1e9f);
  mixer_.mix(nullptr, 100);
  std::vector<float> untouched(4, 7.0f);
  mixer_.mix(untouched.data(), 0);
  // A zero or negative frame count must write nothing, which the 7s in the buffer show.
  mixer_.mix(untouched.data(), -3);
  EXPECT_EQ(untouched, std::vector<float>(4, 7.0f));
  const auto out = mix(kFade * 2);
  for (float x : out) ASSERT_TRUE(std::isfinite(x));
  EXPECT_EQ(out.back(), 0.0f) << "a gain that is not a number counts as silence";
}

TEST_F(MixerTest, GameAndAudioThreadsCanRunTogether) {
  sounds_[1] = square(2000, 11);
  tracks_[0] = square(3000, 29);
  std::atomic<bool> done = false;
  std::atomic<float> loudest = 0;
  // Nothing between here and the join may return early, since destroying a thread that is still
  // joinable ends the program. The maps are filled beforehand because the callbacks read them
  // without a lock.
  std::thread audio([&] {
    std::vector<float> out(std::size_t{2} * 128);
    while (!done) {
      mixer_.mix(out.data(), 128);
      // Only this thread writes loudest, so the separate load and store lose no update.
      for (float x : out) loudest = std::max(loudest.load(), std::fabs(x));
    }
  });
  for (int i = 0; i < 2000; ++i) {
    mixer_.play(1);
    if (i % 7 == 0) mixer_.stop(1);
    if (i % 100 == 0) mixer_.playMusic(0, 0.5f);
    if (i % 150 == 0) mixer_.setPaused(i % 300 == 0);
  }
  // The audio loop runs until this is set, so it must come before the join.
  done = true;
  audio.join();
  EXPECT_LE(loudest.load(), 1.0f);
}

}  // namespace
}  // namespace hop::platform

namespace hop::platform {
namespace {

// A track made slowly on the loader thread: asking for it early neither stalls nor loses it.
TEST(MixerPreload, MusicAskedForBeforeItIsMadeStartsWhenReady) {
  // Declared before the mixer so that it outlives the callback that reads it.
  std::atomic<bool> release{false};
  Mixer mixer(MixerSources{[](int, int) { return std::vector<float>(100, 0.5f); },
                           [&](int id, int) {
                             while (!release) std::this_thread::yield();
                             return id == 3 ? std::vector<float>(4800, 0.5f) : std::vector<float>{};
                           },
                           {}});
  mixer.preload({3}, {1});
  mixer.playMusic(3, 1.0f);  // returns at once although the track is not made yet
  std::vector<float> out(std::size_t{2} * 480);
  mixer.mix(out.data(), 480);
  // The track cannot be finished while release is false, so silence here does not depend on
  // timing.
  EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float x) { return x == 0; }));
  release = true;
  bool heard = false;
  for (int i = 0; i < 2000 && !heard; ++i) {
    mixer.mix(out.data(), 480);
    // The track fades in towards 0.5, so the first block with sound may hold only low samples;
    // anything above 0.1 counts as heard.
    heard = std::any_of(out.begin(), out.end(), [](float x) { return x > 0.1f; });
    if (!heard) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(heard);
}

TEST(MixerPreload, StoppingBeforeTheTrackIsReadyKeepsItSilent) {
  std::atomic<bool> release{false};
  Mixer mixer(MixerSources{[](int, int) { return std::vector<float>{}; },
                           [&](int, int) {
                             while (!release) std::this_thread::yield();
                             return std::vector<float>(4800, 0.5f);
                           },
                           {}});
  mixer.preload({0}, {});
  mixer.playMusic(0, 1.0f);
  // The stop has to cancel a request that is still waiting, so it comes before release lets the
  // track be finished.
  mixer.stopMusic();
  release = true;
  std::vector<float> out(std::size_t{2} * 480);
  for (int i = 0; i < 50; ++i) {
    mixer.mix(out.data(), 480);
    // The pauses give the loader time to deliver the track during the loop, so a late start would
    // be caught.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float x) { return x == 0; }));
  }
}

}  // namespace
}  // namespace hop::platform
