#pragma once
// Plays nothing and keeps nothing: for runs nobody listens to (the headless runner), however
// long they last.
#include "platform/audio.hpp"

namespace hop::platform {

class NullAudio : public Audio {
 public:
  void play(art::SoundId) override {}
  void stop(art::SoundId) override {}
  void setMasterGain(double) override {}
  void playMusic(art::TrackId, double) override {}
  void setMusicGain(double) override {}
  void stopMusic() override {}
  void setPaused(bool) override {}
};

}  // namespace hop::platform
