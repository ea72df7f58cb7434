/*
 * Collects formatted lines in memory and hands them to the file in larger portions. All state sits
 * in one GameLog guarded by its mutex. Text reaches the file when the buffer would fill, on a
 * flush, on close, or when another log is opened.
 */
#include "game/core/debug/game_log.h"

#include <cstdio>
#include <cstring>
#include <mutex>

#include "engine/sys/file.h"

namespace {

struct GameLog {
  std::mutex lock;
  bool on = false;
  std::FILE* file = nullptr;
  char buffer[kGameLogBufferSize];
  i32 used = 0;
  char line[kGameLogLineMax + 1];
};

GameLog& Log() {
  static GameLog log;
  return log;
}

// The caller must hold the lock; std::mutex is not recursive, so locking here again would hang.
// The buffer is emptied even when no file is open.
void WriteBuffer(GameLog& log) {
  if (log.used > 0 && log.file != nullptr) fileWrite(log.file, log.buffer, size_t(log.used));
  log.used = 0;
}

}  // namespace

bool GameLogOpen(const char* file) {
  GameLog& log = Log();
  std::lock_guard guard(log.lock);
  if (log.file != nullptr) {
    WriteBuffer(log);
    fileClose(log.file);
  }
  log.file = fileOpen(file != nullptr ? file : "log.txt", kFileWrite);
  log.used = 0;
  log.on = log.file != nullptr;
  return log.on;
}

bool GameLogIsOn() {
  GameLog& log = Log();
  std::lock_guard guard(log.lock);
  return log.on;
}

void GameLogPrintf(const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  GameLogPrintfV(format, args);
  va_end(args);
}

void GameLogPrintfV(const char* format, std::va_list args) {
  GameLog& log = Log();
  std::lock_guard guard(log.lock);
  if (!log.on || format == nullptr) return;
  // Room for the text, the newline and the terminator.
  int length = std::vsnprintf(log.line, kGameLogLineMax, format, args);
  if (length < 0) length = 0;
  // vsnprintf returns the length it wanted, not what it stored. A 300-character text counts as
  // 254, leaving index 254 for the newline and 255 for the terminator.
  if (length > kGameLogLineMax - 1) length = kGameLogLineMax - 1;
  log.line[length++] = '\n';
  log.line[length] = '\0';
  // Makes room before copying: with 9900 bytes waiting, a 100-byte line first sends those 9900
  // out.
  if (log.used + length >= kGameLogBufferSize) WriteBuffer(log);
  std::memcpy(log.buffer + log.used, log.line, size_t(length));
  log.used += length;
}

void GameLogFlush() {
  GameLog& log = Log();
  std::lock_guard guard(log.lock);
  WriteBuffer(log);
}

void GameLogClose() {
  GameLog& log = Log();
  std::lock_guard guard(log.lock);
  WriteBuffer(log);
  if (log.file != nullptr) fileClose(log.file);
  log.file = nullptr;
  log.on = false;
}

i32 GameLogBuffered() {
  GameLog& log = Log();
  std::lock_guard guard(log.lock);
  return log.used;
}
