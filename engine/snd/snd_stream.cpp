// Streaming records: ring refills behind the play cursor and the fades they drive.
#include <algorithm>

#include "engine/snd/sound.h"

namespace {

// Each pass takes this much off fadeCounter, however long it really took, so a fade of
// kSndFadeTime spans ten passes.
constexpr int kPassMs = 100;

}  // namespace

void cSound::Stream() {
  cSoundVariant& v = current();
  if (!v.decoder || !v.buffer) return;
  u32 play = 0;
  v.buffer->cursors(&play, nullptr);
  v.Advance(play);
  // Fill counts data bytes but not silence, so a finished one-shot keeps its write offset at the
  // end of the data and later passes pad from there.
  if (!loops() && v.bytesWritten >= v.decoder->dataSize) v.bytesWritten = v.decoder->dataSize;
  const u32 w = static_cast<u32>(v.bytesWritten) % kSndRingSize;
  // The bytes to refill run from w up to play. With w = 0x8000, play 0xC000 frees 0x4000, while
  // play 0x6000 has wrapped and frees 0x1E000.
  const u32 free = w <= play ? play - w : play - w + kSndRingSize;
  if (free == 0) return;
  v.Fill(w, free, loops());
  ProcessFade(kPassMs, play);
}

float cSound::FadeLevel(i64 position) {
  cSoundVariant& v = current();
  const int kind = fadeKind();
  // Counted fades win over fades by position. With 300 left of 1000, a fade-in gives 0.7 of level
  // and a fade-out 0.3.
  if ((kind & kSndFadeInTimed) && fadeCounter > 0 && fadeCounter <= kSndFadeTime)
    return level * static_cast<float>(kSndFadeTime - fadeCounter) / kSndFadeTime;
  if ((kind & kSndFadeOutTimed) && fadeCounter > 0 && fadeCounter <= kSndFadeTime)
    return level * static_cast<float>(fadeCounter) / kSndFadeTime;
  const i32 dataSize = v.decoder ? v.decoder->dataSize : 0;
  const double rate = v.decoder ? v.decoder->format.avgBytesPerSec : 0;
  if (dataSize <= 0 || rate <= 0 || !(kind & (kSndFadeIn | kSndFadeOutAtEnd))) return level;
  const double t = static_cast<double>(position % dataSize) / rate;
  const double d = dataSize / rate;
  const double fade = kSndFadeTime / 1000.0;
  // The smaller factor wins where both fades overlap: 1.5 s of data at t = 1.2 gives min(1.2, 0.3)
  // = 0.3.
  double factor = 1.0;
  if (kind & kSndFadeIn) factor = std::min(factor, t / fade);
  if (kind & kSndFadeOutAtEnd) factor = std::min(factor, (d - t) / fade);
  return level * static_cast<float>(std::clamp(factor, 0.0, 1.0));
}

void cSound::ProcessFade(int elapsed, u32 play) {
  cSoundVariant& v = current();
  if (!v.decoder) return;
  // Stream has already advanced to this cursor, so its call adds nothing here and just returns the
  // position.
  const i64 position = v.Advance(play);
  const i32 dataSize = v.decoder->dataSize;
  fadeCounter -= elapsed;
  const int kind = fadeKind();
  if (position >= dataSize) {
    if (!loops()) {
      sndStop(this);
      if (variantCount() > 1) PickVariant();
      if (kind & (kSndFadeInTimed | kSndFadeOutTimed | kSndFadeEndOnCounter | kSndFadeEndAtDataEnd)) EndFade();
      return;
    }
    if (variantCount() > 1) {
      sndStop(this);
      PickVariant();
      sndStart(this, -1);
    }
    if (kind & kSndFadeEndAtDataEnd) {
      EndFade();
      return;
    }
  }
  if ((kind & kSndFadeEndOnCounter) && fadeCounter < 0) {
    EndFade();
    return;
  }
  const bool timedRuns = fadeCounter > 0 && fadeCounter <= kSndFadeTime;
  if ((kind & kSndFadeInTimed) && !timedRuns) {
    EndFade();
    return;
  }
  if (!(kind & kSndFadeInTimed) && (kind & kSndFadeOutTimed) && !timedRuns) {
    // The stop comes first because EndFade drops the timed kind, which brings the volume back up.
    sndStop(this);
    EndFade();
    return;
  }
  // Uses current() again, not v, since a loop with several variants may have picked another above.
  ApplyVolume(FadeLevel(current().played));
}

void cSound::EndFade() {
  if (!current().decoder) flags &= ~kSndNeedsUpdate;
  setFadeKind(fadeKind() & (kSndFadeIn | kSndFadeOutAtEnd));
  fadeCounter = 0;
  ApplyVolume(FadeLevel(current().played));
  // Cleared before the call so that the callback can install a new one. EndFade, ProcessFade and
  // Stream don't touch the record after it.
  SndFadeCallback callback = fadeCallback;
  fadeCallback = nullptr;
  if (callback) callback(this);
}
