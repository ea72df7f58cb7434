/*
 * Opens an output, ties it to a mixer and makes the voices that the mixer plays. A device owns
 * both parts, while its buffers hold only a bare pointer to the mixer and so must be gone before
 * the device is. New and duplicated voices are filled in completely before the AudioBuffer
 * constructor adds them to the mixer, from where another thread may read them.
 */
#include "platform/audio/mixer.h"

namespace plat {

namespace {

bool formatPlayable(const AudioFormat& format) {
  // The frame size must match the channels, 2 bytes for mono and 4 for stereo, because cursors and
  // frame counts are derived from it. The average byte rate is not checked.
  return format.formatTag == 1 && format.bitsPerSample == 16 && (format.channels == 1 || format.channels == 2) &&
         format.samplesPerSec >= kAudioFrequencyMin && format.samplesPerSec <= kAudioFrequencyMax &&
         format.blockAlign == format.channels * 2;
}

}  // namespace

AudioDevice::AudioDevice() = default;

AudioDevice::~AudioDevice() {
  output_.reset();  // the SDL callback stops before the mixer goes
  mixer_.reset();
}

std::unique_ptr<AudioDevice> AudioDevice::openHeadless() {
  std::unique_ptr<AudioDevice> device(new AudioDevice());
  // The output comes first here because the mixer is given a pointer to it; in open the order is
  // reversed, as the SDL output needs the mixer.
  device->output_ = audioOutputHeadless();
  device->mixer_ = std::make_unique<Mixer>(device->output_.get());
  return device;
}

std::unique_ptr<AudioDevice> AudioDevice::open() {
  if (audioWantsHeadless()) return openHeadless();
  std::unique_ptr<AudioDevice> device(new AudioDevice());
  device->mixer_ = std::make_unique<Mixer>(nullptr);
  device->output_ = audioOutputSdl(device->mixer_.get());
  if (!device->output_) return nullptr;
  return device;
}

bool AudioDevice::setPrimaryFormat(const AudioFormat& format) {
  if (!formatPlayable(format)) return false;
  primary_ = format;
  return true;
}

std::unique_ptr<AudioBuffer> AudioDevice::createBuffer(const AudioFormat& format, std::uint32_t bytes,
                                                       std::uint32_t flags) {
  // Empty buffers are refused because voiceMix takes frames - 1 as the last frame. In 16-bit
  // stereo 1000 bytes make 250 frames, while 1002 are refused.
  if (!formatPlayable(format) || bytes == 0 || bytes % format.blockAlign != 0) return nullptr;
  auto voice = std::make_shared<Voice>();
  voice->format = format;
  voice->flags = flags;
  voice->bytes = bytes;
  voice->frames = bytes / format.blockAlign;
  voice->pcm = std::make_shared<VoicePcm>();
  // A static buffer starts without 16-bit samples; its first lock creates them from the silent
  // float data.
  if (!(flags & kAudioStatic)) voice->pcm->samples.assign(bytes / 2, 0);
  voice->pcm->mix.assign(bytes / 2, 0.0f);
  voice->frequency = static_cast<int>(format.samplesPerSec);
  voiceUpdateMix(*voice);
  return std::unique_ptr<AudioBuffer>(new AudioBuffer(mixer_.get(), std::move(voice)));
}

std::unique_ptr<AudioBuffer> AudioDevice::duplicate(const AudioBuffer& source) {
  auto voice = std::make_shared<Voice>();
  {
    // The guard keeps the mixer from moving the source during the copy. Its scope must close
    // before the buffer is constructed, because adding the voice takes the same mutex, which is
    // not recursive.
    auto guard = mixer_->access();
    *voice = *source.voice_;
  }
  voice->playing = false;
  voice->looping = false;
  // The copy brought the source's cursor and playing state along; the duplicate starts stopped at
  // the beginning.
  voice->position = 0;
  return std::unique_ptr<AudioBuffer>(new AudioBuffer(mixer_.get(), std::move(voice)));
}

bool AudioDevice::headless() const { return output_->headless(); }

void AudioDevice::setCapture(bool capture) {
  // With a paced output the guard first mixes the time already passed, so that sound still falls
  // under the old capture setting.
  auto guard = mixer_->access();
  output_->setCapture(capture);
}

std::vector<std::int16_t> AudioDevice::takeCaptured() {
  auto guard = mixer_->access();
  return output_->takeCaptured();
}

void AudioDevice::render(std::int16_t* out, int frames) { mixer_->render(out, frames); }

}  // namespace plat
