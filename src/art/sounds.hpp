#pragma once
// The sound catalog (every snd_* effect) and the music tracks, synthesised by our own code.
// Samples are mono floats in [-1, 1].
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace hop::art {

using SoundId = int;
using TrackId = int;
inline constexpr SoundId kNoSound = -1;
inline constexpr TrackId kNoTrack = -1;

struct SoundInfo {
  std::string name;
  double seconds = 0;  // length of the rendered sound (one loop for a track)
  bool standIn = false;
};

// One table of synthesised audio: the effects or the music tracks.
class AudioCatalog {
 public:
  static const AudioCatalog& sounds();  // every snd_* name
  static const AudioCatalog& music();   // menuMusic, mapMusic1, mapMusic2, mapMusic3

  int count() const { return static_cast<int>(infos_.size()); }
  int find(std::string_view name) const;  // -1 when unknown
  const SoundInfo& info(int id) const;
  // The samples at `sampleRate`. The same arguments always give the same samples.
  std::vector<float> render(int id, int sampleRate) const;
  // Where a looping track goes on after its end: the first sample after its intro (0 for an
  // effect, an unknown id or a track without an intro).
  std::size_t loopStart(int id, int sampleRate) const;

 private:
  enum class Which { sounds, music };
  explicit AudioCatalog(Which which);
  Which which_;
  std::vector<SoundInfo> infos_;
  std::unordered_map<std::string, int> byName_;
};

}  // namespace hop::art
