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

constexpr float kFraction = 1.0f / 65536.0f;

// The fraction of a 32.32 position between its frame and the next, 0..1.
inline float fractionOf(std::uint64_t position) {
  return static_cast<float>(static_cast<std::int32_t>(static_cast<std::uint32_t>(position) >> 16)) * kFraction;
}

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

namespace {

// Mixes n frames whose next frame is inside the data, so no wrap or end test is needed.
template <bool Stereo>
void mixRun(Voice& voice, float* out, int n) {
  const std::int16_t* pcm = voice.pcm->data();
  const float gainLeft = voice.gainLeft;
  const float gainRight = voice.gainRight;
  std::uint64_t position = voice.position;
  const std::uint64_t step = voice.step;
  for (int i = 0; i < n; ++i) {
    const std::uint32_t frame = static_cast<std::uint32_t>(position >> 32);
    const float t = fractionOf(position);
    if constexpr (Stereo) {
      const std::int16_t* p = pcm + frame * 2;
      const float l0 = p[0];
      const float r0 = p[1];
      out[i * 2] += (l0 + (p[2] - l0) * t) * gainLeft;
      out[i * 2 + 1] += (r0 + (p[3] - r0) * t) * gainRight;
    } else {
      const float s0 = pcm[frame];
      const float v = s0 + (pcm[frame + 1] - s0) * t;
      out[i * 2] += v * gainLeft;
      out[i * 2 + 1] += v * gainRight;
    }
    position += step;
  }
  voice.position = position;
}

// Mixes the one frame at the data's last frame, whose neighbour wraps or holds.
void mixLastFrame(Voice& voice, float* out) {
  const std::int16_t* pcm = voice.pcm->data();
  const std::uint32_t frame = static_cast<std::uint32_t>(voice.position >> 32);
  const std::uint32_t next = voice.looping ? 0 : frame;
  const float t = fractionOf(voice.position);
  float left;
  float right;
  if (voice.format.channels == 2) {
    const float l0 = pcm[frame * 2];
    const float r0 = pcm[frame * 2 + 1];
    left = l0 + (pcm[next * 2] - l0) * t;
    right = r0 + (pcm[next * 2 + 1] - r0) * t;
  } else {
    const float s0 = pcm[frame];
    left = right = s0 + (pcm[next] - s0) * t;
  }
  out[0] += left * voice.gainLeft;
  out[1] += right * voice.gainRight;
  voice.position += voice.step;
}

}  // namespace

void voiceMix(Voice& voice, float* accumulator, int frames) {
  const std::uint64_t lastFrame = static_cast<std::uint64_t>(voice.frames - 1) << 32;
  int i = 0;
  while (i < frames) {
    if (!voiceWrap(voice)) return;
    if (voice.position >= lastFrame) {
      mixLastFrame(voice, accumulator + i * 2);
      ++i;
      continue;
    }
    const std::uint64_t room = (lastFrame - voice.position + voice.step - 1) / voice.step;
    const int n = static_cast<int>(std::min<std::uint64_t>(room, static_cast<std::uint64_t>(frames - i)));
    if (voice.format.channels == 2) {
      mixRun<true>(voice, accumulator + i * 2, n);
    } else {
      mixRun<false>(voice, accumulator + i * 2, n);
    }
    i += n;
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
  // In blocks that stay in the first-level cache while every voice adds into them.
  constexpr int kBlock = 256;
  float block[kBlock * 2];
  for (int done = 0; done < frames; done += kBlock) {
    const int n = std::min(kBlock, frames - done);
    std::fill(block, block + n * 2, 0.0f);
    for (auto& voice : voices_)
      if (voice->playing) voiceMix(*voice, block, n);
    std::int16_t* target = out + static_cast<size_t>(done) * 2;
    for (int i = 0; i < n * 2; ++i) target[i] = static_cast<std::int16_t>(std::clamp(std::nearbyint(block[i]), -32768.0f, 32767.0f));
  }
}

}  // namespace plat
