/*
 * Checks the audio code from synthesis to file: the sound and music catalogs, the sequencer that
 * turns pattern text into samples, and the WAV encoder. Catalog tests look up an id by name,
 * render it to a vector of floats and judge that vector with shared helpers for peak, RMS and
 * hash. Music tests read tracks through a fixture whose static cache renders a track on first use.
 * Sequencer tests replace the instrument with one that writes single-sample spikes, then read note
 * times back as sample positions.
 */
#include "art/sounds.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "art/music_seq.hpp"
#include "art/wav.hpp"
#include "test_names.hpp"

namespace hop::art {
namespace {

// Every sound the game plays, by the names the game code uses.
const std::vector<std::string> kSoundNames = {
    "snd_arrowShoot",
    "snd_bowCharge",
    "snd_buttonPressPause",
    "snd_cantSelect",
    "snd_coinGrab",
    "snd_death",
    "snd_enemyDeath",
    "snd_enemySwipe",
    "snd_expCounter",
    "snd_flyerAtt",
    "snd_flyerBlast",
    "snd_flyerCharge",
    "snd_health",
    "snd_heavyHitGround",
    "snd_heavySwing",
    "snd_heavycharge",
    "snd_jump",
    "snd_levelStartTitle",
    "snd_levelUp",
    "snd_lionChargeSuper",
    "snd_minatorChargeSuper",
    "snd_minatorChargeSwipe",
    "snd_minatorSwipe",
    "snd_playerIsHit",
    "snd_rockBossHitGround",
    "snd_rockCharge",
    "snd_rockChargeSwipe",
    "snd_selectCharacter",
    "snd_swipe",
    "snd_swipeSuperDown",
    "snd_swipeSuperUp",
    "snd_swordHit",
    "snd_walking",
    "snd_wizardBlast",
    "snd_wizardCharge",
};
// The music tests loop over this list, so a track is covered by them only if it is named here.
const std::vector<std::string> kTrackNames = {"menuMusic", "mapMusic1", "mapMusic2", "mapMusic3"};

constexpr int kRate = 48000;
constexpr int kMusicRate = 16000;  // music tests only need the shape, and debug builds are slow

// Folds the exact bits of each float into a running XOR-and-multiply hash, so sample order counts
// and the smallest change in a value shows. An empty vector returns the starting constant, which
// means two sounds that both rendered nothing would count as duplicates.
std::uint64_t hashOf(const std::vector<float>& s) {
  std::uint64_t h = 1469598103934665603ull;
  for (float x : s) {
    std::uint32_t bits = 0;
    // Copying the bytes reads the float's bit pattern without breaking the aliasing rules, as a
    // pointer cast would.
    std::memcpy(&bits, &x, sizeof bits);
    h = (h ^ bits) * 1099511628211ull;
  }
  return h;
}

// Peak over the half-open range [from, to), with the end cut to the vector's size; an empty range
// gives 0. std::max keeps m when compared with NaN, so a NaN sample goes unnoticed here and
// callers test isfinite first.
float maxAbs(const std::vector<float>& s, std::size_t from, std::size_t to) {
  float m = 0.0f;
  for (std::size_t i = from; i < std::min(to, s.size()); ++i) m = std::max(m, std::abs(s[i]));
  return m;
}

// The end is clamped before the division, so the mean is taken over samples that exist, and an
// empty range gives 0 instead of 0/0. For {0.5, -0.5} the sum is 0.5, the mean 0.25 and the result
// 0.5.
double rmsOf(const std::vector<float>& s, std::size_t from, std::size_t to) {
  double sum = 0;
  to = std::min(to, s.size());
  for (std::size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
  return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0.0;
}

TEST(SoundCatalog, HoldsEveryNameWithARealSound) {
  const auto& sounds = AudioCatalog::sounds();
  for (const auto& name : kSoundNames) {
    const int id = sounds.find(name);
    ASSERT_GE(id, 0) << name;
    EXPECT_FALSE(sounds.info(id).standIn) << name;
  }
  // Every listed name was found above, so equal counts mean the catalog holds nothing beyond the
  // list. Adding a sound means adding its name to kSoundNames too.
  EXPECT_EQ(sounds.count(), static_cast<int>(kSoundNames.size())) << "a sound nobody plays";
  const auto& music = AudioCatalog::music();
  for (const auto& name : kTrackNames) {
    const int id = music.find(name);
    ASSERT_GE(id, 0) << name;
    EXPECT_FALSE(music.info(id).standIn) << name;
  }
  EXPECT_EQ(sounds.find("snd_nothing"), -1);
  // The -1 that find returns for an unknown name can go straight into render, which answers with
  // an empty buffer; a rate of 0 does the same.
  EXPECT_TRUE(sounds.render(-1, kRate).empty());
  EXPECT_TRUE(sounds.render(0, 0).empty());
}

class EverySound : public ::testing::TestWithParam<std::string> {};

TEST_P(EverySound, IsAudibleCleanAndClickFree) {
  const auto& sounds = AudioCatalog::sounds();
  const int id = sounds.find(GetParam());
  ASSERT_GE(id, 0);
  const auto s = sounds.render(id, kRate);
  ASSERT_FALSE(s.empty());
  // The tolerance is two samples, enough for a length in seconds being rounded to whole samples.
  EXPECT_NEAR(static_cast<double>(s.size()) / kRate, sounds.info(id).seconds, 2.0 / kRate);
  double sum = 0;
  for (float x : s) {
    // Has to stop at the first bad sample: a NaN would spoil the sum for the DC check and slip
    // through maxAbs unseen.
    ASSERT_TRUE(std::isfinite(x));
    sum += x;
  }
  const float peak = maxAbs(s, 0, s.size());
  EXPECT_LE(peak, 0.9f) << "leave headroom for the mixer";
  EXPECT_GE(peak, 0.1f);
  EXPECT_GE(rmsOf(s, 0, s.size()), 0.01);
  // The mean of all samples; a waveform centred on zero averages out close to 0.
  EXPECT_LT(std::abs(sum / static_cast<double>(s.size())), 0.01) << "DC offset";
  // No click: the first and last quarter millisecond stay close to silence.
  const std::size_t edge = kRate / 4000;
  // At 48000 Hz the edge is 48000 / 4000 = 12 samples. These may reach 0.15, while the very first
  // and last sample are held to 0.001, because playback jumps from and to silence there.
  EXPECT_LT(maxAbs(s, 0, edge), 0.15f);
  EXPECT_LT(maxAbs(s, s.size() - edge, s.size()), 0.15f);
  EXPECT_LT(std::abs(s.front()), 1e-3f);
  EXPECT_LT(std::abs(s.back()), 1e-3f);
}

// Each name becomes its own test case, labelled from the name, so a failure points at the sound
// and not at an index.
INSTANTIATE_TEST_SUITE_P(Sounds, EverySound, ::testing::ValuesIn(kSoundNames),
                         [](const auto& named) { return test::testName(named.param); });

TEST(SoundCatalog, RapidlyRepeatedSoundsAreVeryShort) {
  const auto& sounds = AudioCatalog::sounds();
  for (const char* name : {"snd_walking", "snd_expCounter"}) {
    const int id = sounds.find(name);
    ASSERT_GE(id, 0);
    // The limit is 0.08 * 48000 = 3840 samples, or 80 ms.
    EXPECT_LT(sounds.render(id, kRate).size(), static_cast<std::size_t>(0.08 * kRate)) << name;
  }
}

TEST(SoundCatalog, RenderingIsDeterministicAndEverySoundIsDistinct) {
  const auto& sounds = AudioCatalog::sounds();
  std::map<std::uint64_t, std::string> seen;
  for (const auto& name : kSoundNames) {
    const auto h = hashOf(sounds.render(sounds.find(name), kRate));
    // emplace leaves an existing entry alone, so on a clash `it` points at the earlier sound and
    // the message can name both.
    const auto [it, fresh] = seen.emplace(h, name);
    EXPECT_TRUE(fresh) << name << " renders the same samples as " << it->second;
  }
  // Again, in another order and after other work: the same samples.
  for (const char* name : {"snd_swordHit", "snd_flyerBlast", "snd_levelUp", "snd_walking"}) {
    const auto h = hashOf(sounds.render(sounds.find(name), kRate));
    // Must come before seen[h], which would insert an empty name for an unknown hash.
    ASSERT_TRUE(seen.count(h)) << name;
    EXPECT_EQ(seen[h], name);
  }
}

TEST(SoundCatalog, LengthFollowsTheSampleRate) {
  const auto& sounds = AudioCatalog::sounds();
  const int id = sounds.find("snd_death");
  const auto a = sounds.render(id, 22050), b = sounds.render(id, 44100);
  // Compares seconds, not sample counts: the second buffer should be about twice as long as the
  // first. One millisecond is about 22 samples at 22050 Hz and 44 at 44100 Hz.
  EXPECT_NEAR(static_cast<double>(a.size()) / 22050, static_cast<double>(b.size()) / 44100, 1e-3);
}

// The four tracks are rendered once for all the music tests.
class MusicTracks : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture object for each test, so the cache is a static local rather
  // than a member. The returned reference stays valid while other tracks are added, because
  // inserting into a std::map doesn't move its elements.
  static const std::vector<float>& track(const std::string& name) {
    static std::map<std::string, std::vector<float>> cache;
    auto it = cache.find(name);
    if (it == cache.end()) {
      const auto& music = AudioCatalog::music();
      it = cache.emplace(name, music.render(music.find(name), kMusicRate)).first;
    }
    return it->second;
  }
};

TEST_F(MusicTracks, EachLoopsForAMinuteOrMore) {
  const auto& music = AudioCatalog::music();
  for (const auto& name : kTrackNames) {
    const auto& s = track(name);
    const double seconds = static_cast<double>(s.size()) / kMusicRate;
    EXPECT_GE(seconds, 60.0) << name;
    EXPECT_NEAR(seconds, music.info(music.find(name)).seconds, 2.0 / kMusicRate) << name;
  }
}

TEST_F(MusicTracks, StayInRangeAndNeverFallSilent) {
  for (const auto& name : kTrackNames) {
    const auto& s = track(name);
    for (float x : s) ASSERT_TRUE(std::isfinite(x) && std::abs(x) <= 1.0f) << name;
    EXPECT_LE(maxAbs(s, 0, s.size()), 0.9f) << name;
    // Every stretch of two seconds has something playing: no section dropped out.
    for (std::size_t from = 0; from + std::size_t{2} * kMusicRate <= s.size(); from += kMusicRate) {
      // Windows of 32000 samples start every 16000, so they overlap by half. A silence of three
      // seconds therefore covers at least one whole window, wherever it begins.
      EXPECT_GT(rmsOf(s, from, from + std::size_t{2} * kMusicRate), 0.01)
          << name << " at " << from / kMusicRate;
    }
  }
}

// The end goes on at the loop body's start (after the intro), so that is the seam.
TEST_F(MusicTracks, LoopSeamIsNoLargerThanTheStepsAroundIt) {
  for (const auto& name : kTrackNames) {
    const auto& s = track(name);
    const std::size_t body =
        AudioCatalog::music().loopStart(AudioCatalog::music().find(name), kMusicRate);
    const std::size_t half = kMusicRate / 2;
    // half is 8000 samples, so the body must be longer than two seconds. That keeps the two
    // measured stretches apart and s[i + 1] inside the buffer in both loops.
    ASSERT_GT(s.size(), body + 4 * half);
    // Sample-to-sample steps in the half second either side of the seam.
    std::vector<float> steps;
    // Stops one short of the end, because the step from the last sample to the loop start is the
    // one under test and must not be in the reference set.
    for (std::size_t i = s.size() - half; i + 1 < s.size(); ++i)
      steps.push_back(std::abs(s[i + 1] - s[i]));
    for (std::size_t i = body; i < body + half; ++i) steps.push_back(std::abs(s[i + 1] - s[i]));
    std::sort(steps.begin(), steps.end());
    // The 99th percentile, so a few sharp attacks don't raise the limit. With 7999 + 8000 = 15999
    // steps the index is 15839, which leaves 159 steps above it.
    const float usual = steps[steps.size() * 99 / 100];
    EXPECT_LE(std::abs(s[body] - s.back()), usual) << name << ": the loop point clicks";
  }
}

TEST_F(MusicTracks, AreDeterministicAndDistinct) {
  const auto& music = AudioCatalog::music();
  std::set<std::uint64_t> hashes;
  for (const auto& name : kTrackNames) hashes.insert(hashOf(track(name)));
  EXPECT_EQ(hashes.size(), kTrackNames.size());
  // Renders afresh instead of calling track twice, which would only compare the cached vector with
  // itself.
  EXPECT_EQ(hashOf(music.render(music.find("mapMusic3"), kMusicRate)), hashOf(track("mapMusic3")));
}

// A test instrument: +velocity where a note starts, -velocity 50 ms after it ends, so the
// rendered loop shows exactly when each note started and how long it was held.
void marker(synth::Buffer& out, int rate, const music::NoteEvent& note) {
  // Rounds to the nearest sample and drops whatever falls outside the buffer. It adds rather than
  // assigns, so notes that start together pile up into one taller spike.
  const auto put = [&](double t, float v) {
    const auto i = static_cast<std::size_t>(std::lround(t * rate));
    if (i < out.size()) out[i] += v;
  };
  put(note.at, static_cast<float>(note.velocity));
  // At 8 kHz a note at 0 held for 0.25 s puts its end spike at 0.3 * 8000 = sample 2400.
  put(note.at + note.length + 0.05, -static_cast<float>(note.velocity));
}

// Sample positions of the rendered markers: starts (positive) and ends (negative).
struct Markers {
  // Both lists ascend, because markersOf scans from the first sample on; the tests index them in
  // that order.
  std::vector<std::size_t> starts, ends;
};

// Renders one line alone, as a single section of the given bars, with no room or reverb so that
// only the marker's spikes remain. At 120 bpm and 8 kHz a bar of 16 steps is 16000 samples.
Markers markersOf(const music::Line& line, std::string_view chords, int bars) {
  music::Score score{.bpm = 120,  // a sixteenth step is 0.125 s
                     .sections = {{bars, chords}},
                     .order = {0},
                     .lines = {line},
                     .roomSize = 0,
                     .reverbMix = 0,
                     .loudness = 0.001};  // quiet enough that no marker reaches the limiter
  std::vector<float> s;
  music::renderLoop(score, 8000, s);
  // The threshold is relative to the peak, so loudness and gain don't matter. Spikes below 0.3 of
  // the largest aren't counted, and a silent render gives two empty lists.
  const float peak = maxAbs(s, 0, s.size());
  Markers m;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] > 0.3f * peak) m.starts.push_back(i);
    if (s[i] < -0.3f * peak) m.ends.push_back(i);
  }
  return m;
}

