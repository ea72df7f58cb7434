#pragma once
// Notes about a content file's problems in gerr.log, each (file, section, key) at most once per
// process: a level read again on every restart reports its faults once. After kMaxFileNotes
// notes one line says so and the rest are dropped, so that a file of endless faults cannot fill
// the log. Safe from any thread.
#include "engine/sys/types.h"

constexpr i32 kMaxFileNotes = 1000;

// Writes "file [section] key: " and the formatted text (a newline is added) the first time the
// triple is seen; an empty section or key is left out. True when the note was written.
bool LogFileNoteOnce(const char* file, const char* section, const char* key, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
