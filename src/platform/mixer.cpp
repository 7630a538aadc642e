/*
 * Turns requests for sounds and music into one limited stereo stream. Requests look up or render
 * samples in a cache, then set voices, music slots and gain targets under mutex_; mix() moves
 * towards those targets one frame at a time under the same lock. Rendering happens outside mutex_,
 * so a slow sound does not hold up the output. Cached samples are not dropped or replaced while
 * the mixer lives, which is why voices can hold plain pointers to them. Where both locks are
 * needed, mutex_ is taken before cacheMutex_.
 */
#include "platform/mixer.hpp"

#include <algorithm>
#include <cmath>

#include "art/sounds.hpp"

namespace hop::platform {

namespace {

constexpr float kFadeStep = 1.0f / static_cast<float>(Mixer::kFadeFrames);
// The limiter rides the gain down once the level passes the threshold; the soft knee above
// catches whatever gets through during the attack.
constexpr float kThreshold = 0.8f;
constexpr float kKnee = 0.9f;
// Per-sample smoothing factors for time constants of 1 ms and 150 ms, about 0.0206 and 0.00014 at
// 48 kHz: the envelope rises fast and falls slowly.
const float kAttack = 1.0f - std::exp(-1.0f / (0.001f * Mixer::kSampleRate));
const float kRelease = 1.0f - std::exp(-1.0f / (0.150f * Mixer::kSampleRate));

float clampGain(float g) {
  return std::isfinite(g) ? std::clamp(g, 0.0f, 1.0f) : 0.0f;
}

// Moves `value` toward `target` by at most one fade step, landing on it exactly.
void slew(float& value, float target) {
  if (value < target) {
    value = std::min(target, value + kFadeStep);
  } else if (value > target) {
    value = std::max(target, value - kFadeStep);
  }
}

// Music samples in [-1, 1] map to [-kTrackScale, kTrackScale], rounded to the nearest step.
constexpr float kTrackScale = 32767.0f;

// What a cache keeps of a rendered sound: the floats themselves, or a track's 16-bit steps.
template <class Stored>
Stored toStored(std::vector<float>&& s);

template <>
std::vector<float> toStored(std::vector<float>&& s) {
  return std::move(s);
}

// Needs samples already clamped to [-1, 1], as cached() does: 1 becomes 32767 and -1 becomes
// -32767, both within 16 bits.
template <>
std::vector<std::int16_t> toStored(std::vector<float>&& s) {
  std::vector<std::int16_t> out(s.size());
  std::transform(s.begin(), s.end(), out.begin(),
                 [](float x) { return static_cast<std::int16_t>(std::lround(x * kTrackScale)); });
  return out;
}

// Leaves levels up to 0.9 alone and bends the rest towards 1 with the sign kept: 1.0 comes out as
// about 0.976.
float softKnee(float y) {
  const float a = std::fabs(y);
  if (a <= kKnee) return y;
  const float shaped = kKnee + (1.0f - kKnee) * std::tanh((a - kKnee) / (1.0f - kKnee));
  return std::copysign(std::min(shaped, 1.0f), y);
}

}  // namespace

MixerSources MixerSources::catalogs() {
  return {[](int id, int rate) { return art::AudioCatalog::sounds().render(id, rate); },
          [](int id, int rate) { return art::AudioCatalog::music().render(id, rate); },
          [](int id, int rate) { return art::AudioCatalog::music().loopStart(id, rate); }};
}

Mixer::Mixer(MixerSources sources) : sources_(std::move(sources)) {}

// The loader looks at quit_ only between renders, so this waits for the one in progress. The join
// must come before the caches and locks it uses are destroyed.
Mixer::~Mixer() {
  quit_ = true;
  if (loader_.joinable()) loader_.join();
}

// Works once per mixer: a finished thread stays joinable until the destructor joins it, so a
// second call does nothing. loading_ is set before the thread starts, so a playMusic() straight
// afterwards already sees it.
void Mixer::preload(std::vector<int> tracks, std::vector<int> sounds) {
  if (loader_.joinable()) return;
  loading_ = true;
  loader_ = std::thread(&Mixer::preloadAll, this, std::move(tracks), std::move(sounds));
}

void Mixer::preloadAll(const std::vector<int>& tracks, const std::vector<int>& sounds) {
  for (int t : tracks) {
    if (quit_) break;
    const Track* s = cached(musicCache_, sources_.music, t);
    std::lock_guard lock(mutex_);
    if (s && wantedTrack_ == t) {
      startMusicLocked(s, t, wantedGain_);
      wantedTrack_ = -1;
    }
  }
  for (int id : sounds) {
    if (quit_) break;
    cached(soundCache_, sources_.sound, id);
  }
  // Tracks asked for that were not on the list are made last, until none is waiting.
  for (;;) {
    int wanted = -1;
    {
      // Finding nothing wanted and clearing loading_ happen under one lock. Otherwise playMusic()
      // could leave a request in between that nobody would pick up.
      std::lock_guard lock(mutex_);
      if (const Track* s = wantedTrack_ >= 0 ? findCached(musicCache_, wantedTrack_) : nullptr) {
        startMusicLocked(s, wantedTrack_, wantedGain_);
        wantedTrack_ = -1;
      }
      if (wantedTrack_ < 0 || quit_) {
        loading_ = false;
        return;
      }
      wanted = wantedTrack_;
    }
    if (!cached(musicCache_, sources_.music, wanted)) {
      std::lock_guard lock(mutex_);
      // Cleared only if it is still the same request, since the game may have asked for another
      // track during the render. Left set, an unknown track would be tried again forever.
      if (wantedTrack_ == wanted) wantedTrack_ = -1;  // an unknown track never plays
    }
  }
}

template <class Stored>
const Stored* Mixer::findCached(std::map<int, std::unique_ptr<Stored>>& cache, int id) {
  std::lock_guard lock(cacheMutex_);
  const auto it = cache.find(id);
  return it == cache.end() ? nullptr : it->second.get();
}

// Returns the stored samples for `id`, rendering them on the calling thread when missing, or null
// for an unknown id. Call it without mutex_ held, or mix() would wait for the render.
template <class Stored>
const Stored* Mixer::cached(std::map<int, std::unique_ptr<Stored>>& cache,
                            const std::function<Samples(int, int)>& source, int id) {
  if (const Stored* s = findCached(cache, id)) return s;
  if (!source) return nullptr;
  // Rendered outside the lock, so the loader thread never holds up the game thread.
  Samples s = source(id, kSampleRate);
  // Unknown ids render nothing; they are not kept, so stray ids cannot grow the cache.
  if (s.empty()) return nullptr;
  for (float& x : s) x = std::isfinite(x) ? std::clamp(x, -1.0f, 1.0f) : 0.0f;
  auto stored = std::make_unique<Stored>(toStored<Stored>(std::move(s)));
  std::lock_guard lock(cacheMutex_);
  auto& slot = cache[id];
  // Both threads may have rendered the same id at once; the first result stays, because a voice
  // may already point at it.
  if (!slot) slot = std::move(stored);
  return slot.get();
}

Mixer::Voice* Mixer::freeSlotLocked() {
  for (Voice& v : voices_) {
    if (!v.samples) return &v;
  }
  // Every slot is busy: take the quietest fading voice, or else the oldest.
  Voice* quietest = nullptr;
  Voice* oldest = nullptr;
  for (Voice& v : voices_) {
    if (v.stopping) {
      if (!quietest || v.fade < quietest->fade) quietest = &v;
    } else if (!oldest || v.order < oldest->order) {
      oldest = &v;
    }
  }
  return quietest ? quietest : oldest;
}

// Marks the oldest voices as stopping until 48 play on. A voice just started has the highest
// order, so it is not the one chosen; starting a 49th retires the first.
void Mixer::enforceCapLocked() {
  int playing = 0;
  for (const Voice& v : voices_) playing += v.samples && !v.stopping ? 1 : 0;
  while (playing > kMaxVoices) {
    Voice* oldest = nullptr;
    for (Voice& v : voices_) {
      if (v.samples && !v.stopping && (!oldest || v.order < oldest->order)) oldest = &v;
    }
    oldest->stopping = true;
    --playing;
  }
}

void Mixer::play(int soundId) {
  const Samples* s = cached(soundCache_, sources_.sound, soundId);
  if (!s) return;
  std::lock_guard lock(mutex_);
  Voice* v = freeSlotLocked();
  *v = Voice{s, 0, soundId, nextOrder_++, 1.0f, false};
  enforceCapLocked();
}

void Mixer::stop(int soundId) {
  std::lock_guard lock(mutex_);
  for (Voice& v : voices_) {
    if (v.samples && v.id == soundId) v.stopping = true;
  }
}

void Mixer::setMasterGain(float gain) {
  std::lock_guard lock(mutex_);
  masterTarget_ = clampGain(gain);
}

// A cached track starts at once. While the loader runs, a missing one is noted for it, replacing
// any earlier request, and the current music plays on until then. With no loader running, the
// track is rendered here and the caller waits.
void Mixer::playMusic(int track, float gain) {
  if (const Track* s = findCached(musicCache_, track)) {
    std::lock_guard lock(mutex_);
    wantedTrack_ = -1;
    startMusicLocked(s, track, gain);
    return;
  }
  {
    std::lock_guard lock(mutex_);
    if (loading_) {
      // The loader thread starts it once its samples are made (it may just have made them).
      if (const Track* s = findCached(musicCache_, track)) {
        wantedTrack_ = -1;
        startMusicLocked(s, track, gain);
      } else {
        wantedTrack_ = track;
        wantedGain_ = gain;
      }
      return;
    }
  }
  const Track* s = cached(musicCache_, sources_.music, track);
  if (!s) return;
  std::lock_guard lock(mutex_);
  wantedTrack_ = -1;
  startMusicLocked(s, track, gain);
}

// Moves the current track to the fading slot with its fade level kept, so it falls from where it
// was; a track still fading there is cut off. A loop start at or past the end becomes 0, so the
// position stays inside the samples.
void Mixer::startMusicLocked(const Track* s, int track, float gain) {
  if (music_[0].samples) {
    music_[1] = music_[0];
    music_[1].stopping = true;
  }
  const std::size_t loop = sources_.loopStart ? sources_.loopStart(track, kSampleRate) : 0;
  music_[0] = Music{s, 0, loop < s->size() ? loop : 0, 0.0f, false};
  musicTarget_ = clampGain(gain);
}

void Mixer::setMusicGain(float gain) {
  std::lock_guard lock(mutex_);
  musicTarget_ = clampGain(gain);
}

void Mixer::stopMusic() {
  std::lock_guard lock(mutex_);
  // Drops a waiting request too, or the loader would start that track after the stop.
  wantedTrack_ = -1;
  for (Music& m : music_) m.stopping = m.samples != nullptr;
}

void Mixer::setPaused(bool paused) {
  std::lock_guard lock(mutex_);
  paused_ = paused;
}

int Mixer::activeVoices() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(
      std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.samples; }));
}