constexpr std::size_t kStep = 1000;  // samples per sixteenth at 120 bpm and 8 kHz
constexpr std::size_t kRing = 400;   // the marker's 50 ms

TEST(Sequencer, NotesHoldAndRestAndThePatternRepeats) {
  const music::Line line{.instrument = marker,
                         .kind = music::LineKind::notes,
                         .reverbSend = 0,
                         .patterns = {"A4 . - C5"}};
  const auto m = markersOf(line, "", 1);
  // The four-step pattern fits four times into a bar of 16 steps, with two notes each time: starts
  // at steps 0, 3, 4, 7 and so on up to 15.
  ASSERT_EQ(m.starts.size(), 8u);
  EXPECT_EQ(m.starts[0], 0u);
  EXPECT_EQ(m.starts[1], 3 * kStep);
  EXPECT_EQ(m.starts[2], 4 * kStep);
  ASSERT_EQ(m.ends.size(), 8u);
  EXPECT_EQ(m.ends[0], kRing);              // the last C5's ring, wrapped round to the start
  EXPECT_EQ(m.ends[1], 2 * kStep + kRing);  // A4 held two steps
  EXPECT_EQ(m.ends[2], 4 * kStep + kRing);  // C5 one step
}

TEST(Sequencer, WhatRingsPastTheEndWrapsToTheStart) {
  // E5 sits on the last of 16 steps. It ends at sample 16000 and its end spike falls at 16400,
  // which in a loop of 16000 samples is 400.
  const music::Line line{.instrument = marker,
                         .kind = music::LineKind::notes,
                         .reverbSend = 0,
                         .patterns = {"- - - - - - - - - - - - - - - E5"}};
  const auto m = markersOf(line, "", 1);
  ASSERT_EQ(m.starts.size(), 1u);
  EXPECT_EQ(m.starts[0], 15 * kStep);
  ASSERT_EQ(m.ends.size(), 1u);
  EXPECT_EQ(m.ends[0], kRing);  // the end of the bar is the start of the next pass
}

