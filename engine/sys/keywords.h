#pragma once
// Words typed anywhere in the window: the last 31 characters typed, and the debug keywords.
#include <csignal>

#include "engine/sys/types.h"

// The exit code after the dump keyword: that of a dumped trap.
constexpr int kSysDumpKeywordExitCode = 128 + SIGTRAP;

// Shifts the buffer left by one and puts the character's low byte last.
void sysTypeChar(u32 character);
// True when the last characters typed equal the keyword, ASCII letters in any case.
bool sysIsTyped(const char* keyword);
// Empties the buffer (tests).
void sysClearTyped();
// Tests the debug keywords in their order; runs the first that matches. True when one did.
bool sysRunTypedKeyword();
