#pragma once
// Sound file decoders: PCM data read in pieces, rewound for loops and closed. Files are read
// from disk only, never from the pack file.
#include "engine/sys/types.h"

// The 18-byte wave format record.
struct SndWaveFormat {
  u16 formatTag = 0;
  u16 channels = 0;
  u32 samplesPerSec = 0;
  u32 avgBytesPerSec = 0;
  u16 blockAlign = 0;
  u16 bitsPerSample = 0;
  u16 extraSize = 0;
};

class CFileSND {
public:
  virtual ~CFileSND() = default;
  // 0 ok, non-zero failure.
  virtual int Open(const char* name);
  // Back to the start of the data.
  virtual void Rewind() {}
  // Fills buffer with bytes of data and returns how many were data. At the end a looping read
  // rewinds and goes on (silence when a rewind yields nothing); otherwise the rest is zero.
  virtual int Read(void* buffer, int bytes, bool loop);
  virtual int Close(int value) { return value; }

  SndWaveFormat format;
  i32 dataSize = 0;
  i32 position = 0;

protected:
  // Up to bytes of data from the current position; 0 at the end of the data.
  virtual int ReadData(u8* /*buffer*/, int /*bytes*/) { return 0; }
};

// A new, unopened decoder by the name's extension ("wav" or "ogg", any case), else null.
CFileSND* CreateSoundFile(const char* name);
