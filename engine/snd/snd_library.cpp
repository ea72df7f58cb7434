/*
 * Owns the sound records: creates, copies, finds and deletes them in the shared library vector.
 * Deleting empties a slot instead of erasing it, so indices stay stable during walks, which must
 * therefore skip nulls; adding refills the first empty slot. Functions here take the lock and call
 * others that take it again, so it has to be re-entrant.
 */
#include <cstdio>

#include "engine/snd/sound.h"
#include "engine/sys/log.h"
#include "engine/sys/path.h"

namespace {

constexpr size_t kLibraryCapacity = 600;

void addToLibrary(cSound* sound) {
  std::vector<cSound*>& library = sndState().library;
  if (library.capacity() < kLibraryCapacity) library.reserve(kLibraryCapacity);
  for (cSound*& slot : library) {
    if (!slot) {
      slot = sound;
      return;
    }
  }
  // Grows by half once full, for example from 600 to 900 slots.
  if (library.size() == library.capacity()) library.reserve(library.capacity() + library.capacity() / 2);
  library.push_back(sound);
}

cSound* createRecord(const char* name, int category, int slots) {
  auto* sound = new cSound();
  sound->name = name ? name : "";
  sound->setCategory(category);
  // The count starts at 1 even when eight slots are allocated; the script loader raises it as it
  // fills them.
  sound->setVariantCount(1);
  sound->variants.resize(static_cast<size_t>(slots));
  SndLock lock(sndState().lock);
  addToLibrary(sound);
  return sound;
}

void copyVariant(const cSoundVariant& from, cSoundVariant& to, int category, bool loop) {
  to.fileName = from.fileName;
  to.minvolume = from.minvolume;
  to.maxvolume = from.maxvolume;
  to.pan = from.pan;
  // A static buffer can be duplicated, but a streamed variant has a decoder with its own position,
  // so the copy opens the file again. A variant without a buffer copies only its settings.
  if (from.buffer && !from.decoder) {
    to.buffer = sndDevice()->duplicate(*from.buffer);
  } else if (from.buffer) {
    to.Open(category, loop);
  }
}

}  // namespace

cSound* sndCreate(const char* name, int category) { return createRecord(name, category, 1); }

cSound* sndCreateMulti(const char* name, int category) { return createRecord(name, category, kSndMaxVariants); }

cSound* sndClone(cSound* source, int category) {
  if (!source) return nullptr;
  SndLock lock(sndState().lock);
  cSound* copy = createRecord(source->name.c_str(), category, static_cast<int>(source->variants.size()));
  // Playing and release marks are not taken over. kSndCopy hides the copy from sndFind, so a name
  // keeps leading to the original.
  copy->flags |= (source->flags & (kSndLoop | kSndOnce | kSndCountMask)) | kSndCopy;
  copy->level = source->level;
  for (int i = 0; i < source->variantCount() && i < static_cast<int>(source->variants.size()); ++i)
    copyVariant(source->variants[static_cast<size_t>(i)], copy->variants[static_cast<size_t>(i)], category,
                source->loops());
  copy->PickVariant();
  return copy;
}

void sndDelete(cSound* sound) {
  if (!sound) return;
  SndState& s = sndState();
  SndLock lock(s.lock);
  for (cSound*& slot : s.library)
    if (slot == sound) slot = nullptr;
  // The music pointers are cleared too, so that they cannot outlive the record.
  if (s.music == sound) s.music = nullptr;
  if (s.queued == sound) s.queued = nullptr;
  delete sound;
}

cSound* sndFind(const char* name) {
  if (!name || !*name) return nullptr;
  SndLock lock(sndState().lock);
  for (cSound* sound : sndState().library)
    if (sound && !(sound->flags & kSndCopy) && pathCompare(sound->name.c_str(), name) == 0) return sound;
  return nullptr;
}

const char* sndGetName(cSound* sound) { return sound ? sound->name.c_str() : ""; }

void sndDBGOut() {
  SndState& s = sndState();
  SndLock lock(s.lock);
  logPrintf("--------------- sndDBGOut() - START -------------\n");
  for (size_t i = 0; i < s.library.size(); ++i) {
    cSound* sound = s.library[i];
    if (!sound) continue;
    logPrintf("SoundLib[%d]: ", static_cast<int>(i));
    if (sound->category() == kSndCategoryMusic) logPrintf("MUSIC ");
    if (sound->category() == kSndCategoryEffects) logPrintf("SOUND ");
    // bQuant shows whether the update pass handles the record, bAuto whether it is deleted once
    // finished. Asking sndIsPlaying also refreshes the record's playing flag.
    logPrintf("name=%s bQuant=%d bAuto=%d IsPlay=%d\n", sound->name.c_str(), (sound->flags & kSndNeedsUpdate) ? 1 : 0,
              (sound->flags & kSndReleaseWhenFinished) ? 1 : 0, sndIsPlaying(sound) ? 1 : 0);
  }
  logPrintf("--------------- sndDBGOut() - FINISH -------------\n");
}
