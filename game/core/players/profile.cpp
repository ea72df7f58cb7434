/*
 * Moves a player's progress and settings between memory and the ini, and passes the settings on to
 * sound and window. Load fills the fields and Apply then makes them take effect; the per-level
 * setters change memory only, until Save writes it. Progress exists twice while a debug switch is
 * active: level and levelMax steer the run, while keptLevel and keptLevelMax hold what Save
 * stores.
 */
#include "game/core/players/profile.h"

#include <climits>
#include <cstdio>

#include "engine/snd/snd.h"
#include "engine/sys/ini.h"
#include "engine/sys/sys.h"
#include "engine/sys/user.h"
#include "game/core/debug/debug_switches.h"
#include "game/core/players/profile_version.h"

namespace {

constexpr i32 kValueLimit = kProfileValueLimit;
constexpr f32 kMusicOnVolume = 0.7f;
constexpr f32 kSoundOnVolume = 1.0f;

void soundCategoryVolume(float volume, i32 category) { sndSetCategoryVolume(volume, category); }

cProfileOutputs gOutputs{soundCategoryVolume, nullptr};

void setVolume(f32 volume, i32 category) {
  if (gOutputs.setCategoryVolume) gOutputs.setCategoryVolume(volume, category);
}

// Only the lowest bit of the result is taken as the full-screen state.
bool windowIsFullScreen() { return (sysIsFullScreen() & 1) != 0; }

// Key of element i of an array: the prefix followed by first + i.
struct ArrayKey {
  char text[32];
  ArrayKey(const char* prefix, i32 number) { std::snprintf(text, sizeof text, "%s%d", prefix, number); }
};

i32 readInt(const char* name, const char* key, i32 current, i32 min, i32 max, i32 def) {
  i32 value = current;
  profGetInt(name, key, &value, min, max, def);
  return value;
}

u8 readFlag(const char* name, const char* key, u8 current, i32 min, i32 max, i32 def) {
  return readInt(name, key, current, min, max, def) != 0 ? 1 : 0;
}

template <class T>
void readArray(const char* name, const char* prefix, i32 first, T* values, i32 count) {
  for (i32 i = 0; i < count; ++i) {
    i32 value = readInt(name, ArrayKey(prefix, first + i).text, values[i], -kValueLimit, kValueLimit, 0);
    // One-byte elements are flags: a plain cast would turn a stored 256 into 0, the comparison
    // makes it 1.
    values[i] = sizeof(T) == 1 ? static_cast<T>(value != 0) : static_cast<T>(value);
  }
}

template <class T>
void writeArray(const char* name, const char* prefix, i32 first, const T* values, i32 count) {
  for (i32 i = 0; i < count; ++i) profSetInt(name, ArrayKey(prefix, first + i).text, static_cast<i32>(values[i]));
}

// Null and empty names are ruled out before the version check sees them.
bool isUsableName(const char* name) { return name && *name && CheckProfileVersion(name); }

void writeLevel(const char* name, const char* key, i32 level) {
  if (IsProfileLevel(level)) profSetInt(name, key, level);
}

}  // namespace

void SetProfileOutputs(const cProfileOutputs& outputs) { gOutputs = outputs; }
const cProfileOutputs& GetProfileOutputs() { return gOutputs; }

void cPlayerProfile::Load(const char* name) {
  // Selecting the player writes its name and version keys: saved together.
  const IniSaveScope together;
  if (!isUsableName(name)) return;
  expert = readFlag(name, "expert", expert, INT_MIN, INT_MAX, 0);
  profGetFloat(name, "music", &musicVolume, 0.0f, 1.0f, kMusicOnVolume);
  profGetFloat(name, "sound", &soundVolume, 0.0f, 1.0f, kSoundOnVolume);
  soundOn = readFlag(name, "isSound", soundOn, 0, 1, 1);
  musicOn = readFlag(name, "isMusic", musicOn, 0, 1, 1);
  tipsOn = readFlag(name, "tips", tipsOn, 0, 1, 1);
  // Taken from the window, not from the player's stored value, so loading a player does not by
  // itself ask for a mode switch in Apply.
  fullScreen = windowIsFullScreen() ? 1 : 0;
  level = readInt(name, "level", level, 1, kProfileLevels, 1);
  levelMax = readInt(name, "levelMax", levelMax, 1, kProfileLevels, 1);
  // What was just read is the stored progress, so nothing kept for the previous player may remain,
  // or Save would write it into this one's section.
  keptLevel = 0;
  keptLevelMax = 0;
  // One element more than there are levels: "scores_level1" is scores[0], the total before level
  // 1, and "scores_level31" is scores[30], the total after level 30.
  readArray(name, "scores_level", 1, scores, kProfileLevels + 1);
  readArray(name, "perfect_level", 1, perfect, kProfileLevels);
  readArray(name, "time_level", 1, times, kProfileLevels);
  // These keys count from 0, unlike the level arrays: "achiv0" to "achiv22".
  readArray(name, "achiv", 0, achievements, kProfileAchievements);
  readArray(name, "tips", 1, tipsShown, kProfileLevels);
  for (i32& shown : tipsShown) shown = shown != 0 ? 1 : 0;
}

