#pragma once
// The game's sound helpers: the pan of a screen position, a sound played at a position, the
// sound set-up at start-up and a looping sound kept running.
#include <cstdint>

#include "engine/sys/types.h"
#include "game/core/util/timer_counter.h"

struct cSound;

// The sound and music scripts loaded at start-up and unloaded at shutdown.
inline constexpr const char* kGameSoundScript = "data/snd/sounds.ini";
inline constexpr const char* kGameMusicScript = "data/snd/music.ini";

// The x of a sound without a position (0x80000000): it plays unpanned.
inline constexpr i32 kSoundNoPosition = INT32_MIN;

// (x - 512) / 512 * panFactor, limited to [-1, 1]; 0 for a factor that is not a number.
f32 SoundPanAt(i32 x, f32 panFactor);
// SoundPanAt with "pan_factor" of section "main" of the sound script (0 when missing), read on
// the first call and kept.
f32 GetSoundPan(i32 x);
// Plays the sound in category 0: unpanned at its script's level for kSoundNoPosition, else at
// level, panned by x, frequency unchanged. Nothing for a null or empty name.
void PlaySoundAtX(const char* name, i32 x, f32 level);
// Start-up: the sound device on the engine window, the sound and music scripts, and the
// category volumes: "defaultSoundVolume" and "defaultMusicVolume" of the sound script's "main"
// (0 when missing), or 0 for both with Game_No_Sound.
void InitGameSound();

// A sound that loops while its owner wants it, with a timer of its run.
struct cLoopedSound {
  cSound* sound = nullptr;
  cTimerCounter timer;

  // A sound that is not playing starts looping and the timer restarts with a 3,000 ms period;
  // a playing one is left alone, timer included.
  void Start();
};
