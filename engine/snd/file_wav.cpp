/*
 * Reads PCM from RIFF WAVE files: Open walks the chunks until it has both the format and the data,
 * checks them and leaves the file at the first sample, and ReadData then reads on from there.
 * 8-bit files are presented as 16-bit ones, so format, dataSize and position count delivered
 * bytes, while dataOffset_ and the chunk sizes count file bytes. Failures in Open after the file
 * is opened go through Fail, which logs and closes.
 */
#include "engine/snd/file_wav.h"

#include <algorithm>
#include <cstring>

#include "engine/sys/file.h"
#include "engine/sys/log.h"

namespace {

u32 readU32(const u8* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<u32>(p[3]) << 24); }
u16 readU16(const u8* p) { return static_cast<u16>(p[0] | (p[1] << 8)); }

bool readAt(std::FILE* file, long offset, void* out, size_t n) {
  return fileSeek(file, offset) == 0 && fileRead(file, out, n) == n;
}

SndWaveFormat parseFormat(const u8* p) {
  SndWaveFormat f;
  f.formatTag = readU16(p);
  f.channels = readU16(p + 2);
  f.samplesPerSec = readU32(p + 4);
  f.avgBytesPerSec = readU32(p + 8);
  f.blockAlign = readU16(p + 12);
  f.bitsPerSample = readU16(p + 14);
  return f;
}

// Besides the format tag, this guarantees a blockAlign from 1 to 4 that matches channels and
// sample size, so Open can divide by it.
bool playablePcm(const SndWaveFormat& f) {
  const int bytes = f.bitsPerSample / 8;
  return f.formatTag == 1 && (f.bitsPerSample == 8 || f.bitsPerSample == 16) && (f.channels == 1 || f.channels == 2) &&
         f.samplesPerSec > 0 && f.blockAlign == f.channels * bytes;
}

// Unsigned 8-bit samples, held in the first count bytes of out, widened in place to signed 16-bit.
void widenEightBit(u8* out, int count) {
  // Runs from the last sample down because output i covers bytes 2i and 2i + 1; going upwards,
  // sample 0 would overwrite sample 1 before it was read. 0x80 becomes 0, 0xFF becomes 0x7F00 and
  // 0x00 becomes 0x8000.
  for (int i = count - 1; i >= 0; --i) {
    const u8 sample = static_cast<u8>(out[i] - 0x80);  // two's complement high byte
    out[2 * i] = 0;
    out[2 * i + 1] = sample;
  }
}

}  // namespace

CFileWAV::~CFileWAV() { Close(0); }

int CFileWAV::Fail(const char* name, const char* problem) {
  logPrintf("Sound file %s: %s\n", name, problem);
  return Close(1);
}

int CFileWAV::Open(const char* name) {
  Close(0);
  file_ = name ? fileOpen(name, kFileRead) : nullptr;
  if (!file_) return 1;
  const long size = fileSize(file_);
  u8 header[12];
  if (size < 12 || !readAt(file_, 0, header, 12) || std::memcmp(header, "RIFF", 4) != 0 ||
      std::memcmp(header + 8, "WAVE", 4) != 0)
    return Fail(name, "not a RIFF WAVE file");
  // Writers that stream, and cut files, claim more than there is: the chunks end with the file.
  const long riffEnd = std::min(size, 8 + static_cast<long>(readU32(header + 4)));

  bool haveFormat = false;
  bool haveData = false;
  long dataSize = 0;
  long at = 12;
  // The fmt and data chunks may come in either order, with unknown chunks between them skipped.
  // The walk ends once both are found or no full chunk header fits.
  while ((!haveFormat || !haveData) && at + 8 <= riffEnd) {
    u8 chunk[8];
    if (!readAt(file_, at, chunk, 8)) return Fail(name, "truncated chunk header");
    long chunkSize = static_cast<long>(readU32(chunk + 4));
    const bool isData = std::memcmp(chunk, "data", 4) == 0;
    if (chunkSize > riffEnd - at - 8) {
      if (!isData) return Fail(name, "chunk larger than the file");
      logPrintf("Sound file %s: data chunk claims %ld bytes, the file holds %ld; its whole frames are played\n", name,
                chunkSize, riffEnd - at - 8);
      chunkSize = riffEnd - at - 8;
    }
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      u8 raw[16];
      if (chunkSize < 16 || !readAt(file_, at + 8, raw, 16)) return Fail(name, "short fmt chunk");
      format = parseFormat(raw);
      haveFormat = true;
    } else if (isData) {
      dataOffset_ = at + 8;
      dataSize = chunkSize;
      haveData = true;
    }
    // Chunks start at even offsets: a 5-byte chunk advances by 8 + 5 + 1 = 14.
    at += 8 + chunkSize + (chunkSize & 1);
  }
  if (!haveFormat) return Fail(name, "no fmt chunk");
  if (!haveData) return Fail(name, "no data chunk");
  if (!playablePcm(format)) return Fail(name, "not 8-bit or 16-bit PCM");
  // Cuts a partial last frame: 1003 bytes of 16-bit stereo become 1000. This must happen before
  // the 8-bit doubling, while blockAlign still describes the file.
  dataSize -= dataSize % format.blockAlign;
  eightBit_ = format.bitsPerSample == 8;
  if (eightBit_) {  // delivered as 16-bit samples
    dataSize *= 2;
    format.bitsPerSample = 16;
    format.blockAlign = static_cast<u16>(format.blockAlign * 2);
  }
  if (dataSize > 0x7FFFFFFF) return Fail(name, "data chunk too large");
  format.avgBytesPerSec = format.samplesPerSec * format.blockAlign;
  format.extraSize = 0;
  this->dataSize = static_cast<i32>(dataSize);
  Rewind();
  return 0;
}

void CFileWAV::Rewind() {
  position = 0;
  if (file_) fileSeek(file_, dataOffset_);
}

int CFileWAV::ReadData(u8* buffer, int bytes) {
  int wanted = std::min(bytes, dataSize - position);
  // One file byte yields two delivered bytes, so half the request is read and widening fits the
  // buffer. A request for 4097 reads 2048 and delivers 4096.
  if (eightBit_) wanted /= 2;
  if (!file_ || wanted <= 0) return 0;
  int got = static_cast<int>(fileRead(file_, buffer, static_cast<size_t>(wanted)));
  if (eightBit_) {
    widenEightBit(buffer, got);
    got *= 2;
  }
  position += got;
  return got;
}

int CFileWAV::Close(int value) {
  if (file_) fileClose(file_);
  file_ = nullptr;
  return value;
}
