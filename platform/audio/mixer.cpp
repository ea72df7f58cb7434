#include "platform/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace plat {

float audioGain(int hundredthsDb) {
  if (hundredthsDb <= kAudioVolumeMin) return 0.0f;
  if (hundredthsDb >= 0) return 1.0f;
  return static_cast<float>(std::pow(10.0, hundredthsDb / 2000.0));
}

void audioPanGains(int pan, float* left, float* right) {
  *left = pan > 0 ? audioGain(-pan) : 1.0f;
  *right = pan < 0 ? audioGain(pan) : 1.0f;
}

void voiceUpdateMix(Voice& voice) {
  float left = 1.0f;
  float right = 1.0f;
  audioPanGains(voice.pan, &left, &right);
  const float gain = audioGain(voice.volume);
  voice.gainLeft = gain * left;
  voice.gainRight = gain * right;
  const double ratio = static_cast<double>(voice.frequency) / kAudioOutputRate;
  voice.step = static_cast<std::uint64_t>(std::llround(ratio * 4294967296.0));
}

namespace {

constexpr float kFraction = 1.0f / 4294967296.0f;

// Wraps or ends a voice whose position passed its data; false when it stopped.
bool voiceWrap(Voice& voice) {
  const std::uint64_t end = static_cast<std::uint64_t>(voice.frames) << 32;
  if (voice.position < end) return true;
  if (voice.looping && voice.frames > 0) {
    voice.position %= end;
    return true;
  }
  voice.playing = false;
  voice.position = 0;
  return false;
}

}  // namespace

void voiceMix(Voice& voice, float* accumulator, int frames) {
  const std::int16_t* pcm = voice.pcm->data();
  const std::uint32_t count = voice.frames;
  const bool stereo = voice.format.channels == 2;
  const float gainLeft = voice.gainLeft;
  const float gainRight = voice.gainRight;
  for (int i = 0; i < frames; ++i) {
    if (!voiceWrap(voice)) return;
    const std::uint32_t frame = static_cast<std::uint32_t>(voice.position >> 32);
    const float t = static_cast<float>(static_cast<std::uint32_t>(voice.position)) * kFraction;
    std::uint32_t next = frame + 1;
    if (next >= count) next = voice.looping ? 0 : frame;
    float left;
    float right;
    if (stereo) {
      const float l0 = pcm[frame * 2];
      const float r0 = pcm[frame * 2 + 1];
      left = l0 + (pcm[next * 2] - l0) * t;
      right = r0 + (pcm[next * 2 + 1] - r0) * t;
    } else {
      const float s0 = pcm[frame];
      left = right = s0 + (pcm[next] - s0) * t;
    }
    accumulator[i * 2] += left * gainLeft;
    accumulator[i * 2 + 1] += right * gainRight;
    voice.position += voice.step;
  }
  voiceWrap(voice);
}

std::unique_lock<std::mutex> Mixer::access() {
  std::unique_lock<std::mutex> lock(mutex_);
  if (pacer_) pacer_->catchUp(*this);
  return lock;
}

void Mixer::add(const std::shared_ptr<Voice>& voice) {
  auto lock = access();
  voices_.push_back(voice);
}

void Mixer::remove(const Voice* voice) {
  auto lock = access();
  std::erase_if(voices_, [voice](const std::shared_ptr<Voice>& v) { return v.get() == voice; });
}

void Mixer::render(std::int16_t* out, int frames) {
  std::lock_guard<std::mutex> lock(mutex_);
  renderLocked(out, frames);
}

void Mixer::renderLocked(std::int16_t* out, int frames) {
  accumulator_.assign(static_cast<size_t>(frames) * 2, 0.0f);
  for (auto& voice : voices_)
    if (voice->playing) voiceMix(*voice, accumulator_.data(), frames);
  for (size_t i = 0; i < accumulator_.size(); ++i) {
    const float v = std::nearbyint(accumulator_[i]);
    out[i] = static_cast<std::int16_t>(std::clamp(v, -32768.0f, 32767.0f));
  }
}

}  // namespace plat
