/*
 * Finds sounds and music by name in the audio catalog and passes their ids to the platform's
 * audio, which may be null. The gains, the track's name and the log are kept here either way, so
 * the game's side reads the same with no audio.
 */
#include "engine/sound_board.hpp"

#include <algorithm>
#include <cmath>

namespace hop::engine {

namespace {

double clampGain(double g) {
  // std::clamp would let a NaN through; an infinite gain also becomes 0, not 1.
  return std::isfinite(g) ? std::clamp(g, 0.0, 1.0) : 0.0;
}

}  // namespace

void SoundBoard::play(std::string_view name) {
  // Logged before the lookup, so a name the catalog lacks still shows up.
  if (logging_) log_.push_back({frame_, "play", std::string(name)});
  const int id = art::AudioCatalog::sounds().find(name);
  if (audio_ && id >= 0) audio_->play(id);
}

void SoundBoard::stop(std::string_view name) {
  if (logging_) log_.push_back({frame_, "stop", std::string(name)});
  const int id = art::AudioCatalog::sounds().find(name);
  if (audio_ && id >= 0) audio_->stop(id);
}

void SoundBoard::setMasterGain(double gain) {
  master_ = clampGain(gain);
  if (audio_) audio_->setMasterGain(master_);
}

void SoundBoard::startMusic(std::string_view track, double gain) {
  music_ = track;
  musicGain_ = clampGain(gain);
  const int id = art::AudioCatalog::music().find(track);
  if (audio_ && id >= 0) audio_->playMusic(id, musicGain_);
}

void SoundBoard::setMusicGain(double gain) {
  musicGain_ = clampGain(gain);
  if (audio_) audio_->setMusicGain(musicGain_);
}

void SoundBoard::freeMusic() {
  music_.clear();
  if (audio_) audio_->stopMusic();
}

std::vector<SoundCall> SoundBoard::takeLog() {
  std::vector<SoundCall> out;
  out.swap(log_);
  return out;
}

}  // namespace hop::engine
