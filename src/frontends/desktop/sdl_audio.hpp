#pragma once
// Feeds a Mixer to the default SDL audio output. When no device opens, the game runs silent:
// the mixer still takes every call, nothing pulls from it.
#include <SDL.h>

#include "platform/mixer.hpp"

namespace hop::platform {

class SdlAudioDevice {
 public:
  // Opens and starts the device; `mixer` must outlive this object.
  explicit SdlAudioDevice(Mixer& mixer);
  ~SdlAudioDevice();
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  bool isOpen() const { return device_ != 0; }

 private:
  static void SDLCALL fill(void* self, Uint8* stream, int bytes);

  Mixer& mixer_;
  SDL_AudioDeviceID device_ = 0;
  bool ownsSubsystem_ = false;
};

}  // namespace hop::platform
