#pragma once
// Silent audio that remembers every call, for the headless runner and tests.
#include <string>
#include <vector>

#include "platform/audio.hpp"

namespace hop::platform {

class LoggingAudio : public Audio {
 public:
  struct Call {
    std::string op;  // play, stop, master, music, musicGain, stopMusic, pause
    int id = -1;
    double value = 0;
  };
  void play(art::SoundId s) override { calls.push_back({"play", s, 0}); }
  void stop(art::SoundId s) override { calls.push_back({"stop", s, 0}); }
  void setMasterGain(double g) override { calls.push_back({"master", -1, g}); }
  void playMusic(art::TrackId t, double g) override { calls.push_back({"music", t, g}); }
  void setMusicGain(double g) override { calls.push_back({"musicGain", -1, g}); }
  void stopMusic() override { calls.push_back({"stopMusic", -1, 0}); }
  void setPaused(bool p) override { calls.push_back({"pause", -1, p ? 1.0 : 0.0}); }
  std::vector<Call> calls;
};

}  // namespace hop::platform
