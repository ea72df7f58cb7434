#pragma once
// The software mixer behind the audio facility: voices (one per secondary buffer) mixed into
// interleaved stereo 16-bit output. One mutex guards every voice.
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio/audio.h"

namespace plat {

// A buffer's PCM as mixed (float, updated on unlock) and as written (16-bit); duplicates share it.
// A static buffer holds the 16-bit copy only while locked: it is made again from mix on lock.
struct VoicePcm {
  std::vector<std::int16_t> samples;
  std::vector<float> mix;
  int locks = 0;
  // Converts samples [first, first + count) into mix.
  void update(size_t first, size_t count);
  // The 16-bit copy, made from mix when absent.
  void restore();
  // Drops the 16-bit copy.
  void release();
};

struct Voice {
  AudioFormat format;
  std::uint32_t flags = 0;
  std::uint32_t bytes = 0;
  std::uint32_t frames = 0;
  std::shared_ptr<VoicePcm> pcm;
  std::uint64_t position = 0;                       // frames, 32.32 fixed point
  std::uint64_t step = 1ull << 32;                  // frames per output frame, 32.32
  bool playing = false;
  bool looping = false;
  int volume = 0;
  int pan = 0;
  int frequency = kAudioOutputRate;
  float gainLeft = 1.0f;
  float gainRight = 1.0f;
};

class AudioOutput;

class Mixer {
public:
  // pacer: the output that must catch up with the clock before every access (headless), or null.
  explicit Mixer(AudioOutput* pacer) : pacer_(pacer) {}
  // The mutex, held after the pacer has mixed what is due.
  std::unique_lock<std::mutex> access();
  void add(const std::shared_ptr<Voice>& voice);
  void remove(const Voice* voice);
  // Mixes frames of stereo output; render takes the mutex, renderLocked expects it held.
  void render(std::int16_t* out, int frames);
  void renderLocked(std::int16_t* out, int frames);

private:
  std::mutex mutex_;
  AudioOutput* pacer_;
  std::vector<std::shared_ptr<Voice>> voices_;
};

// Recomputes a voice's channel gains and step from its volume, pan and frequency.
void voiceUpdateMix(Voice& voice);
// Adds frames of the voice into accumulator (interleaved stereo) and advances it.
void voiceMix(Voice& voice, float* accumulator, int frames);

// Where mixed output goes. catchUp runs with the mixer's mutex held.
class AudioOutput {
public:
  virtual ~AudioOutput() = default;
  virtual bool headless() const = 0;
  virtual void catchUp(Mixer& /*mixer*/) {}
  virtual void setCapture(bool /*capture*/) {}
  virtual std::vector<std::int16_t> takeCaptured() { return {}; }
};

std::unique_ptr<AudioOutput> audioOutputHeadless();
// The SDL device feeding from mixer; null when it cannot be opened.
std::unique_ptr<AudioOutput> audioOutputSdl(Mixer* mixer);
// True when the environment asks for no real output.
bool audioWantsHeadless();

}  // namespace plat
