/*
 * Plays effects panned by their screen x, loads the sound scripts and volumes at start-up, and
 * keeps looping sounds running. The pan is worked out by SoundPanAt from a factor that GetSoundPan
 * reads once from the sound script.
 */
#include "game/core/util/game_sound.h"

#include <algorithm>
#include <cmath>

#include "engine/snd/snd.h"
#include "engine/sys/ini.h"
#include "game/core/debug/debug_switches.h"

namespace {

constexpr const char* kMainSection = "main";
constexpr i32 kScreenCentreX = 512;
constexpr i32 kLoopedSoundPeriodMs = 3000;

f32 readPanFactor() { return iniGetFloat(kGameSoundScript, kMainSection, "pan_factor", 0.0f); }

}  // namespace

f32 SoundPanAt(i32 x, f32 panFactor) {
  // The 64-bit difference cannot overflow, even for the lowest x.
  const f32 offset = f32(i64(x) - kScreenCentreX);
  // An x of 768 with a factor of 0.5 gives 256 / 512 * 0.5 = 0.25, to the right of the centre.
  const f32 pan = offset * (1.0f / 512.0f) * panFactor;
  // Must come before the clamp, which would pass a NaN through because its comparisons are false.
  if (std::isnan(pan)) return 0.0f;
  return std::clamp(pan, -1.0f, 1.0f);
}

f32 GetSoundPan(i32 x) {
  static const f32 factor = readPanFactor();
  return SoundPanAt(x, factor);
}

void PlaySoundAtX(const char* name, i32 x, f32 level) {
  if (name == nullptr || name[0] == '\0') return;
  if (x == kSoundNoPosition) {
    // The level argument is not used on this path.
    sndPlay(name, kSndCategoryEffects);
    return;
  }
  sndPlayEx(name, kSndCategoryEffects, level, GetSoundPan(x), -1.0f);
}

void InitGameSound() {
  sndInit(nullptr);
  sndLoadScript(kGameSoundScript);
  sndLoadScript(kGameMusicScript);
  f32 sound = 0.0f;
  f32 music = 0.0f;
  // With the switch on, both volumes stay 0, but the device and scripts are still set up.
  if (!DebugSwitchOn(DebugSwitch::Game_No_Sound)) {
    sound = iniGetFloat(kGameSoundScript, kMainSection, "defaultSoundVolume", 0.0f);
    music = iniGetFloat(kGameSoundScript, kMainSection, "defaultMusicVolume", 0.0f);
  }
  sndSetCategoryVolume(sound, kSndCategoryEffects);
  sndSetCategoryVolume(music, kSndCategoryMusic);
}

void cLoopedSound::Start() {
  // This check lets an owner call Start repeatedly without restarting the sound.
  if (sound == nullptr || sndIsPlaying(sound)) return;
  sndStart(sound, 1);
  timer.period = kLoopedSoundPeriodMs;
  timer.Rewind();
}