TEST(Sequencer, ChordsRestrikeWhenTheHarmonyMovesAndHitsStopAtTheMark) {
  const music::Line chords{.instrument = marker,
                           .kind = music::LineKind::chords,
                           .reverbSend = 0,
                           .patterns = {"x..............."}};
  // One strike a bar, and again when C follows Am halfway through the bar; three tones each.
  const auto c = markersOf(chords, "Am C", 1);
  // The two chords share the bar, eight steps each, so the second strike comes from the chord
  // change and not from the pattern, whose only x is on step 0.
  ASSERT_EQ(c.starts.size(), 2u);  // tones of one chord coincide
  EXPECT_EQ(c.starts[1], 8 * kStep);
  const music::Line hits{
      .instrument = marker, .kind = music::LineKind::hits, .reverbSend = 0, .patterns = {"x.o>"}};
  const auto h = markersOf(hits, "", 2);
  // The > ends the line after its first pass, where a pattern without it repeats to fill the bar.
  // Both hits must exceed 0.3 of the louder one to be counted.
  EXPECT_EQ(h.starts.size(), 2u);  // steps 0 and 2, then nothing for the rest of two bars
}

TEST(Sequencer, NamesNotesAndChords) {
  // Equal temperament around A4 = 440 Hz. C4 lies nine semitones lower, 440 * 2^(-9/12) =
  // 261.6256, and F#5 nine higher; the trailing ! leaves the pitch alone.
  EXPECT_NEAR(music::noteFreq("A4"), 440.0, 1e-9);
  EXPECT_NEAR(music::noteFreq("C4"), 261.6256, 1e-3);
  EXPECT_NEAR(music::noteFreq("Bb3"), 233.0819, 1e-3);
  EXPECT_NEAR(music::noteFreq("F#5!"), 739.9888, 1e-3);
  // A frequency of 0 means "not a note". That covers malformed names, such as a letter without an
  // octave, and the pattern marks for rest, hold and hit.
  for (const char* bad : {"", "H4", "A", "-", ".", "x"})
    EXPECT_EQ(music::noteFreq(bad), 0.0) << bad;
  // root is an output: the chord's root as a MIDI number in the given octave, where C4 is 60 and
  // C#4 therefore 61. The returned tones are semitones above that root.
  int root = 0;
  EXPECT_EQ(music::chordTones("Dm", 3, root), (std::vector<int>{0, 3, 7}));
  EXPECT_EQ(root, 50);  // D3
  EXPECT_EQ(music::chordTones("Fmaj7", 3, root), (std::vector<int>{0, 4, 7, 11}));
  EXPECT_EQ(music::chordTones("C#", 4, root), (std::vector<int>{0, 4, 7}));
  EXPECT_EQ(root, 61);
  EXPECT_TRUE(music::chordTones("Dzz", 3, root).empty());
  EXPECT_TRUE(music::chordTones("", 3, root).empty());
}

