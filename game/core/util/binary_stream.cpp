/*
 * Writes typed values straight to a file, or parses them from a block of memory the stream owns.
 * The typed writes end in WriteBytes, and the reads take their bytes through Take, which holds the
 * bounds check. Opening or setting data closes what was held before, so a stream either writes or
 * reads. After a failed read the offset stands at the end, so a caller can read a whole series of
 * values and ask ReadFailed once.
 */
#include "game/core/util/binary_stream.h"

#include <cstring>

#include "engine/sys/file.h"
#include "engine/sys/log.h"
#include "engine/sys/mem.h"
#include "game/core/util/little_endian.h"

bool cBinaryStream::OpenWrite(const char* name) {
  Close();
  if (name == nullptr || name[0] == '\0') return false;
  file_ = fileOpen(name, kFileWrite);
  return file_ != nullptr;
}

bool cBinaryStream::OpenRead(const char* name) {
  Close();
  if (name == nullptr || name[0] == '\0') return false;
  u8* bytes = nullptr;
  const int n = fileReadAll(name, &bytes);
  if (n <= 0 || bytes == nullptr) {
    // A buffer may come back even when no bytes were read, and the stream does not keep it, so it
    // is freed here.
    if (bytes != nullptr) memFree(bytes);
    return false;
  }
  data_ = bytes;
  size_ = u32(n);
  return true;
}

bool cBinaryStream::SetData(const void* bytes, u32 n) {
  // Closing comes before the copy, so bytes must not point into the data this stream already
  // holds.
  Close();
  if (bytes == nullptr || n == 0) return false;
  data_ = static_cast<u8*>(memAlloc(n));
  if (data_ == nullptr) return false;
  std::memcpy(data_, bytes, n);
  size_ = n;
  return true;
}

void cBinaryStream::Close() {
  if (data_ != nullptr) memFree(data_);
  if (file_ != nullptr) fileClose(file_);
  data_ = nullptr;
  file_ = nullptr;
  offset_ = 0;
  size_ = 0;
  readFailed_ = false;
}

bool cBinaryStream::Seek(u32 offset) {
  if (offset > size_) return false;
  offset_ = offset;
  readFailed_ = false;
  return true;
}

void cBinaryStream::WriteBytes(const void* bytes, u32 n) {
  // Without an open file the write is silently dropped.
  if (file_ == nullptr || bytes == nullptr || n == 0) return;
  fileWrite(file_, bytes, n);
}

void cBinaryStream::WriteString(const char* text) {
  if (file_ == nullptr || text == nullptr) return;
  size_t length = std::strlen(text);
  if (length > size_t(kMaxString)) {
    // The format holds at most kMaxString characters: a longer text is refused, never cut.
    logPrintf("cBinaryStream: string of %d characters refused (at most %d), written empty: %s\n",
              static_cast<int>(length), kMaxString, text);
    length = 0;
  }
  u8 record[kMaxString + 2];
  record[0] = u8(length);
  // An empty text is the single byte 0 with no NUL after it, while "ab" is 2, a, b, 0. ReadString
  // relies on this difference to stay in step with the data.
  if (length == 0) {
    WriteBytes(record, 1);
    return;
  }
  std::memcpy(record + 1, text, length);
  record[length + 1] = 0;
  WriteBytes(record, u32(length + 2));
}

void cBinaryStream::WriteColor(u32 argb) {
  // 0x80FF4020 is written as FF 40 20 80, with alpha last.
  const u8 bytes[4] = {u8(argb >> 16), u8(argb >> 8), u8(argb), u8(argb >> 24)};
  WriteBytes(bytes, 4);
}

void cBinaryStream::WriteU32(u32 value) {
  u8 bytes[4];
  PutLittleEndian32(bytes, value);
  WriteBytes(bytes, 4);
}

void cBinaryStream::WriteI32(i32 value) { WriteU32(u32(value)); }

void cBinaryStream::WriteF32(f32 value) {
  u32 bits;
  // Copies the bit pattern, where a cast would convert the number.
  std::memcpy(&bits, &value, 4);
  WriteU32(bits);
}

void cBinaryStream::WriteU8(u8 value) { WriteBytes(&value, 1); }

void cBinaryStream::WriteI32s(const i32* values, u32 n) {
  for (u32 i = 0; i < n; ++i) WriteI32(values[i]);
}

bool cBinaryStream::Take(u32 n, const u8*& bytes) {
  // Compares n with the bytes left instead of adding it to the offset, since that sum could wrap.
  // The offset never exceeds the size, so the subtraction cannot wrap either.
  if (data_ == nullptr || n > size_ - offset_) {
    offset_ = size_;
    readFailed_ = true;
    return false;
  }
  bytes = data_ + offset_;
  offset_ += n;
  return true;
}

bool cBinaryStream::ReadU32(u32& out) {
  const u8* bytes = nullptr;
  out = 0;
  if (!Take(4, bytes)) return false;
  out = GetLittleEndian32(bytes);
  return true;
}

bool cBinaryStream::ReadI32(i32& out) {
  u32 value = 0;
  const bool ok = ReadU32(value);
  out = i32(value);
  return ok;
}

bool cBinaryStream::ReadF32(f32& out) {
  u32 bits = 0;
  const bool ok = ReadU32(bits);
  std::memcpy(&out, &bits, 4);
  return ok;
}

bool cBinaryStream::ReadU8(u8& out) {
  const u8* bytes = nullptr;
  out = 0;
  if (!Take(1, bytes)) return false;
  out = bytes[0];
  return true;
}

bool cBinaryStream::ReadColor(u32& argb) {
  const u8* b = nullptr;
  argb = 0;
  if (!Take(4, b)) return false;
  argb = u32(b[3]) << 24 | u32(b[0]) << 16 | u32(b[1]) << 8 | u32(b[2]);
  return true;
}

bool cBinaryStream::ReadBytes(void* out, u32 n) {
  const u8* bytes = nullptr;
  // On failure out keeps its old contents, unlike the single-value reads, which set theirs to 0.
  if (!Take(n, bytes)) return false;
  if (n > 0) std::memcpy(out, bytes, n);
  return true;
}

bool cBinaryStream::ReadI32s(i32* out, u32 n) {
  bool ok = true;
  // The read stands before ok in the expression, so it still runs after a failure and the
  // remaining elements are set to 0.
  for (u32 i = 0; i < n; ++i) ok = ReadI32(out[i]) && ok;
  return ok;
}

// The result is valid until the next ReadString, which reuses the same buffer.
const char* cBinaryStream::ReadString() {
  text_[0] = '\0';
  u8 lengthByte = 0;
  if (!ReadU8(lengthByte)) return text_;
  // Read as signed, length bytes from 128 to 255 become negative and give an empty string, with
  // only that byte consumed.
  const i32 length = i8(lengthByte);
  if (length <= 0) return text_;
  const u8* bytes = nullptr;
  // The extra byte is the stored NUL. If the data ends too early, the text stays empty rather than
  // partial.
  if (!Take(u32(length) + 1, bytes)) return text_;
  std::memcpy(text_, bytes, size_t(length));
  text_[length] = '\0';
  return text_;
}
