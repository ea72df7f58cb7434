#pragma once
// RIFF WAVE files with 8-bit or 16-bit PCM data (mono or stereo), delivered as 16-bit samples. A
// data chunk that claims more than the file holds plays the whole frames that are there.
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
  bool eightBit_ = false;  // the file's samples are unsigned 8-bit
};
