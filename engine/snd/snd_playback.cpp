/*
 * Controls single records and whole categories, acting on the current variant of each record.
 * kSndNeedsUpdate decides whether the update pass visits a record: starting a stream or setting a
 * fade sets it, stopping or pausing clears it. kSndPlaying is a cached state that sndIsPlaying
 * refreshes from the device.
 */
#include <algorithm>
#include <cmath>

#include "engine/snd/sound.h"

void sndStart(cSound* sound, int loop) {
  if (!sound) return;
  SndLock lock(sndState().lock);
  if (loop >= 0) sound->setFlag(kSndLoop, loop != 0);
  cSoundVariant& v = sound->current();
  if (!v.buffer) return;
  if (v.decoder) {
    sound->flags |= kSndNeedsUpdate;
    sound->ApplyVolume(sound->FadeLevel(v.played));
  } else {
    sound->ApplyVolume(sound->level);
  }
  // A streamed buffer loops whatever the record's flag says; otherwise playback would halt at the
  // end of the buffer, although the decoder may hold more.
  v.buffer->play(sound->loops() || v.decoder);
  sound->flags |= kSndPlaying;
}

void sndStop(cSound* sound) {
  if (!sound) return;
  SndLock lock(sndState().lock);
  sound->flags &= ~kSndNeedsUpdate;
  cSoundVariant& v = sound->current();
  if (v.buffer) {
    u32 play = 0;
    v.buffer->cursors(&play, nullptr);
    // A paused record has its flag clear but a non-zero cursor, so it is still rewound. One that
    // is already at the start is left alone, which avoids a needless decoder restart.
    if ((sound->flags & kSndPlaying) || play != 0 || v.played != 0) {
      v.buffer->stop();
      v.buffer->setPosition(0);
      v.Restart(sound->loops());
    }
  }
  sound->flags &= ~kSndPlaying;
}

// Unlike sndStop this keeps the buffer position and the decoder state, so the next sndStart
// carries on from there.
void sndPause(cSound* sound) {
  if (!sound) return;
  SndLock lock(sndState().lock);
  sound->flags &= ~kSndNeedsUpdate;
  if (sound->current().buffer) sound->current().buffer->stop();
  sound->flags &= ~kSndPlaying;
}

bool sndIsPlaying(cSound* sound) {
  if (!sound) return false;
  SndLock lock(sndState().lock);
  cSoundVariant& v = sound->current();
  // A static sound that ran out by itself is noticed here. Without a buffer the last known flag is
  // returned.
  if (v.buffer) sound->setFlag(kSndPlaying, (v.buffer->status() & plat::kAudioStatusPlaying) != 0);
  return (sound->flags & kSndPlaying) != 0;
}

void sndSetLevel(cSound* sound, float level) {
  if (!sound) return;
  SndLock lock(sndState().lock);
  sound->level = level;
  sound->ApplyVolume(level);
}

void sndSetPan(cSound* sound, float pan) {
  if (!sound) return;
  SndLock lock(sndState().lock);
  cSoundVariant& v = sound->current();
  // The request scales the variant's own pan: 0.5 with a request of -1 gives -0.5.
  if (v.buffer) v.buffer->setPan(sndPanToMixer(v.pan * std::clamp(pan, -1.0f, 1.0f)));
}

void sndSetFrequency(cSound* sound, float factor) {
  if (!sound) return;
  SndLock lock(sndState().lock);
  cSoundVariant& v = sound->current();
  // 1.0 gives 44100 Hz and 0.5 gives 22050; 0.001 rounds to 44 and is raised to 100. Clamping
  // comes before the conversion to int.
  const double hz = std::clamp(std::round(static_cast<double>(factor) * 44100.0), 100.0, 200000.0);
  if (v.buffer) v.buffer->setFrequency(static_cast<int>(hz));
}

void sndFade(cSound* sound, int kind, SndFadeCallback callback) {
  if (!sound) return;
  SndLock lock(sndState().lock);
  sound->setFadeKind(kind);
  sound->flags |= kSndNeedsUpdate;
  sound->fadeCounter = kSndFadeTime;
  sound->fadeCallback = callback;
  // Silent at once, so nothing is heard at full level before the first update.
  if (kind & (kSndFadeIn | kSndFadeInTimed)) sound->ApplyVolume(0.0f);
}

int sndGetFade(cSound* sound) {
  if (!sound) return 0;
  SndLock lock(sndState().lock);
  return sound->fadeKind();
}

void sndPauseAll(int resume) {
  SndState& s = sndState();
  SndLock lock(s.lock);
  for (size_t i = s.library.size(); i-- > 0;) {
    cSound* sound = s.library[i];
    if (!sound) continue;
    if (!resume) {
      // Only records that are playing get the mark, so sounds paused individually stay paused on
      // resume.
      if (!sndIsPlaying(sound)) continue;
      sndPause(sound);
      sound->flags |= kSndPausedByDeactivation;
    } else if (sound->flags & kSndPausedByDeactivation) {
      sound->flags &= ~kSndPausedByDeactivation;
      sndStart(sound, -1);
    }
  }
}

void sndStopCategory(int category) {
  SndState& s = sndState();
  SndLock lock(s.lock);
  for (size_t i = 0; i < s.library.size(); ++i) {
    cSound* sound = s.library[i];
    if (sound && sound->category() == category && sndIsPlaying(sound)) sndStop(sound);
  }
}

void sndSetCategoryVolume(float volume, int category) {
  if (category < 0 || category > 3) return;
  SndState& s = sndState();
  SndLock lock(s.lock);
  s.categoryVolume[category] = std::clamp(volume, 0.0f, 1.0f);
  // The level itself is unchanged; applying it again brings the new category volume into effect on
  // existing records.
  for (cSound* sound : s.library)
    if (sound && sound->category() == category) sound->ApplyVolume(sound->level);
}