void cPlayerProfile::Save(const char* name) const {
  const IniSaveScope together;
  if (!isUsableName(name)) return;
  profSetInt(name, "expert", expert != 0 ? 1 : 0);
  profSetFloat(name, "music", musicVolume);
  profSetFloat(name, "sound", soundVolume);
  profSetInt(name, "isSound", soundOn);
  profSetInt(name, "isMusic", musicOn);
  profSetInt(name, "tips", tipsOn);
  profSetInt(name, "fullscreen", fullScreen);
  writeLevel(name, "level", keptLevel != 0 ? keptLevel : level);
  writeLevel(name, "levelMax", keptLevelMax != 0 ? keptLevelMax : levelMax);
  writeArray(name, "scores_level", 1, scores, kProfileLevels + 1);
  writeArray(name, "perfect_level", 1, perfect, kProfileLevels);
  writeArray(name, "time_level", 1, times, kProfileLevels);
  writeArray(name, "achiv", 0, achievements, kProfileAchievements);
  writeArray(name, "tips", 1, tipsShown, kProfileLevels);
}

void cPlayerProfile::LoadAchievements(const char* name) {
  const IniSaveScope together;
  if (!isUsableName(name)) return;
  readArray(name, "achiv", 0, achievements, kProfileAchievements);
}

void cPlayerProfile::SaveAchievements(const char* name) const {
  const IniSaveScope together;
  if (!isUsableName(name)) return;
  writeArray(name, "achiv", 0, achievements, kProfileAchievements);
}

void cPlayerProfile::Apply() {
  setVolume(musicVolume, kProfileMusicCategory);
  setVolume(soundVolume, kProfileSoundCategory);
  // These calls keep the volume set above when the switch is on, and bring it to 0 when it is off.
  SetSoundEnabled(soundOn != 0);
  SetMusicEnabled(musicOn != 0);
  if ((fullScreen != 0) != windowIsFullScreen()) {
    if (gOutputs.requestFullscreenSwitch) gOutputs.requestFullscreenSwitch();
    profGameSetInt("main", "fullscreen", fullScreen != 0 ? 1 : 0);
  }
  if (DebugSwitchOn(DebugSwitch::Game_Open_All_Levels)) {
    // Must come before levelMax is raised, or the opened levels would be saved as real progress.
    KeepStoredProgress();
    levelMax = kProfileLevels;
  }
}

void cPlayerProfile::KeepStoredProgress() {
  // A nonzero keptLevel marks progress as already kept. A second switch in the same run must not
  // replace it with values the first one changed.
  if (keptLevel != 0) return;
  keptLevel = level;
  keptLevelMax = levelMax;
}

// With level 5 and levelMax 7, test level 12 makes both 12 for this run, while Save still writes 5
// and 7.
void cPlayerProfile::PlayTestLevel(i32 test) {
  KeepStoredProgress();
  level = test;
  if (levelMax < test) levelMax = test;
}

void cPlayerProfile::SetCurrentLevel(i32 n) {
  level = n;
  // The kept value follows a regular choice, so that it is saved even while a switch is active; a
  // number outside 1 to 30 changes this run only.
  if (keptLevel != 0 && IsProfileLevel(n)) keptLevel = n;
}

void cPlayerProfile::ReachLevel(i32 n) {
  if (levelMax < n) levelMax = n;
  // Raised apart from levelMax, which a switch may have put at 30 already: with 7 kept, reaching
  // level 8 leaves levelMax at 30 and stores 8.
  if (keptLevelMax != 0 && IsProfileLevel(n) && keptLevelMax < n) keptLevelMax = n;
}

void cPlayerProfile::SetMusicEnabled(bool on) {
  // Switching off sets the volume to 0, so switching on again needs a fresh one, 0.7. If music was
  // already on, the present volume stays.
  if (on && !musicOn) {
    musicVolume = kMusicOnVolume;
    setVolume(musicVolume, kProfileMusicCategory);
  }
  musicOn = on ? 1 : 0;
  musicVolume = on ? musicVolume : 0.0f;
  setVolume(musicVolume, kProfileMusicCategory);
}

void cPlayerProfile::SetSoundEnabled(bool on) {
  // As for music, but sound comes back at full volume, 1.0.
  if (on && !soundOn) {
    soundVolume = kSoundOnVolume;
    setVolume(soundVolume, kProfileSoundCategory);
  }
  soundOn = on ? 1 : 0;
  soundVolume = on ? soundVolume : 0.0f;
  setVolume(soundVolume, kProfileSoundCategory);
}

// Clears progress in memory only; volumes, switches and the tipsShown flags stay, and the stored
// section changes at the next Save.
void cPlayerProfile::ResetAsExpert() {
  expert = 1;
  level = 1;
  levelMax = 1;
  keptLevel = 0;
  keptLevelMax = 0;
  for (i32& v : scores) v = 0;
  for (u8& v : perfect) v = 0;
  for (i32& v : times) v = 0;
  for (i32& v : achievements) v = 0;
}

void cPlayerProfile::SetScore(i32 n, i32 total) {
  // Indexed by n itself, since scores[0] is the total before level 1; the other per-level arrays
  // use n - 1.
  if (IsProfileLevel(n)) scores[n] = total;
}
i32 cPlayerProfile::GetScore(i32 n) const { return IsProfileLevel(n) ? scores[n] : 0; }
void cPlayerProfile::SetPerfect(i32 n, bool on) {
  if (IsProfileLevel(n)) perfect[n - 1] = on ? 1 : 0;
}
bool cPlayerProfile::GetPerfect(i32 n) const { return IsProfileLevel(n) && perfect[n - 1] != 0; }
void cPlayerProfile::SetTime(i32 n, i32 seconds) {
  if (IsProfileLevel(n)) times[n - 1] = seconds;
}
i32 cPlayerProfile::GetTime(i32 n) const { return IsProfileLevel(n) ? times[n - 1] : 0; }
void cPlayerProfile::SetTipsShown(i32 n, bool shown) {
  if (IsProfileLevel(n)) tipsShown[n - 1] = shown ? 1 : 0;
}
bool cPlayerProfile::GetTipsShown(i32 n) const { return IsProfileLevel(n) && tipsShown[n - 1] != 0; }
