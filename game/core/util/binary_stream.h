#pragma once
// One binary file, either written piece by piece (each write goes to the file) or read whole into
// memory and parsed from there. Little-endian 32-bit integers; strings as a length byte, the
// bytes and a NUL (at most 127 characters; a longer one is written empty, with a logged error);
// colours as red, green, blue, alpha.
// Every read is checked against the data: a read past the end yields 0 or "", ends the data and
// marks the stream failed until the next Seek or open.
#include <cstdio>

#include "engine/sys/types.h"

class cBinaryStream {
public:
  static constexpr i32 kMaxString = 127;

  cBinaryStream() { text_[0] = '\0'; }
  cBinaryStream(const cBinaryStream&) = delete;
  cBinaryStream& operator=(const cBinaryStream&) = delete;
  ~cBinaryStream() { Close(); }

  // Creates (truncates) name for writing. False when it cannot be opened.
  bool OpenWrite(const char* name);
  // Reads the whole content file name. False when nothing was read.
  bool OpenRead(const char* name);
  // Takes a copy of n bytes to read from.
  bool SetData(const void* bytes, u32 n);
  // Frees the data, closes the file, zeroes offset and size.
  void Close();

  bool HasFile() const { return file_ != nullptr; }
  bool HasData() const { return data_ != nullptr; }
  u32 Size() const { return size_; }
  u32 Offset() const { return offset_; }
  u32 Remaining() const { return size_ - offset_; }
  bool AtEnd() const { return offset_ >= size_; }
  // A read ran past the end of the data since the last open or Seek.
  bool ReadFailed() const { return readFailed_; }
  // Moves the read offset to offset (at most the size) and clears the failure; false, and
  // nothing changed, when offset lies beyond the data.
  bool Seek(u32 offset);

  void WriteString(const char* text);
  void WriteColor(u32 argb);
  void WriteI32(i32 value);
  void WriteU32(u32 value);
  void WriteF32(f32 value);
  void WriteU8(u8 value);
  void WriteBytes(const void* bytes, u32 n);
  void WriteI32s(const i32* values, u32 n);

  // False (and the data ended) when fewer bytes are left than the value needs.
  bool ReadI32(i32& out);
  bool ReadU32(u32& out);
  bool ReadF32(f32& out);
  bool ReadU8(u8& out);
  bool ReadColor(u32& argb);
  bool ReadBytes(void* out, u32 n);
  // n values in order; those past the end of the data read as 0.
  bool ReadI32s(i32* out, u32 n);
  // The string is copied into the stream's text buffer, which the result points to.
  const char* ReadString();
  const char* Text() const { return text_; }

private:
  bool Take(u32 n, const u8*& bytes);

  std::FILE* file_ = nullptr;
  u8* data_ = nullptr;
  char text_[256];
  u32 offset_ = 0;
  u32 size_ = 0;
  bool readFailed_ = false;
};
