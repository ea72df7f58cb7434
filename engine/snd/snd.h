#pragma once
// The sound library: named sound records with up to eight file variants, static or streamed,
// per-category volumes, fades with end callbacks, sound scripts, play by name and the music list.
// Every function accepts a null record and then does nothing (or returns 0, null or "").
#include "engine/sys/types.h"

struct cSound;
using SndFadeCallback = void (*)(cSound*);

enum SndCategory : int { kSndCategoryEffects = 0, kSndCategoryMusic = 1, kSndCategoryThird = 2 };

// Fade kinds (bits): 1 fade in over the first second at every start, 2 fade out over the last
// second of the data, 4 timed fade in, 8 timed fade out then stop, 16 end when the counter runs
// out, 32 end when the data's end is passed. 1 and 2 stay set after a fade ends.
enum SndFadeKind : int {
  kSndFadeIn = 1,
  kSndFadeOutAtEnd = 2,
  kSndFadeInTimed = 4,
  kSndFadeOutTimed = 8,
  kSndFadeEndOnCounter = 16,
  kSndFadeEndAtDataEnd = 32,
};

// Device and thread. A null window means the engine window.
void sndInit(void* window);
void sndDone();
bool sndIsInit();
// The update pass: the main loop calls it with 0 before every frame, the sound thread with 1.
void sndUpdate(int fromThread);

// Records of the library.
cSound* sndCreate(const char* name, int category);
cSound* sndCreateMulti(const char* name, int category);
cSound* sndClone(cSound* sound, int category);
void sndDelete(cSound* sound);
cSound* sndFind(const char* name);
const char* sndGetName(cSound* sound);

// Playback. loop -1 keeps the record's loop flag.
void sndStart(cSound* sound, int loop);
void sndStop(cSound* sound);
void sndPause(cSound* sound);
bool sndIsPlaying(cSound* sound);
void sndSetLevel(cSound* sound, float level);
void sndSetPan(cSound* sound, float pan);
void sndSetFrequency(cSound* sound, float factor);
void sndFade(cSound* sound, int kind, SndFadeCallback callback);
int sndGetFade(cSound* sound);
// 0 pauses every playing record; 1 restarts the ones paused so.
void sndPauseAll(int resume);
void sndStopCategory(int category);
void sndSetCategoryVolume(float volume, int category);
void sndDBGOut();

// Sound scripts and play by name.
void sndLoadScript(const char* file);
void sndUnloadScript(const char* file);
cSound* sndGet(const char* name, int category);
cSound* sndPlay(const char* name, int category);
cSound* sndPlayEx(const char* name, int category, float level, float pan, float frequency);
void sndRelease(cSound* sound);
void sndCollectFinished();

// Music: one current track, an optional queued successor, cross-fades.
cSound* sndGetMusic(const char* track);
void sndPlayMusic(const char* track, int fadeKind, int loop, SndFadeCallback callback);
void sndStopMusic(int fade);
void sndReleaseMusic();
void sndMusicFadeDone(cSound* sound);
