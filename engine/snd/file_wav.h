#pragma once
// RIFF WAVE files with 16-bit PCM data (mono or stereo).
#include <cstdio>

#include "engine/snd/sound_file.h"

class CFileWAV : public CFileSND {
public:
  ~CFileWAV() override;
  int Open(const char* name) override;
  void Rewind() override;
  int Close(int value) override;

protected:
  int ReadData(u8* buffer, int bytes) override;

private:
  int Fail(const char* name, const char* problem);
  std::FILE* file_ = nullptr;
  long dataOffset_ = 0;
};
