/*
 * Opens a variant's file and feeds its audio buffer in one of two ways. Small sounds are decoded
 * whole and their decoder is dropped; larger ones and music keep the decoder and go through a
 * ring. Fill moves data into the buffer and counts it in bytesWritten, while Advance turns play
 * cursor readings into a running total. Restart and Close reset these counters together.
 */
#include <cstdio>

#include "engine/snd/sound.h"

namespace {

constexpr u32 kControls = plat::kAudioCtrlFrequency | plat::kAudioCtrlPan | plat::kAudioCtrlVolume |
                          plat::kAudioGlobalFocus | plat::kAudioSoftware;

plat::AudioFormat mixerFormat(const SndWaveFormat& f) {
  plat::AudioFormat format;
  format.formatTag = f.formatTag;
  format.channels = f.channels;
  format.samplesPerSec = f.samplesPerSec;
  format.avgBytesPerSec = f.avgBytesPerSec;
  format.blockAlign = f.blockAlign;
  format.bitsPerSample = f.bitsPerSample;
  return format;
}

}  // namespace

cSoundVariant::cSoundVariant() = default;
cSoundVariant::~cSoundVariant() { Close(); }
// A moved-from variant holds null pointers, so its destructor has no buffer to stop.
cSoundVariant::cSoundVariant(cSoundVariant&&) noexcept = default;
cSoundVariant& cSoundVariant::operator=(cSoundVariant&&) noexcept = default;

int cSoundVariant::Open(int category, bool loop) {
  Close();
  if (fileName.empty()) return 1;
  plat::AudioDevice* device = sndDevice();
  if (!device) return 0;
  std::unique_ptr<CFileSND> file(CreateSoundFile(fileName.c_str()));
  if (!file || file->Open(fileName.c_str()) != 0) return 1;
  const plat::AudioFormat format = mixerFormat(file->format);
  const u32 size = static_cast<u32>(file->dataSize);
  // The limit is inclusive: 0x100000 bytes still load whole. Music streams at any size.
  if (size <= kSndStaticLimit && category != kSndCategoryMusic) {
    buffer = device->createBuffer(format, size, kControls | plat::kAudioStatic);
    if (!buffer) return 1;
    decoder = std::move(file);
    Fill(0, size, false);
    // A null decoder marks a static buffer: Stream and Restart return early on it, and EndFade
    // ends its updates.
    decoder.reset();
    return 0;
  }
  buffer = device->createBuffer(format, kSndRingSize, kControls | plat::kAudioAccurateCursor);
  if (!buffer) return 1;
  decoder = std::move(file);
  Fill(0, kSndRingSize, loop);
  return 0;
}

void cSoundVariant::Fill(u32 offset, u32 bytes, bool loop) {
  if (!buffer || !decoder) return;
  void* first = nullptr;
  void* second = nullptr;
  u32 firstBytes = 0;
  u32 secondBytes = 0;
  if (!buffer->lock(offset, bytes, &first, &firstBytes, &second, &secondBytes)) return;
  int read = decoder->Read(first, static_cast<int>(firstBytes), loop);
  if (second) read += decoder->Read(second, static_cast<int>(secondBytes), loop);
  buffer->unlock(first, firstBytes, second, secondBytes);
  // Only decoded data counts; the silence that Read pads with doesn't.
  bytesWritten += read;
  if (loop && bytesWritten >= 0x40000000) bytesWritten -= 0x40000000;  // same ring offset, no overflow
}

void cSoundVariant::Restart(bool loop) {
  if (!decoder) return;
  bytesWritten = 0;
  played = 0;
  // The buffer's own cursor isn't moved here, and the next Advance measures from offset 0.
  lastPlay = 0;
  decoder->Rewind();
  Fill(0, kSndRingSize, loop);
}

i64 cSoundVariant::Advance(u32 play) {
  const u32 size = buffer ? buffer->size() : 0;
  // Adding size keeps the unsigned difference right across a wrap: in a 0x20000 ring, 0x1F000 to
  // 0x1000 adds 0x2000. A full lap between two readings goes uncounted.
  if (size) played += (play + size - lastPlay) % size;
  lastPlay = play;
  return played;
}

void cSoundVariant::Close() {
  if (buffer) buffer->stop();
  buffer.reset();
  decoder.reset();
  bytesWritten = 0;
  played = 0;
  lastPlay = 0;
}
