/*
 * Holds the single sound state and the arithmetic that turns a record's settings into mixer
 * values. Small integers are packed into cSound::flags, volumes and pans become hundredths of a
 * decibel, and random variants come from a generator kept in the state. No function here takes the
 * sound lock.
 */
#include <algorithm>
#include <cmath>

#include "engine/snd/sound.h"

SndState& sndState() {
  static SndState state;
  return state;
}

plat::AudioDevice* sndDevice() { return sndState().device.get(); }

int sndVolumeToAttenuation(float volume) {
  // Shifts the volume to 1..256 so that the logarithm gets no zero. Volume 0 gives -10000, 0.5
  // gives a = 129 and -512, and 1 gives 0.
  const long k = std::lround(std::clamp(volume, 0.0f, 1.0f) * 255.0f);
  const double a = static_cast<double>(k + 1);
  return static_cast<int>(std::lround(10000.0 * std::log10(1.0 + 9.0 * std::log2(a) / 8.0))) - 10000;
}

int sndPanToMixer(float pan) {
  pan = std::clamp(pan, -1.0f, 1.0f);
  if (pan == 0.0f) return 0;
  const int attenuation = -sndVolumeToAttenuation(1.0f - std::fabs(pan));
  return pan < 0.0f ? -attenuation : attenuation;
}

int sndRandomIndex(int count) {
  u32& state = sndState().randomState;
  state = state * 214013u + 2531011u;
  // Scales 15 random bits to 0..count-1: bits of 16384 with count 3 give 49152 >> 15 = 1.
  return static_cast<int>((((state >> 16) & 0x7FFFu) * static_cast<u32>(count)) >> 15);
}

void cSound::setCategory(int category) {
  // The mask keeps an oversized value out of the neighbouring flags: category 5 is stored as 1.
  flags = (flags & ~kSndCategoryMask) | ((static_cast<u32>(category) << kSndCategoryShift) & kSndCategoryMask);
}

void cSound::setFadeKind(int kind) {
  flags = (flags & ~kSndFadeMask) | ((static_cast<u32>(kind) << kSndFadeShift) & kSndFadeMask);
}

void cSound::setVariantIndex(int index) {
  flags = (flags & ~kSndVariantMask) | ((static_cast<u32>(index) << kSndVariantShift) & kSndVariantMask);
}

void cSound::setVariantCount(int count) {
  flags = (flags & ~kSndCountMask) | ((static_cast<u32>(count) << kSndCountShift) & kSndCountMask);
}

void cSound::PickVariant() { setVariantIndex(sndRandomIndex(std::max(variantCount(), 1))); }

void cSound::ApplyVolume(float value) {
  cSoundVariant& v = current();
  if (!v.buffer) return;
  const float volume = (v.minvolume + (v.maxvolume - v.minvolume) * value) * sndState().categoryVolume[category()];
  v.buffer->setVolume(sndVolumeToAttenuation(volume));
}
