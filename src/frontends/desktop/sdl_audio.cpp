#include "frontends/desktop/sdl_audio.hpp"

#include <cstdio>
#include <cstring>

namespace hop::platform {

SdlAudioDevice::SdlAudioDevice(Mixer& mixer) : mixer_(mixer) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "hoplite: no audio (%s); playing silent\n", SDL_GetError());
    return;
  }
  ownsSubsystem_ = true;
  SDL_AudioSpec want{};
  want.freq = Mixer::kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = Mixer::kChannels;
  want.samples = 1024;  // about 21 ms: short enough for hits to feel tied to the action
  want.callback = &SdlAudioDevice::fill;
  want.userdata = this;
  // No changes allowed: SDL converts our 48 kHz stereo floats to whatever the hardware takes.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (device_ == 0) {
    std::fprintf(stderr, "hoplite: no audio device (%s); playing silent\n", SDL_GetError());
    return;
  }
  SDL_PauseAudioDevice(device_, 0);
}

SdlAudioDevice::~SdlAudioDevice() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SDLCALL SdlAudioDevice::fill(void* self, Uint8* stream, int bytes) {
  const int frames = bytes / static_cast<int>(sizeof(float) * Mixer::kChannels);
  auto* me = static_cast<SdlAudioDevice*>(self);
  if (!me || frames <= 0) {
    std::memset(stream, 0, static_cast<std::size_t>(bytes > 0 ? bytes : 0));
    return;
  }
  // SDL hands a byte buffer it allocated for this format, aligned for floats.
  me->mixer_.mix(reinterpret_cast<float*>(stream), frames);
}

}  // namespace hop::platform
