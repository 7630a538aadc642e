/*
 * Writes pictures and recordings of the game's art to files, and prints measurements of its
 * loudness and contrast. runArtTool picks one tool from the mode and returns that tool's result as
 * the exit status. The picture modes share writePicture, while the sound mode renders a catalogue
 * entry and writes it as a WAV. The two measuring modes print tables to standard output and write
 * no file. Status 1 means a file could not be written, and 2 an unknown name or a mode not handled
 * here.
 */
#include "app/art_tools.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "art/app_icon.hpp"
#include "art/contrast.hpp"
#include "art/gallery.hpp"
#include "art/loudness.hpp"
#include "art/sound_levels.hpp"
#include "art/sounds.hpp"
#include "art/sprites.hpp"
#include "art/wav.hpp"
#include "platform/headless/png.hpp"

namespace hop::app {

namespace {

constexpr double kSheetPpu = 2;  // pixels per world unit in the written pictures

int writePicture(const art::Image& image, const std::string& file) {
  if (!platform::writePng(file, image)) {
    std::cerr << "hoplite: cannot write '" << file << "'\n";
    return 1;
  }
  return 0;
}

int gallery(const Options& o) {
  return writePicture(art::contactSheet(kSheetPpu), o.outFile);
}

int galleryAnim(const Options& o) {
  const art::SpriteId id = art::SpriteCatalog::instance().find(o.itemName);
  // The lookup comes before any drawing, so an unknown name leaves the output file untouched.
  if (id == art::kNoSprite) {
    std::cerr << "hoplite: no sprite named '" << o.itemName << "'\n";
    return 2;
  }
  return writePicture(art::animationStrip(id, kSheetPpu), o.outFile);
}

int soundWav(const Options& o) {
  constexpr int kRate = 48000;
  // Effects are searched before music, so a name found in both gives the effect.
  for (const art::AudioCatalog* catalog :
       {&art::AudioCatalog::sounds(), &art::AudioCatalog::music()}) {
    const int id = catalog->find(o.itemName);
    if (id < 0) continue;
    if (!art::writeWav(o.outFile, catalog->render(id, kRate), kRate)) {
      std::cerr << "hoplite: cannot write '" << o.outFile << "'\n";
      return 1;
    }
    return 0;
  }
  std::cerr << "hoplite: no sound or music track named '" << o.itemName << "'\n";
  return 2;
}

// Takes the largest absolute sample as a level relative to full scale: a peak of 0.5 gives 20 *
// log10(0.5), about -6.02 dB. Silence or an empty buffer has no logarithm to take and returns
// kSilentLufs instead.
double peakDb(const std::vector<float>& s) {
  float peak = 0;
  for (float x : s) peak = std::max(peak, std::fabs(x));
  return peak > 0 ? 20 * std::log10(peak) : art::kSilentLufs;
}

// The last and first `seconds` of a loop body, measured as one block each.
double edgeLoudness(const std::vector<float>& s, std::size_t from, std::size_t to, int rate) {
  // The range must lie inside s, because subspan does not check its bounds; the caller clamps both
  // ends.
  return art::integratedLoudness(std::span<const float>(s).subspan(from, to - from), rate);
}

// Every effect's and track's integrated loudness, so the mix can be read off and balanced.
int loudness() {
  constexpr int kRate = 48000;
  const art::AudioCatalog& sounds = art::AudioCatalog::sounds();
  std::vector<double> levels;
  for (int id = 0; id < sounds.count(); ++id) {
    const std::vector<float> s = sounds.render(id, kRate);
    const double lufs = art::integratedLoudness(s, kRate);
    std::printf("effect %-24s %7.2f LUFS  peak %6.2f dBFS%s\n", sounds.info(id).name.c_str(), lufs,
                peakDb(s), art::quietByRule(sounds.info(id).name) ? "  (quiet by rule)" : "");
    // Effects that are quiet by rule are still printed, but left out here so that they do not pull
    // the median and spread down.
    if (!art::quietByRule(sounds.info(id).name)) levels.push_back(lufs);
  }
  std::sort(levels.begin(), levels.end());
  // Sorting first makes the front the quietest and the back the loudest. An even count takes the
  // upper of the two middle values: with four levels, index 2. With no levels the median is 0, and
  // the tracks' differences below are then measured from 0.
  const double median = levels.empty() ? 0 : levels[levels.size() / 2];
  if (!levels.empty()) {
    std::printf("effects: median %.2f LUFS, quietest %.2f, loudest %.2f, spread %.2f LU\n", median,
                levels.front(), levels.back(), levels.back() - levels.front());
  }
  const art::AudioCatalog& music = art::AudioCatalog::music();
  // A linear gain becomes a plain addition in decibels, so a track's level in the mix is its own
  // loudness plus this, without rendering it again.
  const double gainDb = 20 * std::log10(art::kMusicLevel);
  for (int id = 0; id < music.count(); ++id) {
    const std::vector<float> s = music.render(id, kRate);
    const double lufs = art::integratedLoudness(s, kRate);
    // Clamping to the buffer keeps the subtraction below from wrapping round when the loop start
    // lies past the end.
    const std::size_t body = std::min(music.loopStart(id, kRate), s.size());
    // One second of samples, or a quarter of the loop body if that is shorter, so the first and
    // last windows cannot overlap. A 2 s body has 96000 samples and gives windows of 24000, half a
    // second each.
    const std::size_t edge = std::min<std::size_t>(kRate, (s.size() - body) / 4);
    std::printf(
        "track  %-24s %7.2f LUFS  at the music level %.2f: %7.2f LUFS (%+.2f LU from the "
        "effects' median)  intro %.2f s  loop body starts %.2f, ends %.2f LUFS (last/first "
        "1 s)\n",
        music.info(id).name.c_str(), lufs, art::kMusicLevel, lufs + gainDb, lufs + gainDb - median,
        static_cast<double>(body) / kRate, edgeLoudness(s, body, body + edge, kRate),
        edgeLoudness(s, s.size() - edge, s.size(), kRate));
  }
  return 0;
}

// Each fighter's main colour against each map's backdrop pieces where he stands before them.
int contrast() {
  struct Backdrop {
    const char* map;
    std::vector<const char*> pieces;
  };
  const Backdrop maps[] = {
      {"Shoreline", {"spr_cliff1", "spr_cliff2", "spr_cliff3", "spr_cliff4", "spr_hills3"}},
      {"Forest", {"spr_backgroundTrees", "spr_hills1"}},
      {"Countryside", {"spr_house1", "spr_house2", "spr_house3", "spr_hills2"}},
      {"City", {"spr_city1", "spr_city2", "spr_city3", "spr_city4", "spr_city5", "spr_backcity"}},
      {"Volcano", {"spr_vol1", "spr_vol2", "spr_vol3", "spr_vol4", "spr_vol5"}}};
  const char* fighters[] = {"spr_normHold", "enemyHold",    "heavyHold",      "wizardHold",
                            "archerHold",   "minotaurHold", "volMonsterHold", "lionHold"};
  constexpr double kStanding = 90;  // world units above a piece's foot a fighter covers
  for (const Backdrop& m : maps) {
    for (const char* piece : m.pieces) {
      // The backdrop's luminance is measured once per piece, just over the strip a standing
      // fighter covers, and then compared with every fighter in the row.
      const double back = art::mainLuminance(piece, kStanding);
      std::printf("%-12s %-20s L %.3f :", m.map, piece, back);
      for (const char* f : fighters) {
        std::printf(" %s %.2f", f, art::contrastRatio(art::mainLuminance(f), back));
      }
      std::printf("\n");
    }
  }
  return 0;
}

}  // namespace

int runArtTool(const Options& o) {
  switch (o.mode) {
    case Mode::gallery:
      return gallery(o);
    case Mode::galleryAnim:
      return galleryAnim(o);
    case Mode::soundWav:
      return soundWav(o);
    case Mode::appIcon:
      return writePicture(art::appIcon(o.iconSize), o.outFile);
    case Mode::loudness:
      return loudness();
    case Mode::contrast:
      return contrast();
    case Mode::lineup:
      return writePicture(art::bossLineup(kSheetPpu), o.outFile);
    // A mode that belongs to another part of the program ends with the same status as an unknown
    // name.
    default:
      return 2;
  }
}

}  // namespace hop::app
