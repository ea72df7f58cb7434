// Sound: mixing many voices and decoding an Ogg Vorbis stream, each per second of audio.
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/snd/file_ogg.h"
#include "platform/audio/audio.h"

namespace {

constexpr int kRate = 44100;

// One iteration is one second of audio: the summary figure is milliseconds per second of audio.
void reportPerAudioSecond(benchmark::State& state) {
  state.counters["ms_per_audio_s"] = benchmark::Counter(static_cast<double>(state.iterations()) * 1e-3,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// One second of output from 32 playing voices, half mono and half stereo, each with its own
// volume, pan and frequency.
void mix_32_voices(benchmark::State& state) {
  auto device = plat::AudioDevice::openHeadless();
  std::vector<std::unique_ptr<plat::AudioBuffer>> voices;
  const std::uint32_t controls = plat::kAudioCtrlVolume | plat::kAudioCtrlPan | plat::kAudioCtrlFrequency;
  for (int i = 0; i < 32; ++i) {
    plat::AudioFormat format;
    format.channels = static_cast<std::uint16_t>(i % 2 ? 2 : 1);
    format.blockAlign = static_cast<std::uint16_t>(format.channels * 2);
    format.avgBytesPerSec = kRate * format.blockAlign;
    auto buffer = device->createBuffer(format, kRate * format.blockAlign, controls);
    void* first;
    void* second;
    std::uint32_t firstBytes;
    std::uint32_t secondBytes;
    buffer->lock(0, buffer->size(), &first, &firstBytes, &second, &secondBytes);
    auto* samples = static_cast<std::int16_t*>(first);
    for (std::uint32_t s = 0; s < firstBytes / 2; ++s) samples[s] = static_cast<std::int16_t>((s * 7919 + i * 31) % 20000 - 10000);
    buffer->unlock(first, firstBytes, second, secondBytes);
    buffer->setVolume(-100 * i);
    buffer->setPan(-8000 + 500 * i);
    buffer->setFrequency(22050 + 2000 * i);
    buffer->play(true);
    voices.push_back(std::move(buffer));
  }
  std::vector<std::int16_t> out(kRate * 2);
  for (auto _ : state) {
    device->render(out.data(), kRate);
    benchmark::DoNotOptimize(out.data());
  }
  reportPerAudioSecond(state);
}
BENCHMARK(mix_32_voices)->Unit(benchmark::kMillisecond);

// Decoding one second of the sample menu music (looping), as the stream refills do.
void ogg_stream(benchmark::State& state) {
  const auto exe = std::filesystem::canonical("/proc/self/exe");
  const std::string track = (exe.parent_path().parent_path() / "run/data/snd/menu.ogg").string();
  CFileOGG file;
  if (file.Open(track.c_str()) != 0) {
    state.SkipWithError("build/run/data/snd/menu.ogg is missing (build the sample_sounds target)");
    return;
  }
  std::vector<unsigned char> second(file.format.avgBytesPerSec);
  for (auto _ : state) {
    file.Read(second.data(), static_cast<int>(second.size()), true);
    benchmark::DoNotOptimize(second.data());
  }
  reportPerAudioSecond(state);
}
BENCHMARK(ogg_stream)->Unit(benchmark::kMillisecond);

}  // namespace
