#pragma once
// The current player's profile: progress of the thirty levels, achievement counters and the
// sound, music, tips and full-screen settings, stored in the player's section of profile.ini.
#include "engine/sys/types.h"

inline constexpr i32 kProfileLevels = 30;
inline constexpr i32 kProfileAchievements = 23;
// Every stored number lies within +-this; a stored value outside reads back as its default.
inline constexpr i32 kProfileValueLimit = 1048575;

// Where applying a profile sends its volumes and full-screen requests. By default volumes go to
// the sound library's categories and nobody receives the request: the frame loop, which owns
// the full-screen switch request, sets it at start-up. A null output does nothing.
struct cProfileOutputs {
  void (*setCategoryVolume)(float volume, i32 category) = nullptr;  // 0 sounds, 1 music
  void (*requestFullscreenSwitch)() = nullptr;
};
void SetProfileOutputs(const cProfileOutputs& outputs);
const cProfileOutputs& GetProfileOutputs();

enum ProfileVolumeCategory : i32 { kProfileSoundCategory = 0, kProfileMusicCategory = 1 };

struct cPlayerProfile {
  u8 expert = 0;
  i32 level = 1;
  i32 levelMax = 1;
  i32 scores[kProfileLevels + 1] = {};  // scores[i]: the total when level i + 1 starts
  u8 perfect[kProfileLevels] = {};
  i32 times[kProfileLevels] = {};
  i32 achievements[kProfileAchievements] = {};
  i32 tipsShown[kProfileLevels] = {};
  f32 musicVolume = 1.0f;
  f32 soundVolume = 1.0f;
  u8 musicOn = 1;
  u8 soundOn = 1;
  u8 tipsOn = 1;
  u8 fullScreen = 0;
  // While a debug switch has changed level or levelMax for this run (a test level, all levels
  // open), the progress as stored, which Save writes instead; 0 while no switch has.
  i32 keptLevel = 0;
  i32 keptLevelMax = 0;

  // Both do nothing for a null or empty name or when the profile version check fails. Save
  // never writes a level or levelMax outside 1..30: the stored one stays.
  void Load(const char* name);
  void Save(const char* name) const;
  void LoadAchievements(const char* name);
  void SaveAchievements(const char* name) const;
  // Volumes, sound and music switches, the full-screen mode; Game_Open_All_Levels opens all
  // levels for this run (the stored levelMax stays).
  void Apply();
  // Game_Test_Level: the current level for this run, levelMax raised to it; Save goes on
  // writing the stored progress.
  void PlayTestLevel(i32 level);
  // The current level chosen by the player or the flow; stored too when it is 1 to 30.
  void SetCurrentLevel(i32 level);
  // A won level opens the next: levelMax raised to level, stored too when it is 1 to 30.
  void ReachLevel(i32 level);
  void SetMusicEnabled(bool on);
  void SetSoundEnabled(bool on);
  void ResetAsExpert();

  // Per-level progress; levels outside 1..30 (test levels) are neither stored nor read (0).
  void SetScore(i32 level, i32 total);  // scores[level]: the total after winning level
  i32 GetScore(i32 level) const;
  void SetPerfect(i32 level, bool on);
  bool GetPerfect(i32 level) const;
  void SetTime(i32 level, i32 seconds);
  i32 GetTime(i32 level) const;
  void SetTipsShown(i32 level, bool shown);
  bool GetTipsShown(i32 level) const;

 private:
  // Remembers the stored progress before a switch first changes it.
  void KeepStoredProgress();
};

inline bool IsProfileLevel(i32 level) { return level >= 1 && level <= kProfileLevels; }
