#pragma once
// The game log log.txt: lines are gathered in a 10,000-byte buffer and written in portions.
// Safe to call from the level-loading thread.
#include <cstdarg>

#include "engine/sys/types.h"

constexpr i32 kGameLogBufferSize = 10000;
// A line holds at most this many characters, its newline included.
constexpr i32 kGameLogLineMax = 255;

// Opens (truncates) the log file and turns logging on; null means "log.txt". False on failure.
bool GameLogOpen(const char* file);
bool GameLogIsOn();
// One line: formatted, cut, "\n" appended; does nothing while logging is off.
void GameLogPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
void GameLogPrintfV(const char* format, std::va_list args);
// Writes what the buffer holds.
void GameLogFlush();
// Flushes, closes the file and turns logging off.
void GameLogClose();
// Bytes waiting in the buffer.
i32 GameLogBuffered();
