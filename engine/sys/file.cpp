/*
 * Wraps C streams with null checks and reads whole content files. fileReadAll asks the pack first,
 * then opens the file on disk, and passes what it read to fileInflateZz when the name ends in "z".
 * Buffers made here come from memAlloc and pass to the caller on success. Whole files are written
 * either straight over the old one or through the platform's replace call.
 */
#include "engine/sys/file.h"

#include <cstring>
#include <string>

#include "engine/sys/mem.h"
#include "engine/sys/pack.h"
#include "platform/fs.h"

namespace {

bool usable(const char* name) { return name && *name; }

const char* modeText(int mode) {
  switch (mode) {
    case kFileRead: return "rb";
    case kFileWrite: return "wb";
    case kFileAppend: return "ab";
    // Update mode, and any unlisted value, needs an existing file: "r+b" doesn't create one.
    default: return "r+b";
  }
}

// Needs a non-empty name, which fileReadAll has checked by then. Only the last character counts,
// and a capital "Z" doesn't match.
bool endsInSmallZ(const char* name) { return name[std::strlen(name) - 1] == 'z'; }

// Reads the whole open file; 0 and null when empty or unreadable.
int readStream(std::FILE* stream, u8** out) {
  long size = fileSize(stream);
  // The upper bound keeps the byte count within the int that is returned.
  if (size <= 0 || size > 0x7FFFFFFF) return 0;
  auto* buffer = static_cast<u8*>(memAlloc(static_cast<size_t>(size)));
  size_t read = fileRead(stream, buffer, static_cast<size_t>(size));
  if (read == 0) {
    memFree(buffer);
    return 0;
  }
  *out = buffer;
  return static_cast<int>(read);
}

}  // namespace

std::FILE* fileOpen(const char* name, int mode) {
  if (!usable(name)) return nullptr;
  return plat::fsOpenFile(name, modeText(mode));
}

int fileClose(std::FILE* stream) {
  if (!stream) return 0;
  std::fclose(stream);
  return 1;
}

// The result runs opposite to fileClose: 1 means no stream, and 0 means the seek was tried,
// whatever its outcome.
int fileSeek(std::FILE* stream, long offset) {
  if (!stream) return 1;
  std::fseek(stream, offset, SEEK_SET);
  return 0;
}

long fileSize(std::FILE* stream) {
  if (!stream) return 0;
  long position = std::ftell(stream);
  std::fseek(stream, 0, SEEK_END);
  long size = std::ftell(stream);
  // Puts the caller's position back, so asking for the size doesn't disturb reads in progress.
  std::fseek(stream, position, SEEK_SET);
  return size < 0 ? 0 : size;
}

size_t fileRead(std::FILE* stream, void* buffer, size_t n) {
  if (!stream || !buffer || n == 0) return 0;
  return std::fread(buffer, 1, n, stream);
}

size_t fileWrite(std::FILE* stream, const void* buffer, size_t n) {
  if (!stream || !buffer || n == 0) return 0;
  size_t written = std::fwrite(buffer, 1, n, stream);
  // Hands the bytes to the system at once instead of leaving them in the stream's buffer until it
  // closes.
  std::fflush(stream);
  return written;
}

size_t fileWriteAll(const char* name, const void* buffer, size_t n) {
  std::FILE* stream = fileOpen(name, kFileWrite);
  if (!stream) return 0;
  size_t written = fileWrite(stream, buffer, n);
  fileClose(stream);
  return written;
}

bool fileSaveSafe(const char* name, const void* buffer, size_t n, std::string* problem) {
  if (!usable(name)) {
    if (problem) *problem = "no file name";
    return false;
  }
  return plat::fsReplaceFile(plat::fsResolvePath(name), buffer, n, problem);
}

bool fileExists(const char* name) {
  if (!usable(name)) return false;
  if (packExists(name)) return true;
  std::FILE* stream = fileOpen(name, kFileRead);
  // Closing null is harmless, and the test below only compares the pointer.
  fileClose(stream);
  return stream != nullptr;
}

int fileReadAll(const char* name, u8** out) {
  if (!out) return 0;
  *out = nullptr;
  if (!usable(name)) return 0;
  int size = packReadEntry(name, out);
  // A pack entry is returned as packReadEntry gave it; the "z" step below applies to disk files.
  if (size > 0) return size;
  *out = nullptr;
  std::FILE* stream = fileOpen(name, kFileRead);
  if (!stream) return 0;
  u8* data = nullptr;
  size = readStream(stream, &data);
  fileClose(stream);
  if (size == 0 || !endsInSmallZ(name)) {
    *out = data;
    return size;
  }
  size = fileInflateZz(data, size, out);
  // The packed bytes are freed whether or not inflating worked; on failure size is 0 and *out is
  // null.
  memFree(data);
  return size;
}

void fileDBGOut() {}
