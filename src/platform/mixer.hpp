#pragma once
// The software mixer every audio backend shares: mono one-shot voices and one looping music
// track summed into interleaved stereo floats at 48 kHz, through a limiter that keeps the sum
// inside [-1, 1] however many sounds overlap.
//
// Music is kept as 16-bit samples (minutes of it would take tens of megabytes as floats);
// effects stay floats.
//
// play(), stop() and the music calls come from the game thread; they render a sound's samples
// the first time it is asked for. mix() comes from the audio thread and only reads what is
// already rendered.
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/audio.hpp"

namespace hop::platform {

// Where a mixer gets its samples: id and sample rate in, mono floats out (empty: unknown id).
struct MixerSources {
  std::function<std::vector<float>(int id, int sampleRate)> sound;
  std::function<std::vector<float>(int id, int sampleRate)> music;
  // Where a track goes on after its end (after its intro); unset or 0: from its beginning.
  std::function<std::size_t(int id, int sampleRate)> loopStart;
  // The game's own effects and tracks from the art catalogs.
  static MixerSources catalogs();
};

class Mixer {
 public:
  static constexpr int kSampleRate = 48000;
  static constexpr int kChannels = 2;
  static constexpr int kMaxVoices = 48;
  static constexpr int kFadeFrames = kSampleRate / 200;  // 5 ms: short enough to feel instant

  explicit Mixer(MixerSources sources = MixerSources::catalogs());
  ~Mixer();
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  // Renders these tracks, then these sounds, on a thread of its own, so that starting one
  // later never stalls a frame. A track asked for before it is ready starts once it is.
  void preload(std::vector<int> tracks, std::vector<int> sounds);

  // Starts one more instance; past kMaxVoices the oldest playing voice fades out.
  void play(int soundId);
  // Fades out every playing instance of the sound.
  void stop(int soundId);
  void setMasterGain(float gain);  // 0 to 1
  // Starts `track` from its beginning; its end goes on from its loop start, so an intro plays
  // once. A track already playing fades out.
  void playMusic(int track, float gain);
  void setMusicGain(float gain);
  void stopMusic();
  // Paused output is silent and nothing advances; resuming goes on where it stopped.
  void setPaused(bool paused);

  // Fills `frames` stereo frames (2 * frames floats). Safe to call from the audio thread.
  void mix(float* out, int frames);

  // Voices still sounding, fading ones included.
  int activeVoices() const;

 private:
  using Samples = std::vector<float>;
  using Track = std::vector<std::int16_t>;
  struct Voice {
    const Samples* samples = nullptr;  // null: slot free
    std::size_t pos = 0;
    int id = -1;
    std::uint64_t order = 0;  // start order, to find the oldest
    float fade = 1;           // current fade gain
    bool stopping = false;
  };
  struct Music {
    const Track* samples = nullptr;
    std::size_t pos = 0;
    std::size_t loopStart = 0;
    float fade = 0;
    bool stopping = false;
  };
  // Voices beyond the cap keep a slot while they fade out.
  static constexpr int kSlots = kMaxVoices + 16;

  template <class Stored>
  const Stored* cached(std::map<int, std::unique_ptr<Stored>>& cache,
                       const std::function<Samples(int, int)>& source, int id);
  template <class Stored>
  const Stored* findCached(std::map<int, std::unique_ptr<Stored>>& cache, int id);
  void startMusicLocked(const Track* s, int track, float gain);
  void preloadAll(const std::vector<int>& tracks, const std::vector<int>& sounds);
  Voice* freeSlotLocked();
  void enforceCapLocked();
  float nextVoiceSample(Voice& v);
  float nextMusicSample(Music& m);
  float limit(float x);

  MixerSources sources_;
  std::mutex cacheMutex_;
  std::map<int, std::unique_ptr<Samples>> soundCache_;
  std::map<int, std::unique_ptr<Track>> musicCache_;

  std::thread loader_;
  std::atomic<bool> loading_{false};
  std::atomic<bool> quit_{false};
  int wantedTrack_ = -1;  // asked for while its samples were still being made
  float wantedGain_ = 0;

  mutable std::mutex mutex_;
  std::array<Voice, kSlots> voices_{};
  std::array<Music, 2> music_{};  // the playing track and the one fading out
  std::uint64_t nextOrder_ = 0;
  float masterTarget_ = 1, master_ = 1;
  float musicTarget_ = 0, musicGain_ = 0;
  bool paused_ = false;
  float pauseFade_ = 1;
  float envelope_ = 0;  // the limiter's level follower
};

// The Audio interface over a Mixer, for any backend that feeds the mixer to a device.
class MixerAudio : public Audio {
 public:
  explicit MixerAudio(Mixer& mixer) : mixer_(mixer) {}
  void play(art::SoundId sound) override { mixer_.play(sound); }
  void stop(art::SoundId sound) override { mixer_.stop(sound); }
  void setMasterGain(double gain) override;
  void playMusic(art::TrackId track, double gain) override;
  void setMusicGain(double gain) override;
  void stopMusic() override { mixer_.stopMusic(); }
  void setPaused(bool paused) override { mixer_.setPaused(paused); }

 private:
  Mixer& mixer_;
};

}  // namespace hop::platform
