#pragma once
// Ogg Vorbis files decoded to 16-bit little-endian PCM through libvorbisfile.
#include <cstdio>
#include <memory>

#include "engine/snd/sound_file.h"

struct OggVorbis_File;

class CFileOGG : public CFileSND {
public:
  CFileOGG();
  ~CFileOGG() override;
  int Open(const char* name) override;
  void Rewind() override;
  int Close(int value) override;

protected:
  int ReadData(u8* buffer, int bytes) override;

private:
  std::unique_ptr<OggVorbis_File> stream_;
  std::FILE* file_ = nullptr;
  // Set when a seek or read found the decoder unable to start: libvorbis must not be asked
  // again (a second set-up over the codebooks it cleared divides by zero).
  bool broken_ = false;
};
