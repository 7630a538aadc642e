#include "art/music_seq.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <span>
#include <string>
#include <tuple>

#include "art/loudness.hpp"

namespace hop::art::music {

using synth::Buffer;

namespace {

constexpr int kStepsPerBar = 16;
constexpr int kStepsPerChord = 8;            // one chord symbol per half bar
constexpr double kIntroBlendSeconds = 0.05;  // how quickly the intro hands over to the body
constexpr double kTailSeconds = 4.0;  // rendered past the loop's end and folded onto its start
constexpr double kRingSeconds = 2.5;  // the longest any instrument rings past its note

std::vector<std::string_view> tokensOf(std::string_view text) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (std::isspace(static_cast<unsigned char>(text[i])) || text[i] == '|'))
      ++i;
    std::size_t j = i;
    while (j < text.size() && !std::isspace(static_cast<unsigned char>(text[j])) && text[j] != '|')
      ++j;
    if (j > i) out.push_back(text.substr(i, j - i));
    i = j;
  }
  return out;
}

std::string stepCharsOf(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (!std::isspace(static_cast<unsigned char>(c)) && c != '|') out.push_back(c);
  }
  return out;
}

// Pitch class of a leading note letter with its accidental; -100 when there is none.
int pitchClass(std::string_view s, std::size_t& used) {
  static constexpr int kLetters[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  used = 0;
  if (s.empty() || s[0] < 'A' || s[0] > 'G') return -100;
  int pc = kLetters[s[0] - 'A'];
  used = 1;
  if (s.size() > 1 && (s[1] == '#' || s[1] == 'b')) {
    pc += s[1] == '#' ? 1 : -1;
    used = 2;
  }
  return pc;
}

double midiFreq(double midi) {
  return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

double velocityOf(std::string_view token) {
  if (token.ends_with('!')) return 1.0;
  if (token.ends_with('?')) return 0.55;
  return 0.85;
}

std::uint32_t seedFor(std::size_t line, long step) {
  std::uint32_t h = 2166136261u ^ static_cast<std::uint32_t>(line * 7919u);
  h = (h ^ static_cast<std::uint32_t>(step)) * 16777619u;
  return h ^ (h >> 15);
}

// Renders each distinct note of a line once and pastes copies: tracks repeat their chords,
// arpeggios and drum hits many times, and a note's samples do not depend on when it plays.
// Notes of the same pitch, length and loudness therefore sound identical (drum hits included,
// as on a drum machine); the first one's seed serves them all.
class NoteCache {
 public:
  // Notes land in `dry` and `send` (the reverb's input) in the shares `1 - wet` and `wet`.
  NoteCache(Instrument instrument, int rate, Buffer& dry, Buffer& send, double wet)
      : instrument_(instrument),
        rate_(rate),
        dry_(dry),
        send_(send),
        wet_(static_cast<float>(std::clamp(wet, 0.0, 1.0))) {}

  void play(const NoteEvent& note) {
    const auto key =
        std::make_tuple(note.freq, synth::samplesFor(note.length, rate_), note.velocity);
    auto it = notes_.find(key);
    if (it == notes_.end()) it = notes_.emplace(key, renderAlone(note)).first;
    const Buffer& samples = it->second;
    const std::size_t start = synth::samplesFor(note.at, rate_);
    if (start >= dry_.size()) return;
    const std::size_t n = std::min(samples.size(), dry_.size() - start);
    float* dry = dry_.data() + start;
    float* send = send_.data() + start;
    const float dryShare = 1.0f - wet_;
    for (std::size_t i = 0; i < n; ++i) {
      dry[i] += samples[i] * dryShare;
      send[i] += samples[i] * wet_;
    }
  }

 private:
  Buffer renderAlone(NoteEvent note) const {
    Buffer b = synth::silence(note.length + kRingSeconds, rate_);
    note.at = 0;
    instrument_(b, rate_, note);
    // Drop the inaudible end of the ring (below -100 dB) so pasting it costs nothing.
    while (!b.empty() && std::abs(b.back()) < 1e-5f) b.pop_back();
    return b;
  }

  Instrument instrument_;
  int rate_;
  Buffer& dry_;
  Buffer& send_;
  float wet_;
  std::map<std::tuple<double, std::size_t, double>, Buffer> notes_;
};

// Everything one line needs while it walks the steps of one section.
struct LineWalk {
  LineWalk(const Line& l, std::size_t i, double step, NoteCache& n,
           const std::vector<std::string_view>& c, long base)
      : line(l), lineIndex(i), stepSec(step), notes(n), chordAt(c), stepBase(base) {}

  const Line& line;
  std::size_t lineIndex;
  double stepSec;
  NoteCache& notes;
  const std::vector<std::string_view>& chordAt;  // per step of the section
  long stepBase;                                 // first step of the section in the loop

  // The note being held: its first step, length in steps, pitches and loudness.
  long heldStart = -1;
  long heldSteps = 0;
  std::vector<double> heldFreqs;
  double heldVelocity = 0;
  std::string_view heldChord;

  void start(long step, std::vector<double> freqs, double velocity) {
    flush();
    heldStart = step;
    heldSteps = 0;
    heldFreqs = std::move(freqs);
    heldVelocity = velocity;
  }

  void extend(long steps) {
    if (heldStart >= 0) heldSteps += steps;
  }

  void flush() {
    if (heldStart < 0) return;
    for (double f : heldFreqs) {
      notes.play({.at = (stepBase + heldStart) * stepSec,
                  .length = heldSteps * stepSec,
                  .freq = f,
                  .velocity = heldVelocity * line.gain,
                  .seed = seedFor(lineIndex, stepBase + heldStart)});
    }
    heldStart = -1;
  }

  std::vector<double> chordFreqs(long step) {
    int root = 0;
    std::vector<double> out;
    for (int t : chordTones(chordAt[static_cast<std::size_t>(step)], line.octave, root)) {
      out.push_back(midiFreq(root + t));
    }
    return out;
  }

  void playNotes(std::string_view pattern, long steps);
  void playChords(std::string_view pattern, long steps);
  void playArpeggio(std::string_view pattern, long steps);
  void playHits(std::string_view pattern, long steps);
};

void LineWalk::playNotes(std::string_view pattern, long steps) {
  const auto tokens = tokensOf(pattern);
  if (tokens.empty()) return;
  const int len = std::max(1, line.stepLen);
  for (long s = 0, k = 0; s < steps; s += len, ++k) {
    const std::string_view t = tokens[static_cast<std::size_t>(k) % tokens.size()];
    const double f = noteFreq(t);
    if (f > 0) {
      start(s, {f}, velocityOf(t));
    } else if (t != ".") {
      flush();
    }
    extend(std::min<long>(len, steps - s));
  }
  flush();
}

void LineWalk::playChords(std::string_view pattern, long steps) {
  const std::string chars = stepCharsOf(pattern);
  if (chars.empty()) return;
  for (long s = 0; s < steps; ++s) {
    const char c = chars[static_cast<std::size_t>(s) % chars.size()];
    if (c == '>') break;
    const std::string_view chord = chordAt[static_cast<std::size_t>(s)];
    if (c == 'x' || c == 'o') {
      start(s, chordFreqs(s), c == 'x' ? 1.0 : 0.6);
      heldChord = chord;
    } else if (c == '.' && heldStart >= 0 && chord != heldChord) {
      start(s, chordFreqs(s), heldVelocity);  // the harmony moved under a held chord
      heldChord = chord;
    } else if (c != '.') {
      flush();
    }
    extend(1);
  }
  flush();
}

void LineWalk::playArpeggio(std::string_view pattern, long steps) {
  const auto tokens = tokensOf(pattern);
  if (tokens.empty()) return;
  const int len = std::max(1, line.stepLen);
  for (long s = 0, k = 0; s < steps; s += len, ++k) {
    const std::string_view t = tokens[static_cast<std::size_t>(k) % tokens.size()];
    if (!t.empty() && std::isdigit(static_cast<unsigned char>(t[0]))) {
      const auto freqs = chordFreqs(s);
      if (!freqs.empty()) {
        const auto index = static_cast<std::size_t>(t[0] - '0');
        const std::size_t octave = index / freqs.size();  // whole octaves above the scale
        const double octaves = static_cast<double>(octave);
        start(s, {freqs[index % freqs.size()] * std::pow(2.0, octaves)}, velocityOf(t));
      }
    } else if (t != ".") {
      flush();
    }
    extend(std::min<long>(len, steps - s));
  }
  flush();
}

void LineWalk::playHits(std::string_view pattern, long steps) {
  const std::string chars = stepCharsOf(pattern);
  if (chars.empty()) return;
  for (long s = 0; s < steps; ++s) {
    const char c = chars[static_cast<std::size_t>(s) % chars.size()];
    if (c == '>') break;
    if (c != 'x' && c != 'o') continue;
    notes.play({.at = (stepBase + s) * stepSec,
                .length = stepSec,
                .velocity = (c == 'x' ? 1.0 : 0.55) * line.gain,
                .seed = seedFor(lineIndex, stepBase + s)});
  }
}

// The chord symbol sounding at each step of a section (empty when it has none).
std::vector<std::string_view> chordsPerStep(const Section& section) {
  const long steps = static_cast<long>(section.bars) * kStepsPerBar;
  std::vector<std::string_view> out(static_cast<std::size_t>(std::max(0L, steps)));
  const auto tokens = tokensOf(section.chords);
  std::string_view current;
  for (long s = 0; s < steps && !tokens.empty(); ++s) {
    const std::string_view t = tokens[static_cast<std::size_t>(s / kStepsPerChord) % tokens.size()];
    if (t != ".") current = t;
    out[static_cast<std::size_t>(s)] = current;
  }
  return out;
}

// Renders the sections order[from] to order[to - 1], the first of them at the buffer's start.
void renderLine(const Score& score, std::size_t index, std::size_t from, std::size_t to, int rate,
                Buffer& dry, Buffer& send) {
  const Line& line = score.lines[index];
  if (!line.instrument) return;
  const double stepSec = 60.0 / score.bpm / 4.0;
  long base = 0;
  NoteCache notes(line.instrument, rate, dry, send, line.reverbSend);
  for (std::size_t o = from; o < std::min(to, score.order.size()); ++o) {
    const int sectionIndex = score.order[o];
    if (sectionIndex < 0 || static_cast<std::size_t>(sectionIndex) >= score.sections.size())
      continue;
    const Section& section = score.sections[static_cast<std::size_t>(sectionIndex)];
    const long steps = static_cast<long>(section.bars) * kStepsPerBar;
    const auto chords = chordsPerStep(section);
    const auto si = static_cast<std::size_t>(sectionIndex);
    const std::string_view pattern = si < line.patterns.size() ? line.patterns[si] : "";
    LineWalk walk(line, index, stepSec, notes, chords, base);
    switch (line.kind) {
      case LineKind::notes:
        walk.playNotes(pattern, steps);
        break;
      case LineKind::chords:
        walk.playChords(pattern, steps);
        break;
      case LineKind::arpeggio:
        walk.playArpeggio(pattern, steps);
        break;
      case LineKind::hits:
        walk.playHits(pattern, steps);
        break;
    }
    base += steps;
  }
}

}  // namespace

double noteFreq(std::string_view name) {
  std::size_t used = 0;
  const int pc = pitchClass(name, used);
  if (pc < -12 || used >= name.size() || !std::isdigit(static_cast<unsigned char>(name[used]))) {
    return 0.0;
  }
  const int octave = name[used] - '0';
  return midiFreq(12 * (octave + 1) + pc);
}

std::vector<int> chordTones(std::string_view symbol, int octave, int& root) {
  struct Quality {
    std::string_view suffix;
    std::vector<int> tones;
  };
  static const std::vector<Quality> kQualities{
      {"", {0, 4, 7}},          {"m", {0, 3, 7}},
      {"7", {0, 4, 7, 10}},     {"m7", {0, 3, 7, 10}},
      {"maj7", {0, 4, 7, 11}},  {"sus2", {0, 2, 7}},
      {"sus4", {0, 5, 7}},      {"5", {0, 7}},
      {"dim", {0, 3, 6}},       {"add9", {0, 4, 7, 14}},
      {"madd9", {0, 3, 7, 14}}, {"m6", {0, 3, 7, 9}},
  };
  std::size_t used = 0;
  const int pc = pitchClass(symbol, used);
  root = 12 * (octave + 1) + pc;
  if (pc < -12) return {};
  const std::string_view suffix = symbol.substr(used);
  for (const Quality& q : kQualities) {
    if (q.suffix == suffix) return q.tones;
  }
  return {};
}

namespace {

double secondsOfSections(const Score& score, std::size_t count) {
  long steps = 0;
  for (std::size_t i = 0; i < std::min(count, score.order.size()); ++i) {
    const int s = score.order[i];
    if (s >= 0 && static_cast<std::size_t>(s) < score.sections.size()) {
      steps += static_cast<long>(score.sections[static_cast<std::size_t>(s)].bars) * kStepsPerBar;
    }
  }
  return score.bpm > 0 ? steps * 60.0 / score.bpm / 4.0 : 0.0;
}

// The body's last second leads straight into its first: ramp the two towards each other so the
// loop point does not jump in level (each side moves half the way, at most 6 dB).
void matchSeamLevels(Buffer& body, std::size_t from, int rate) {
  const std::size_t edge = std::min(static_cast<std::size_t>(rate), (body.size() - from) / 4);
  const std::size_t ramp = 2 * edge;
  if (edge == 0) return;
  const std::span<const float> all(body);
  const double start = integratedLoudness(all.subspan(from, edge), rate);
  const double end = integratedLoudness(all.subspan(body.size() - edge), rate);
  if (start <= kSilentLufs || end <= kSilentLufs) return;
  const double half = std::clamp((start - end) / 2, -6.0, 6.0);
  const double startGain = std::pow(10.0, -half / 20), endGain = std::pow(10.0, half / 20);
  for (std::size_t j = 0; j < ramp; ++j) {
    const double t = static_cast<double>(j) / static_cast<double>(ramp);
    body[from + j] *= static_cast<float>(startGain + (1 - startGain) * t);
    body[body.size() - 1 - j] *= static_cast<float>(endGain + (1 - endGain) * t);
  }
}

}  // namespace

double loopSeconds(const Score& score) {
  return secondsOfSections(score, score.order.size());
}

double introSeconds(const Score& score) {
  return secondsOfSections(score, static_cast<std::size_t>(std::max(0, score.introSections)));
}

namespace {

// Every line over a span of the order, through the reverb, `length` samples long.
Buffer renderSpan(const Score& score, std::size_t from, std::size_t to, int rate,
                  std::size_t length) {
  Buffer dry(length, 0.0f), send(length, 0.0f);
  for (std::size_t i = 0; i < score.lines.size(); ++i) {
    renderLine(score, i, from, to, rate, dry, send);
  }
  synth::addReverb(send, rate, score.roomSize, score.reverbMix);
  for (std::size_t j = 0; j < dry.size(); ++j) dry[j] += send[j];
  synth::removeDc(dry, rate);
  return dry;
}

}  // namespace

void renderLoop(const Score& score, int rate, Buffer& out) {
  out.clear();
  const std::size_t total = synth::samplesFor(loopSeconds(score), rate);
  const std::size_t intro = std::min(total, synth::samplesFor(introSeconds(score), rate));
  if (total == intro) return;
  const std::size_t loop = total - intro;
  const std::size_t tail = std::min(loop, synth::samplesFor(kTailSeconds, rate));
  const auto introEnd = static_cast<std::size_t>(std::max(0, score.introSections));
  Buffer body = renderSpan(score, introEnd, score.order.size(), rate, loop + tail);
  // What rings past the end belongs to the start of the next pass through the body.
  for (std::size_t j = 0; j < tail; ++j) body[j] += body[loop + j];
  body.resize(loop);
  Buffer all = renderSpan(score, 0, introEnd, rate, intro);
  // The intro's last moments blend into the body's end, which runs on seamlessly into the
  // body's start: the once-only way in and the loop point sound the same.
  const std::size_t blend = std::min({intro, loop, synth::samplesFor(kIntroBlendSeconds, rate)});
  for (std::size_t k = 1; k <= blend; ++k) {
    const double w = 1.0 - static_cast<double>(k) / static_cast<double>(blend + 1);
    all[intro - k] = static_cast<float>(all[intro - k] * (1 - w) + body[loop - k] * w);
  }
  all.insert(all.end(), body.begin(), body.end());
  // Sample by sample, so the loop stays seamless: the same level for every track, with the
  // rare stacked peaks (kick on bass on crash) rounded off rather than setting the level.
  synth::scaleToRms(all, score.loudness);
  matchSeamLevels(all, intro, rate);
  synth::softLimit(all, score.peak * 0.6, score.peak);
  out = std::move(all);
}

}  // namespace hop::art::music
