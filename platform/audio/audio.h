#pragma once
// The audio facility: our own software mixer with a primary output format and secondary
// buffers (static or streaming rings), mixed into one output. Volumes are attenuations in
// hundredths of a decibel, pans likewise per channel, frequencies in Hz.
// Back ends: the SDL audio device (44,100 Hz stereo S16), or headless (HV_HEADLESS, the dummy
// video or audio driver): output goes to a sink that tests read, paced by the clock facility.
#include <cstdint>
#include <memory>
#include <vector>

namespace plat {

struct AudioFormat {
  std::uint16_t formatTag = 1;  // 1 = PCM
  std::uint16_t channels = 2;
  std::uint32_t samplesPerSec = 44100;
  std::uint32_t avgBytesPerSec = 176400;
  std::uint16_t blockAlign = 4;
  std::uint16_t bitsPerSample = 16;
};

// Buffer creation flags (the documented numbers of the system we replace).
enum AudioBufferFlags : std::uint32_t {
  kAudioStatic = 0x2,
  kAudioSoftware = 0x8,
  kAudioCtrlFrequency = 0x20,
  kAudioCtrlPan = 0x40,
  kAudioCtrlVolume = 0x80,
  kAudioGlobalFocus = 0x8000,
  kAudioAccurateCursor = 0x10000,
};

enum AudioStatus : std::uint32_t { kAudioStatusPlaying = 0x1, kAudioStatusLooping = 0x4 };

constexpr int kAudioVolumeMin = -10000;
constexpr int kAudioVolumeMax = 0;
constexpr int kAudioPanLeft = -10000;
constexpr int kAudioPanRight = 10000;
constexpr int kAudioFrequencyMin = 100;
constexpr int kAudioFrequencyMax = 200000;
constexpr int kAudioOutputRate = 44100;

// Linear gain of an attenuation in hundredths of a decibel; -10000 and below are silence.
float audioGain(int hundredthsDb);
// Left and right gains of a pan (-10000 left .. 10000 right): the far side is attenuated.
void audioPanGains(int pan, float* left, float* right);

class Mixer;
struct Voice;

// One secondary buffer. Every call is safe from any thread.
class AudioBuffer {
public:
  ~AudioBuffer();
  AudioBuffer(const AudioBuffer&) = delete;
  AudioBuffer& operator=(const AudioBuffer&) = delete;

  std::uint32_t size() const;
  const AudioFormat& format() const;
  // Writable pointers to bytes [offset, offset + bytes) of the ring: a second piece when the range
  // wraps (else null and 0). False when the range is larger than the buffer or offset is outside.
  // What was written is mixed from unlock on.
  bool lock(std::uint32_t offset, std::uint32_t bytes, void** first, std::uint32_t* firstBytes, void** second,
            std::uint32_t* secondBytes);
  void unlock(void* first, std::uint32_t firstBytes, void* second, std::uint32_t secondBytes);
  void play(bool loop);
  void stop();
  void setPosition(std::uint32_t offset);
  // The play cursor is the next byte the mixer reads; everything from it on is unread, so the
  // write cursor equals it.
  void cursors(std::uint32_t* play, std::uint32_t* write);
  std::uint32_t status();
  // False when the buffer was created without the control.
  bool setVolume(int hundredthsDb);
  bool setPan(int pan);
  bool setFrequency(int hz);
  int volume() const;
  int pan() const;
  int frequency() const;

private:
  friend class AudioDevice;
  AudioBuffer(Mixer* mixer, std::shared_ptr<Voice> voice);
  Mixer* mixer_;
  std::shared_ptr<Voice> voice_;
};

class AudioOutput;

class AudioDevice {
public:
  // The SDL device, or the headless sink when no real output is wanted. Null on failure.
  static std::unique_ptr<AudioDevice> open();
  // Always headless (tests and benchmarks).
  static std::unique_ptr<AudioDevice> openHeadless();
  ~AudioDevice();

  // Only 16-bit PCM with one or two channels is accepted.
  bool setPrimaryFormat(const AudioFormat& format);
  const AudioFormat& primaryFormat() const { return primary_; }
  // A silent, stopped buffer of bytes (a whole number of frames); null for a format the mixer cannot play
  // (a sample rate outside the frequency limits among them).
  std::unique_ptr<AudioBuffer> createBuffer(const AudioFormat& format, std::uint32_t bytes, std::uint32_t flags);
  // A new buffer sharing source's PCM, with its own cursor and settings copied from source.
  std::unique_ptr<AudioBuffer> duplicate(const AudioBuffer& source);

  bool headless() const;
  // Headless: mixes up to the current clock time. Output is kept only while capturing.
  void setCapture(bool capture);
  std::vector<std::int16_t> takeCaptured();
  // Mixes frames now into out (interleaved stereo), advancing every playing buffer.
  void render(std::int16_t* out, int frames);

private:
  AudioDevice();
  std::unique_ptr<Mixer> mixer_;
  std::unique_ptr<AudioOutput> output_;
  AudioFormat primary_;
};

}  // namespace plat
