#pragma once
// Synthesised PCM: interleaved float samples in -1..1 and the writers for WAV and Ogg Vorbis.
#include <string>
#include <vector>

constexpr int kRate = 44100;

struct Pcm {
  int channels = 1;
  int rate = kRate;
  std::vector<float> samples;  // interleaved
  size_t frames() const { return samples.size() / static_cast<size_t>(channels); }
};

// 16-bit PCM RIFF WAVE. False when the file cannot be written.
bool writeWav(const std::string& path, const Pcm& pcm);
// Ogg Vorbis at a variable bit rate (quality 0..1).
bool writeOgg(const std::string& path, const Pcm& pcm, float quality);
