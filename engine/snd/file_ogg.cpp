/*
 * Turns an Ogg Vorbis file into 16-bit PCM: Open hands the stdio stream to libvorbisfile and works
 * out the format and total byte count, ReadData decodes piece by piece, and Rewind seeks back to
 * sample 0. A non-null file_ means the decoder is open. Once broken_ is set, reads and seeks stop
 * until Close clears it.
 */
#include "engine/snd/file_ogg.h"

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdint>

#include "engine/sys/file.h"
#include "engine/sys/log.h"

namespace {

// The stream stays owned by the file layer: no close callback.
size_t oggRead(void* out, size_t size, size_t count, void* source) {
  return std::fread(out, size, count, static_cast<std::FILE*>(source));
}
int oggSeek(void* source, ogg_int64_t offset, int whence) {
  return std::fseek(static_cast<std::FILE*>(source), static_cast<long>(offset), whence);
}
long oggTell(void* source) { return std::ftell(static_cast<std::FILE*>(source)); }

const ov_callbacks kCallbacks = {oggRead, oggSeek, nullptr, oggTell};

}  // namespace

CFileOGG::CFileOGG() : stream_(std::make_unique<OggVorbis_File>()) {}

CFileOGG::~CFileOGG() { Close(0); }

int CFileOGG::Open(const char* name) {
  Close(0);
  std::FILE* file = name ? fileOpen(name, kFileRead) : nullptr;
  if (!file) return 1;
  // On failure the stream still belongs to this method, which closes it. file_ is still null here,
  // so a later Close does not clear a decoder that never opened.
  if (ov_open_callbacks(file, stream_.get(), nullptr, 0, kCallbacks) < 0) {
    fileClose(file);
    logPrintf("Sound file %s: not an Ogg Vorbis stream\n", name);
    return 2;
  }
  file_ = file;
  const vorbis_info* info = ov_info(stream_.get(), -1);
  const ogg_int64_t samples = ov_pcm_total(stream_.get(), -1);
  const int channels = info ? info->channels : 0;
  // The sample count comes from the file's granule positions: checked before it is multiplied.
  if (!info || (channels != 1 && channels != 2) || info->rate <= 0 || samples < 0 ||
      samples > INT32_MAX / (2 * channels)) {
    logPrintf("Sound file %s: unsupported Ogg Vorbis stream\n", name);
    return Close(2);
  }
  // samples counts per channel. For stereo the limit above is INT32_MAX / 4 = 536870911 samples,
  // whose 2147483644 bytes still fit dataSize.
  const ogg_int64_t bytes = samples * 2 * channels;
  format = SndWaveFormat{};
  format.formatTag = 1;
  format.channels = static_cast<u16>(channels);
  format.samplesPerSec = static_cast<u32>(info->rate);
  format.blockAlign = static_cast<u16>(2 * channels);
  format.avgBytesPerSec = format.samplesPerSec * format.blockAlign;
  format.bitsPerSample = 16;
  dataSize = static_cast<i32>(bytes);
  Rewind();
  return 0;
}

void CFileOGG::Rewind() {
  position = 0;
  if (file_ && !broken_ && ov_pcm_seek(stream_.get(), 0) < 0) broken_ = true;
}

int CFileOGG::ReadData(u8* buffer, int bytes) {
  const int wanted = std::min(bytes, dataSize - position);
  if (!file_ || broken_ || wanted <= 0) return 0;
  int section = 0;
  const long got = ov_read(stream_.get(), reinterpret_cast<char*>(buffer), wanted, 0, 2, 1, &section);
  // Other negative results, such as OV_HOLE, end only this read; the next call may go on decoding.
  if (got == OV_EBADLINK || got == OV_EFAULT) broken_ = true;
  if (got <= 0) return 0;  // end of stream or a broken stream: the data ends for this read
  position += static_cast<int>(got);
  return static_cast<int>(got);
}

int CFileOGG::Close(int value) {
  if (file_) {
    // The decoder goes first, while its stream is still open; with no close callback, ov_clear
    // leaves the stream to fileClose.
    ov_clear(stream_.get());
    fileClose(file_);
  }
  file_ = nullptr;
  broken_ = false;
  return value;
}
