#pragma once
// What the runtime plays through: one-shot sounds, a master gain and one music emitter.
// Calls come from the game's frame; a backend mixes on its own schedule.
#include "art/sounds.hpp"

namespace hop::platform {

class Audio {
 public:
  virtual ~Audio() = default;
  virtual void play(art::SoundId sound) = 0;
  virtual void stop(art::SoundId sound) = 0;    // every playing instance
  virtual void setMasterGain(double gain) = 0;  // 0 to 1, applies to sounds and music
  // The music emitter: one looping track at its own gain; stopMusic frees it.
  virtual void playMusic(art::TrackId track, double gain) = 0;
  virtual void setMusicGain(double gain) = 0;
  virtual void stopMusic() = 0;
  // Silences output while the game is hidden, without losing what plays.
  virtual void setPaused(bool paused) = 0;
};

}  // namespace hop::platform
