#pragma once
// Sound records and their variants, and the library's shared state.
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/snd/snd.h"
#include "engine/snd/sound_file.h"
#include "platform/audio/audio.h"

enum SndFlags : u32 {
  kSndPlaying = 1u << 0,
  kSndLoop = 1u << 1,
  kSndCategoryShift = 2,
  kSndCategoryMask = 3u << 2,
  kSndNeedsUpdate = 1u << 4,
  kSndReleaseWhenFinished = 1u << 5,
  kSndFadeShift = 6,
  kSndFadeMask = 0x3Fu << 6,
  kSndVariantShift = 12,
  kSndVariantMask = 0xFu << 12,
  kSndCountShift = 16,
  kSndCountMask = 0xFu << 16,
  kSndPausedByDeactivation = 1u << 20,
  kSndOnce = 1u << 21,
  kSndCopy = 1u << 22,  // made by sndClone: never found by name
};

constexpr int kSndFadeTime = 1000;
constexpr u32 kSndStaticLimit = 0x100000;
constexpr u32 kSndRingSize = 0x20000;
constexpr int kSndMaxVariants = 8;

class cSoundVariant {
public:
  cSoundVariant();
  ~cSoundVariant();
  cSoundVariant(cSoundVariant&&) noexcept;
  cSoundVariant& operator=(cSoundVariant&&) noexcept;

  // 0 ok, 1 failure. Without a device nothing is created and the result is 0.
  int Open(int category, bool loop);
  // Decodes bytes into the buffer at offset (two pieces when it wraps).
  void Fill(u32 offset, u32 bytes, bool loop);
  // Rewinds a stream and refills its whole ring.
  void Restart(bool loop);
  // Stream bytes played, advanced from the play cursor's movement since the last reading.
  i64 Advance(u32 play);
  void Close();

  std::string fileName;
  float minvolume = 0.0f;
  float maxvolume = 1.0f;
  float pan = 0.0f;
  std::unique_ptr<plat::AudioBuffer> buffer;
  std::unique_ptr<CFileSND> decoder;  // null for a static buffer
  i32 bytesWritten = 0;
  i64 played = 0;
  u32 lastPlay = 0;
};

struct cSound {
  u32 flags = 0;
  float level = 1.0f;
  std::string name;  // kept whole: a script section or a file path of any length
  i32 fadeCounter = 0;
  SndFadeCallback fadeCallback = nullptr;
  std::vector<cSoundVariant> variants;

  int category() const { return static_cast<int>((flags & kSndCategoryMask) >> kSndCategoryShift); }
  int fadeKind() const { return static_cast<int>((flags & kSndFadeMask) >> kSndFadeShift); }
  int variantIndex() const { return static_cast<int>((flags & kSndVariantMask) >> kSndVariantShift); }
  int variantCount() const { return static_cast<int>((flags & kSndCountMask) >> kSndCountShift); }
  bool loops() const { return (flags & kSndLoop) != 0; }
  cSoundVariant& current() { return variants[static_cast<size_t>(variantIndex())]; }
  void setFlag(u32 flag, bool on) { flags = on ? (flags | flag) : (flags & ~flag); }
  void setCategory(int category);
  void setFadeKind(int kind);
  void setVariantIndex(int index);
  void setVariantCount(int count);
  // Chooses a random current variant.
  void PickVariant();

  // One streaming pass: refill what was played and run the fade step.
  void Stream();
  void ProcessFade(int elapsed, u32 play);
  void EndFade();
  // The fade's level at stream position (bytes).
  float FadeLevel(i64 position);
  // Sets the buffer's volume for a level (0..1) of this record.
  void ApplyVolume(float value);
};

// The library's state, guarded by the recursive sound lock.
struct SndState {
  // Stops a sound thread that sndDone did not stop.
  ~SndState();
  std::recursive_mutex lock;
  std::vector<cSound*> library;
  std::unique_ptr<plat::AudioDevice> device;
  void* window = nullptr;
  float categoryVolume[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  u32 randomState = 125423;
  i32 lastPass = 0;
  // The sound thread.
  std::thread thread;
  std::mutex threadMutex;
  std::condition_variable threadWake;
  bool threadStop = false;
  bool threadEnabled = true;
  // Music.
  cSound* music = nullptr;
  cSound* queued = nullptr;
  int queuedFade = 0;
  SndFadeCallback queuedCallback = nullptr;
  int queuedLoop = 0;
};

SndState& sndState();
using SndLock = std::lock_guard<std::recursive_mutex>;

// Volume 0..1 to an attenuation in hundredths of a decibel (-10000..0).
int sndVolumeToAttenuation(float volume);
// Pan -1..1 to the mixer's pan (-10000..10000).
int sndPanToMixer(float pan);
// The next variant index below count from the chooser's generator.
int sndRandomIndex(int count);

// Streams every record that needs it (step 2 of the update pass, without the timing gate).
void sndUpdatePass();
// The sound thread is not started while disabled (tests drive the passes themselves).
void sndSetThreadEnabled(bool enabled);
plat::AudioDevice* sndDevice();
