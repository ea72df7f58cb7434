// The music: one current track, an optional queued successor and cross-fades.
#include <cstring>
#include <string>

#include "engine/snd/sound.h"
#include "engine/sys/ini.h"
#include "engine/sys/path.h"

namespace {

constexpr const char* kMusicList = "data/snd/music.ini";

bool endsWithOgg(const char* name) {
  const size_t n = std::strlen(name);
  return n >= 4 && std::strcmp(name + n - 4, ".ogg") == 0;
}

// The fade is set before the start because sndStart takes a streamed track's first volume from the
// fade state. With fadeKind 0 the callback is not stored.
void startTrack(cSound* track, int fadeKind, int loop, SndFadeCallback callback) {
  if (!track) return;
  if (fadeKind) sndFade(track, fadeKind, callback);
  sndStart(track, loop);
}

void dropQueued() {
  SndState& s = sndState();
  sndRelease(s.queued);
  s.queued = nullptr;
}

// Queues track behind the current music, which fades out (a fade-out under way goes on); the
// queued track requested again is kept, any other is released first.
void queueTrack(const char* track, int fadeKind, int loop, SndFadeCallback callback) {
  SndState& s = sndState();
  if (!s.queued || pathCompare(track, s.queued->name.c_str()) != 0) {
    dropQueued();
    s.queued = sndGetMusic(track);
  }
  s.queuedFade = fadeKind;
  s.queuedLoop = loop;
  s.queuedCallback = callback;
  // Only the callback changes when a fade-out is already running; calling sndFade again would
  // reset its counter and lengthen the fade.
  if (s.music->fadeKind() & kSndFadeOutTimed) {
    s.music->fadeCallback = sndMusicFadeDone;
  } else {
    sndFade(s.music, kSndFadeOutTimed | kSndFadeEndOnCounter, sndMusicFadeDone);
  }
  sndStart(s.music, -1);
}

}  // namespace

// Tries the name as a known sound or file first, then looks it up as a section of the music list.
// A listed maxvolume of 0.01 or less, or none, leaves the level alone.
cSound* sndGetMusic(const char* track) {
  if (!track || !*track) return nullptr;
  SndLock lock(sndState().lock);
  if (endsWithOgg(track)) return sndGet(track, kSndCategoryMusic);
  if (cSound* sound = sndGet(track, kSndCategoryMusic)) return sound;
  const std::string file = iniGetString(kMusicList, track, "name", "");
  cSound* sound = sndGet(file.c_str(), kSndCategoryMusic);
  const float level = iniGetFloat(kMusicList, track, "maxvolume", 0.0f);
  if (sound && level > 0.01f) sndSetLevel(sound, level);
  return sound;
}

void sndPlayMusic(const char* track, int fadeKind, int loop, SndFadeCallback callback) {
  SndState& s = sndState();
  SndLock lock(s.lock);
  const bool named = track && *track;
  if (s.music && named && pathCompare(track, s.music->name.c_str()) != 0) {
    // Only fade kinds 1 and 8 wait for the old track to fade out. With "a" playing, a request for
    // "b" with kSndFadeIn queues it, while kind 0 or 4 releases "a" and starts "b" at once.
    if (sndIsPlaying(s.music) && (fadeKind & (kSndFadeIn | kSndFadeOutTimed))) {
      queueTrack(track, fadeKind, loop, callback);
      return;
    }
    dropQueued();
    sndRelease(s.music);
    s.music = nullptr;
  }
  if (!s.music) {
    s.music = sndGetMusic(track);
    startTrack(s.music, fadeKind, loop, callback);
    return;
  }
  // The current track requested again, or an empty name, restarts it only if it has stopped; while
  // it plays, the new fade, loop and callback are ignored.
  if (!sndIsPlaying(s.music)) startTrack(s.music, fadeKind, loop, callback);
}

void sndStopMusic(int fade) {
  SndState& s = sndState();
  SndLock lock(s.lock);
  if (!s.music) return;
  // Without a successor, a cross-fade already under way ends in sndMusicFadeDone simply stopping
  // the old track.
  dropQueued();
  if (!fade) {
    sndStop(s.music);
  } else if (!(s.music->fadeKind() & kSndFadeOutTimed)) {
    sndFade(s.music, kSndFadeOutTimed | kSndFadeEndOnCounter, nullptr);
  }
}

void sndReleaseMusic() {
  SndState& s = sndState();
  SndLock lock(s.lock);
  dropQueued();
  sndRelease(s.music);
  s.music = nullptr;
}

void sndMusicFadeDone(cSound* sound) {
  SndState& s = sndState();
  SndLock lock(s.lock);
  cSound* old = sound ? sound : s.music;
  if (!s.queued) {
    sndStop(old);
    return;
  }
  cSound* next = s.queued;
  // Taken out of the queue before it starts, so the track is never both queued and current.
  s.queued = nullptr;
  startTrack(next, s.queuedFade, s.queuedLoop, s.queuedCallback);
  s.music = next;
  // sndRelease collects before it marks, so a record first marked here stays alive until a later
  // collection.
  sndRelease(old);
}