// Voices start at full level and ramp only when stopping, over about 240 frames. Clearing
// `samples` at the end of the fade or of the sound frees the slot.
float Mixer::nextVoiceSample(Voice& v) {
  if (v.stopping) {
    v.fade -= kFadeStep;
    if (v.fade <= 0) {
      v.samples = nullptr;
      return 0;
    }
  }
  const float x = (*v.samples)[v.pos] * v.fade;
  if (++v.pos >= v.samples->size()) v.samples = nullptr;
  return x;
}

float Mixer::nextMusicSample(Music& m) {
  slew(m.fade, m.stopping ? 0.0f : 1.0f);
  if (m.stopping && m.fade <= 0) {
    m.samples = nullptr;
    return 0;
  }
  const float x = static_cast<float>((*m.samples)[m.pos]) / kTrackScale * m.fade;
  // With 10 samples and a loop start of 4, position 9 is followed by 4, so 0 to 3 play once.
  if (++m.pos >= m.samples->size()) m.pos = m.loopStart;
  return x;
}

// Scales by 0.8 over the envelope once that passes 0.8: a level held at 1.6 settles at a gain of
// 0.5 and comes out at 0.8. A non-finite sample returns before it can spoil the envelope for good.
float Mixer::limit(float x) {
  if (!std::isfinite(x)) return 0;
  const float level = std::fabs(x);
  envelope_ += (level - envelope_) * (level > envelope_ ? kAttack : kRelease);
  const float gain = envelope_ > kThreshold ? kThreshold / envelope_ : 1.0f;
  return softKnee(x * gain);
}

