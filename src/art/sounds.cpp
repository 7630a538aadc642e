/*
 * Turns the sound and music tables into two catalogs that look up names, render samples and say
 * where a track loops. Each catalog copies names and lengths once when built, then goes back to
 * its table by the same index to find the synthesis function. Rendering caches nothing: each call
 * builds a new buffer, which the caller owns.
 */
#include "art/sounds.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "art/loudness.hpp"
#include "art/sound_levels.hpp"
#include "art/sound_table.hpp"

namespace hop::art {

namespace {

std::span<const AudioDef> tableFor(bool music) {
  return music ? musicTable() : soundTable();
}

}  // namespace

AudioCatalog::AudioCatalog(Which which) : which_(which) {
  const auto table = tableFor(which == Which::music);
  for (std::size_t i = 0; i < table.size(); ++i) {
    infos_.push_back(
        SoundInfo{std::string(table[i].name), table[i].seconds, table[i].synth == nullptr});
    // emplace keeps the first entry, so a repeated name would still have its own id but find would
    // return the earlier one.
    byName_.emplace(std::string(table[i].name), static_cast<int>(i));
  }
}

const AudioCatalog& AudioCatalog::sounds() {
  // Built on first use and kept for the rest of the program, so references to the catalog and its
  // infos stay valid.
  static const AudioCatalog catalog(Which::sounds);
  return catalog;
}

const AudioCatalog& AudioCatalog::music() {
  static const AudioCatalog catalog(Which::music);
  return catalog;
}

int AudioCatalog::find(std::string_view name) const {
  const auto it = byName_.find(std::string(name));
  return it == byName_.end() ? -1 : it->second;
}

const SoundInfo& AudioCatalog::info(int id) const {
  // A bad id yields this empty entry rather than an error.
  static const SoundInfo none{"", 0, true};
  if (id < 0 || id >= count()) return none;
  return infos_[static_cast<std::size_t>(id)];
}

std::vector<float> AudioCatalog::render(int id, int sampleRate) const {
  std::vector<float> out;
  if (id < 0 || id >= count() || sampleRate <= 0) return out;
  const bool music = which_ == Which::music;
  const AudioDef& def = tableFor(music)[static_cast<std::size_t>(id)];
  if (def.synth) {
    def.synth(sampleRate, out);
  } else {
    synthStandIn(def.name, def.seconds, music, sampleRate, out);
  }
  // Clamping comes before levelling, so levelTo works on samples already within range.
  for (float& s : out) s = std::clamp(s, -1.0f, 1.0f);
  // Effects are balanced by how loud they sound, not by their peaks.
  if (!music && def.synth) levelTo(out, sampleRate, effectLufs(def.name), kEffectCeiling);
  return out;
}

std::size_t AudioCatalog::loopStart(int id, int sampleRate) const {
  if (which_ != Which::music || id < 0 || id >= count() || sampleRate <= 0) return 0;
  const AudioDef& def = musicTable()[static_cast<std::size_t>(id)];
  if (!def.synth || !(def.introSeconds > 0)) return 0;
  // The intro's length in whole samples: 6.4 s at 44100 Hz gives 282240.
  return static_cast<std::size_t>(std::lround(def.introSeconds * sampleRate));
}

void synthStandIn(std::string_view name, double seconds, bool music, int sampleRate,
                  std::vector<float>& out) {
  std::uint32_t h = 2166136261u;
  // The hash is fixed and wraps in 32 bits, so a name keeps its pitch from run to run. Its
  // remainder by 24 picks a semitone over two octaves, from 220 Hz up to about 831 Hz.
  for (char c : name) h = (h ^ static_cast<std::uint8_t>(c)) * 16777619u;
  const double base = 220.0 * std::pow(2.0, static_cast<double>(h % 24) / 12.0);
  const auto n = static_cast<std::size_t>(std::max(0.01, seconds) * sampleRate);
  out.resize(n);
  const double noteLen = music ? 0.25 : seconds;
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / sampleRate;
    const double inNote = std::fmod(t, noteLen);
    const int note = static_cast<int>(t / noteLen) % 4;
    // Music steps through 0, 4, 8 and back to 0 semitones, a quarter second each; an effect stays
    // on its base pitch.
    const double f = base * (music ? std::pow(2.0, (note * 4 % 12) / 12.0) : 1.0);
    // Each note fades in over 5 ms, which avoids a click, and then dies away.
    const double env = std::min(1.0, inNote * 200.0) * std::exp(-inNote * (music ? 6.0 : 12.0));
    out[i] = static_cast<float>(0.25 * env * std::sin(2 * std::numbers::pi * f * t));
  }
}

}  // namespace hop::art
