#include "platform/audio/mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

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

void VoicePcm::update(size_t first, size_t count) {
  for (size_t i = first; i < first + count; ++i) mix[i] = samples[i];
}

void VoicePcm::restore() {
  if (samples.size() == mix.size()) return;
  samples.resize(mix.size());
  for (size_t i = 0; i < mix.size(); ++i) samples[i] = static_cast<std::int16_t>(mix[i]);
}

void VoicePcm::release() { std::vector<std::int16_t>().swap(samples); }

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

using Float4 = float __attribute__((vector_size(16)));

// Two float pairs, from a and from b, in one vector (two 8-byte loads).
inline Float4 pairs(const float* a, const float* b) {
  using Pair = float __attribute__((vector_size(8)));
  Pair x;
  Pair y;
  std::memcpy(&x, a, 8);
  std::memcpy(&y, b, 8);
  return __builtin_shufflevector(x, y, 0, 1, 2, 3);
}

// Four floats from p (one unaligned 16-byte load).
inline Float4 quad(const float* p) {
  Float4 x;
  std::memcpy(&x, p, 16);
  return x;
}

// Adds one frame interpolated between frame and next at t.
inline void mixFrame(const Voice& voice, const float* pcm, std::uint32_t frame, std::uint32_t next, float t,
                     float* out) {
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
}

// Adds the two frames at positions a and b (t holds their fractions, each twice) to out[0..3].
template <bool Stereo>
inline void mixPair(const float* pcm, std::uint64_t a, std::uint64_t b, Float4 t, Float4 gains, float* out) {
  const float* x0 = pcm + (a >> 32) * (Stereo ? 2 : 1);
  const float* x1 = pcm + (b >> 32) * (Stereo ? 2 : 1);
  Float4 from;
  Float4 to;
  if constexpr (Stereo) {
    // Each frame and its next lie side by side: l0 r0 l1 r1.
    const Float4 x = quad(x0);
    const Float4 y = quad(x1);
    from = __builtin_shufflevector(x, y, 0, 1, 4, 5);
    to = __builtin_shufflevector(x, y, 2, 3, 6, 7);
  } else {
    const Float4 x = pairs(x0, x1);  // a0 a1 b0 b1
    from = __builtin_shufflevector(x, x, 0, 0, 2, 2);
    to = __builtin_shufflevector(x, x, 1, 1, 3, 3);
  }
  Float4 sum;
  std::memcpy(&sum, out, 16);
  sum += (from + (to - from) * t) * gains;
  std::memcpy(out, &sum, 16);
}

// Mixes n frames whose next frame is inside the data, so no wrap or end test is needed;
// four output frames per step, their fractions taken together from the positions' low words.
template <bool Stereo>
void mixRun(Voice& voice, float* out, int n) {
  using Word4 = std::uint32_t __attribute__((vector_size(16)));
  using Int4 = std::int32_t __attribute__((vector_size(16)));
  const float* pcm = voice.pcm->mix.data();
  const Float4 gains = {voice.gainLeft, voice.gainRight, voice.gainLeft, voice.gainRight};
  std::uint64_t position = voice.position;
  const std::uint64_t step = voice.step;
  const auto low = [](std::uint64_t p) { return static_cast<std::uint32_t>(p); };
  Word4 lows = {low(position), low(position + step), low(position + 2 * step), low(position + 3 * step)};
  const Word4 advance = Word4{} + low(4 * step);
  int i = 0;
  for (; i + 3 < n; i += 4) {
    const Float4 t = __builtin_convertvector(reinterpret_cast<Int4>(lows >> 16), Float4) * kFraction;
    const std::uint64_t p1 = position + step;
    const std::uint64_t p2 = p1 + step;
    const std::uint64_t p3 = p2 + step;
    mixPair<Stereo>(pcm, position, p1, __builtin_shufflevector(t, t, 0, 0, 1, 1), gains, out + i * 2);
    mixPair<Stereo>(pcm, p2, p3, __builtin_shufflevector(t, t, 2, 2, 3, 3), gains, out + i * 2 + 4);
    position = p3 + step;
    lows += advance;
  }
  for (; i + 1 < n; i += 2) {
    const std::uint64_t second = position + step;
    const float ta = fractionOf(position);
    const float tb = fractionOf(second);
    mixPair<Stereo>(pcm, position, second, Float4{ta, ta, tb, tb}, gains, out + i * 2);
    position = second + step;
  }
  if (i < n) {
    const std::uint32_t frame = static_cast<std::uint32_t>(position >> 32);
    mixFrame(voice, pcm, frame, frame + 1, fractionOf(position), out + i * 2);
    position += step;
  }
  voice.position = position;
}

// Mixes the one frame at the data's last frame, whose neighbour wraps or holds.
void mixLastFrame(Voice& voice, float* out) {
  const std::uint32_t frame = static_cast<std::uint32_t>(voice.position >> 32);
  mixFrame(voice, voice.pcm->mix.data(), frame, voice.looping ? 0 : frame, fractionOf(voice.position), out);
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