// Reads up to four bytes, lowest first: 0x44 then 0xAC gives 0xAC44 = 44100. The cast comes before
// the shift so a high top byte can't overflow a signed int. The caller must make sure the bytes
// exist.
std::uint32_t le(const std::vector<std::uint8_t>& b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v |= static_cast<std::uint32_t>(b[at + i]) << (8 * i);
  return v;
}

TEST(Wav, HeaderAndSamples) {
  const std::vector<float> samples{0.0f, 1.0f, -1.0f, 2.0f, NAN, 0.5f};
  const auto b = encodeWav(samples, 44100);
  // 44 header bytes and two per sample, 56 here. It has to be an ASSERT, since the reads below
  // index the buffer unchecked.
  ASSERT_EQ(b.size(), 44 + 2 * samples.size());
  EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
  // The RIFF size leaves out its own field and the tag before it, eight bytes in all: 56 - 8 = 48.
  EXPECT_EQ(le(b, 4, 4), b.size() - 8);
  EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ");
  EXPECT_EQ(le(b, 16, 4), 16u);     // fmt chunk size
  EXPECT_EQ(le(b, 20, 2), 1u);      // PCM
  EXPECT_EQ(le(b, 22, 2), 1u);      // mono
  EXPECT_EQ(le(b, 24, 4), 44100u);  // rate
  EXPECT_EQ(le(b, 28, 4), 88200u);  // bytes per second
  EXPECT_EQ(le(b, 32, 2), 2u);      // block align
  EXPECT_EQ(le(b, 34, 2), 16u);     // bits
  EXPECT_EQ(std::string(b.begin() + 36, b.begin() + 40), "data");
  EXPECT_EQ(le(b, 40, 4), 2 * samples.size());
  // Full scale is 32767 on both sides. The 2.0 is clamped to it, NaN becomes 0, and 0.5 * 32767 =
  // 16383.5 rounds up to 16384.
  const std::vector<std::int16_t> expected{0, 32767, -32767, 32767, 0, 16384};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(static_cast<std::int16_t>(le(b, 44 + 2 * i, 2)), expected[i]) << i;
  }
  EXPECT_EQ(encodeWav({}, 8000).size(), 44u);
}

TEST(Wav, WritesTheEncodedBytesAndReportsFailure) {
  // A writable array, because mkdtemp replaces the X's in place; the path below must be built
  // after that call.
  char pattern[] = "/tmp/hop_wav_XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  const std::filesystem::path dir(pattern);
  const std::vector<float> samples{0.25f, -0.25f, 0.0f};
  ASSERT_TRUE(writeWav((dir / "a.wav").string(), samples, 22050));
  std::ifstream in(dir / "a.wav", std::ios::binary);
  // The {} is a default-constructed iterator, which marks the end of the stream.
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(bytes, encodeWav(samples, 22050));
  // The subdirectory is never created, so the file can't be opened; the next call has a good path
  // but a rate of 0. Both must be reported through the return value.
  EXPECT_FALSE(writeWav((dir / "missing" / "b.wav").string(), samples, 22050));
  EXPECT_FALSE(writeWav((dir / "c.wav").string(), samples, 0));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace hop::art