void Mixer::mix(float* out, int frames) {
  if (!out || frames <= 0) return;
  std::lock_guard lock(mutex_);
  for (int i = 0; i < frames; ++i) {
    slew(pauseFade_, paused_ ? 0.0f : 1.0f);
    // slew() lands exactly on 0, so this test is met once the fade-out ends. paused_ cannot change
    // while the lock is held, so the rest of the block is silent too.
    if (pauseFade_ <= 0) {
      // Fully paused: hold every position where it is.
      std::fill(out + std::ptrdiff_t{2} * i, out + std::ptrdiff_t{2} * frames, 0.0f);
      return;
    }
    // Gains move a step per frame instead of jumping, which would click.
    slew(master_, masterTarget_);
    slew(musicGain_, musicTarget_);
    float sum = 0;
    for (Voice& v : voices_) {
      if (v.samples) sum += nextVoiceSample(v);
    }
    float music = 0;
    for (Music& m : music_) {
      if (m.samples) music += nextMusicSample(m);
    }
    const float y = limit((sum + music * musicGain_) * master_ * pauseFade_);
    out[std::ptrdiff_t{2} * i] = y;
    out[std::ptrdiff_t{2} * i + 1] = y;
  }
}

void MixerAudio::setMasterGain(double gain) {
  mixer_.setMasterGain(static_cast<float>(gain));
}

void MixerAudio::playMusic(art::TrackId track, double gain) {
  mixer_.playMusic(track, static_cast<float>(gain));
}

void MixerAudio::setMusicGain(double gain) {
  mixer_.setMusicGain(static_cast<float>(gain));
}

}  // namespace hop::platform
