/*
 * Chooses a decoder by file extension and gives decoders a shared read loop, which calls the
 * virtual ReadData until the request is met and the virtual Rewind when a looping read runs dry.
 */
#include "engine/snd/sound_file.h"

#include <cstring>

#include "engine/snd/file_ogg.h"
#include "engine/snd/file_wav.h"
#include "engine/sys/path.h"

int CFileSND::Open(const char*) { return 1; }

int CFileSND::Read(void* buffer, int bytes, bool loop) {
  auto* out = static_cast<u8*>(buffer);
  int delivered = 0;
  bool progress = true;  // data since the last rewind
  while (delivered < bytes) {
    const int n = ReadData(out + delivered, bytes - delivered);
    if (n > 0) {
      delivered += n;
      progress = true;
      continue;
    }
    // A second dry read straight after a rewind ends the loop, so empty data can't spin forever.
    if (!loop || !progress) break;
    Rewind();
    progress = false;
  }
  if (delivered < bytes) std::memset(out + delivered, 0, static_cast<size_t>(bytes - delivered));
  return delivered;
}

CFileSND* CreateSoundFile(const char* name) {
  if (!name) return nullptr;
  if (pathHasExt(name, "wav")) return new CFileWAV();
  if (pathHasExt(name, "ogg")) return new CFileOGG();
  return nullptr;
}
