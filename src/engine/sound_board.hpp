#pragma once
// The game's side of audio: plays by name, forwards to the platform and keeps a log of every
// call with its frame for the state dump and tests.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio.hpp"

namespace hop::engine {

struct SoundCall {
  std::uint64_t frame = 0;
  std::string op;  // "play" or "stop"
  std::string name;
};

class SoundBoard {
 public:
  explicit SoundBoard(platform::Audio* audio) : audio_(audio) {}
  void setFrame(std::uint64_t frame) { frame_ = frame; }

  void play(std::string_view name);
  void stop(std::string_view name);
  void setMasterGain(double gain);
  double masterGain() const { return master_; }

  // The music emitter: one looping track with its own gain; free() stops and releases it.
  void startMusic(std::string_view track, double gain);
  void setMusicGain(double gain);
  void freeMusic();
  const std::string& music() const { return music_; }
  double musicGain() const { return musicGain_; }

  // The log is kept only while someone reads it (the dump, tests).
  void setLogging(bool on) {
    logging_ = on;
    if (!on) log_.clear();
  }
  // Calls logged since the last take.
  std::vector<SoundCall> takeLog();
  const std::vector<SoundCall>& log() const { return log_; }

 private:
  platform::Audio* audio_;
  std::uint64_t frame_ = 0;
  double master_ = 1;
  std::string music_;
  double musicGain_ = 0;
  std::vector<SoundCall> log_;
  bool logging_ = true;
};

}  // namespace hop::engine
