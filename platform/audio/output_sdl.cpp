// The real output: an SDL audio device at 44,100 Hz stereo S16 pulling from the mixer.
#include <SDL.h>

#include "platform/audio/mixer.h"

namespace plat {

namespace {

class SdlOutput final : public AudioOutput {
public:
  explicit SdlOutput(SDL_AudioDeviceID device) : device_(device) {}
  // Closing the device ends the callbacks that use the mixer, so the mixer must live at least
  // until then. The subsystem reference taken in audioOutputSdl is given back afterwards.
  ~SdlOutput() override {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  bool headless() const override { return false; }

private:
  SDL_AudioDeviceID device_;
};

void feed(void* user, Uint8* stream, int bytes) {
  // A stereo 16-bit frame takes 4 bytes, so 4096 bytes ask for 1024 frames. SDL calls this from
  // its own thread, hence the locking render.
  static_cast<Mixer*>(user)->render(reinterpret_cast<std::int16_t*>(stream), bytes / 4);
}

}  // namespace

std::unique_ptr<AudioOutput> audioOutputSdl(Mixer* mixer) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
  SDL_AudioSpec want{};
  want.freq = kAudioOutputRate;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = feed;
  want.userdata = mixer;
  SDL_AudioSpec have{};
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // SDL opens devices paused; feed is not called until this.
  SDL_PauseAudioDevice(device, 0);
  return std::make_unique<SdlOutput>(device);
}

}  // namespace plat
